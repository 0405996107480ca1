// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's options: the parsed outcome for each way of calling it, and
// the real program's output and exit status for help, version and mistakes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "base/command_line.h"
#include "messwirbel_version.h"
#include "ui/command_line.h"

using namespace ui;
using base::ProgramArguments;

namespace {

// One row of the parse table: the arguments after the program name and what ParseCommandLine must
// give back for them, that is the action, the settings flag, the exit status and a piece of its
// text.
struct CommandCase {
    const char* name;
    QStringList arguments; // after the program name
    CommandLine::Kind action;
    bool userSettings;
    int exitCode;
    const char* textHas; // UTF-8; "" for no text
};

// In the table every Refuse row carries exit status 2 and every other row 0. Help wins even when
// --user-settings stands before -h, and in that row UserSettings is then expected to be false.
TEST(CommandLine, EachWayOfCallingGivesItsOutcome) {
    const CommandCase cases[] = {
        {"NoOptions", {}, CommandLine::Run, false, 0, ""},
        {"UserSettings", {"--user-settings"}, CommandLine::Run, true, 0, ""},
        {"Help", {"--help"}, CommandLine::ShowHelp, false, 0, "Aufruf: messwirbel [Optionen]"},
        {"ShortHelp", {"-h"}, CommandLine::ShowHelp, false, 0, "--user-settings"},
        {"HelpWinsOverTheRest",
         {"--user-settings", "-h"},
         CommandLine::ShowHelp,
         false,
         0,
         "-v, --version"},
        {"Version",
         {"--version"},
         CommandLine::ShowVersion,
         false,
         0,
         "messwirbel " MESSWIRBEL_VERSION "\n"},
        {"ShortVersion", {"-v"}, CommandLine::ShowVersion, false, 0, MESSWIRBEL_VERSION},
        {"UnknownLong",
         {"--fullscreen"},
         CommandLine::Refuse,
         false,
         2,
         "messwirbel: unbekannte Option „--fullscreen“\nMehr dazu mit: messwirbel --help\n"},
        {"UnknownShort", {"-x"}, CommandLine::Refuse, false, 2, "unbekannte Option „-x“"},
        {"UnknownBesideKnown",
         {"--user-settings", "--usersettings"},
         CommandLine::Refuse,
         false,
         2,
         "„--usersettings“"},
        {"ValueForAFlag",
         {"--user-settings=/tmp"},
         CommandLine::Refuse,
         false,
         2,
         "die Option „--user-settings“ nimmt keinen Wert an"},
        {"StrayArgument",
         {"klasse5"},
         CommandLine::Refuse,
         false,
         2,
         "unerwartetes Argument „klasse5“"},
    };
    // All rows share one test, so SCOPED_TRACE puts the row's name on each failure inside the
    // loop.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ParseCommandLine takes the whole list with the program name first, as argv has it, so
        // the name is put in front of the row's arguments.
        const CommandLine line = ParseCommandLine(QStringList{"messwirbel"} + c.arguments);
        EXPECT_EQ(line.Action, c.action);
        EXPECT_EQ(line.UserSettings, c.userSettings);
        EXPECT_EQ(line.ExitCode, c.exitCode);
        // textHas only has to occur somewhere in Text. A row with "" instead demands an empty
        // Text, so a plain run or --user-settings prints nothing.
        if (*c.textHas)
            EXPECT_TRUE(line.Text.contains(QString::fromUtf8(c.textHas)))
                << line.Text.toStdString();
        else
            EXPECT_TRUE(line.Text.isEmpty()) << line.Text.toStdString();
    }
}

