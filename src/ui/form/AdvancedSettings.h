#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vantorel {

class LocaleStore;

// The titled block under the parameter sections that the user opens and closes. Its panels
// are handed to it by the form when it opens; it holds nothing of its own.
class AdvancedSettings : public QWidget {
    Q_OBJECT

public:
    explicit AdvancedSettings(const LocaleStore& locale, QWidget* parent = nullptr);

    bool shown() const { return m_show; }
    void setShown(bool show);

    // The panels, in order; the block takes them over. Empty discards the current ones.
    void setPanels(const QList<QWidget*>& panels);
    const QList<QWidget*>& panels() const { return m_panels; }

    // Below 640 px the panels stand closer together.
    void setWide(bool wide);

    QPushButton* toggleButton() const { return m_button; }

Q_SIGNALS:
    // The opposite of shown(), raised when the button is pressed.
    void showChanged(bool show);

private:
    void retranslate();

    const LocaleStore& m_locale;
    QLabel* m_title;
    QPushButton* m_button;
    QWidget* m_content;
    QVBoxLayout* m_contentLayout;
    QList<QWidget*> m_panels;
    bool m_show = false;
};

} // namespace vantorel
