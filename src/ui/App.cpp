/*
 * Builds the window: a header fixed at the top above a scroll area, whose page stacks the home
 * view in a width-limited column and then the footer. The page is resized to the scroll area's
 * width and never scrolls sideways. Each resize hands the window's width to the shared viewport
 * flags, from which the header, the columns and the views take their breakpoints.
 */
#include "ui/App.h"

#include "ui/AppContext.h"
#include "ui/AppFooter.h"
#include "ui/AppHeader.h"
#include "ui/HomeView.h"
#include "ui/Metrics.h"
#include "ui/PageColumn.h"
#include "ui/Theme.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantorel {

App::App(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("app"));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto* main = new PageColumn(context.viewport(), new HomeView(context), page);
    main->setObjectName(QStringLiteral("mainArea"));
    main->setVerticalSpacing(rem(2), rem(2));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(main);
    pageLayout->addWidget(new AppFooter(context, page));
    // The stretch keeps the main area and the footer at the top when the page is shorter than the
    // scroll area.
    pageLayout->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    // Like a page, the window may be made narrower than its content; nothing forbids it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new AppHeader(context, this);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    // The header's shadow falls over the page below it.
    addSoftShadow(header);
    // The header is created first, so it is raised to be drawn over the scroll area.
    header->raise();
}

void App::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // This is the whole window's width, so a vertical scroll bar does not shift the breakpoints.
    m_context.viewport().setWidth(event->size().width());
}

} // namespace vantorel
