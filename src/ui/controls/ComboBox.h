#pragma once

#include <QComboBox>

class QStyleOptionComboBox;

namespace vantorel {

// A combo box that draws its own chevron. Named in the style sheet, the chevron would have
// Qt load its SVG plugins before the first frame; drawn here, it uses the icons' renderer.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // For a subclass that paints the field itself: draws the chevron last.
    void drawChevron(QPainter& painter, const QStyleOptionComboBox& option) const;

private:
    QIcon m_chevron;
};

} // namespace vantorel
