#pragma once

#include <QComboBox>

namespace vantorel {

class LocaleStore;

// The header's language drop-down with the three flags: shows the current UI language and
// makes the chosen one current. A foreign language shows no selection.
class LanguageSelect : public QComboBox {
    Q_OBJECT

public:
    explicit LanguageSelect(LocaleStore& locale, QWidget* parent = nullptr);

protected:
    // A wheel over the closed field scrolls the page, as over any other part of it; the
    // choice changes only by a click or the keyboard.
    void wheelEvent(QWheelEvent* event) override;

private:
    void showLocale();

    LocaleStore& m_locale;
};

} // namespace vantorel
