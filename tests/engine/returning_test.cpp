// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Missed kinds come back: the rules on small games, then simulated pupils
// over many sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/returning.h"

using namespace engine;
using namespace model;

namespace {

// Builds a game whose selection is the chosen families, with the game type (split or combine) and
// number kind (decimal or whole) given; everything else keeps its default.
GameState Game(std::array<bool, FamilyCount> chosen, bool split, bool decimal) {
    GameState game;
    game.Selection = SelectionOf(chosen);
    game.SplitMode = split;
    game.DecimalMode = decimal;
    return game;
}

// Forces each valid kind slot through the generator 20 times and requires KindOf to classify every
// task back to the forced kind and family.
TEST(MakeExerciseOfKind, EveryKindThroughTheGenerator) {
    PcgRandom random(7);
    for (int i = 0; i < KindSlots; ++i) {
        const TaskKind kind = KindAtIndex(i);
        if (!IsValidKind(kind))
            continue;
        // All families are selected and the game type and number kind are taken from the kind, so
        // the forced kind always fits the game.
        GameState game = Game({true, true, true, true, true, true, true}, kind.Split, kind.Decimal);
        for (int n = 0; n < 20; ++n) {
            const Exercise exercise = MakeExerciseOfKind(game, random, kind);
            ASSERT_EQ(KindOf(game, exercise), kind) << KindCode(kind);
            EXPECT_EQ(game.CurrentFamily, kind.Family);
            EXPECT_FALSE(exercise.TaskLine.empty());
        }
    }
}

// A miss on the first task must come back as the fourth: two right answers in between, then a
// returning task of the same kind; TaskCount counts posed tasks, 1 after the first and 4 after the
// fourth.
TEST(Returning, MissComesBackAsThirdTaskAfter) {
    GameState game = Game({true, true, true, true, true, true, true}, false, false);
    PcgRandom random(1);
    Returning returning{CardFile{}};
    const PosedTask first = returning.Pose(game, random);
    EXPECT_FALSE(first.Returning);
    EXPECT_EQ(game.TaskCount, 1);
    returning.Record(first.Kind, false);
    EXPECT_TRUE(returning.InBox(first.Kind));
    for (int i = 0; i < 2; ++i) {
        const PosedTask between = returning.Pose(game, random);
        EXPECT_FALSE(between.Returning);
        returning.Record(between.Kind, true);
    }
    const PosedTask again = returning.Pose(game, random);
    EXPECT_TRUE(again.Returning);
    EXPECT_EQ(again.Kind, first.Kind);
    EXPECT_EQ(KindOf(game, again.Task), first.Kind);
    EXPECT_EQ(game.TaskCount, 4);
    EXPECT_EQ(returning.HintLine(again.Kind),
              "Noch einmal: " + PairText(first.Kind) + std::string(" – das war vorhin falsch."_w));
}

TEST(Returning, LeavesTheBoxAfterRightAnswersInTwoSessions) {
    const TaskKind kind{Areas, 3, true, false};
    GameState game = Game({false, false, false, false, true, false, false}, true, false);
    PcgRandom random(2);
    Returning first{CardFile{}};
    first.Pose(game, random);
    first.Record(kind, false);
    first.Record(kind, true);
    first.Record(kind, true); // same session: still in box 2
    ASSERT_TRUE(first.InBox(kind));
    EXPECT_EQ(first.Cards().Find(kind)->Box, 2);

    // Writing the cards to text and reading them back carries them into a new session, where the
    // boxed kind is posed first with the consolidating hint.
    Returning second{*ReadCardFile(CardFileText(first.Cards()))};
    const PosedTask start = second.Pose(game, random);
    EXPECT_TRUE(start.Returning);
    EXPECT_EQ(start.Kind, kind);
    EXPECT_EQ(second.HintLine(kind), "Noch einmal: m² und a – zum Festigen."_w);
    second.Record(kind, false); // wrong again: box 1
    EXPECT_EQ(second.Cards().Find(kind)->Box, 1);
    second.Record(kind, true);
    second.Record(kind, true);
    EXPECT_TRUE(second.InBox(kind));

    // Built straight from the cards, the third session needs just one right answer to take the
    // kind out of the box, leaving no cards at all.
    Returning third{second.Cards()};
    EXPECT_EQ(third.HintLine(kind), "Noch einmal: m² und a – zum Festigen."_w);
    third.Record(kind, true);
    EXPECT_FALSE(third.InBox(kind));
    EXPECT_TRUE(third.Cards().Cards.empty());
}

// A boxed kind that neither the selection nor the game type allows must wait: only the fitting
// lengths kind is posed first, 30 more poses stay in lengths and combine mode, and the area kind
// stays in the box.
TEST(Returning, KindsOutsideTheGameWaitInTheBox) {
    CardFile cards;
    cards.Session = 3;
    cards.Misses = 2;
    cards.Cards = {{{Areas, 3, true, false}, 1, 0, 3, 1}, {{Lengths, 1, false, false}, 1, 0, 3, 2}};
    // lengths only, combine mode: the area kind is neither selected nor of this game type
    GameState game = Game({true, false, false, false, false, false, false}, false, false);
    PcgRandom random(3);
    Returning returning{cards};
    const PosedTask start = returning.Pose(game, random);
    EXPECT_EQ(start.Kind, (TaskKind{Lengths, 1, false, false}));
    EXPECT_EQ(returning.HintLine(start.Kind),
              "Noch einmal: cm und dm – das war letztes Mal falsch."_w);
    for (int i = 0; i < 30; ++i) {
        const PosedTask task = returning.Pose(game, random);
        EXPECT_EQ(task.Kind.Family, Lengths);
        EXPECT_FALSE(task.Kind.Split);
    }
    EXPECT_TRUE(returning.InBox({Areas, 3, true, false}));
}

// With only money selected in combine whole mode a single kind fits, so repeating it is the only
// choice.
TEST(Returning, OneKindGameMayRepeat) {
    GameState game = Game({false, false, true, false, false, false, false}, false, false);
    PcgRandom random(4);
    Returning returning{CardFile{}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(returning.Pose(game, random).Kind, (TaskKind{Money, 0, false, false}));
}

// A simulated pupil: one game type and number kind, a few families, and a
// few kinds that go wrong more often than the rest.
struct Pupil {
    GameState Game;
    std::set<TaskKind> Weak;
    CardFile Cards;
};

// Draws one to four family picks (repeats fall together), a random game type and number kind, and
// up to three weak picks, possibly repeated, among the kinds that fit.
Pupil MakePupil(PcgRandom& random) {
    Pupil pupil;
    std::array<bool, FamilyCount> chosen{};
    const int families = random.Draw(4) + 1;
    for (int i = 0; i < families; ++i)
        chosen[random.Draw(FamilyCount)] = true;
    pupil.Game = Game(chosen, random.Draw(2) == 1, random.Draw(2) == 1);
    const std::vector<TaskKind> kinds = FittingKinds(pupil.Game);
    for (int i = random.Draw(4); i > 0; --i)
        pupil.Weak.insert(kinds[random.Draw(static_cast<std::int32_t>(kinds.size()))]);
    return pupil;
}

// Rounds counts posed tasks; Missed and BackWithinFive check that each miss returns within five
// tasks; StartKinds and BackAtStart check the previous session's misses; Pairs and PairsDiffer
// count neighbouring tasks when more than one kind fits; Outside counts tasks that do not fit the
// game or their kind.
struct Tally {
    int Rounds = 0;
    int Missed = 0, BackWithinFive = 0;
    int StartKinds = 0, BackAtStart = 0;
    int Pairs = 0, PairsDiffer = 0;
    int Outside = 0;
};

// One session; returns the kinds missed, the latest miss first.
std::vector<TaskKind> PlaySession(Pupil& pupil, const std::vector<TaskKind>& missedBefore,
                                  PcgRandom& random, Tally& tally) {
    Returning returning{pupil.Cards};
    // Between 8 and 37 tasks, so the five-task window at the start always exists.
    const int length = random.Draw(30) + 8;
    std::vector<TaskKind> posed;
    std::vector<std::pair<int, TaskKind>> misses;
    const bool choice = FittingKinds(pupil.Game).size() > 1;
    for (int t = 0; t < length; ++t) {
        const PosedTask task = returning.Pose(pupil.Game, random);
        posed.push_back(task.Kind);
        ++tally.Rounds;
        if (!KindFits(pupil.Game, task.Kind) || KindOf(pupil.Game, task.Task) != task.Kind)
            ++tally.Outside;
        if (t > 0 && choice) {
            ++tally.Pairs;
            tally.PairsDiffer += posed[t - 1] != task.Kind;
        }
        // Draw(100) gives 0 to 99 and the answer is right at or above the threshold: a weak kind
        // is wrong 60 times in 100, any other kind 8 times.
        const int wrongIn100 = pupil.Weak.count(task.Kind) ? 60 : 8;
        const bool right = random.Draw(100) >= wrongIn100;
        if (!right)
            misses.emplace_back(t, task.Kind);
        returning.Record(task.Kind, right);
    }
    for (const auto& [t, kind] : misses) {
        // With length 10 a miss at t = 4 is sought in tasks 5 to 9; at t = 5 the window would pass
        // the end, so it is skipped.
        if (t + 5 >= length)
            continue; // the session ended before its turn; the next session brings it
        ++tally.Missed;
        tally.BackWithinFive +=
            std::find(posed.begin() + t + 1, posed.begin() + t + 6, kind) != posed.begin() + t + 6;
    }
    // Only the first StartReturns kinds of last session's list, latest miss first, must appear
    // among the first five tasks.
    const std::size_t first = std::min<std::size_t>(missedBefore.size(), StartReturns);
    for (std::size_t i = 0; i < first; ++i) {
        ++tally.StartKinds;
        tally.BackAtStart +=
            std::find(posed.begin(), posed.begin() + 5, missedBefore[i]) != posed.begin() + 5;
    }
    pupil.Cards = *ReadCardFile(CardFileText(returning.Cards()));
    std::vector<TaskKind> missed;
    // Walking the misses backwards puts the latest first and keeps each kind once.
    for (auto it = misses.rbegin(); it != misses.rend(); ++it)
        if (std::find(missed.begin(), missed.end(), it->second) == missed.end())
            missed.push_back(it->second);
    return missed;
}

TEST(ReturningSimulation, HundredThousandRounds) {
    PcgRandom random(2026);
    Tally tally;
    int overflowing = 0;
    // Whole pupils of 12 sessions are played until 100000 rounds are reached, so the count may
    // overshoot.
    while (tally.Rounds < 100000) {
        Pupil pupil = MakePupil(random);
        std::vector<TaskKind> missed;
        for (int session = 0; session < 12; ++session) {
            // Counts sessions that begin with more misses than StartReturns; it is only recorded,
            // never checked.
            overflowing += missed.size() > StartReturns;
            missed = PlaySession(pupil, missed, random, tally);
        }
    }
    EXPECT_EQ(tally.Outside, 0);
    EXPECT_GT(tally.Missed, 5000);
    EXPECT_EQ(tally.BackWithinFive, tally.Missed);
    EXPECT_GT(tally.StartKinds, 2000);
    EXPECT_EQ(tally.BackAtStart, tally.StartKinds);
    // At least nine tenths of neighbouring tasks must differ: 1000 pairs need 900 that differ.
    EXPECT_GE(tally.PairsDiffer * 10, tally.Pairs * 9);
    RecordProperty("pairs_differ_permille", tally.PairsDiffer * 1000 / tally.Pairs);
    RecordProperty("sessions_with_more_than_five_missed", overflowing);
}

} // namespace
