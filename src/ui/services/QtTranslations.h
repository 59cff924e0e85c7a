#pragma once

#include <QObject>

class QTranslator;

namespace vantorel {

class LocaleStore;

// Qt's own texts (the context menu of a text field, the names of the spin buttons, the save
// dialog) in the UI language: Qt's translations for German from the system's Qt
// translations folder, texts of our own for Romanian, for which Qt ships none. Follows the UI
// language while it lives; Qt then tells every widget of the change.
class QtTranslations : public QObject {
    Q_OBJECT

public:
    explicit QtTranslations(LocaleStore& locale, QObject* parent = nullptr);
    ~QtTranslations() override;

private:
    void load();

    LocaleStore& m_locale;
    QTranslator* m_translator = nullptr;
};

} // namespace vantorel
