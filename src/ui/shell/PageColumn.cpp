/*
 * Centres one content widget between two stretches in a horizontal layout. The margins come from
 * the viewport flags: 1rem at the sides below sm, 1.5rem from sm and 2rem from lg. Vertically they
 * use the narrow or wide spacing given to setVerticalSpacing.
 */
#include "ui/shell/PageColumn.h"

#include "ui/services/ViewportFlags.h"
#include "ui/style/Metrics.h"

#include <QHBoxLayout>

namespace vantorel {

namespace {

constexpr int MaximumWidth = rem(80);

} // namespace

PageColumn::PageColumn(ViewportFlags& viewport, QWidget* parent)
    : QWidget(parent)
    , m_viewport(viewport)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->addStretch(0);
    layout->addStretch(0);
    connect(&viewport, &ViewportFlags::changed, this, &PageColumn::applyViewport);
    applyViewport();
}

void PageColumn::setContent(QWidget* content)
{
    m_content = content;
    // Index 1 puts the content between the two stretches, and its factor of 1 outweighs their 0.
    static_cast<QHBoxLayout*>(layout())->insertWidget(1, content, 1);
    applyViewport();
}

void PageColumn::setVerticalSpacing(int narrow, int wide)
{
    m_narrowVertical = narrow;
    m_wideVertical = wide;
    applyViewport();
}

void PageColumn::applyViewport()
{
    const int side = m_viewport.fromLg() ? rem(2) : m_viewport.fromSm() ? rem(1.5) : rem(1);
    const int vertical = m_viewport.fromSm() ? m_wideVertical : m_narrowVertical;
    // At lg the content is capped at rem(80) − 2 × rem(2).
    layout()->setContentsMargins(side, vertical, side, vertical);
    // The width limit includes the side spacing.
    if (m_content)
        m_content->setMaximumWidth(MaximumWidth - 2 * side);
}

} // namespace vantorel
