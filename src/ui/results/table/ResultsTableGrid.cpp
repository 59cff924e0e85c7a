/*
 * Shows a result's yearly rows in a QTableView and lays a second, non-scrolling QTableView over
 * its left edge that shows only column 0; both views share one model and one cell delegate.
 * setContent loads the model, measureColumns works out each column's natural width, and relayout
 * picks the scroll bars, caps the height against the top-level window and spreads spare width over
 * the columns before placeFrozenView positions the overlay. The two vertical scroll bars drive
 * each other, so the overlay's rows move with the main rows. Event filters on both viewports
 * handle painting outside the cells and the hovered row. A filter on the window relays out when
 * the window is resized.
 */
#include "ui/results/table/ResultsTableGrid.h"

#include "report/ResultsColumns.h"
#include "report/ResultsTableModel.h"
#include "ui/results/table/ResultsHeaderView.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace vantorel {

namespace {

// Padding on each side of a cell's text. measureColumns adds it twice to every measured width, so
// the text still fits once paint shrinks the rectangle by it.
constexpr int CellSideSpacing = rem(1);

// Draws a cell as the table wants it: the highlight of the row under the pointer, a
// hairline below each row, and the text with its colour, font and alignment from the model.
class ResultsCellDelegate final : public QAbstractItemDelegate {
public:
    // The delegate is a child of the grid, so Qt deletes it with the grid; the reference it keeps
    // is read on every paint to find the hovered row.
    explicit ResultsCellDelegate(ResultsTableGrid* grid)
        : QAbstractItemDelegate(grid)
        , m_grid(*grid)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Each cell paints its own background: one fill of the whole viewport would be
        // split across threads by the raster engine, which costs more than it saves.
        const QRect cell = option.rect;
        // Only the row number is compared, so the scrolling view and the overlay, which share this
        // delegate, highlight the same row together.
        painter->fillRect(cell, index.row() == m_grid.hoveredRow() ? m_hover : m_base);
        // The divider takes the cell's bottom pixel row; the text rectangle below is one pixel
        // shorter so glyphs never cover it.
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), m_divider);
        painter->setFont(index.data(Qt::FontRole).value<QFont>());
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        // A model that gives no alignment yields an invalid variant, whose toInt is 0, so no
        // alignment flags are set.
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter->drawText(cell.adjusted(CellSideSpacing, 0, -CellSideSpacing, -1),
                          alignment | Qt::TextSingleLine, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Width 0 because relayout sets every column width itself; the height matches the fixed
        // section size setUpView gives the vertical header.
        return {0, ResultsTableGrid::RowHeight};
    }

private:
    const ResultsTableGrid& m_grid;
    const QColor m_base = Qt::white;
    const QColor m_hover = gray(100);
    const QColor m_divider = gray(200);
};

