// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The front door both programs share: Qt's options left to Qt, and the one
// way of refusing a command line.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <iterator>
#include <optional>
#include <vector>

#include "base/command_line.h"

using namespace base;

namespace {

// Builds a main-style argv from literals. The const_cast only satisfies the char** parameter that
// ProgramArguments takes, as main's argv does.
QStringList Arguments(std::vector<const char*> argv) {
    std::vector<char*> args;
    for (const char* a : argv)
        args.push_back(const_cast<char*>(a));
    return ProgramArguments(int(args.size()), args.data());
}

// Each row removes a different Qt form: "-platform" together with its value, "--style=" with a
// joined value, and the bare switch "-reverse". The program's own options stay in their order,
// with their values.
TEST(CommandLine, QtOptionsAreLeftToQtForEitherProgram) {
    EXPECT_EQ(Arguments({"messwirbel-arbeitsblatt", "-platform", "offscreen", "--nummer", "5",
                         "--ausgabe", "x.pdf"}),
              (QStringList{"messwirbel-arbeitsblatt", "--nummer", "5", "--ausgabe", "x.pdf"}));
    EXPECT_EQ(Arguments({"messwirbel-arbeitsblatt", "--style=fusion", "-reverse", "--komma"}),
              (QStringList{"messwirbel-arbeitsblatt", "--komma"}));
    // A trailing "-platform" with no value is removed on its own rather than kept for the program.
    EXPECT_EQ(Arguments({"messwirbel", "-platform"}), QStringList{"messwirbel"});
}

// Both programs read their own options through one walk: values joined by
// "=" or given next, switches without one, and the first refusal wins.
TEST(CommandLine, OptionsAreReadOneWayForEveryProgram) {
    // One command line, the words the walk hands to take, rendered as "name=value" or "name", and
    // the refusal ReadOptions should return.
    struct Row {
        QStringList Arguments;
        QStringList Taken; // "name=value" or "name", in order
        std::optional<QString> Refusal;
    };
    // Rows in turn: joined and separate values give the same "--wert=2"; an empty joined value is
    // kept; only the first "=" splits, so the value is "a=b". A value missing at the end is
    // refused. "--an=1" is refused before take sees anything, so Taken is empty. In the last row
    // "--wert" takes "--an" as its value even though it starts with dashes, "--aus" is refused,
    // and the final "--an" is never reached.
    const std::vector<Row> rows = {
        {{"p", "--wert=1", "--an", "--wert", "2"}, {"--wert=1", "--an", "--wert=2"}, std::nullopt},
        {{"p", "--wert="}, {"--wert="}, std::nullopt},
        {{"p", "--wert=a=b"}, {"--wert=a=b"}, std::nullopt},
        {{"p", "--an", "--wert"}, {"--an"}, QString("zu --wert fehlt der Wert")},
        {{"p", "--an=1", "--wert", "2"}, {}, QString("die Option --an nimmt keinen Wert an")},
        {{"p", "--wert", "--an", "--aus", "--an"},
         {"--wert=--an", "--aus"},
         QString("nein: --aus")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Arguments.join(' ').toStdString());
        QStringList taken;
        // Records every word it is given, in order, and refuses only "--aus", quoting word.Typed,
        // the word as it was written.
        const auto take = [&](const OptionWord& word) -> std::optional<QString> {
            taken << (word.Value ? word.Name + "=" + *word.Value : word.Name);
            if (word.Name == "--aus")
                return "nein: " + word.Typed;
            return std::nullopt;
        };
        // Only "--wert" takes a value; every other name is a switch.
        const auto takesValue = [](const QString& name) { return name == "--wert"; };
        EXPECT_EQ(ReadOptions(row.Arguments, takesValue, take), row.Refusal);
        EXPECT_EQ(taken, row.Taken);
    }
}

// The limit is inclusive: 36500 is read, 36501 is not. A sign, blanks on either side, hex, an
// exponent and an empty text are all refused. The 23-digit row must give nullopt, not a wrapped
// value.
TEST(CommandLine, ANumberIsDigitsOnlyAndWithinItsLimit) {
    const struct {
        const char* typed;
        std::optional<qulonglong> read;
    } cases[] = {
        {"0", 0},
        {"30", 30},
        {"36500", 36500},
        {"36501", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"-1", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumber(QString::fromUtf8(c.typed), 36500), c.read) << c.typed;
}

// The refusal is "program: reason" followed by a line naming the --help call; UsageExit must stay
// 2.
TEST(CommandLine, ARefusalNamesTheProgramAndItsHelp) {
    EXPECT_EQ(UsageText("messwirbel-arbeitsblatt", "unbekannte Option „--farbe“"),
              QString::fromUtf8("messwirbel-arbeitsblatt: unbekannte Option „--farbe“\n"
                                "Mehr dazu mit: messwirbel-arbeitsblatt --help\n"));
    EXPECT_EQ(UsageExit, 2);
}

#ifndef _WIN32
// The environment a test changes, put back afterwards.
class DisplayEnvironment {
public:
    // An optional per name tells "unset" apart from "set to an empty value", so the destructor can
    // restore exactly what was there.
    DisplayEnvironment() {
        for (const char* name : Names)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
    }
    // Restores a saved value or unsets the variable, in the same order as Names.
    ~DisplayEnvironment() {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            if (saved_[i])
                qputenv(Names[i], *saved_[i]);
            else
                qunsetenv(Names[i]);
        }
    }
    // Copying is deleted so that the environment is restored only once.
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

    // The order matches DesktopCase's display, wayland and platform fields; the test's values
    // array relies on it.
    static constexpr const char* Names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

private:
    std::vector<std::optional<QByteArray>> saved_;
};

struct DesktopCase {
    const char* name;
    const char* display; // nullptr: unset
    const char* wayland;
    const char* platform;
    std::vector<const char*> argv;
    bool reachable;
};

// X11 and Wayland systems: a display named in the environment, or a platform
// that Qt is told, which is then Qt's to judge.
TEST(CommandLine, ADesktopIsExpectedWhereQtCanFindOne) {
    // An empty DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM counts as unset. The platform option
    // counts with one or two dashes, but the bare word "platform" given as another option's value
    // does not.
    const DesktopCase cases[] = {
        {"Nothing", nullptr, nullptr, nullptr, {"messwirbel"}, false},
        {"EmptyDisplay", "", "", "", {"messwirbel"}, false},
        {"X11", ":0", nullptr, nullptr, {"messwirbel"}, true},
        {"Wayland", nullptr, "wayland-0", nullptr, {"messwirbel"}, true},
        {"PlatformFromTheEnvironment", nullptr, nullptr, "offscreen", {"messwirbel"}, true},
        {"PlatformOption",
         nullptr,
         nullptr,
         nullptr,
         {"messwirbel", "-platform", "offscreen"},
         true},
        {"PlatformOptionTwoDashes",
         nullptr,
         nullptr,
         nullptr,
         {"messwirbel-arbeitsblatt", "--platform", "vnc"},
         true},
        {"OtherOptionsOnly",
         nullptr,
         nullptr,
         nullptr,
         {"messwirbel-arbeitsblatt", "--komma", "--nummer", "5"},
         false},
        {"PlatformAsAValue",
         nullptr,
         nullptr,
         nullptr,
         {"messwirbel-arbeitsblatt", "--ueberschrift", "x", "platform"},
         false},
    };
    // Declared before the loop, so the variables are put back once, after every case has run.
    const DisplayEnvironment restore;
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* values[] = {c.display, c.wayland, c.platform};
        // Every case sets or unsets all three variables, so no case inherits what the one before
        // it left.
        for (std::size_t i = 0; i < std::size(values); ++i) {
            if (values[i])
                qputenv(DisplayEnvironment::Names[i], values[i]);
            else
                qunsetenv(DisplayEnvironment::Names[i]);
        }
        std::vector<char*> args;
        for (const char* a : c.argv)
            args.push_back(const_cast<char*>(a));
        EXPECT_EQ(DesktopReachable(int(args.size()), args.data()), c.reachable);
    }
    // The no-desktop exit code 3 stays distinct from UsageExit's 2.
    EXPECT_EQ(NoDesktopExit, 3);
}
#endif

// A one-letter name gets one dash, a longer name gets two.
TEST(CommandLine, OptionNamesAsTyped) {
    EXPECT_EQ(DashedName("h"), QStringLiteral("-h"));
    EXPECT_EQ(DashedName("help"), QStringLiteral("--help"));
}

} // namespace
