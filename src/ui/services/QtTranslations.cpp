/*
 * Keeps one translator for Qt's built-in texts installed in the application, matched to the locale
 * store's current language. It is rebuilt on construction and again on every localeChanged.
 * Romanian is answered from a table compiled into the program, English needs no translator, and
 * any other language loads Qt's qtbase catalogue from the Qt installation's translations folder.
 * The translator is a child of this object, and the destructor takes it out of the application
 * before the translator is deleted along with this object.
 */
#include "ui/services/QtTranslations.h"

#include "localisation/LocaleStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantorel {

namespace {

// Qt ships no Romanian; these are the texts of its context menus and spin buttons that the
// application's fields show, and of the save dialog with its questions and buttons.
struct RomanianText {
    // The context Qt passes with each lookup; it must match exactly, so the same words appear once
    // per context that asks for them.
    const char* context;
    // The English source text exactly as Qt passes it, with ampersand shortcut markers, line
    // breaks and %1 placeholders included. A difference of one character means no match.
    const char* source;
    // A UTF-16 literal, turned into a QString at lookup time with no codec involved.
    const char16_t* romanian;
};

// Searched from the start on every lookup. If a context and source pair appears twice, the first
// entry wins.
constexpr RomanianText RomanianTexts[] = {
    {"QLineEdit", "&Undo", u"&Anulează"},
    {"QLineEdit", "&Redo", u"&Refă"},
    {"QLineEdit", "Cu&t", u"&Taie"},
    {"QLineEdit", "&Copy", u"&Copiază"},
    {"QLineEdit", "&Paste", u"&Lipește"},
    {"QLineEdit", "Delete", u"Șterge"},
    {"QLineEdit", "Select All", u"Selectează tot"},
    {"QWidgetTextControl", "&Undo", u"&Anulează"},
    {"QWidgetTextControl", "&Redo", u"&Refă"},
    {"QWidgetTextControl", "Cu&t", u"&Taie"},
    {"QWidgetTextControl", "&Copy", u"&Copiază"},
    {"QWidgetTextControl", "&Paste", u"&Lipește"},
    {"QWidgetTextControl", "Delete", u"Șterge"},
    {"QWidgetTextControl", "Select All", u"Selectează tot"},
    {"QAbstractSpinBox", "&Step up", u"&Mărește"},
    {"QAbstractSpinBox", "Step &down", u"&Micșorează"},

    {"QFileDialog", "Look in:", u"Caută în:"},
    {"QFileDialog", "File &name:", u"&Nume fișier:"},
    {"QFileDialog", "Files of type:", u"Fișiere de tipul:"},
    {"QFileDialog", "&Save", u"&Salvează"},
    {"QFileDialog", "&Open", u"&Deschide"},
    {"QFileDialog", "&Choose", u"&Alege"},
    {"QFileDialog", "Open", u"Deschide"},
    {"QFileDialog", "Save As", u"Salvează ca"},
    {"QFileDialog", "Back", u"Înapoi"},
    {"QFileDialog", "Forward", u"Înainte"},
    {"QFileDialog", "Go back", u"Înapoi"},
    {"QFileDialog", "Go forward", u"Înainte"},
    {"QFileDialog", "Parent Directory", u"Dosarul părinte"},
    {"QFileDialog", "Go to the parent directory", u"Mergi la dosarul părinte"},
    {"QFileDialog", "Create New Folder", u"Creează un dosar nou"},
    {"QFileDialog", "Create a New Folder", u"Creează un dosar nou"},
    {"QFileDialog", "List View", u"Listă"},
    {"QFileDialog", "Detail View", u"Detalii"},
    {"QFileDialog", "Change to list view mode", u"Arată ca listă"},
    {"QFileDialog", "Change to detail view mode", u"Arată cu detalii"},
    {"QFileDialog", "New Folder", u"Dosar nou"},
    {"QFileDialog", "&New Folder", u"Dosar &nou"},
    {"QFileDialog", "&Rename", u"&Redenumește"},
    {"QFileDialog", "&Delete", u"Ș&terge"},
    {"QFileDialog", "Delete", u"Șterge"},
    {"QFileDialog", "Remove", u"Elimină"},
    {"QFileDialog", "Show &hidden files", u"Arată fișierele &ascunse"},
    {"QFileDialog", "Recent Places", u"Locuri recente"},
    {"QFileDialog", "Sidebar", u"Bară laterală"},
    {"QFileDialog", "List of places and bookmarks", u"Locuri și marcaje"},
    {"QFileDialog", "Directories", u"Dosare"},
    {"QFileDialog", "Files", u"Fișiere"},
    {"QFileDialog", "Directory:", u"Dosar:"},
    {"QFileDialog", "All Files (*)", u"Toate fișierele (*)"},
    {"QFileDialog", "All files (*)", u"Toate fișierele (*)"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     u"%1 există deja.\nDoriți să îl înlocuiți?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", u"Sigur doriți să ștergeți „%1”?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     u"„%1” este protejat la scriere.\nDoriți să îl ștergeți totuși?"},
    {"QFileDialog", "Could not delete directory.", u"Dosarul nu a putut fi șters."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     u"%1\nDosarul nu a fost găsit.\nVerificați dacă numele dosarului este corect."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     u"%1\nFișierul nu a fost găsit.\nVerificați dacă numele fișierului este corect."},
    {"QFileSystemModel", "Name", u"Nume"},
    {"QFileSystemModel", "Size", u"Dimensiune"},
    {"QFileSystemModel", "Type", u"Tip"},
    {"QFileSystemModel", "Kind", u"Tip"},
    {"QFileSystemModel", "Date Modified", u"Data modificării"},
    {"QFileSystemModel", "Computer", u"Computer"},
    {"QFileSystemModel", "My Computer", u"Computerul meu"},
    {"QAbstractFileIconProvider", "Drive", u"Unitate"},
    {"QAbstractFileIconProvider", "File", u"Fișier"},
    {"QAbstractFileIconProvider", "File Folder", u"Dosar"},
    {"QAbstractFileIconProvider", "Folder", u"Dosar"},
    {"QAbstractFileIconProvider", "Shortcut", u"Scurtătură"},
    {"QAbstractFileIconProvider", "Alias", u"Alias"},
    {"QAbstractFileIconProvider", "Unknown", u"Necunoscut"},
    {"QPlatformTheme", "OK", u"OK"},
    {"QPlatformTheme", "Save", u"Salvează"},
    {"QPlatformTheme", "Save All", u"Salvează tot"},
    {"QPlatformTheme", "Open", u"Deschide"},
    {"QPlatformTheme", "&Yes", u"&Da"},
    {"QPlatformTheme", "Yes to &All", u"Da la &toate"},
    {"QPlatformTheme", "&No", u"&Nu"},
    {"QPlatformTheme", "N&o to All", u"N&u la toate"},
    {"QPlatformTheme", "Abort", u"Abandonează"},
    {"QPlatformTheme", "Retry", u"Reîncearcă"},
    {"QPlatformTheme", "Ignore", u"Ignoră"},
    {"QPlatformTheme", "Close", u"Închide"},
    {"QPlatformTheme", "Cancel", u"Anulează"},
    {"QPlatformTheme", "Discard", u"Renunță"},
    {"QPlatformTheme", "Help", u"Ajutor"},
    {"QPlatformTheme", "Apply", u"Aplică"},
    {"QPlatformTheme", "Reset", u"Resetează"},
    {"QPlatformTheme", "Restore Defaults", u"Restabilește valorile implicite"},
    {"QGnomeTheme", "&OK", u"&OK"},
    {"QGnomeTheme", "&Save", u"&Salvează"},
    {"QGnomeTheme", "&Cancel", u"&Anulează"},
    {"QGnomeTheme", "&Close", u"În&chide"},
    {"QGnomeTheme", "Close without Saving", u"Închide fără a salva"},
    {"QDialogButtonBox", "OK", u"OK"},
};

// A translator whose whole catalogue is the table above; no file is ever loaded into it.
class RomanianQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Overridden because nothing is loaded into it, so the base class would report it as empty.
    bool isEmpty() const override { return false; }

    // Returns a null QString for any text not in the table, so Qt falls back to its English
    // source. The disambiguation and the plural count are ignored, so every variant of a source
    // gets the same text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        for (const RomanianText& text : RomanianTexts) {
            // qstrcmp compares by content, not by pointer. For example, context "QLineEdit" with
            // source "&Copy" stops at the fourth entry.
            if (qstrcmp(text.context, context) == 0 && qstrcmp(text.source, source) == 0)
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
    // Loads once now, so Qt's texts already match the language that is current at construction.
    load();
}

QtTranslations::~QtTranslations()
{
    // The translator is removed here because the QObject base deletes it as a child only after
    // this body runs, and the application would otherwise keep a pointer to it.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
}

void QtTranslations::load()
{
    // The old translator is dropped even when the language is unchanged, so at most one translator
    // from this object is ever installed.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    const LocaleCode& code = m_locale.currentLocale();
    // Code "ro" uses the table, "en" installs nothing, and any other code, say "de", looks for
    // qtbase_de in Qt's translations folder.
    if (code == "ro") {
        m_translator = new RomanianQtTexts(this);
    } else if (code != "en") {
        // Parented to this object, so it is freed with it even if it is never installed.
        auto* translator = new QTranslator(this);
        // Missing translations leave Qt's texts in English.
        if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_translator = translator;
        else
            delete translator;
    }
    // After English or a failed load the old translator is already gone and nothing replaces it,
    // so Qt shows its own source texts.
    if (m_translator)
        QCoreApplication::installTranslator(m_translator);
}

} // namespace vantorel
