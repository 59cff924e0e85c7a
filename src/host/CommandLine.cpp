/*
 * Splits the command line into Qt's own options, which are dropped, and the rest, which a parser
 * that knows only help and version then judges. parseCommandLine hands the parser the program name
 * plus the filtered arguments only, so an option Qt understands is never refused as unknown. The
 * CommandLineRequest it returns drives the other functions: helpText, versionText and refusalText
 * build the answer through the translation catalog by way of text().
 */
#include "host/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace vantorel {

namespace {

// Qt's own options, which QGuiApplication, QApplication and the platform plugins take out
// of the command line; the xcb ones (-display, -geometry, ...) only under X11.
constexpr std::array<QStringView, 16> QtOptionsWithValue = {
    u"-platform",    u"-platformpluginpath", u"-platformtheme", u"-plugin", u"-qwindowgeometry",
    u"-qwindowicon", u"-qwindowtitle",       u"-session",       u"-style",  u"-stylesheet",
    u"-display",     u"-geometry",           u"-title",         u"-name",   u"-icon",
    u"-visual",
};
// Switches without a value, dropped on their own.
constexpr std::array<QStringView, 6> QtSwitches = {
    u"-reverse", u"-widgetcount", u"-sync", u"-nograb", u"-dograb", u"-testability",
};
// Options whose value is joined by "=", matched by prefix, so "-style=fusion" is dropped as one
// argument.
constexpr std::array<QStringView, 3> QtOptionsWithJoinedValue = {
    u"-style=",
    u"-stylesheet=",
    u"-qmljsdebugger=",
};

// The command line without the program and without what Qt takes for itself.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList ours;
    // Starts at 1 to leave the program name out.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // "--" ends the options: it and everything after go to the parser, which treats what
        // follows as positional arguments, so "prog -- x" is refused naming "x".
        if (argument == u"--") {
            ours.append(arguments.mid(i));
            break;
        }
        // Qt reads "--style" as "-style".
        const QStringView option =
            argument.startsWith(u"--") ? QStringView(argument).mid(1) : QStringView(argument);
        const auto is = [option](QStringView name) { return option == name; };
        const auto joins = [option](QStringView name) { return option.startsWith(name); };
        // A value-taking option drops its value too, so "-platform offscreen" vanishes whole; the
        // same option as the last argument has no value to take and falls through to be kept, so
        // the parser refuses it as unknown.
        if (std::ranges::any_of(QtOptionsWithValue, is) && i + 1 < arguments.size())
            ++i;
        else if (!std::ranges::any_of(QtSwitches, is) &&
                 !std::ranges::any_of(QtOptionsWithJoinedValue, joins))
            ours.append(argument);
    }
    return ours;
}

// Looks the key up in the catalog for the locale, filling in args, and converts the result for Qt.
QString text(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

} // namespace

CommandLineRequest parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Like Qt's own options: "-help" is "--help", not "-h -e -l -p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // With long-option parsing, "-h", "-help", "--help" and "-?" all set this option.
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);

    const QStringList ours = withoutQtOptions(arguments);
    // The parser expects the program first; value(0) gives an empty string for an empty list.
    QStringList forParser{arguments.value(0)};
    forParser.append(ours);
    CommandLineRequest request;
    if (!parser.parse(forParser)) {
        request.action = CommandLineRequest::Action::Refuse;
        request.unknownOption = true;
        // The parser names the option without dashes or value, so "--frob=1" is reported as
        // "frob"; the search strips "=1" and the dashes from each argument to find the one it came
        // from.
        const QString name = parser.unknownOptionNames().value(0);
        // Named as the user typed it.
        const auto typed = std::find_if(ours.begin(), ours.end(), [&name](const QString& argument) {
            QString bare = argument.section(u'=', 0, 0);
            while (bare.startsWith(u'-'))
                bare.remove(0, 1);
            return argument.startsWith(u'-') && bare == name;
        });
        // Falls back to the bare name when no argument matches it.
        request.offending = typed != ours.end() ? *typed : name;
        return request;
    }
    // A stray argument such as a file name is refused with unknownOption left false.
    if (!parser.positionalArguments().isEmpty()) {
        request.action = CommandLineRequest::Action::Refuse;
        request.offending = parser.positionalArguments().constFirst();
        return request;
    }
    // Version is tested first, so it wins when both options are given.
    if (parser.isSet(version))
        request.action = CommandLineRequest::Action::Version;
    else if (parser.isSet(help))
        request.action = CommandLineRequest::Action::Help;
    // With neither option set the action stays Run.
    return request;
}

QString helpText(const LocaleCode& locale, const QString& program)
{
    const std::string name = program.toStdString();
    // Only the descriptions are translated; the option column is a fixed-width literal so the
    // descriptions line up.
    return text(locale, "host.usage", {{"program", name}}) + u'\n' + text(locale, "host.summary") +
           u'\n' + u'\n' + text(locale, "host.options") + u'\n' +
           QStringLiteral("  -h, --help     ") + text(locale, "host.help") + u'\n' +
           QStringLiteral("  -v, --version  ") + text(locale, "host.version") + u'\n' + u'\n' +
           text(locale, "host.qtOptions") + u'\n';
}

QString versionText(const QString& product, const QString& version)
{
    return product + u' ' + version + u'\n';
}

QString refusalText(const LocaleCode& locale, const QString& program,
                    const CommandLineRequest& request)
{
    const std::string name = program.toStdString();
    const std::string offending = request.offending.toStdString();
    // The flag picks the message: unknown option, or unexpected argument for a stray positional.
    const QString reason = request.unknownOption
                               ? text(locale, "host.unknownOption", {{"option", offending}})
                               : text(locale, "host.unexpectedArgument", {{"argument", offending}});
    // Prefixes the program name in the usual "program: reason" form and ends with the hint to ask
    // for help.
    return program + QStringLiteral(": ") + reason + u'\n' +
           text(locale, "host.tryHelp", {{"program", name}}) + u'\n';
}

} // namespace vantorel
