/*
 * Paints a horizontal header for the results table in one row or two, drawing every heading
 * itself. updateRows checks each column's GroupHeaderRole and switches to two rows when any column
 * has a group. It runs on setModel and on the model's header, reset and column signals, and
 * changes geometry only when the row count flips. paintEvent then draws each visible section,
 * ungrouped headings over the full height and grouped ones in the lower half. A group's name is
 * centred once over its run of adjacent visible columns.
 */
#include "ui/results/table/ResultsHeaderView.h"

#include "report/ResultsTableModel.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QPaintEvent>
#include <QPainter>

namespace vantorel {

namespace {

constexpr int TextPx = rem(0.75);
// Text with the page's line height of 1.5.
constexpr int LineHeight = TextPx * 3 / 2;
constexpr int SideSpacing = rem(1);
constexpr int SingleRowSpacing = rem(0.75);
constexpr int TwoRowSpacing = rem(0.5);

} // namespace

ResultsHeaderView::ResultsHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("resultsHeaderView"));
    // Headings are fixed and inert; a minimum section size of 0 lets a column be set narrower than
    // QHeaderView's default minimum.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setStretchLastSection(false);

    // Copied from the widget font once, here; a later change to the widget's font does not reach
    // m_font. Letter spacing is 5 % of the pixel size.
    m_font = font();
    m_font.setPixelSize(TextPx);
    m_font.setWeight(QFont::Medium);
    m_font.setCapitalization(QFont::AllUppercase);
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, TextPx * 0.05);
}

void ResultsHeaderView::setModel(QAbstractItemModel* model)
{
    // Drops every connection from the previous model to this view, those made below included, so
    // the old model no longer triggers updateRows.
    if (QAbstractItemModel* previous = this->model())
        disconnect(previous, nullptr, this, nullptr);
    QHeaderView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                &ResultsHeaderView::updateRows);
        connect(model, &QAbstractItemModel::modelReset, this, &ResultsHeaderView::updateRows);
        connect(model, &QAbstractItemModel::columnsInserted, this, &ResultsHeaderView::updateRows);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &ResultsHeaderView::updateRows);
    }
    // Also runs with a null model, which leaves the header at one row.
    updateRows();
}

QString ResultsHeaderView::groupOf(int logical) const
{
    // Expects a model; updateRows and paintEvent only call it after checking for one.
    return model()
        ->headerData(logical, orientation(), ResultsTableModel::GroupHeaderRole)
        .toString();
}

void ResultsHeaderView::updateRows()
{
    // Hidden sections count too, so that a view showing only some columns is as tall as
    // the one beside it.
    bool twoRows = false;
    if (QAbstractItemModel* source = model()) {
        // Stops at the first grouped column, since one is enough for two rows.
        for (int section = 0; section < source->columnCount() && !twoRows; ++section)
            twoRows = !groupOf(section).isEmpty();
    }
    if (twoRows != m_twoRows) {
        m_twoRows = twoRows;
        // Only on a flip: the size hint's height changes, and geometriesChanged has the owning
        // view lay itself out again around the new header height.
        updateGeometry();
        Q_EMIT geometriesChanged();
    }
    viewport()->update();
}

QSize ResultsHeaderView::sizeHint() const
{
    // Two rows each take LineHeight plus TwoRowSpacing above and below; one row takes LineHeight
    // plus SingleRowSpacing on each side. The width, length(), is the sum of the section sizes.
    const int height =
        m_twoRows ? 2 * (LineHeight + 2 * TwoRowSpacing) : LineHeight + 2 * SingleRowSpacing;
    return {length(), height};
}

int ResultsHeaderView::headingWidth(const QString& text) const
{
    // Measured with m_font, so uppercase and letter spacing count, plus the side spacing that
    // drawText takes off each side of a cell.
    return QFontMetrics(m_font).horizontalAdvance(text) + 2 * SideSpacing;
}

void ResultsHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QColor divider = gray(200);
    // The background is filled before the model check, so a header without a model still paints
    // its colour.
    painter.fillRect(event->rect(), gray(50));
    QAbstractItemModel* source = model();
    if (!source)
        return;
    painter.setFont(m_font);
    painter.setPen(gray(500));

    const int full = viewport()->height();
    // Half the viewport's height, rounded down: a full height of 48 gives an upper row of 24 and a
    // lower one of 24.
    const int upper = m_twoRows ? full / 2 : 0;
    const auto drawText = [&painter](const QRect& cell, Qt::Alignment alignment,
                                     const QString& text) {
        painter.drawText(cell.adjusted(SideSpacing, 0, -SideSpacing, 0),
                         alignment | Qt::TextSingleLine, text);
    };

    QString previousGroup;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        // Hidden sections are skipped before previousGroup is set, so a hidden column inside a
        // group neither ends the run nor repeats the group heading.
        if (isSectionHidden(logical))
            continue;
        const int x = sectionViewportPosition(logical);
        const int width = sectionSize(logical);
        const QString text = source->headerData(logical, orientation()).toString();
        // Only the horizontal bits of the model's alignment are kept; vertical placement is always
        // centred. A missing alignment converts to 0 and the text then falls back to left
        // alignment.
        const auto horizontal =
            Qt::Alignment(
                source->headerData(logical, orientation(), Qt::TextAlignmentRole).toInt()) &
            Qt::AlignHorizontal_Mask;
        const QString group = groupOf(logical);
        if (group.isEmpty()) {
            drawText(QRect(x, 0, width, full), horizontal | Qt::AlignVCenter, text);
        } else {
            drawText(QRect(x, upper, width, full - upper), horizontal | Qt::AlignVCenter, text);
            // The group heading is drawn only at the first visible column of a run, where the
            // group differs from the previous visible column's.
            if (group != previousGroup) {
                // The group heading spans its run of columns.
                int spanned = 0;
                // Adds the widths of visible columns until the group changes: visible widths 100
                // and 120 in one group followed by an ungrouped column give a span of 220.
                for (int next = visual; next < count(); ++next) {
                    const int member = logicalIndex(next);
                    if (isSectionHidden(member))
                        continue;
                    if (groupOf(member) != group)
                        break;
                    spanned += sectionSize(member);
                }
                const QRect groupCell(x, 0, spanned, upper);
                drawText(groupCell, Qt::AlignCenter, group);
                // A 1 px divider on the last line of the upper row, under the group's span only.
                painter.fillRect(QRect(x, upper - 1, spanned, 1), divider);
            }
        }
        previousGroup = group;
    }
    // The bottom divider runs across the whole viewport, over grouped and ungrouped headings
    // alike.
    painter.fillRect(QRect(0, full - 1, viewport()->width(), 1), divider);
}

} // namespace vantorel
