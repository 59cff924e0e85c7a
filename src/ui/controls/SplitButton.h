#pragma once

#include <QIcon>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace vantorel {

// A small primary button for a main action, joined to a second part that opens a pop-up menu
// of further actions. Disabling the split button disables both parts (and closes an open
// menu). Keyboard: the main part runs on Space or Enter; the menu part opens the menu on
// Space, Enter or Alt+Down, where the arrow keys and Enter pick an item.
class SplitButton : public QWidget {
    Q_OBJECT

public:
    explicit SplitButton(QWidget* parent = nullptr);

    // Icons are drawn on the accent colour: white ones read best.
    void setIcon(const QIcon& icon);
    void setMenuIcon(const QIcon& icon);

    // The main part's label, also its accessible name and, while hidden, its tool tip.
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTextVisible(bool visible);
    bool isTextVisible() const { return m_textVisible; }

    void setMenuAccessibleName(const QString& name);

    // Appends a menu item; its QAction carries the enabled state and the triggered signal.
    QAction* addItem(const QIcon& icon, const QString& label);
    QMenu* menu() const { return m_menu; }

    // Opens the menu under the button, without waiting for it to close.
    void openMenu();

    // The two focusable parts, for giving the focus back to the one used.
    QWidget* mainPart() const;
    QWidget* menuPart() const;

Q_SIGNALS:
    // The main part was pressed.
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText();

    QPushButton* m_main = nullptr;
    QPushButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QString m_text;
    bool m_textVisible = true;
};

} // namespace vantorel
