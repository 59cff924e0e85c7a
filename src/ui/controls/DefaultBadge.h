#pragma once

#include <QLabel>

namespace vantorel {

// A small upper-case tag (the "Default" mark of a plan). The text is given as written and
// shown upper-case; assistive technology reads it as given. Item delegates that draw the tag
// inside a list entry use paint() and sizeFor() so that both look the same.
class DefaultBadge : public QLabel {
    Q_OBJECT

public:
    explicit DefaultBadge(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The badge's font: 9 px, medium weight, upper-case, letters spaced 0.08em.
    static QFont badgeFont(const QFont& base);
    static QSize sizeFor(const QString& text, const QFont& base);
    // Draws the badge with its top-left corner at topLeft.
    static void paint(QPainter* painter, const QPoint& topLeft, const QString& text,
                      const QFont& base);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vantorel
