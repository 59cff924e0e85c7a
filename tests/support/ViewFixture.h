#pragma once

#include "host/SettingsPreferenceStore.h"
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "localisation/LocaleStore.h"
#include "ui/AppContext.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <memory>

namespace vantorel {

// Fresh preferences and plan database folder in a temporary folder, the UI language, and the
// shared view context, with the environment's default locale pinned to English and restored
// afterwards.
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

    SystemClock clock;
    SystemUuidSource uuids;
    std::unique_ptr<SettingsPreferenceStore> preferences;
    std::unique_ptr<LocaleStore> locale;
    std::unique_ptr<AppContext> context;

private:
    QTemporaryDir m_folder;
    QLocale m_previousLocale;
};

} // namespace vantorel
