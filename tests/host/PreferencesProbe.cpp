// A stand-in process for the preference tests that need a normal user: the owner of a file
// may always write it when running as root, so as root the probe first becomes "nobody".
// It opens the INI file given as its argument, reports what the start-up readers take from
// it, and then tries to change the language.
#include "host/SettingsPreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <grp.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (geteuid() == 0) {
        constexpr uid_t Nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
            return 3;
    }
    QCoreApplication app(argc, argv);
    vantorel::SettingsPreferenceStore store(QString::fromLocal8Bit(argv[1]));
    const vantorel::CalculatorStore calculator(store);
    std::printf("available=%d language=%s currency=%s\n", store.available() ? 1 : 0,
                vantorel::initialLocale(store).c_str(), qPrintable(calculator.currency()));
    vantorel::persistLocale(store, "ro");
    std::printf("after write=%s\n",
                qPrintable(store.read(vantorel::LanguagePreferenceKey).value_or(QString())));
    return 0;
}
