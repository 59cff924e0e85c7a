#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vantorel {

// A modal dialog drawn inside its window: while open, a layer darkens the whole window and
// takes every click, and a panel of fixed width sits centred on it with a title, a close
// button and the caller's content. It closes on the close button, on Esc, on a click on the
// darkened page around the panel, and on close() or hide(); keyboard focus stays inside the
// panel while it is open and returns where it was afterwards. open() returns at once.
class ModalDialog : public QWidget {
    Q_OBJECT

public:
    // anchor: any widget of the window the dialog opens over; the dialog lives as long as it.
    explicit ModalDialog(QWidget* anchor);

    void setTitle(const QString& title);
    QString title() const;

    // The panel's width in px; it shrinks to fit a narrower window.
    void setPanelWidth(int width);
    int panelWidth() const { return m_panelWidth; }

    // Puts content under the title, replacing (and deleting) earlier content. The panel has
    // its own padding: give the content's layout zero margins.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    void setCloseAccessibleName(const QString& name);

    bool isOpen() const { return m_open; }

public Q_SLOTS:
    // Shows the dialog over the anchor's window and returns at once.
    void open();

Q_SIGNALS:
    void shown();
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void placePanel();
    // The widget after (or before) from in the focus chain that lies within and takes Tab.
    QWidget* nextFocusable(QWidget* from, bool forward, QWidget* within) const;
    // Everything in the panel that takes Tab, in the order Tab visits it.
    QList<QWidget*> tabStops() const;

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focusBefore;
    QFrame* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    int m_panelWidth;
    bool m_open = false;
    bool m_pressedOutside = false;
};

} // namespace vantorel
