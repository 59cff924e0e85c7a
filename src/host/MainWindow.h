#pragma once

#include "host/StartupContext.h"
#include "localisation/Translate.h"

#include <QWidget>

namespace vantorel {

class AppContext;
class LocaleStore;

// The application's one window, holding the page; closing it ends the event loop. The
// page title and description reach assistive technology as the window's accessible name
// and description, while the native title stays the product name.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(const StartupContext& context, AppContext& app, QWidget* parent = nullptr);

    // A line above the page about something the host met at start (a settings file it could
    // not use), in the UI language; it follows a change of language.
    void addNotice(const QString& objectName, std::string key, TranslationArgs args = {});

private:
    LocaleStore& m_locale;
};

} // namespace vantorel
