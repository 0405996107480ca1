// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "reportapp/options.h"

namespace reportapp {
namespace {

// Parse puts the program name in front of the arguments, as argv would hold it, so each test lists
// only the options themselves.
Options Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("messwirbel-auswertung"));
    return ParseOptions(arguments);
}

TEST(Options, TheCommandLineActions) {
    // Both value forms are accepted: "--ausgabe=b.pdf" and "--csv b.csv" as two separate
    // arguments. A day count of 0 is a valid value.
    const Options all = Parse(
        {"--ordner", "/srv/p", "--ausgabe=b.pdf", "--csv", "b.csv", "--loeschen-aelter-als", "0"});
    EXPECT_EQ(all.Action, Options::Run);
    EXPECT_EQ(all.Folder, QStringLiteral("/srv/p"));
    EXPECT_EQ(all.Pdf, QStringLiteral("b.pdf"));
    EXPECT_EQ(all.Csv, QStringLiteral("b.csv"));
    EXPECT_EQ(all.DeleteOlderThan, 0);
    // When the option is absent the count is -1, so "not asked" differs from "delete everything
    // older than 0 days".
    EXPECT_EQ(Parse({"--ordner", "/srv/p", "--csv", "b.csv"}).DeleteOlderThan, -1);
    EXPECT_EQ(Parse({"--ordner", "/srv/p", "--loeschen-aelter-als", "30"}).DeleteOlderThan, 30);
    // Without an action the window opens, on the folder if one is given.
    const Options window = Parse({"--ordner", "/srv/p"});
    EXPECT_EQ(window.Action, Options::OpenWindow);
    EXPECT_EQ(window.Folder, QStringLiteral("/srv/p"));
    // With no arguments at all the window opens with no folder.
    EXPECT_EQ(Parse({}).Action, Options::OpenWindow);
    EXPECT_EQ(Parse({"--help"}).Action, Options::ShowHelp);
    // The version text starts with the program name and a space. Only that prefix is checked, so
    // the number after it may change freely.
    EXPECT_TRUE(Parse({"-v"}).Text.startsWith(QStringLiteral("messwirbel-auswertung ")));
}

TEST(Options, MistakesAreRefusedInGerman) {
    struct Row {
        QStringList arguments;
        const char* says;
    };
    // Each row pairs some arguments with a piece of the German message that must appear. They
    // cover an output without --ordner, day counts that are negative, not a number or too large,
    // an empty value, an option at the end with no value, "=" followed by nothing, a value given
    // to a flag, and "--loeschen", which is refused rather than read as a shortened option.
    const Row rows[] = {
        {{"--ausgabe", "b.pdf"}, "--ordner fehlt"},
        {{"--ordner", "/p", "--loeschen-aelter-als", "-1"}, "eine Zahl von Tagen"},
        {{"--ordner", "/p", "--loeschen-aelter-als", "drei"}, "eine Zahl von Tagen"},
        {{"--ordner", "/p", "--loeschen-aelter-als", "99999"}, "eine Zahl von Tagen"},
        {{"--ordner", "/p", "--loeschen-aelter-als", ""}, "fehlt der Wert"},
        {{"--ordner"}, "zu --ordner fehlt der Wert"},
        {{"--ordner", "/p", "--csv="}, "zu --csv fehlt der Wert"},
        {{"--help=ja"}, "nimmt keinen Wert an"},
        {{"--loeschen"}, "unbekannte Option „--loeschen“"},
    };
    for (const Row& row : rows) {
        const Options refused = Parse(row.arguments);
        EXPECT_EQ(refused.Action, Options::Refuse) << row.arguments.join(' ').toStdString();
        EXPECT_TRUE(refused.Text.contains(QString::fromUtf8(row.says)))
            << refused.Text.toStdString();
        // Every refusal ends with the same hint line, newline included, whatever went wrong.
        EXPECT_TRUE(
            refused.Text.endsWith(QStringLiteral("Mehr dazu mit: messwirbel-auswertung --help\n")));
    }
}

} // namespace
} // namespace reportapp
