// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

#include "base/command_line.h"
#include "messwirbel_version.h"

namespace ui {

namespace {

QString OptionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << base::DashedName(name);
    const QString value = option.valueName();
    return names.join(QStringLiteral(", ")) +
           (value.isEmpty() ? QString() : QLatin1Char(' ') + value);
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
    return {CommandLine::Refuse, false, std::nullopt,
            base::UsageText(QStringLiteral("messwirbel"), what), base::UsageExit};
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
    const QCommandLineOption returning(
        QStringLiteral("wiederholen"),
        QStringLiteral("Falsch gelöste Aufgabenarten kommen wieder, bis sie in zwei Spielen "
                       "richtig gelöst sind."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Diese Hilfe zeigen."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Die Versionsnummer zeigen."));
    const QCommandLineOption level(
        QStringLiteral("stufe"),
        QStringLiteral("Aufgaben für die Klassenstufe 3/4, 5, 6 oder 7: nur die dort gelernten "
                       "Einheiten, je zwei benachbarte. Ohne die Option gilt die Zeile stufe= "
                       "der Raumdatei unterricht, sonst das Spiel wie entworfen."),
        QStringLiteral("N"));
    const QList<QCommandLineOption> options{userSettings, level, returning, help, version};

    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            return Refused(QStringLiteral("unbekannte Option „%1“").arg(base::DashedName(name)));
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
        return {CommandLine::ShowHelp, false, std::nullopt, HelpText(options), 0};
    if (parser.isSet(version))
        return {CommandLine::ShowVersion, false, std::nullopt,
                QStringLiteral("messwirbel %1\n").arg(QStringLiteral(MESSWIRBEL_VERSION)), 0};
    CommandLine run{CommandLine::Run,       parser.isSet(userSettings), std::nullopt, {}, 0,
                    parser.isSet(returning)};
    if (parser.isSet(level)) {
        const QByteArray key = parser.value(level).toUtf8();
        run.ClassLevel = engine::LevelByKey(std::string_view(key.constData(), key.size()));
        if (!run.ClassLevel)
            return Refused(QStringLiteral("--stufe ist 3/4, 5, 6 oder 7, nicht „%1“")
                               .arg(parser.value(level)));
    }
    return run;
}

std::optional<engine::Level> ClassLevelFor(const CommandLine& command, const QStringList& roomFiles,
                                           QString& fault) {
    if (command.ClassLevel)
        return command.ClassLevel;
    const settings::RoomFile room = settings::ReadRoomFile(roomFiles);
    fault = room.Fault;
    return room.Settings.ClassLevel;
}

bool ReturningFor(const CommandLine& command, const QStringList& roomFiles) {
    return command.Returning || settings::ReadRoomFile(roomFiles).Settings.Returning;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    return ParseCommandLine(base::ProgramArguments(argc, argv));
}

QString NoDesktopText() {
    return QStringLiteral("messwirbel: Das Spiel braucht einen grafischen Desktop; hier ist keiner "
                          "erreichbar.\n");
}

settings::SettingsPlace SettingsPlaceFor(const CommandLine& command) {
    return command.UserSettings ? settings::UserConfigPlace() : settings::WorkingDirectoryPlace();
}

} // namespace ui
