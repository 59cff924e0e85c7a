#include "ui/services/QtTranslations.h"

#include "localisation/LocaleStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>

namespace vantorel {

namespace {

// Qt ships no Romanian; these are the texts of its context menus and spin buttons that
// the application's fields show.
class RomanianQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        struct Text {
            const char* source;
            const char16_t* romanian;
        };
        static constexpr std::array<Text, 9> texts{{
            {"&Undo", u"&Anulează"},
            {"&Redo", u"&Refă"},
            {"Cu&t", u"&Taie"},
            {"&Copy", u"&Copiază"},
            {"&Paste", u"&Lipește"},
            {"Delete", u"Șterge"},
            {"Select All", u"Selectează tot"},
            {"&Step up", u"&Mărește"},
            {"Step &down", u"&Micșorează"},
        }};
        const QLatin1StringView where(context);
        if (where != QLatin1StringView("QLineEdit") &&
            where != QLatin1StringView("QWidgetTextControl") &&
            where != QLatin1StringView("QAbstractSpinBox"))
            return {};
        for (const Text& text : texts) {
            if (qstrcmp(text.source, source) == 0)
                return QString::fromUtf16(text.romanian);
        }
        return {};
    }
};

} // namespace

QtTranslations::QtTranslations(LocaleStore& locale, QObject* parent)
    : QObject(parent)
    , m_locale(locale)
{
    connect(&locale, &LocaleStore::localeChanged, this, &QtTranslations::load);
    load();
}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
}

void QtTranslations::load()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    const LocaleCode& code = m_locale.currentLocale();
    if (code == "ro") {
        m_translator = new RomanianQtTexts(this);
    } else if (code != "en") {
        auto* translator = new QTranslator(this);
        // Missing translations leave Qt's texts in English.
        if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_translator = translator;
        else
            delete translator;
    }
    if (m_translator)
        QCoreApplication::installTranslator(m_translator);
}

} // namespace vantorel
