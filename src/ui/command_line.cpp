// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

#include "messwirbel_version.h"

namespace ui {

namespace {

// Usage errors, as most command-line programs report them.
constexpr int UsageExit = 2;

QString OptionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return names.join(QStringLiteral(", "));
}

// Qt's own help texts are English; the game's are German.
QString HelpText(const QList<QCommandLineOption>& options) {
    QString text = QStringLiteral("Aufruf: messwirbel [Optionen]\n"
                                  "Messwirbel: Größen umwandeln üben.\n\nOptionen:\n");
    qsizetype width = 0;
    for (const QCommandLineOption& option : options)
        width = std::max(width, OptionNames(option).size());
    for (const QCommandLineOption& option : options) {
        text += QStringLiteral("  ") + OptionNames(option).leftJustified(width + 2) +
                option.description() + QLatin1Char('\n');
    }
    text += QStringLiteral("\nOhne Optionen liest und schreibt das Spiel messwirbel.DEF im "
                           "aktuellen Verzeichnis.\n");
    return text;
}

CommandLine Refused(const QString& what) {
    return {CommandLine::Refuse, false,
            QStringLiteral("messwirbel: %1\nMehr dazu mit: messwirbel --help\n").arg(what),
            UsageExit};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    const QCommandLineOption userSettings(
        QStringLiteral("user-settings"),
#ifdef Q_OS_WIN
        QStringLiteral("Einstellungen in %APPDATA%\\Messwirbel halten statt im aktuellen "
                       "Verzeichnis; fehlen sie dort, gilt die Vorgabe aus "
                       "%PROGRAMDATA%\\Messwirbel."));
#else
        QStringLiteral("Einstellungen in $XDG_CONFIG_HOME/messwirbel/ (meist "
                       "~/.config/messwirbel/) halten statt im aktuellen Verzeichnis; "
                       "fehlen sie dort, gilt die Vorgabe aus $XDG_CONFIG_DIRS (meist "
                       "/etc/xdg/messwirbel/)."));
#endif
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Diese Hilfe zeigen."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Die Versionsnummer zeigen."));
    const QList<QCommandLineOption> options{userSettings, help, version};

    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            return Refused(
                QStringLiteral("unbekannte Option „%1%2“")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // Otherwise the parser refused a value given to an option that
        // takes none; its own text for that is English.
        const auto given =
            std::find_if(arguments.begin() + 1, arguments.end(), [](const QString& a) {
                return a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('='));
            });
        return Refused(QStringLiteral("die Option „%1“ nimmt keinen Wert an")
                           .arg(given != arguments.end()
                                    ? given->section(QLatin1Char('='), 0, 0)
                                    : arguments.mid(1).join(QLatin1Char(' '))));
    }
    if (!parser.positionalArguments().isEmpty())
        return Refused(
            QStringLiteral("unerwartetes Argument „%1“").arg(parser.positionalArguments().first()));
    if (parser.isSet(help))
        return {CommandLine::ShowHelp, false, HelpText(options), 0};
    if (parser.isSet(version))
        return {CommandLine::ShowVersion, false,
                QStringLiteral("messwirbel %1\n").arg(QStringLiteral(MESSWIRBEL_VERSION)), 0};
    return {CommandLine::Run, parser.isSet(userSettings), {}, 0};
}

QStringList ProgramArguments(int argc, char* argv[]) {
    // Qt's options, by one dash or two: those that take the next argument
    // as their value, and those that stand alone. Qt passes over a valued
    // one given last without its value, and so does this.
    static const QStringList valued = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
        QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
        QStringLiteral("display"),         QStringLiteral("name"),
        QStringLiteral("visual"),          QStringLiteral("style"),
        QStringLiteral("stylesheet"),      QStringLiteral("session")};
    static const QStringList alone = {QStringLiteral("reverse"),     QStringLiteral("widgetcount"),
                                      QStringLiteral("testability"), QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),      QStringLiteral("sync")};
    // Given with "=" in one argument.
    static const QStringList joined = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                       QStringLiteral("qmljsdebugger=")};
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QString name = argument;
        if (name.startsWith(QStringLiteral("--")))
            name.remove(0, 1);
        if (i > 0 && name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
            if (valued.contains(name)) {
                ++i;
                continue;
            }
            if (alone.contains(name) ||
                std::any_of(joined.begin(), joined.end(),
                            [&](const QString& j) { return name.startsWith(j); }))
                continue;
        }
        arguments << argument;
    }
    return arguments;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    return ParseCommandLine(ProgramArguments(argc, argv));
}

settings::SettingsPlace SettingsPlaceFor(const CommandLine& command) {
    return command.UserSettings ? settings::UserConfigPlace() : settings::WorkingDirectoryPlace();
}

} // namespace ui
