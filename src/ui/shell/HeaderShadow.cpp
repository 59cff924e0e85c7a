/*
 * Draws a strip of Depth (nine) rows just under a watched widget, as that widget's sibling. The
 * constructor installs an event filter on the widget. Its moves and resizes re-place the strip
 * through follow, and its show and hide events copy its visibility onto the strip. paintEvent
 * fills each row with slate 900 at a falling alpha.
 */
#include "ui/shell/HeaderShadow.h"

#include "ui/style/Theme.h"

#include <QEvent>
#include <QPainter>

#include <array>

namespace vantorel {

HeaderShadow::HeaderShadow(QWidget* above)
    : QWidget(above->parentWidget())
    , m_above(above)
{
    setObjectName(QStringLiteral("headerShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    above->installEventFilter(this);
    follow();
    raise();
}

bool HeaderShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_above) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            setVisible(m_above->isVisible());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HeaderShadow::follow()
{
    // Both widgets share a parent, so the watched widget's geometry gives the strip's position
    // directly. Raising it again keeps later siblings from covering it.
    setGeometry(m_above->x(), m_above->y() + m_above->height(), m_above->width(), Depth);
    raise();
}

void HeaderShadow::paintEvent(QPaintEvent*)
{
    // Slate 900, row by row, as strong as a 12-px blur one pixel down leaves it.
    constexpr std::array<float, Depth> Alphas{0.060f,  0.038f,  0.026f,  0.021f, 0.013f,
                                              0.0085f, 0.0043f, 0.0043f, 0.0043f};
    QPainter painter(this);
    QColor shade = slate(900);
    for (int row = 0; row < Depth; ++row) {
        shade.setAlphaF(Alphas[static_cast<std::size_t>(row)]);
        painter.fillRect(0, row, width(), 1, shade);
    }
}

} // namespace vantorel
