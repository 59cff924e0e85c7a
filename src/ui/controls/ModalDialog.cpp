#include "ui/controls/ModalDialog.h"

#include "ui/controls/Icons.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantorel {

namespace {

// Space kept between the panel and the window's edges.
constexpr int WindowMargin = rem(1);
constexpr int PanelPadding = rem(1.25);
constexpr qreal PanelRadius = rem(0.75);

// Assistive technology sees the layer as a dialog named after its title.
QAccessibleInterface* dialogAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("vantorel::ModalDialog") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

bool takesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible() &&
           !widget->focusProxy();
}

} // namespace

ModalDialog::ModalDialog(QWidget* anchor)
    : QWidget(anchor)
    , m_anchor(anchor)
    , m_panelWidth(rem(24))
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(dialogAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    hide();
    setObjectName(QStringLiteral("modalDialog"));
    // Keys pressed inside the panel that nothing handles (Esc) come up to the layer.
    setFocusPolicy(Qt::NoFocus);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("dialogPanelFrame"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(PanelPadding, PanelPadding, PanelPadding, PanelPadding);
    panelLayout->setSpacing(rem(1));

    auto* header = new QHBoxLayout;
    m_title = new QLabel(m_panel);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(rem(1.25));
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    header->addWidget(m_title, 1);
    m_close = new QToolButton(m_panel);
    m_close->setObjectName(QStringLiteral("closeToolButton"));
    m_close->setIcon(icon(IconName::Close));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::StrongFocus);
    styleButton(m_close, ButtonVariant::Text, ButtonSize::Small);
    setCloseAccessibleName(QStringLiteral("Close"));
    header->addWidget(m_close, 0, Qt::AlignTop);
    panelLayout->addLayout(header);

    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(m_body);

    connect(m_close, &QToolButton::clicked, this, &QWidget::close);
    // Once opened, the layer belongs to the window; it still goes with its anchor.
    connect(anchor, &QObject::destroyed, this, [this, anchor] {
        if (parent() != anchor)
            delete this;
    });
}

void ModalDialog::setTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString ModalDialog::title() const
{
    return m_title->text();
}

void ModalDialog::setPanelWidth(int width)
{
    m_panelWidth = width;
    placePanel();
}

void ModalDialog::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    if (content)
        m_body->addWidget(content);
    placePanel();
}

void ModalDialog::setCloseAccessibleName(const QString& name)
{
    m_close->setAccessibleName(name);
    m_close->setToolTip(name);
}

void ModalDialog::open()
{
    if (m_open || !m_anchor)
        return;
    QWidget* window = m_anchor->window();
    if (window != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
    }
    if (parentWidget() != window)
        setParent(window);

    QWidget* focused = QApplication::focusWidget();
    m_focusBefore = focused && !isAncestorOf(focused) ? focused : nullptr;
    m_open = true;
    setGeometry(window->rect());
    raise();
    show();
    placePanel();
    // The first field of the content is where the user starts; the close button otherwise.
    QWidget* first = m_content ? nextFocusable(m_content, true, m_content) : nullptr;
    if (!first)
        first = nextFocusable(m_panel, true, m_panel);
    if (first)
        first->setFocus(Qt::PopupFocusReason);
    Q_EMIT shown();
}

QWidget* ModalDialog::nextFocusable(QWidget* from, bool forward, QWidget* within) const
{
    QWidget* candidate = from;
    // The focus chain is a ring through the whole window; walk it once at most.
    for (QWidget* start = from;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == start)
            return nullptr;
        if (within->isAncestorOf(candidate) && takesTabFocus(candidate))
            return candidate;
    }
}

QList<QWidget*> ModalDialog::tabStops() const
{
    // Visual order: the close button at the top right, then the content as its focus chain
    // goes, whatever order the widgets were made or reparented in.
    QList<QWidget*> stops;
    if (takesTabFocus(m_close))
        stops.append(m_close);
    for (QWidget* widget = m_panel->nextInFocusChain(); widget != m_panel;
         widget = widget->nextInFocusChain()) {
        if (widget != m_close && m_panel->isAncestorOf(widget) && takesTabFocus(widget))
            stops.append(widget);
    }
    return stops;
}

bool ModalDialog::focusNextPrevChild(bool next)
{
    if (!m_open)
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget*> stops = tabStops();
    if (!stops.isEmpty()) {
        const qsizetype at = stops.indexOf(QApplication::focusWidget());
        const qsizetype count = stops.size();
        const qsizetype target =
            at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
        stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    // Never let Tab leave the dialog for the page behind it.
    return true;
}

void ModalDialog::placePanel()
{
    if (!m_open)
        return;
    const int available = qMax(0, width() - 2 * WindowMargin);
    const int panelWidth = qMin(m_panelWidth, available);
    int panelHeight = m_panel->heightForWidth(panelWidth);
    if (panelHeight < 0)
        panelHeight = m_panel->sizeHint().height();
    panelHeight = qMin(panelHeight, qMax(0, height() - 2 * WindowMargin));
    m_panel->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                             QSize(panelWidth, panelHeight), rect()));
    update();
}

bool ModalDialog::event(QEvent* event)
{
    // A child's size hint changed (a message appeared in the content): fit the panel again.
    if (event->type() == QEvent::LayoutRequest)
        placePanel();
    return QWidget::event(event);
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize && m_open) {
        setGeometry(m_window->rect());
        placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void ModalDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), modalOverlay());
    // The panel itself is transparent: its card is drawn here, under its children.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(slate(200), 1));
    painter.setBrush(palette().color(QPalette::Base));
    const QRectF card = QRectF(m_panel->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(card, PanelRadius, PanelRadius);
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // The page behind must not see keys while the dialog is open.
    event->accept();
}

void ModalDialog::mousePressEvent(QMouseEvent* event)
{
    // Presses inside the panel that no child took arrive here too.
    m_pressedOutside = !m_panel->geometry().contains(event->position().toPoint());
    event->accept();
}

void ModalDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the page around the panel: press and release both outside it, so that a
    // drag that starts in a field and ends outside does not close the dialog.
    const bool outside = !m_panel->geometry().contains(event->position().toPoint());
    if (m_pressedOutside && outside && event->button() == Qt::LeftButton)
        close();
    m_pressedOutside = false;
    event->accept();
}

void ModalDialog::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden with its window (minimised, say): still open once the window returns.
    if (!m_open || !isHidden())
        return;
    m_open = false;
    m_pressedOutside = false;
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
    Q_EMIT closed();
}

} // namespace vantorel
