// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The room's switch for returning kinds and the pupil's card file on disk.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/returning_files.h"

using namespace ui;
using namespace engine;

namespace {

TEST(RoomFile, WiederholenJaSwitchesOn) {
    const struct {
        const char* name;
        const char* text;
        bool on;
    } rows[] = {
        {"Empty", "", false},
        {"Ja", "wiederholen=ja\n", true},
        {"BlanksAndCase", "  wiederholen = Ja \r\n", true},
        {"Nein", "wiederholen=nein\n", false},
        {"OtherKeysBeside", "# Klasse 6\nstufe=6\nwiederholen=ja\n", true},
        {"Comment", "#wiederholen=ja\n", false},
        {"LastWins", "wiederholen=ja\nwiederholen=nein\n", false},
        {"NoValue", "wiederholen\n", false},
        {"OtherKeyEndingSo", "nichtwiederholen=ja\n", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParseRoomReturning(row.text), row.on) << row.name;
}

TEST(RoomFile, FirstFileFoundDecides) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("a/unterricht");
    const QString second = dir.filePath("b/unterricht");
    QDir().mkpath(dir.filePath("b"));
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("wiederholen=ja\n");
    file.close();
    EXPECT_TRUE(RoomWantsReturning({first, second}));
    QDir().mkpath(first); // a folder where the file should be: not readable as one
    EXPECT_FALSE(RoomWantsReturning({first, second}));
    EXPECT_FALSE(RoomWantsReturning({}));
}

TEST(RoomFile, BesideThePracticeLogSwitch) {
    for (const QString& name : RoomFileCandidates())
        EXPECT_TRUE(name.endsWith("/unterricht")) << name.toStdString();
    EXPECT_FALSE(RoomFileCandidates().isEmpty());
}

TEST(CardFileOnDisk, SavedAndLoadedDamagedIsReplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("neu/messwirbel/karteikasten");
    EXPECT_EQ(LoadCardFile(path), CardFile{});
    CardFile cards;
    cards.Session = 4;
    cards.Misses = 2;
    cards.Cards = {{{4, 3, true, false}, 1, 0, 4, 2}};
    EXPECT_TRUE(SaveCardFile(path, cards).isEmpty());
    EXPECT_EQ(LoadCardFile(path), cards);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Messwirbel-Karteikasten 1\nsitzung 4\nfehler 2\nkarte 9-9-z-n 1 0 4 2\n");
    file.close();
    EXPECT_EQ(LoadCardFile(path), CardFile{});
    EXPECT_TRUE(SaveCardFile(path, cards).isEmpty());
    EXPECT_EQ(LoadCardFile(path), cards);
    EXPECT_EQ(LoadCardFile(dir.path()), CardFile{}) << "a folder is no card file";
}

TEST(CardFileOnDisk, InThePupilsOwnConfiguration) {
    EXPECT_TRUE(CardFilePath().endsWith("/messwirbel/karteikasten"));
}

} // namespace