// --wiederholen works as a flag beside --user-settings: both can be set in one call, a value after
// "=" is refused like one after --user-settings, and the help names it.
TEST(CommandLine, ReturningOnlyWhenAsked) {
    EXPECT_FALSE(ParseCommandLine({"messwirbel"}).Returning);
    EXPECT_FALSE(ParseCommandLine({"messwirbel", "--user-settings"}).Returning);
    const CommandLine both = ParseCommandLine({"messwirbel", "--wiederholen", "--user-settings"});
    EXPECT_EQ(both.Action, CommandLine::Run);
    EXPECT_TRUE(both.Returning);
    EXPECT_TRUE(both.UserSettings);
    EXPECT_EQ(ParseCommandLine({"messwirbel", "--wiederholen=ja"}).Action, CommandLine::Refuse);
    EXPECT_TRUE(ParseCommandLine({"messwirbel", "--help"}).Text.contains("--wiederholen"));
}

// Each expected line is compared as a substring of the help, padding included, so the column
// layout is part of what is checked. The "Displays" check makes sure the text is the game's own
// German help and not Qt's built-in one.
TEST(CommandLine, HelpIsGermanAndNamesEveryOption) {
    const QString help = ParseCommandLine({"messwirbel", "--help"}).Text;
#ifdef _WIN32
    // The place of the user settings differs by platform, so the expected help line is chosen at
    // compile time.
    const char* userSettings = "  --user-settings  Einstellungen in %APPDATA%\\Messwirbel halten";
#else
    const char* userSettings = "  --user-settings  Einstellungen in $XDG_CONFIG_HOME/messwirbel/";
#endif
    for (const char* line : {userSettings, "  -h, --help       Diese Hilfe zeigen.",
                             "  -v, --version    Die Versionsnummer zeigen.",
                             "Ohne Optionen liest und schreibt das Spiel messwirbel.DEF"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(line))) << line << "\n" << help.toStdString();
    }
    EXPECT_FALSE(help.contains("Displays")) << "Qt's English texts";
}

// Read from argv before any application object exists: Qt's own options
// are left to Qt, everything else is the game's.
TEST(CommandLine, ReadFromArgvLeavesQtItsOwnOptions) {
    // argv is what main would receive; arguments is what ProgramArguments must leave of it for the
    // game; action is what ReadCommandLine makes of the same argv.
    struct Row {
        const char* name;
        std::vector<const char*> argv;
        QStringList arguments; // what the game reads
        CommandLine::Kind action;
    };
    // Traced: "-platform offscreen --help" loses the option and its value and keeps "--help"; a
    // trailing "-platform" with no value is dropped alone; "klasse5" survives the Qt options
    // before it and is refused. The first element is always kept as the program name, so in the
    // last row "-platform" is not taken as a Qt option and "-v" still gives ShowVersion.
    const Row rows[] = {
        {"NoOptions", {"messwirbel"}, {"messwirbel"}, CommandLine::Run},
        {"Help", {"messwirbel", "--help"}, {"messwirbel", "--help"}, CommandLine::ShowHelp},
        {"UnknownIsRefusedAtOnce",
         {"messwirbel", "--bogus"},
         {"messwirbel", "--bogus"},
         CommandLine::Refuse},
        {"PlatformWithItsValue",
         {"messwirbel", "-platform", "offscreen", "--help"},
         {"messwirbel", "--help"},
         CommandLine::ShowHelp},
        {"TwoDashesAndOtherQtOptions",
         {"messwirbel", "--platform", "xcb", "-style=fusion", "-reverse", "--display", ":1",
          "--user-settings"},
         {"messwirbel", "--user-settings"},
         CommandLine::Run},
        {"StyleWithItsValue",
         {"messwirbel", "-style", "fusion", "-qwindowgeometry", "100x100", "klasse5"},
         {"messwirbel", "klasse5"},
         CommandLine::Refuse},
        {"QtOptionLastWithoutValue", {"messwirbel", "-platform"}, {"messwirbel"}, CommandLine::Run},
        {"ProgramNameIsNotAnOption",
         {"-platform", "-v"},
         {"-platform", "-v"},
         CommandLine::ShowVersion},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both functions take argc and argv with main's types, so the literals are cast to char*.
        std::vector<char*> argv;
        for (const char* a : row.argv)
            argv.push_back(const_cast<char*>(a));
        // The filtered list and the action read straight from argv are checked side by side, so a
        // Qt option has to be removed before the game's own parser sees the arguments.
        EXPECT_EQ(ProgramArguments(int(argv.size()), argv.data()), row.arguments);
        EXPECT_EQ(ReadCommandLine(int(argv.size()), argv.data()).Action, row.action);
    }
}

