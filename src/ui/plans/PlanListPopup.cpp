/*
 * Shows the plan model in a popup list drawn by PlanItemDelegate, with an add button in a footer.
 * open sizes the list to between one and VisibleRows entries and places the popup below the field,
 * or above it when it would run past the screen. It then gives the list focus on the active plan.
 * Clicking or pressing Enter on an entry hides the popup and then emits planChosen with that
 * entry's id; the add button hides the popup and emits addRequested. An event filter makes the
 * entry under the pointer current and passes arrows and Tab between the list and the button. Every
 * hide emits closed.
 */
#include "ui/plans/PlanListPopup.h"

#include "ui/controls/Icons.h"
#include "ui/controls/PopupShadow.h"
#include "ui/plans/PlanItemDelegate.h"
#include "ui/plans/PlanListModel.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vantorel {

namespace {

constexpr int ListPadding = 4;
constexpr int FooterPadding = rem(0.5);

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PlanListPopup::PlanListPopup(PlanListModel& model, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_model(model)
    , m_list(new QListView(this))
    , m_delegate(new PlanItemDelegate(this))
    , m_footer(new QWidget(this))
    , m_add(new QPushButton(m_footer))
{
    setObjectName(QStringLiteral("planListPopup"));
    // Lifts the list off the page, as the Save menu is lifted.
    new PopupShadow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    m_list->setObjectName(QStringLiteral("planListView"));
    m_list->setModel(&model);
    m_list->setItemDelegate(m_delegate);
    // Every entry is equally tall: laying out a thousand plans costs nothing.
    m_list->setUniformItemSizes(true);
    // The active plan is marked by the delegate's active row, not by a selection; the current
    // index is what Enter chooses.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Arrow clicks on the scroll bar move half an entry.
    m_list->verticalScrollBar()->setSingleStep(PlanItemDelegate::rowHeight() / 2);
    // Without tracking, MouseMove reaches the viewport filter only while a button is held. The
    // hover attribute gives the delegate State_MouseOver.
    m_list->setMouseTracking(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->installEventFilter(this);
    layout->addWidget(m_list);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("planListFooterLine"));
    line->setFixedHeight(1);
    layout->addWidget(line);

    m_footer->setObjectName(QStringLiteral("planListFooter"));
    auto* footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(FooterPadding, FooterPadding, FooterPadding, FooterPadding);
    m_add->setObjectName(QStringLiteral("addPlanButton"));
    m_add->setIcon(icon(IconName::Plus));
    m_add->setIconSize(QSize(rem(0.875), rem(0.875)));
    m_add->setFocusPolicy(Qt::StrongFocus);
    m_add->setAutoDefault(false);
    styleButton(m_add, ButtonVariant::Text, ButtonSize::Small);
    m_add->installEventFilter(this);
    footerLayout->addWidget(m_add);
    footerLayout->addStretch(1);
    layout->addWidget(m_footer);

    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, &PlanListPopup::choose);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // Hiding first means closed is emitted before addRequested.
        hide();
        Q_EMIT addRequested();
    });
}

void PlanListPopup::setTexts(const QString& listName, const QString& addLabel, const QString& badge)
{
    m_list->setAccessibleName(listName);
    m_add->setText(addLabel);
    m_delegate->setBadgeText(badge);
    // Repaints so that a new badge text shows at once.
    m_list->viewport()->update();
}

void PlanListPopup::open(QWidget* field, int activeRow)
{
    m_delegate->setActiveRow(activeRow);
    const int rows = qBound(1, m_model.rowCount(), VisibleRows);
    // For example, no plans still gives one row's height; more plans than VisibleRows cap the
    // height at VisibleRows rows, and the rest scroll.
    m_list->setFixedHeight(rows * PlanItemDelegate::rowHeight() + 2 * ListPadding);
    const QSize size(field->width(), sizeHint().height());

    const QRect screen = field->screen() ? field->screen()->availableGeometry() : QRect();
    const QPoint below = field->mapToGlobal(QPoint(0, field->height() + 2));
    QPoint topLeft = below;
    // It flips above only when the whole popup fits under the screen's top; otherwise it stays
    // below even though it runs past the bottom.
    if (screen.isValid() && below.y() + size.height() > screen.bottom()) {
        const QPoint above = field->mapToGlobal(QPoint(0, -2 - size.height()));
        if (above.y() >= screen.top())
            topLeft = above;
    }
    setGeometry(QRect(topLeft, size));

    // Letters typed at an earlier opening are not part of this search. Resetting it moves
    // the current entry, so it comes first.
    m_list->keyboardSearch({});
    // With no active plan (-1), the first entry becomes current.
    const QModelIndex current = m_model.index(qMax(0, activeRow), 0);
    m_list->setCurrentIndex(current);
    show();
    m_list->scrollTo(current, QAbstractItemView::PositionAtCenter);
    m_list->setFocus(Qt::PopupFocusReason);
}

void PlanListPopup::search(const QString& text)
{
    m_list->keyboardSearch(text);
}

void PlanListPopup::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString id = index.data(PlanListModel::IdRole).toString();
    // Hiding first means closed is emitted before planChosen.
    hide();
    Q_EMIT planChosen(id);
}

bool PlanListPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The entry the pointer moves onto is the one Enter would choose; a pointer that merely
    // rests where the list opens leaves the active plan current.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_list->indexAt(position);
        if (index.isValid() && index != m_list->currentIndex())
            m_list->setCurrentIndex(index);
        // Returning false lets the view still handle the move for its own hover drawing.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_list) {
        if (isEnter(key->key())) {
            choose(m_list->currentIndex());
            return true;
        }
        // With an empty model both sides are -1, so Down goes straight to the add button.
        const bool atLastRow = m_list->currentIndex().row() == m_model.rowCount() - 1;
        // There are only two focus stops, so Tab and Backtab both go to the other one.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && atLastRow)) {
            m_add->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (watched == m_add) {
        if (isEnter(key->key())) {
            m_add->click();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab) {
            // Up from the footer returns to the list with its current entry unchanged.
            m_list->setFocus(Qt::TabFocusReason);
            return true;
        }
        // The footer is the end of the list; a button would pass the arrow on to the next
        // widget in the chain.
        if (key->key() == Qt::Key_Down)
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

void PlanListPopup::keyPressEvent(QKeyEvent* event)
{
    // Hiding runs hideEvent, which emits closed, like any other way the popup goes away.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PlanListPopup::hideEvent(QHideEvent* event)
{
    // Emitted on every hide: a choice, the add button, Esc, or the click outside that closes a
    // Qt::Popup.
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

} // namespace vantorel
