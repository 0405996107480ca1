// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Kinds of task, their names and codes, the card file's text form.
#include <gtest/gtest.h>

#include <string>

#include "engine/card_file.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "engine/task_kind.h"

using namespace engine;
using namespace model;

namespace {

// Walks every slot and keeps the valid kinds, each once, in slot order.
std::vector<TaskKind> AllKinds() {
    std::vector<TaskKind> kinds;
    for (int i = 0; i < KindSlots; ++i)
        if (IsValidKind(KindAtIndex(i)))
            kinds.push_back(KindAtIndex(i));
    return kinds;
}

TEST(TaskKind, EveryPairOfNeighboursInEveryMode) {
    // 26 pairs in four modes, less "d und w" with decimal numbers
    EXPECT_EQ(AllKinds().size(), 26u * 4 - 2);
    // KindIndex must undo KindAtIndex for every slot, valid or not.
    for (int i = 0; i < KindSlots; ++i)
        EXPECT_EQ(KindIndex(KindAtIndex(i)), i);
    EXPECT_FALSE(IsValidKind({Money, 1, false, false})); // "€" has no larger neighbour
    // Times unit 3 is the d und w pair, so it is a kind only without decimals.
    EXPECT_FALSE(IsValidKind({Times, 3, true, true}));
    EXPECT_TRUE(IsValidKind({Times, 3, true, false}));
    // Family 7 lies past the last family, and unit −1 lies before the first slot.
    EXPECT_FALSE(IsValidKind({7, 0, false, false}));
    EXPECT_FALSE(IsValidKind({Lengths, -1, false, false}));
}

TEST(TaskKind, NamesAndCodes) {
    // Codes read family-unit-mode-numbers: Areas is family 4, z means split, v connect, n natural
    // and d decimal. Every valid kind must survive a trip through its code.
    const TaskKind areas{Areas, 3, true, false};
    EXPECT_EQ(PairText(areas), "m² und a"_w);
    EXPECT_EQ(KindName(areas), "m² und a, zerlegen, natürliche Zahlen"_w);
    EXPECT_EQ(KindName({Money, 0, false, true}), "ct und €, verbinden, Dezimalbrüche"_w);
    EXPECT_EQ(KindCode(areas), "4-3-z-n");
    for (const TaskKind kind : AllKinds())
        EXPECT_EQ(ParseKindCode(KindCode(kind)), kind) << KindCode(kind);
}

TEST(TaskKind, CodesThatAreNoKind) {
    // Each string breaks the form once: a trailing blank, a missing field, a unit with no larger
    // neighbour, the decimal d und w pair, family 7 or 40, upper case, a foreign letter, a wrong
    // separator, a non-digit or a sign.
    for (const char* code : {"", "4-3-z-n ", "4-3-z", "4-6-z-n", "2-1-v-n", "3-3-z-d", "7-0-v-n",
                             "4-3-Z-n", "4-3-z-x", "4+3-z-n", "a-3-z-n", "-1-3-z-n", "40-3-z-n"})
        EXPECT_FALSE(ParseKindCode(code)) << code;
}

TEST(TaskKind, FittingKindsFollowSelectionAndMode) {
    GameState game;
    // Entries 2 and 3 select Money and Times. With decimals on, money gives ct und € and times
    // three pairs without d und w, so 1 + 3 = 4 connect kinds.
    game.Selection = SelectionOf({false, false, true, true, false, false, false});
    game.DecimalMode = true;
    const std::vector<TaskKind> kinds = FittingKinds(game);
    // money: ct und €; times without d und w
    ASSERT_EQ(kinds.size(), 4u);
    for (const TaskKind kind : kinds) {
        EXPECT_TRUE(kind.Family == Money || kind.Family == Times);
        EXPECT_TRUE(kind.Decimal);
        EXPECT_FALSE(kind.Split);
    }
}

// With a class level only the level's pairs are kinds, and a kind's task
// is one of its pair, drawn through the level's path.
TEST(TaskKind, AClassLevelKeepsKindsToItsPairs) {
    // Level 0 is skipped. Even levels split, and seeding PcgRandom with the level keeps each run
    // repeatable.
    for (Level level = 1; level < LevelCount; ++level) {
        for (const bool decimal : {false, true}) {
            GameState game;
            game.Limits = LevelLimits(level);
            game.Selection = SelectionOf({true, true, true, true, true, true, true});
            game.DecimalMode = decimal;
            game.SplitMode = level % 2 == 0;
            PcgRandom random(static_cast<std::uint64_t>(level));
            // A kind made directly must read back as itself and set AnswerUnit to its unit.
            for (const TaskKind kind : FittingKinds(game)) {
                const Exercise exercise = MakeExerciseOfKind(game, random, kind);
                EXPECT_EQ(KindOf(game, exercise), kind) << KindCode(kind);
                EXPECT_EQ(game.AnswerUnit, kind.Unit) << KindCode(kind);
            }
            // In random families, an exercise's kind must fit the game wherever the level allows
            // pairs; families without allowed pairs go unchecked.
            for (int i = 0; i < 200; ++i) {
                game.CurrentFamily = random.Draw(FamilyCount);
                const Exercise exercise = MakeExercise(game, random);
                const bool hasPairs =
                    !AllowedPairs(*game.Limits, game.CurrentFamily, game.SplitMode, decimal)
                         .empty();
                if (hasPairs) {
                    EXPECT_TRUE(KindFits(game, KindOf(game, exercise)))
                        << level << " " << KindCode(KindOf(game, exercise));
                }
            }
        }
    }
}

// Each card's second number is its box, 1 or 2. The third may not pass the file's session, and the
// last may not pass its miss count.
CardFile Sample() {
    CardFile file;
    file.Session = 12;
    file.Misses = 40;
    file.Cards = {{{Areas, 3, true, false}, 1, 0, 12, 40},
                  {{Times, 0, false, true}, 2, 12, 11, 37}};
    return file;
}

TEST(CardFile, TextAndBack) {
    // The text holds a tag line, the session and miss counters, then one karte line per card. It
    // must read back unchanged, with CR LF too, and an empty file round-trips.
    const std::string text = CardFileText(Sample());
    EXPECT_EQ(text, "Messwirbel-Karteikasten 1\nsitzung 12\nfehler 40\n"
                    "karte 4-3-z-n 1 0 12 40\nkarte 3-0-v-d 2 12 11 37\n");
    EXPECT_EQ(ReadCardFile(text), Sample());
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadCardFile(crlf), Sample());
    EXPECT_EQ(ReadCardFile(CardFileText(CardFile{})), CardFile{});
}

