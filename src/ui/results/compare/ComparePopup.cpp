/*
 * A Qt::Popup frame listing every saved plan except the active one, each with a check box. open()
 * watches the anchor and its ancestors, fills the list, places it and focuses the first row.
 * Ticking a row goes through toggled() to ComparisonStore, whose comparisonChanged signal refills
 * and re-places the list while it is open. m_filling keeps fill()'s own check-state writes from
 * reaching the store. Each hide emits closed().
 */
#include "ui/results/compare/ComparePopup.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "state/ComparisonStore.h"
#include "state/PlansStore.h"
#include "ui/style/Metrics.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace vantorel {

namespace {

// Each item carries its plan's id here; toggled() reads it back.
constexpr int IdRole = Qt::UserRole;
constexpr int PopupWidth = rem(20);
// The list grows to at most this many rows; further plans scroll.
constexpr int VisibleRows = 6;

} // namespace

ComparePopup::ComparePopup(PlansStore& plans, ComparisonStore& comparison,
                           const LocaleStore& locale, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_plans(plans)
    , m_comparison(comparison)
    , m_locale(locale)
    , m_title(new QLabel(this))
    , m_note(new QLabel(this))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("comparePlansPopup"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral(
        "#comparePlansPopup { background: white; border: 1px solid #cbd5e1; }"
        "#comparePlansListWidget { border: 1px solid #e2e8f0; border-radius: 6px; }"
        "#comparePlansListWidget::item { padding: 6px 4px; border-bottom: 1px solid #f1f5f9; }"
        "#comparePlansListWidget::item:selected { background: #dbeafe; color: #0f172a; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(rem(0.75), rem(0.75), rem(0.75), rem(0.75));
    layout->setSpacing(rem(0.5));
    m_title->setObjectName(QStringLiteral("comparePlansTitleLabel"));
    m_title->setWordWrap(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_note->setObjectName(QStringLiteral("comparePlansNoteLabel"));
    m_note->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("comparePlansListWidget"));
    m_list->setWordWrap(true);
    m_list->setUniformItemSizes(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_title);
    layout->addWidget(m_note);
    layout->addWidget(m_list);

    // itemChanged also fires for the check states fill() sets; toggled() drops those through
    // m_filling.
    connect(m_list, &QListWidget::itemChanged, this, &ComparePopup::toggled);
    // A click anywhere on a row ticks it, not only on its box.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Dimmed rows beyond the limit cannot be ticked by a click either.
        if (!(item->flags() & Qt::ItemIsEnabled))
            return;
        // The row is only flipped when the cursor is past its left rem(2), so a click there is
        // left to the view's own toggling and does not flip twice.
        const QPoint cursor = m_list->viewport()->mapFromGlobal(QCursor::pos());
        if (m_list->visualItemRect(item).contains(cursor) && cursor.x() > rem(2))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // A hidden popup is not refilled here; open() refills it.
    connect(&comparison, &ComparisonStore::comparisonChanged, this, [this] {
        if (isVisible()) {
            fill();
            place();
        }
    });
}

void ComparePopup::open(QWidget* anchor)
{
    // Filters are installed only for a new anchor, so reopening from the same button adds no
    // duplicates.
    if (m_anchor != anchor) {
        // The page moves under an open list when the comparison table comes or goes, or the
        // page scrolls: every move of a widget that holds the anchor moves the list along.
        for (QWidget* at = anchor; at; at = at->parentWidget())
            at->installEventFilter(this);
        m_anchor = anchor;
    }
    // fill() comes first because place() measures the rows it wrote.
    fill();
    place();
    show();
    // With no other plans the list is hidden, so nothing takes focus and the note explains why.
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        m_list->setFocus(Qt::PopupFocusReason);
    }
}

bool ComparePopup::eventFilter(QObject* watched, QEvent* event)
{
    // Moves and resizes of the anchor or any of its ancestors re-place the popup, but only while
    // it is shown.
    if (isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QFrame::eventFilter(watched, event);
}

void ComparePopup::place()
{
    QWidget* anchor = m_anchor;
    // m_anchor is a QPointer, so it is null once the anchor has been destroyed.
    if (!anchor)
        return;
    // If rem(1) is 16 and the window is 300 wide, the popup is at most 284 wide.
    const int width = qMin(PopupWidth, anchor->window()->width() - rem(1));
    int rows = 0;
    // Frame on both sides plus the first rows' heights; with 9 plans, only 6 rows are counted.
    int listHeight = 2 * m_list->frameWidth();
    for (int i = 0; i < m_list->count() && rows < VisibleRows; ++i, ++rows)
        listHeight += m_list->sizeHintForRow(i);
    m_list->setFixedHeight(qMax(listHeight, rem(2.5)));
    m_list->setVisible(m_list->count() > 0);
    setFixedWidth(width);
    // The fixed width has to be set before adjustSize(), so that sizeHint() measures the wrapped
    // labels at that width.
    adjustSize();
    const QSize size(width, sizeHint().height());

    // Right-aligned with the button, within the window.
    QPoint topLeft = anchor->mapToGlobal(QPoint(anchor->width() - width, anchor->height() + 2));
    const QPoint windowLeft = anchor->window()->mapToGlobal(QPoint(rem(0.5), 0));
    // The left edge never passes rem(0.5) inside the window's left edge.
    topLeft.setX(qMax(topLeft.x(), windowLeft.x()));
    const QRect screen = anchor->screen() ? anchor->screen()->availableGeometry() : QRect();
    // If the popup would end below the screen, it goes above the anchor, but only when it fits
    // there; otherwise it stays below.
    if (screen.isValid() && topLeft.y() + size.height() > screen.bottom()) {
        const QPoint above = anchor->mapToGlobal(QPoint(0, -2 - size.height()));
        if (above.y() >= screen.top())
            topLeft.setY(above.y());
    }
    setGeometry(QRect(topLeft, size));
}

void ComparePopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // This fires however the popup hides, including Esc or a click outside it.
    Q_EMIT closed();
}

void ComparePopup::fill()
{
    m_filling = true;
    // The current row is restored after clear() if it is still in range.
    const int current = m_list->currentRow();
    m_title->setText(m_locale.translate("compare.listTitle"));
    m_list->setAccessibleName(m_title->text());
    m_list->clear();
    const LocaleCode locale = m_locale.currentLocale();
    for (const InvestmentPlan& plan : m_plans.sortedPlans()) {
        // The active plan is skipped; it is the one compared against.
        if (plan.id == m_plans.activePlanId())
            continue;
        const QString updated = m_locale.translate(
            "plans.lastUpdated", {{"date", formatPlanDate(plan.updatedAt, locale).toStdString()}});
        // The item shows the name and the date on two lines; assistive text joins them with a
        // comma.
        auto* item = new QListWidgetItem(plan.name + u'\n' + updated, m_list);
        item->setData(IdRole, plan.id);
        item->setData(Qt::AccessibleTextRole, plan.name + QStringLiteral(", ") + updated);
        const bool chosen = m_comparison.isChosen(plan.id);
        // Without ItemIsEnabled the row still shows its box but cannot be ticked or selected.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        // A third plan cannot be ticked: it stays visible, dimmed, below the note that says why.
        if (chosen || m_comparison.canChooseMore())
            flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        item->setFlags(flags);
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    if (current >= 0 && current < m_list->count())
        m_list->setCurrentRow(current);
    showLimit();
    m_filling = false;
}

void ComparePopup::showLimit()
{
    m_note->setText(m_list->count() == 0 ? m_locale.translate("compare.noOtherPlans")
                                         : m_locale.translate("compare.limit"));
}

void ComparePopup::toggled(QListWidgetItem* item)
{
    // Changes made by fill() itself are not choices.
    if (m_filling)
        return;
    const QString id = item->data(IdRole).toString();
    // The store refuses what it cannot hold; fill() then shows the choice as it stands.
    if (!m_comparison.setChosen(id, item->checkState() == Qt::Checked))
        fill();
}

} // namespace vantorel
