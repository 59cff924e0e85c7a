/*
 * Draws the closed plan selector and opens its list. The field keeps only an id; showName looks
 * that id up in PlanListModel for the name and default flag, and reruns whenever the model resets
 * or changes data, so a rename shows at once. Clicks and keys go to openPopup, which builds the
 * PlanListPopup on first use and forwards its planChosen and addRequested. An accessibility
 * factory, installed once per process, presents the field as a drop-down whose value is the shown
 * name.
 */
#include "ui/plans/PlanSelect.h"

#include "ui/controls/DefaultBadge.h"
#include "ui/controls/Icons.h"
#include "ui/plans/PlanListModel.h"
#include "ui/plans/PlanListPopup.h"
#include "ui/services/DropDownAccessible.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace vantorel {

namespace {

constexpr int PaddingX = rem(0.625);
constexpr int PaddingY = rem(0.375);
constexpr int NamePixels = rem(0.875);
constexpr int NameLine = NamePixels * 3 / 2;
constexpr int ArrowSize = 14;
constexpr int ArrowRoom = 24;
constexpr int BadgeGap = rem(0.5);
constexpr qreal Radius = 6;

// Keys that open the list; the caller still checks the modifiers.
bool opensTheList(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// The plan selector: a drop-down to assistive technology, whose value is the plan shown.
class PlanSelectAccessible final : public DropDownAccessible {
public:
    explicit PlanSelectAccessible(PlanSelect* select)
        : DropDownAccessible(select)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<PlanSelect*>(widget())->shownName();
        return QAccessibleWidget::text(kind);
    }

protected:
    bool isOpen() const override { return static_cast<PlanSelect*>(widget())->isPopupOpen(); }
};

// Qt asks each installed factory by class name; the name must match the meta-object's, namespace
// included, and any other class gets null and is left to other factories.
QAccessibleInterface* planSelectAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("vantorel::PlanSelect"))
        return new PlanSelectAccessible(static_cast<PlanSelect*>(object));
    return nullptr;
}

} // namespace