// The defaults stand for a run that timed out: exit code -1 and both texts empty.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Used where Qt may write notes of its own to standard error before the program's message, so only
// the end of the stream is compared.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The real program, offscreen or with no display at all, in an empty
// directory of its own. Qt may put notes of its own on standard error; the
// program's text comes last.
ProgramRun RunProgram(const QStringList& arguments, const QString& workDir, bool withDisplay = true,
                      const QString& deadDisplay = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start with no real display.
    if (withDisplay) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        // All three are removed, so Qt finds neither a platform choice nor a display to connect
        // to.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        // A non-empty deadDisplay puts a DISPLAY back in place, naming a server address given by
        // the caller.
        if (!deadDisplay.isEmpty())
            env.insert("DISPLAY", deadDisplay);
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(MESSWIRBEL_PROGRAM, arguments);
    // After 30 seconds the process is killed and waited for, and the default ProgramRun with its
    // -1 is returned.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash also yields -1, so it can never pass for exit status 0, 2 or 3.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Windows: through the pipes, the way of a program started with its output
// redirected.
TEST(CommandLine, TheProgramPrintsAndExitsWithoutAWindow) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    const ProgramRun help = RunProgram({"--help"}, work.path());
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 only matches at the start, so the help must begin the output, not
    // merely appear in it.
    EXPECT_EQ(help.out.rfind("Aufruf: messwirbel [Optionen]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err.find("messwirbel"), std::string::npos) << help.err;

    const ProgramRun version = RunProgram({"-v"}, work.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "messwirbel " MESSWIRBEL_VERSION "\n");

    const ProgramRun unknown = RunProgram({"--sound"}, work.path());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    const std::string refusal = "messwirbel: unbekannte Option „--sound“\n"
                                "Mehr dazu mit: messwirbel --help\n";
    // The refusal either fills standard error alone or follows Qt's notes, which end in a newline.
    EXPECT_TRUE(unknown.err == refusal || EndsWith(unknown.err, "\n" + refusal)) << unknown.err;

    // A terminal without a display still gets the help and the version.
    const ProgramRun bareHelp = RunProgram({"--help"}, work.path(), false);
    EXPECT_EQ(bareHelp.exitCode, 0);
    EXPECT_EQ(bareHelp.out.rfind("Aufruf: messwirbel [Optionen]\n", 0), 0u) << bareHelp.err;
    const ProgramRun bareVersion = RunProgram({"--version"}, work.path(), false);
    EXPECT_EQ(bareVersion.exitCode, 0);
    EXPECT_EQ(bareVersion.out, "messwirbel " MESSWIRBEL_VERSION "\n");
    // And a mistake its German message and status 2, not a crash in Qt's
    // display plugin.
    const ProgramRun bareUnknown = RunProgram({"--bogus"}, work.path(), false);
    EXPECT_EQ(bareUnknown.exitCode, 2);
    EXPECT_EQ(bareUnknown.out, "");
    // Here the whole of standard error must equal the message, unlike the offscreen run above,
    // where notes from Qt may come first.
    EXPECT_EQ(bareUnknown.err, "messwirbel: unbekannte Option „--bogus“\n"
                               "Mehr dazu mit: messwirbel --help\n");

#ifndef _WIN32
    // Without a display the game says in German that it needs a desktop,
    // also where DISPLAY names a server that is not there; never an abort.
    // Windows always has a desktop: the game would open its window.
    const std::string noDesktop =
        "messwirbel: Das Spiel braucht einen grafischen Desktop; hier ist keiner erreichbar.\n";
    // Status 3 marks the missing desktop, apart from the 2 given for wrong options.
    const ProgramRun bare = RunProgram({}, work.path(), false);
    EXPECT_EQ(bare.exitCode, 3);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, noDesktop);
    const ProgramRun bareMenu = RunProgram({"--user-settings"}, work.path(), false);
    EXPECT_EQ(bareMenu.exitCode, 3);
    EXPECT_EQ(bareMenu.err, noDesktop);
    // Connecting to that display can bring notes from Qt first, so only the end of standard error
    // is compared.
    const ProgramRun gone = RunProgram({}, work.path(), false, ":59999");
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_TRUE(EndsWith(gone.err, noDesktop)) << gone.err;
#endif

    // Qt's own options still reach Qt.
    const ProgramRun qtOption = RunProgram({"-platform", "offscreen", "--version"}, work.path());
    EXPECT_EQ(qtOption.exitCode, 0);
    EXPECT_EQ(qtOption.out, "messwirbel " MESSWIRBEL_VERSION "\n");

    // All runs share the one work directory, so this single check covers every call above,
    // messwirbel.DEF included.
    EXPECT_TRUE(QDir(work.path()).isEmpty()) << "nothing is written for these";
}

// --stufe takes its value either as the next argument or after "=": 3/4 gives level 1, 5 gives 2
// and 7 gives 4. Without the option ClassLevel stays empty.
TEST(CommandLine, ClassLevelFromTheOptionOrTheRoomFile) {
    EXPECT_EQ(ParseCommandLine({"messwirbel", "--stufe", "5"}).ClassLevel, 2);
    EXPECT_EQ(ParseCommandLine({"messwirbel", "--stufe=3/4"}).ClassLevel, 1);
    EXPECT_FALSE(ParseCommandLine({"messwirbel"}).ClassLevel);
    const CommandLine wrong = ParseCommandLine({"messwirbel", "--stufe", "9"});
    EXPECT_EQ(wrong.Action, CommandLine::Refuse);
    EXPECT_TRUE(wrong.Text.contains(QString::fromUtf8("--stufe ist 3/4, 5, 6 oder 7, nicht „9“")));

    // ClassLevelFor goes through a list of room files and passes over one that does not exist. The
    // "#" line is skipped, and stufe=4 in the file gives 1, the same level as 3/4, without setting
    // a fault.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt/unterricht"));
    const QString room = dir.filePath(QStringLiteral("unterricht"));
    QFile file(room);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Raum 12\nwiederholen=ja\nstufe=4\n");
    file.close();
    QString fault;
    const CommandLine plain = ParseCommandLine({"messwirbel"});
    EXPECT_EQ(ClassLevelFor(plain, {missing, room}, fault), 1);
    EXPECT_EQ(fault, QString());
    // the option wins over the room
    EXPECT_EQ(ClassLevelFor(ParseCommandLine({"messwirbel", "--stufe", "7"}), {room}, fault), 4);
    EXPECT_FALSE(ClassLevelFor(plain, {missing}, fault));
    // wiederholen=ja in the same file switches missed kinds on
    EXPECT_TRUE(ReturningFor(plain, {missing, room}));
    EXPECT_FALSE(ReturningFor(plain, {missing}));
    EXPECT_TRUE(ReturningFor(ParseCommandLine({"messwirbel", "--wiederholen"}), {missing}));
    // Truncating the file makes stufe=8 its first line. The fault then names the file with native
    // separators and the line number, and no level is returned.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("stufe=8\n");
    file.close();
    EXPECT_FALSE(ClassLevelFor(plain, {room}, fault));
    EXPECT_EQ(fault, QString::fromUtf8("Die Datei „%1“ ist fehlerhaft: Zeile 1: stufe ist 3/4, "
                                       "5, 6 oder 7, nicht „8“.")
                         .arg(QDir::toNativeSeparators(room)));
}

} // namespace
