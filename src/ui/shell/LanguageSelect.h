#pragma once

#include "ui/controls/LazyListComboBox.h"

namespace vantorel {

class LocaleStore;

// The header's language drop-down with the three flags: shows the current UI language and
// makes the chosen one current. A foreign language shows no selection.
class LanguageSelect : public LazyListComboBox {
    Q_OBJECT

public:
    explicit LanguageSelect(LocaleStore& locale, QWidget* parent = nullptr);

    // The closed field shows the flag alone, on bars too narrow for the language's code
    // beside the application's name; the list and the accessible texts stay whole.
    void setFlagOnly(bool flagOnly);
    bool flagOnly() const { return m_flagOnly; }
    // The width of the closed field with the flag alone.
    int flagOnlyWidth() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A wheel over the closed field scrolls the page, as over any other part of it; the
    // choice changes only by a click or the keyboard.
    void wheelEvent(QWheelEvent* event) override;

private:
    void showLocale();

    LocaleStore& m_locale;
    bool m_flagOnly = false;
};

} // namespace vantorel
