/*
 * Checks that a live QtTranslations object loads Qt's own catalogs for the LocaleStore's language.
 * Each setLocale call switches the texts that QCoreApplication::translate returns, and
 * already-built widgets follow once their events run. When the object is destroyed, Qt's texts
 * return to English. The expected strings are looked up per translation context, so a text can be
 * translated in one context and left as is in another.
 */
#include "ui/services/QtTranslations.h"

#include "localisation/LocaleStore.h"
#include "support/MemoryPreferenceStore.h"
#include "ui/controls/NumericInput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

// Asks every installed translator for the text; one with no translation comes back as its source,
// which the English expectations rely on.
QString qtText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

TEST(QtTranslations, QtsOwnTextsFollowTheUiLanguage)
{
    MemoryPreferenceStore preferences;
    LocaleStore locale(preferences);
    NumericInput input(NumericInput::Mode::Percent);
    // Reads the increment button's accessible name, which is compared with Qt's QAbstractSpinBox
    // "&Step up" text once its mnemonic ampersand is removed.
    const auto stepUpName = [&input] {
        auto* button = input.findChild<QAbstractButton*>(QStringLiteral("incrementSpinButton"));
        return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    };
    {
        const QtTranslations translations(locale);
        // Before any setLocale call, the store's language yields the English source text.
        EXPECT_EQ(qtText("QLineEdit", "&Copy"), QStringLiteral("&Copy"));

        locale.setLocale("de");
        EXPECT_EQ(qtText("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
        EXPECT_EQ(qtText("QLineEdit", "&Paste"), QStringLiteral("Einf&ügen"));
        // Widgets hear of a new language through an event of their own.
        const QString germanStepUp = qtText("QAbstractSpinBox", "&Step up").remove(u'&');
        // Without this, the wait below could pass with an untranslated name and prove nothing
        // about the widget.
        EXPECT_NE(germanStepUp, QStringLiteral("Step up"));
        // Polled rather than checked at once, since the button's name changes only after that
        // event is processed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stepUpName() == germanStepUp; }));

        locale.setLocale("ro");
        EXPECT_EQ(qtText("QLineEdit", "&Copy"), QStringLiteral("&Copiază"));
        EXPECT_EQ(qtText("QLineEdit", "Select All"), QStringLiteral("Selectează tot"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return stepUpName() == QStringLiteral("Mărește"); }));
        // The save dialog: its labels, buttons and the question before replacing a file.
        EXPECT_EQ(qtText("QFileDialog", "&Save"), QStringLiteral("&Salvează"));
        EXPECT_EQ(qtText("QFileDialog", "File &name:"), QStringLiteral("&Nume fișier:"));
        EXPECT_EQ(qtText("QPlatformTheme", "Cancel"), QStringLiteral("Anulează"));
        EXPECT_EQ(qtText("QPlatformTheme", "&Yes"), QStringLiteral("&Da"));
        EXPECT_EQ(qtText("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                      .arg(QStringLiteral("a.csv")),
                  QStringLiteral("a.csv există deja.\nDoriți să îl înlocuiți?"));
        EXPECT_EQ(qtText("QFileSystemModel", "Name"), QStringLiteral("Nume"));
        // A text of one context is not taken for the same words in another.
        EXPECT_EQ(qtText("QMenu", "&Copy"), QStringLiteral("&Copy"));

        locale.setLocale("en");
        EXPECT_EQ(qtText("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return stepUpName() == QStringLiteral("Step up"); }));
        // Left on German, so the check after the scope shows that destruction, not a switch back
        // to English, restores Qt's texts.
        locale.setLocale("de");
    }
    // Gone with its owner.
    EXPECT_EQ(qtText("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
}

} // namespace
} // namespace vantorel::test
