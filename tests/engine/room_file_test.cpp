// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The room file: key=value lines, unknown keys left alone, a faulty line
// named with its number.
#include <gtest/gtest.h>

#include "engine/room_file.h"

using namespace engine;

namespace {

// The rows expect no fault and show the stufe mapping: 5 gives level 2, 3/4 gives 1 and 7 gives 4.
// A byte-order mark, CR LF endings, blank lines, blanks around key and value, other keys and a
// missing final newline are all accepted. A file with no stufe line, or only a commented one,
// leaves the level empty.
TEST(ReadRoomFile, ReadsTheLevelAmongOtherLines) {
    const struct {
        const char* text;
        std::optional<Level> level;
    } cases[] = {
        {"stufe=5\n", 2},
        {"\xEF\xBB\xBF# Raum 12\r\n\r\n  stufe = 3/4  \r\nwiederholen=ja\r\n", 1},
        {"farbe=blau\nstufe=7", 4},
        {"", std::nullopt},
        {"# stufe=6\n", std::nullopt},
    };
    for (const auto& row : cases) {
        const RoomReading reading = ReadRoomFile(row.text);
        EXPECT_EQ(reading.Fault, "") << row.text;
        EXPECT_EQ(reading.Settings.ClassLevel, row.level) << row.text;
    }
}

// Lines are counted from 1, comment lines included, and the value is quoted even when it is empty.
// A repeated key is checked again, so a bad second line is a fault.
TEST(ReadRoomFile, NamesTheFaultyLine) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"stufe=5\nstufe=9\n", "Zeile 2: stufe ist 3/4, 5, 6 oder 7, nicht „9“"},
        {"# Raum\nKlasse 5\n", "Zeile 2: „Klasse 5“ ist keine Zeile der Form Schlüssel=Wert"},
        {"stufe=\n", "Zeile 1: stufe ist 3/4, 5, 6 oder 7, nicht „“"},
        {"wiederholen=ja\nwiederholen=oft\n", "Zeile 2: wiederholen ist ja oder nein, nicht „oft“"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ReadRoomFile(row.text).Fault, row.fault);
}

// Case and surrounding blanks of the value are ignored, and the last wiederholen line decides. A
// key that only ends in wiederholen counts for nothing.
TEST(ReadRoomFile, WiederholenSwitchesMissedKindsOn) {
    const struct {
        const char* text;
        bool on;
    } cases[] = {
        {"", false},
        {"wiederholen=ja\n", true},
        {"  wiederholen = Ja \r\n", true},
        {"wiederholen=nein\n", false},
        {"# Klasse 6\nstufe=6\nwiederholen=ja\n", true},
        {"#wiederholen=ja\n", false},
        {"wiederholen=ja\nwiederholen=nein\n", false},
        {"nichtwiederholen=ja\n", false},
    };
    for (const auto& row : cases) {
        const RoomReading reading = ReadRoomFile(row.text);
        EXPECT_EQ(reading.Fault, "") << row.text;
        EXPECT_EQ(reading.Settings.Returning, row.on) << row.text;
    }
}

} // namespace
