#pragma once

#include "host/SettingsPreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "support/CountingUuids.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "ui/services/AppContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

namespace vantorel::test {

// The widget below root with this object name, or null.
template <typename T = QWidget>
T* find(const QObject& root, const char* name)
{
    return root.findChild<T*>(QString::fromLatin1(name));
}

// The text a label, button or field below root shows; "<missing>" when there is none of
// that name, so that a lost widget fails a comparison instead of crashing the test.
inline QString text(const QObject& root, const char* name)
{
    QObject* found = root.findChild<QObject*>(QString::fromLatin1(name));
    if (auto* label = qobject_cast<QLabel*>(found))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(found))
        return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(found))
        return field->text();
    return QStringLiteral("<missing>");
}

// Shows a window that holds the home page and waits for its first frame and for the result
// blocks, which are built just after it.
inline bool showPage(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return find(window, "resultBlocks") != nullptr; }))
        return false;
    // Nested layouts take the new blocks in one level per round of events.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::processEvents();
    return true;
}

// Fresh preferences and plan database folder in a temporary folder, the UI language, and the
// shared view context over a fixed clock and numbered UUIDs, with the environment's default
// locale pinned to English and restored afterwards.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        preferences = std::make_unique<SettingsPreferenceStore>(
            m_folder.filePath(QStringLiteral("preferences.ini")));
        locale = std::make_unique<LocaleStore>(*preferences);
        context = std::make_unique<AppContext>(*preferences, *locale,
                                               PlanServices{clock, uuids, dataFolder()});
    }

    void TearDown() override
    {
        context.reset();
        locale.reset();
        preferences.reset();
        QLocale::setDefault(m_previousLocale);
    }

    // Where the plan database of this test lives; nothing is there until plans() is used.
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }

    FakeClock clock{QDateTime(QDate(2025, 1, 15), QTime(9, 30), Qt::UTC)};
    CountingUuids uuids;
    std::unique_ptr<SettingsPreferenceStore> preferences;
    std::unique_ptr<LocaleStore> locale;
    std::unique_ptr<AppContext> context;

private:
    QTemporaryDir m_folder;
    QLocale m_previousLocale;
};

} // namespace vantorel::test