// What both views share: fixed rows, no selection, no editing, no grid lines.
void setUpView(QTableView* view)
{
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTabKeyNavigation(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    // Together with a minimum section size of 0, fixed sections keep every row at exactly
    // RowHeight, whatever the style's own minimum.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setDefaultSectionSize(ResultsTableGrid::RowHeight);
    // Without tracking, the viewport gets MouseMove only while a button is held, and eventFilter
    // could not follow the hovered row.
    view->viewport()->setMouseTracking(true);
    view->viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before a paint, so every pixel must come from the delegate
    // or from paintUncovered.
    view->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Paints what no cell covers: below the last row and right of the last column.
void paintUncovered(QTableView* view, QPaintEvent* event)
{
    const QHeaderView* across = view->horizontalHeader();
    const QHeaderView* down = view->verticalHeader();
    // Where the cells end, in viewport coordinates: the headers' full length minus their scroll
    // offset. For example, 5 rows of 45 px scrolled by 100 px end at y = 125.
    const QRect cells(0, 0, across->length() - across->offset(), down->length() - down->offset());
    const QRegion uncovered = event->region().subtracted(cells);
    if (uncovered.isEmpty())
        return;
    // This runs from the event filter before the view's own paint handler; the painter ends with
    // this function, before the view opens its own on the same viewport.
    QPainter painter(view->viewport());
    for (const QRect& part : uncovered)
        painter.fillRect(part, Qt::white);
}

} // namespace

// A null model makes the grid build its own, parented to the grid.
ResultsTableGrid::ResultsTableGrid(QWidget* parent, ResultsTableModel* model)
    : QTableView(parent)
    , m_model(model ? model : new ResultsTableModel(this))
    , m_header(new ResultsHeaderView(this))
    , m_frozen(new QTableView(this))
    , m_frozenEdge(new QWidget(this))
{
    setObjectName(QStringLiteral("resultsTableGrid"));
    // A caller's model without a parent is adopted and deleted with the grid; one that already has
    // a parent stays with that owner.
    if (!m_model->parent())
        m_model->setParent(this);
    setUpView(this);
    // Reached by Tab; a click on a row changes nothing, focus included.
    setFocusPolicy(Qt::TabFocus);
    // The custom header is set before the model so that it is the one attached to the model.
    setHorizontalHeader(m_header);
    setModel(m_model);
    // One delegate instance paints both views, so the hover rule and colours are the same in each.
    auto* delegate = new ResultsCellDelegate(this);
    setItemDelegate(delegate);

    m_frozen->setObjectName(QStringLiteral("resultsFrozenView"));
    setUpView(m_frozen);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    // The overlay gets its own header, so the Year heading also stays in place while the headings
    // to its right scroll.
    m_frozen->setHorizontalHeader(new ResultsHeaderView(m_frozen));
    m_frozen->setModel(m_model);
    m_frozen->setItemDelegate(delegate);
    // The overlay never shows bars of its own; its vertical position comes only from the
    // connections below.
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scrolling cells below the overlay, which must draw on top of column 0 as it
    // scrolls away.
    viewport()->stackUnder(m_frozen);

    // A hairline marks the fixed column's edge while the others pass under it.
    m_frozenEdge->setObjectName(QStringLiteral("resultsFrozenEdge"));
    // Pointer events pass through the hairline to whatever lies under it, so hover keeps working
    // along the edge.
    m_frozenEdge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frozenEdge->setAutoFillBackground(true);
    QPalette edge = m_frozenEdge->palette();
    edge.setColor(QPalette::Window, gray(200));
    m_frozenEdge->setPalette(edge);
    m_frozenEdge->hide();

    // Where the two scroll bars meet, the colour of their tracks.
    auto* corner = new QWidget(this);
    corner->setAutoFillBackground(true);
    QPalette track = corner->palette();
    track.setColor(QPalette::Window, slate(100));
    corner->setPalette(track);
    setCornerWidget(corner);

    // The two connections drive each other without looping, because QScrollBar::setValue emits
    // valueChanged only when the value actually changes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // The hairline appears only once the other columns have started to pass under the overlay.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { m_frozenEdge->setVisible(offset > 0); });

    // Both viewports are filtered for painting outside the cells and for tracking the hovered row.
    viewport()->installEventFilter(this);
    m_frozen->viewport()->installEventFilter(this);
    // First layout, with an empty model and no measured widths.
    relayout();
}

void ResultsTableGrid::setContent(const Content& content)
{
    const SimulationResult* results = content.results;
    // A null result gives both no rows and no columns, so measureColumns and relayout see an empty
    // table.
    m_model->setContent(results ? results->yearlyResults : std::vector<YearlyResult>{},
                        results ? tableColumns(content.showWithdrawalColumn, content.hasInflation,
                                               content.showRealValueColumns,
                                               costColumns(results->params))
                                : std::vector<ResultsColumn>{});
    m_model->setHeaderTexts(content.locale, content.contributionHeader);
    // Must come before relayout, which reads m_naturalWidths.
    measureColumns();
    relayout();
}

void ResultsTableGrid::measureColumns()
{
    // Each column's width is the larger of its widest cell text and its heading, with grouped
    // columns then widened to fit the group heading.
    const int columns = m_model->columnCount();
    m_naturalWidths.assign(static_cast<std::size_t>(columns), 0);
    for (int column = 0; column < columns; ++column) {
        // The font comes from row 0; with no rows the index is invalid, the variant is empty, and
        // a default QFont is used.
        const QFont font = m_model->index(0, column).data(Qt::FontRole).value<QFont>();
        const int cell =
            QFontMetrics(font).horizontalAdvance(m_model->widestText(column)) + 2 * CellSideSpacing;
        const int heading =
            m_header->headingWidth(m_model->headerData(column, Qt::Horizontal).toString());
        m_naturalWidths[static_cast<std::size_t>(column)] = std::max(cell, heading);
    }
    // A group heading wider than its columns widens them alike.
    std::vector<int> members;
    QString group;
    // Every column with a non-empty group heading becomes a member, and the last such name is the
    // heading that is measured.
    for (int column = 0; column < columns; ++column) {
        const QString name =
            m_model->headerData(column, Qt::Horizontal, ResultsTableModel::GroupHeaderRole)
                .toString();
        if (!name.isEmpty()) {
            group = name;
            members.push_back(column);
        }
    }
    if (!members.empty()) {
        int spanned = 0;
        for (const int member : members)
            spanned += m_naturalWidths[static_cast<std::size_t>(member)];
        // When the group heading is wider than its columns together, the gap is shared evenly and
        // the first members take the remainder. For example, a gap of 10 over 3 columns adds 4, 3
        // and 3.
        const int missing = m_header->headingWidth(group) - spanned;
        // The loop runs only while the gap is positive; a heading no wider than its columns
        // changes nothing.
        for (std::size_t index = 0; missing > 0 && index < members.size(); ++index) {
            const int share =
                missing / static_cast<int>(members.size()) +
                (static_cast<int>(index) < missing % static_cast<int>(members.size()));
            m_naturalWidths[static_cast<std::size_t>(members[index])] += share;
        }
    }
    // The fixed view shows the Year column alone.
    for (int column = 1; column < columns; ++column)
        m_frozen->setColumnHidden(column, true);
    if (columns > 0)
        m_frozen->setColumnHidden(0, false);
}

void ResultsTableGrid::relayout()
{
    // Scroll-bar policy changes, setFixedHeight and setColumnWidth can trigger resizeEvent or
    // updateGeometries, which call back into layout; the flag makes the nested relayout return at
    // once.
    if (m_relayingOut)
        return;
    m_relayingOut = true;

    const int frame = 2 * frameWidth();
    const int heading = m_header->sizeHint().height();
    const int rows = m_model->rowCount() * RowHeight;
    const int natural = std::accumulate(m_naturalWidths.begin(), m_naturalWidths.end(), 0);
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // The headings and one row stay in view however short the window. A grid that is a
    // window of its own has no page around it to make room for.
    const int windowHeight = window() != this ? window()->height() : QWIDGETSIZE_MAX / 2;
    // The limit never falls below the frame, headings, one row and a horizontal bar. With a 40 px
    // heading, a 15 px bar and no frame, a 300 px window gives max(40, 100) = 100.
    const int limit =
        std::max(windowHeight - WindowReserve, frame + heading + RowHeight + barHeight);

    // Each bar can force the other. A horizontal bar adds height and may then need a vertical one,
    // and a vertical bar takes width, so horizontal is decided again. For example, with a 500 px
    // limit, a 40 px heading and 10 rows, the 490 px fits alone, but adding a 15 px bar makes 505
    // and turns the vertical bar on.
    bool vertical = frame + heading + rows > limit;
    bool horizontal = natural > width() - frame - (vertical ? barWidth : 0);
    if (horizontal && !vertical) {
        vertical = frame + heading + rows + barHeight > limit;
        horizontal = natural > width() - frame - (vertical ? barWidth : 0);
    }
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    // Policies are set only when they differ, since each change makes the scroll area lay itself
    // out again.
    if (verticalScrollBarPolicy() != policy(vertical))
        setVerticalScrollBarPolicy(policy(vertical));
    if (horizontalScrollBarPolicy() != policy(horizontal))
        setHorizontalScrollBarPolicy(policy(horizontal));
    // The fixed height is the content plus any horizontal bar, capped at the limit, so the page
    // gives the table exactly this height and it scrolls inside.
    setFixedHeight(std::min(frame + heading + rows + (horizontal ? barHeight : 0), limit));

    // Columns narrower than the table share the rest of its width.
    const int available = width() - frame - (vertical ? barWidth : 0);
    const int columns = static_cast<int>(m_naturalWidths.size());
    // Spare width is split evenly and the leftmost columns take the remainder. For example, 100 px
    // over 7 columns gives 15 to the first two and 14 to the rest.
    const int extra = columns > 0 ? std::max(0, available - natural) : 0;
    for (int column = 0; column < columns; ++column) {
        const int share = extra / columns + (column < extra % columns ? 1 : 0);
        const int width = m_naturalWidths[static_cast<std::size_t>(column)] + share;
        // Only changed widths are set, so a relayout that changes nothing makes no section resize.
        if (columnWidth(column) != width)
            setColumnWidth(column, width);
    }
    // Keeps the overlay's single column exactly as wide as the main view's column 0 after any
    // sharing of spare width.
    if (columns > 0 && m_frozen->columnWidth(0) != columnWidth(0))
        m_frozen->setColumnWidth(0, columnWidth(0));
    placeFrozenView();
    m_relayingOut = false;
}

void ResultsTableGrid::placeFrozenView()
{
    const int frame = frameWidth();
    const int width = m_model->columnCount() > 0 ? columnWidth(0) : 0;
    // The overlay runs from inside the frame down to the viewport's bottom, covering the header
    // and the visible rows but never the horizontal bar.
    const int height = viewport()->geometry().bottom() + 1 - frame;
    m_frozen->setGeometry(frame, frame, width, height);
    m_frozen->setVisible(width > 0);
    m_frozenEdge->setGeometry(frame + width, frame, 1, height);
    m_frozenEdge->setVisible(width > 0 && horizontalScrollBar()->value() > 0);
    // Raised so the hairline stays above the overlay, which was created earlier and so sits below
    // it.
    m_frozenEdge->raise();
}

void ResultsTableGrid::updateGeometries()
{
    // The base call recalculates scroll ranges and steps, so the row step is set again after it.
    QTableView::updateGeometries();
    // Rows are scrolled a row at a time from the keyboard and three per wheel step.
    for (QScrollBar* bar : {verticalScrollBar(), m_frozen->verticalScrollBar()}) {
        if (bar->singleStep() != RowHeight)
            bar->setSingleStep(RowHeight);
    }
    // Viewport geometry may have changed with the scroll bars, so the overlay is placed again.
    placeFrozenView();
}

void ResultsTableGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    relayout();
}

