#pragma once

#include <QAbstractButton>

namespace vantorel {

// An on/off switch: a rounded track with a knob, optionally followed by a label. The whole
// widget, label included, toggles on a click; Space toggles it from the keyboard. Assistive
// technology sees a check box with the label (or the accessible name set by the caller).
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    explicit ToggleSwitch(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Only when the user flips the switch, never on setChecked.
    void toggledByUser(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRectF trackRect() const;
};

} // namespace vantorel
