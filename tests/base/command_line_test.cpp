// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The front door both programs share: Qt's options left to Qt, and the one
// way of refusing a command line.

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

#include "base/command_line.h"

using namespace base;

namespace {

QStringList Arguments(std::vector<const char*> argv) {
    std::vector<char*> args;
    for (const char* a : argv)
        args.push_back(const_cast<char*>(a));
    return ProgramArguments(int(args.size()), args.data());
}

TEST(CommandLine, QtOptionsAreLeftToQtForEitherProgram) {
    EXPECT_EQ(Arguments({"messwirbel-arbeitsblatt", "-platform", "offscreen", "--nummer", "5",
                         "--ausgabe", "x.pdf"}),
              (QStringList{"messwirbel-arbeitsblatt", "--nummer", "5", "--ausgabe", "x.pdf"}));
    EXPECT_EQ(Arguments({"messwirbel-arbeitsblatt", "--style=fusion", "-reverse", "--komma"}),
              (QStringList{"messwirbel-arbeitsblatt", "--komma"}));
    EXPECT_EQ(Arguments({"messwirbel", "-platform"}), QStringList{"messwirbel"});
}

TEST(CommandLine, ARefusalNamesTheProgramAndItsHelp) {
    EXPECT_EQ(UsageText("messwirbel-arbeitsblatt", "unbekannte Option „--farbe“"),
              QString::fromUtf8("messwirbel-arbeitsblatt: unbekannte Option „--farbe“\n"
                                "Mehr dazu mit: messwirbel-arbeitsblatt --help\n"));
    EXPECT_EQ(UsageExit, 2);
}

TEST(CommandLine, OptionNamesAsTyped) {
    EXPECT_EQ(DashedName("h"), QStringLiteral("-h"));
    EXPECT_EQ(DashedName("help"), QStringLiteral("--help"));
}

} // namespace