bool ResultsTableGrid::event(QEvent* event)
{
    // Showing the grid or moving it to another parent can change its top-level window.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        watchWindow();
    return QTableView::event(event);
}

void ResultsTableGrid::watchWindow()
{
    QWidget* current = window();
    // m_window is a QPointer, so it is null after its window is destroyed and no filter is removed
    // from a deleted object.
    if (current == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = current;
    // A top-level grid is not filtered on itself; its own resizeEvent already relays out.
    if (current != this)
        current->installEventFilter(this);
    // The height limit depends on the window, so a new window means a new layout.
    relayout();
}

bool ResultsTableGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        relayout();
    } else if (watched == viewport() || watched == m_frozen->viewport()) {
        if (event->type() == QEvent::Paint)
            paintUncovered(watched == viewport() ? this : m_frozen,
                           static_cast<QPaintEvent*>(event));
        else if (event->type() == QEvent::MouseMove)
            setHoveredRow(rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
        else if (event->type() == QEvent::Leave)
            setHoveredRow(-1);
    }
    // Events are never consumed here, so both views still paint and handle the mouse themselves.
    return QTableView::eventFilter(watched, event);
}

void ResultsTableGrid::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* down = verticalScrollBar();
    QScrollBar* across = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        // QScrollBar clamps the value to its range, so keys at either end do nothing.
        down->setValue(down->value() - RowHeight);
        break;
    case Qt::Key_Down:
        down->setValue(down->value() + RowHeight);
        break;
    case Qt::Key_PageUp:
        down->setValue(down->value() - down->pageStep());
        break;
    case Qt::Key_PageDown:
        down->setValue(down->value() + down->pageStep());
        break;
    case Qt::Key_Home:
        down->setValue(down->minimum());
        break;
    case Qt::Key_End:
        down->setValue(down->maximum());
        break;
    case Qt::Key_Left:
        across->setValue(across->value() - across->singleStep());
        break;
    case Qt::Key_Right:
        across->setValue(across->value() + across->singleStep());
        break;
    default:
        // Nothing to select or edit: everything else belongs to the page.
        event->ignore();
        return;
    }
    event->accept();
}

void ResultsTableGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Rows move under a pointer that stays put.
    if (dy != 0)
        hoverAtCursor();
}

void ResultsTableGrid::hoverAtCursor()
{
    // The overlay's viewport lies over part of the main viewport, so the first one under the
    // pointer gives the row; neither under it clears the hover.
    for (QWidget* area : {viewport(), m_frozen->viewport()}) {
        if (area->underMouse()) {
            setHoveredRow(rowAt(area->mapFromGlobal(QCursor::pos()).y()));
            return;
        }
    }
    setHoveredRow(-1);
}

void ResultsTableGrid::setHoveredRow(int row)
{
    if (row == m_hoveredRow)
        return;
    // Only the old and new rows are repainted, in both viewports.
    updateRow(m_hoveredRow);
    m_hoveredRow = row;
    updateRow(row);
}

void ResultsTableGrid::updateRow(int row)
{
    if (row < 0)
        return;
    // The main view's row position also holds in the overlay, since their vertical offsets stay
    // equal.
    const int top = rowViewportPosition(row);
    viewport()->update(QRect(0, top, viewport()->width(), RowHeight));
    m_frozen->viewport()->update(QRect(0, top, m_frozen->viewport()->width(), RowHeight));
}

} // namespace vantorel
