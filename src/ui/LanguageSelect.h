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

private:
    void showLocale();

    LocaleStore& m_locale;
};

} // namespace vantorel