TEST(CardFile, DamagedOrForeignIsNothing) {
    const std::string head = "Messwirbel-Karteikasten 1\nsitzung 12\nfehler 40\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"other tag", "Messwirbel-Karteikasten 2\nsitzung 1\nfehler 0\n"},
        {"settings file", "Messwirbel\nv-n\n++++---\n"},
        {"no counters", "Messwirbel-Karteikasten 1\n"},
        {"counters swapped", "Messwirbel-Karteikasten 1\nfehler 0\nsitzung 1\n"},
        {"negative", "Messwirbel-Karteikasten 1\nsitzung -1\nfehler 0\n"},
        {"leading zero", "Messwirbel-Karteikasten 1\nsitzung 01\nfehler 0\n"},
        {"huge", "Messwirbel-Karteikasten 1\nsitzung 99999999999999\nfehler 0\n"},
        {"box 3", head + "karte 4-3-z-n 3 0 1 1\n"},
        {"no kind", head + "karte 4-6-z-n 1 0 1 1\n"},
        {"field short", head + "karte 4-3-z-n 1 0 1\n"},
        {"field more", head + "karte 4-3-z-n 1 0 1 1 1\n"},
        {"double blank", head + "karte 4-3-z-n  1 0 1 1\n"},
        {"twice", head + "karte 4-3-z-n 1 0 1 1\nkarte 4-3-z-n 2 1 1 2\n"},
        {"later session", head + "karte 4-3-z-n 2 13 1 1\n"},
        {"later miss", head + "karte 4-3-z-n 1 0 1 41\n"},
        {"empty line", head + "\n"},
        {"too large", head + std::string(MaxCardFileBytes, 'x')},
    };
    // Any damage makes the whole read fail, including a duplicate kind, doubled blanks, an empty
    // line, an oversized text or numbers with a sign or a leading zero.
    for (const auto& c : cases)
        EXPECT_FALSE(ReadCardFile(c.text)) << c.name;
}

} // namespace
