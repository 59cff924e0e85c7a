#pragma once

#include "localisation/Translate.h"

#include <QString>
#include <QStringList>

namespace vantorel {

inline constexpr int UsageExitStatus = 2;

// What the command line asks for. The application has no options of its own beyond --help
// and --version; Qt's standard options (-platform, -style, -reverse, ...) are left to Qt.
struct CommandLineRequest {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    // For Refuse: the argument as given, and whether it was an option or a stray argument.
    QString offending;
    bool unknownOption = false;
};

// arguments: the whole command line, the program first.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// The texts answered, in the UI language: the help and the version for standard output, the
// refusal for standard error. program: the name the user typed.
QString helpText(const LocaleCode& locale, const QString& program);
QString versionText(const QString& product, const QString& version);
QString refusalText(const LocaleCode& locale, const QString& program,
                    const CommandLineRequest& request);

} // namespace vantorel
