#include "ui/shell/App.h"

#include "ui/services/AppContext.h"
#include "ui/services/PageHead.h"
#include "ui/shell/AppFooter.h"
#include "ui/shell/AppHeader.h"
#include "ui/shell/HeaderShadow.h"
#include "ui/shell/HomeView.h"
#include "ui/shell/PageColumn.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

namespace vantorel {

namespace {

// The page holds the focus at start, so that the keys scroll it: assistive technology hears a
// document named after the page, as in a browser, not an unnamed filler.
QAccessibleInterface* pageAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("vantorel::App") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Document);
    return nullptr;
}

} // namespace

App::App(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(pageAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("rootApp"));
    setFocusPolicy(Qt::ClickFocus);
    PageHead& head = context.pageHead();
    setAccessibleName(head.title());
    connect(&head, &PageHead::changed, this, [this, &head] { setAccessibleName(head.title()); });

    // Created first so that Tab reaches the header's selectors before the page's controls.
    auto* header = new AppHeader(context, this);

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("pageScrollArea"));
    // The page scrolls with the keys while it holds the focus itself; the scroll area is
    // no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Every widget is created where it stays: one moved into the window later would have
    // its style sheet worked out again, with everything below it.
    auto* page = new QWidget(scroll->viewport());
    page->setObjectName(QStringLiteral("pageWidget"));
    auto* main = new PageColumn(context.viewport(), page);
    main->setObjectName(QStringLiteral("mainPageColumn"));
    main->setVerticalSpacing(rem(2), rem(2));
    main->setContent(new HomeView(context, main));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(main);
    pageLayout->addWidget(new AppFooter(context, page));
    pageLayout->addStretch(1);
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    // Like a page, the window may be made narrower than its content; nothing forbids it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    // The header's shadow falls over the page below it.
    new HeaderShadow(header);
    // Whichever way a control of the page gets the focus (Tab, a shortcut, a dialog that
    // closes), the page scrolls to show it whole.
    connect(qApp, &QApplication::focusChanged, this, [scroll](QWidget*, QWidget* now) {
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 0, rem(1));
    });
    // The window starts with the page focused, not its first control.
    setFocus(Qt::OtherFocusReason);
}

void App::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_context.viewport().setWidth(event->size().width());
}

void App::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int line = bar->singleStep() * 3;
    int target = bar->value();
    switch (event->key()) {
    case Qt::Key_Up:
        target -= line;
        break;
    case Qt::Key_Down:
        target += line;
        break;
    case Qt::Key_PageUp:
        target -= bar->pageStep();
        break;
    case Qt::Key_PageDown:
        target += bar->pageStep();
        break;
    case Qt::Key_Space:
        target += modifiers == Qt::ShiftModifier ? -bar->pageStep() : bar->pageStep();
        break;
    case Qt::Key_Home:
        target = bar->minimum();
        break;
    case Qt::Key_End:
        target = bar->maximum();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    bar->setValue(target);
    event->accept();
}

void App::wheelEvent(QWheelEvent* event)
{
    // What reaches the page from the header (over a closed selector too) scrolls it. At
    // the end of the page the bar hands the wheel back up to here.
    static bool forwarding = false;
    // A sideways movement (a table that cannot move further passes it on) never scrolls the
    // page: the vertical bar would take its delta as its own.
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        event->accept();
        return;
    }
    if (forwarding) {
        event->ignore();
        return;
    }
    forwarding = true;
    QCoreApplication::sendEvent(m_scroll->verticalScrollBar(), event);
    forwarding = false;
}

} // namespace vantorel
