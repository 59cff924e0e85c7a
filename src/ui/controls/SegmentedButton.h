#pragma once

#include <QWidget>

#include <array>

class QPushButton;

namespace vantorel {

// Two options side by side, or one above the other when the width given cannot hold them
// side by side; exactly one of them chosen. The control takes the keyboard focus
// as a whole; the arrow keys move the choice. Each option is a button that assistive
// technology sees as a radio button with the option's label.
class SegmentedButton : public QWidget {
    Q_OBJECT

public:
    struct Option {
        QString label;
        QString value;
    };

    explicit SegmentedButton(QWidget* parent = nullptr);

    // Replaces both options; the choice stays on the option with the same value, if any,
    // and otherwise moves to the first. Emits nothing.
    void setOptions(const Option& first, const Option& second);

    QString value() const;
    const QString& currentLabel() const { return m_options[m_index].label; }
    int currentIndex() const { return m_index; }

    // Chooses the option with this value, silently; an unknown value changes nothing.
    void setValue(const QString& value);

    // Side by side; the minimum is the options stacked.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // Only when the user chooses the other option.
    void valueChosen(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void choose(int index, bool byUser);
    QSize stackedSize() const;
    // Places the options side by side when width holds them, stacked otherwise; the joined
    // corners follow.
    void arrange(int width);

    std::array<Option, 2> m_options;
    std::array<QPushButton*, 2> m_buttons{};
    bool m_stacked = false;
    int m_index = 0;
};

} // namespace vantorel
