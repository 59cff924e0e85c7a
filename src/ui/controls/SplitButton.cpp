/*
 * Two push buttons sit in a zero-spaced horizontal layout, next to a QMenu owned by the widget
 * that has a shadow painted beneath it. A click on the main part is forwarded as clicked(). A
 * click on the menu part calls openMenu, which places the menu and pops it up without blocking. An
 * event filter on both buttons adds Enter to the main part, and Enter, Space and Alt+Down to the
 * menu part, which also pre-selects the first usable item. The label lives in m_text and is shown
 * either as the button text or as its tool tip.
 */
#include "ui/controls/SplitButton.h"

#include "ui/controls/PopupShadow.h"
#include "ui/style/Theme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace vantorel {

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SplitButton::SplitButton(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_main = new QPushButton(this);
    m_main->setObjectName(QStringLiteral("actionPushButton"));
    m_main->setProperty("segment", QStringLiteral("first"));
    m_main->setFocusPolicy(Qt::StrongFocus);
    styleButton(m_main, ButtonVariant::Primary, ButtonSize::Small);
    layout->addWidget(m_main);

    m_menuButton = new QPushButton(this);
    m_menuButton->setObjectName(QStringLiteral("menuPushButton"));
    m_menuButton->setProperty("segment", QStringLiteral("last"));
    m_menuButton->setFocusPolicy(Qt::StrongFocus);
    styleButton(m_menuButton, ButtonVariant::Primary, ButtonSize::Small);
    layout->addWidget(m_menuButton);

    // Not set as the button's own menu: QPushButton would run it in a nested event loop.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("itemsMenu"));
    // The shadow's parent is this widget (the menu's parent), and it is deleted along with the
    // menu, so no pointer to it is kept.
    new PopupShadow(m_menu);

    m_main->installEventFilter(this);
    m_menuButton->installEventFilter(this);
    // Signal-to-signal forwarding; the main part adds no behaviour of its own.
    connect(m_main, &QPushButton::clicked, this, &SplitButton::clicked);
    connect(m_menuButton, &QPushButton::clicked, this, &SplitButton::openMenu);
}

void SplitButton::setIcon(const QIcon& icon)
{
    m_main->setIcon(icon);
}

void SplitButton::setMenuIcon(const QIcon& icon)
{
    m_menuButton->setIcon(icon);
}

void SplitButton::setText(const QString& text)
{
    m_text = text;
    // Set even when the text is visible, so the name survives hiding the text.
    m_main->setAccessibleName(text);
    showText();
}

void SplitButton::setTextVisible(bool visible)
{
    m_textVisible = visible;
    showText();
}

void SplitButton::showText()
{
    // The label and the tool tip are never both shown.
    m_main->setText(m_textVisible ? m_text : QString());
    m_main->setToolTip(m_textVisible ? QString() : m_text);
}

void SplitButton::setMenuAccessibleName(const QString& name)
{
    m_menuButton->setAccessibleName(name);
    m_menuButton->setToolTip(name);
}

QAction* SplitButton::addItem(const QIcon& icon, const QString& label)
{
    return m_menu->addAction(icon, label);
}

void SplitButton::openMenu()
{
    // The keyboard path calls this directly, so it checks the enabled state itself; reopening a
    // visible menu is skipped.
    if (!isEnabled() || m_menu->isVisible())
        return;
    // Under the button, left-aligned; where that would run past the window's right edge,
    // right-aligned with the button instead, as far as the window allows.
    QPoint at = mapToGlobal(QPoint(0, height()));
    const int menuWidth = m_menu->sizeHint().width();
    const int windowRight = window()->mapToGlobal(QPoint(window()->width(), 0)).x();
    // Example: button at global x 900, 80 wide, window right edge 1000, menu 150 wide. 1050 is
    // past 1000, so rightAligned is 980 − 150 = 830, below 850, giving x 830. A menu wider than
    // the window starts at the window's left edge.
    if (at.x() + menuWidth > windowRight) {
        const int rightAligned = mapToGlobal(QPoint(width(), 0)).x() - menuWidth;
        const int windowLeft = window()->mapToGlobal(QPoint(0, 0)).x();
        at.setX(std::max(windowLeft, std::min(rightAligned, windowRight - menuWidth)));
    }
    m_menu->popup(at);
}

QWidget* SplitButton::mainPart() const
{
    return m_main;
}

QWidget* SplitButton::menuPart() const
{
    return m_menuButton;
}

void SplitButton::changeEvent(QEvent* event)
{
    // A menu left open on a disabled button could still run its items.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_menu->hide();
    QWidget::changeEvent(event);
}

bool SplitButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // QPushButton already clicks on Space; Enter is added here and consumed.
    if (watched == m_main && isEnterKey(key->key())) {
        m_main->click();
        return true;
    }
    if (watched == m_menuButton &&
        (isEnterKey(key->key()) || key->key() == Qt::Key_Space ||
         (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier))) {
        // The active item is set even when openMenu returned without opening.
        openMenu();
        // Opened from the keyboard: the first item that can run is ready for Enter.
        for (QAction* action : m_menu->actions()) {
            if (action->isEnabled() && !action->isSeparator()) {
                m_menu->setActiveAction(action);
                break;
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantorel
