/*
 * Centres one content widget between two stretches, and sets its side and vertical margins and its
 * maximum width from the viewport flags, again at each breakpoint crossing.
 */
#include "ui/PageColumn.h"

#include "ui/Metrics.h"
#include "ui/ViewportFlags.h"

#include <QHBoxLayout>

namespace vantorel {

namespace {

constexpr int MaximumWidth = rem(80);

} // namespace

PageColumn::PageColumn(ViewportFlags& viewport, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_viewport(viewport)
    , m_content(content)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->addStretch(0);
    layout->addWidget(content, 1);
    layout->addStretch(0);
    connect(&viewport, &ViewportFlags::changed, this, &PageColumn::applyViewport);
    applyViewport();
}

void PageColumn::setVerticalSpacing(int narrow, int wide)
{
    m_narrowVertical = narrow;
    m_wideVertical = wide;
    // Applied at once, since the constructor's call used zero vertical spacing.
    applyViewport();
}

void PageColumn::applyViewport()
{
    // Example: from 1024 px the sides are 2rem, so the content may be at most 80rem - 4rem = 76rem
    // wide.
    const int side = m_viewport.fromLg() ? rem(2) : m_viewport.fromSm() ? rem(1.5) : rem(1);
    const int vertical = m_viewport.fromSm() ? m_wideVertical : m_narrowVertical;
    layout()->setContentsMargins(side, vertical, side, vertical);
    // The width limit includes the side spacing.
    m_content->setMaximumWidth(MaximumWidth - 2 * side);
}

} // namespace vantorel