PlanSelect::PlanSelect(PlanListModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("planSelectCombo"));
    // A function-local static is initialised once, so the factory is installed once however many
    // selectors are built.
    static const bool accessible = [] {
        QAccessible::installFactory(planSelectAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Names and defaults change under the field: a rename, a new default.
    connect(&model, &QAbstractItemModel::modelReset, this, &PlanSelect::showName);
    connect(&model, &QAbstractItemModel::dataChanged, this, &PlanSelect::showName);
}

// The texts are kept so a popup built later receives them; a popup already built gets them now.
void PlanSelect::setTexts(const QString& name, const QString& addLabel, const QString& badge)
{
    setAccessibleName(name);
    m_badgeText = badge;
    m_addLabel = addLabel;
    if (m_popup)
        m_popup->setTexts(name, addLabel, badge);
    update();
}

PlanListPopup* PlanSelect::popup()
{
    // Built when first wanted: the list is no part of the window's first frame.
    if (!m_popup) {
        m_popup = new PlanListPopup(m_model, this);
        m_popup->setTexts(accessibleName(), m_addLabel, m_badgeText);
        connect(m_popup, &PlanListPopup::planChosen, this, &PlanSelect::planChosen);
        connect(m_popup, &PlanListPopup::addRequested, this, &PlanSelect::addRequested);
        // Focus returns to the field only if it can take it; the repaint drops the open-state
        // border.
        connect(m_popup, &PlanListPopup::closed, this, [this] {
            if (isVisible() && isEnabled())
                setFocus(Qt::PopupFocusReason);
            update();
        });
    }
    return m_popup;
}

void PlanSelect::setCurrentId(const QString& id)
{
    m_currentId = id;
    showName();
}

void PlanSelect::setBadgeVisible(bool visible)
{
    // Read before the change, so followBadge can tell whether the badge appeared or vanished.
    const bool shown = showsBadge();
    m_badgeVisible = visible;
    followBadge(shown);
    update();
}

void PlanSelect::followBadge(bool shown)
{
    if (showsBadge() != shown)
        updateGeometry();
}

void PlanSelect::showName()
{
    // An id the model doesn't know gives a negative row: the field shows no name and no badge, and
    // the invalid index is never read.
    const int row = m_model.rowOf(m_currentId);
    const QModelIndex index = m_model.index(row, 0);
    const bool shown = showsBadge();
    m_name = row < 0 ? QString() : index.data(Qt::DisplayRole).toString();
    m_isDefault = row >= 0 && index.data(PlanListModel::IsDefaultRole).toBool();
    followBadge(shown);
    // Assistive technology hears the value on every call, even when the name stayed the same.
    QAccessibleValueChangeEvent changed(this, m_name);
    QAccessible::updateAccessibility(&changed);
    update();
}

void PlanSelect::openPopup()
{
    // Nothing happens while disabled or already open; the popup gets the active row to make
    // current.
    if (!isEnabled() || isPopupOpen())
        return;
    popup()->open(this, m_model.rowOf(m_currentId));
    update();
}

bool PlanSelect::isPopupOpen() const
{
    return m_popup && m_popup->isVisible();
}

QSize PlanSelect::sizeHint() const
{
    // The badge's font is loaded only once a badge is shown: the field is a name line tall
    // unless the badge is taller.
    const int badge = showsBadge() ? DefaultBadge::sizeFor(m_badgeText, font()).height() : 0;
    // Each side adds PaddingY and one border pixel: with PaddingY 6, a 21 px name line and no
    // badge, the height is 2 × 7 + 21 = 35.
    return {rem(19), 2 * (PaddingY + 1) + qMax(NameLine, badge)};
}

QSize PlanSelect::minimumSizeHint() const
{
    return {rem(8), sizeHint().height()};
}

void PlanSelect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Half-pixel insets put the 1 px border on pixel centres; the extra pixel at the bottom leaves
    // room for the shadow drawn one pixel lower.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);

    // A faint shadow under the field.
    QColor shadow = slate(900);
    shadow.setAlphaF(0.06f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawRoundedRect(frame.translated(0, 1), Radius, Radius);

    // Disabled wins over focus or an open list, which win over hover.
    QColor border = slate(300);
    if (!enabled)
        border = slate(200);
    else if (hasFocus() || isPopupOpen())
        border = accent(500);
    else if (underMouse())
        border = slate(400);
    painter.setPen(QPen(border, 1));
    painter.setBrush(enabled ? QColor(Qt::white) : slate(100));
    painter.drawRoundedRect(frame, Radius, Radius);

    // The arrow sits in the rightmost ArrowRoom pixels, centred and then moved 4 px left: its left
    // edge is width − 24 + 5 − 4 = width − 23.
    const int arrowLeft = width() - ArrowRoom;
    icon(IconName::ChevronDown)
        .paint(&painter,
               QRect(arrowLeft + (ArrowRoom - ArrowSize) / 2 - 4, (height() - ArrowSize) / 2,
                     ArrowSize, ArrowSize),
               Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);

    // The name ends 4 px before the arrow's room, or BadgeGap before the badge, which takes the
    // right end when shown.
    int textRight = arrowLeft - 4;
    if (m_isDefault && m_badgeVisible && !m_name.isEmpty()) {
        const QSize badge = DefaultBadge::sizeFor(m_badgeText, font());
        const QPoint topLeft(textRight - badge.width(), (height() - badge.height()) / 2);
        DefaultBadge::paint(&painter, topLeft, m_badgeText, font());
        textRight = topLeft.x() - BadgeGap;
    }
    if (m_name.isEmpty())
        return;
    QFont nameFont = font();
    nameFont.setPixelSize(NamePixels);
    painter.setFont(nameFont);
    painter.setPen(enabled ? gray(900) : slate(400));
    // The box starts past the padding and the border pixel and is clamped at zero, so a very
    // narrow field never gets a negative text width.
    const QRect textBox(PaddingX + 1, 0, qMax(0, textRight - PaddingX - 1), height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, textBox.width()));
}

void PlanSelect::mousePressEvent(QMouseEvent* event)
{
    // Only the left button opens the list; other buttons reach QWidget.
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        openPopup();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PlanSelect::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly none, keypad or Alt, so Alt+Down opens the list but Ctrl+Down
    // or Shift+Space do not.
    if (opensTheList(event) &&
        (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier ||
         event->modifiers() == Qt::AltModifier)) {
        openPopup();
        return;
    }
    // Typing a name opens the list at the first plan that starts so.
    const QString text = event->text();
    // Shift is allowed so capitals can be typed; spaces are left out because Space is handled
    // above as an opening key.
    if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        openPopup();
        // openPopup returns without opening while disabled, so the search runs only on a list that
        // did open.
        if (isPopupOpen())
            m_popup->search(text);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ignoring the event lets it pass on to the parent, which can scroll.
void PlanSelect::wheelEvent(QWheelEvent* event)
{
    // Scrolling the page over the field must never switch plans.
    event->ignore();
}

void PlanSelect::changeEvent(QEvent* event)
{
    // Disabling hides an open list; a new font changes the badge's size, so the size hint is
    // refreshed.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_popup)
        m_popup->hide();
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace vantorel
