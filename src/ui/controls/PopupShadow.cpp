#include "ui/controls/PopupShadow.h"

#include <QEvent>
#include <QPainter>

namespace vantorel {

namespace {

// As far as the shadow reaches on each side of its box.
constexpr int Reach = BoxShadow::ReachBelow;

} // namespace

PopupShadow::PopupShadow(QWidget* popup)
    : QWidget(popup->parentWidget())
    , m_popup(popup)
{
    setObjectName(QStringLiteral("popupShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    popup->installEventFilter(this);
    // Once moved into the window it may outlive the pop-up's parent; never the pop-up.
    connect(popup, &QObject::destroyed, this, &QObject::deleteLater);
}

QRect PopupShadow::box() const
{
    if (!m_popup)
        return {};
    return QRect(mapFromGlobal(m_popup->mapToGlobal(QPoint(0, 0))), m_popup->size());
}

bool PopupShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (m_popup->isVisible())
                follow();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopupShadow::follow()
{
    // The pop-up's parent may have moved into another window since the shadow was made.
    QWidget* host = m_popup->parentWidget() ? m_popup->parentWidget()->window() : nullptr;
    if (!host)
        return;
    if (parentWidget() != host)
        setParent(host);
    const QRect popup(host->mapFromGlobal(m_popup->mapToGlobal(QPoint(0, 0))), m_popup->size());
    setGeometry(popup.adjusted(-Reach, -Reach, Reach, Reach).intersected(host->rect()));
    raise();
    show();
    update();
}

void PopupShadow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_shadow.paint(painter, box());
}

} // namespace vantorel
