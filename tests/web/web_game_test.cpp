// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page's game without a browser: the same states as the desktop
// window's cycle, and clicks that a disabled or covered button could not
// take are refused whatever the page sends.
#include "web/web_game.h"

#include <gtest/gtest.h>

#include "engine/card_file.h"
#include "engine/checkers.h"
#include "engine/random.h"
#include "model/cp1252.h"

using namespace model::literals;
using web::WebGame;

namespace {

// A game started with a fixed seed; `random` is declared before `game` so that it is built before
// the game that is given it. With no settings text the start behaves as if no settings file
// exists.
struct Started {
    engine::PcgRandom random{42};
    WebGame game{random};
    explicit Started(std::optional<std::string> settings = std::nullopt) { game.Start(settings); }
    const web::View& v() const { return game.Shown(); }
    // Ticks until the count ends; the cap of 5000 keeps a count that never ends from hanging the
    // test, and the following expectations then fail.
    void CountDown() {
        for (int i = 0; i < 5000 && v().Counting; ++i)
            game.Tick();
    }
};

TEST(WebGame, StartsAsTheWindowDoesWithoutASettingsFile) {
    Started s;
    EXPECT_EQ(s.v().GameType, "Spieltyp: Größen verbinden (mit natürlichen Zahlen)"_w);
    EXPECT_EQ(s.v().Selection, "Auswahl: m, kg, €, s"_w);
    EXPECT_EQ(s.v().StartCaption, "&Aufgabe stellen");
    EXPECT_EQ(s.v().DefaultButton, "StartBB");
    EXPECT_EQ(s.v().Focus, "StartBB");
    EXPECT_TRUE(s.v().WorkVisible);
    EXPECT_FALSE(s.v().SelectionVisible);
    // Without a settings file the first four families are ticked.
    const std::array<bool, 7> ticked = {true, true, true, true, false, false, false};
    EXPECT_EQ(s.v().FamilyTicked, ticked);
    EXPECT_EQ(s.v().Input, "Hier musst du die Lösung eintippen"_w);
    EXPECT_EQ(s.game.Game().Breadth, 5);
}

TEST(WebGame, ReadsTheStoredThreeLines) {
    // The three lines are a header, the mode line and one sign per family; "----++-" ticks only
    // the fifth and sixth families, m² and m³.
    Started s(std::string("* x *\r\nzerlegen, Komma-Zahlen\r\n----++-\r\n"));
    EXPECT_EQ(s.v().GameType, "Spieltyp: Größen zerlegen (mit Komma-Zahlen)"_w);
    EXPECT_EQ(s.v().Selection, "Auswahl: m², m³"_w);
    EXPECT_EQ(s.v().GameTypeToggle, "Spiel&typ: Größen zerlegen"_w);
    EXPECT_EQ(s.v().NumberKindToggle, "(Zahlen mit &Komma)");
    // The stored text keeps the mode and selection lines but replaces the read header with the
    // program's own first line.
    EXPECT_EQ(s.game.SaveText(), "* MesswirbelII 0.0 * (v 0.0 - tannwerk vi/mxmviii * ix/mmxii)\r\n"
                                 "zerlegen, Komma-Zahlen\r\n----++-\r\n");
}

TEST(WebGame, PosesJudgesAndCountsThePointsOneStepATick) {
    Started s;
    // Before a task is posed, the text handed to StartClick is not judged.
    s.game.StartClick("ignored");
    EXPECT_EQ(s.v().StartCaption, "Eingabe &prüfen"_w);
    EXPECT_FALSE(s.v().OpenEnabled);
    EXPECT_TRUE(s.v().SetInput);
    EXPECT_EQ(s.v().Input, "");
    EXPECT_EQ(s.v().Focus, "EingabeE");
    EXPECT_FALSE(s.v().TaskLine.empty());
    const std::string key = engine::RightAnswerText(s.game.Game());
    s.game.Consumed();

    s.game.StartClick(key);
    EXPECT_EQ(s.v().Comment, "r i c h t i g !");
    EXPECT_TRUE(s.v().Counting);
    EXPECT_FALSE(s.v().StartEnabled);
    EXPECT_TRUE(s.v().InputReadOnly);
    EXPECT_FALSE(s.v().SetInput); // the typed answer stays as typed
    EXPECT_EQ(s.v().Points, 0);
    // The score is read as soon as the judgement is made, before any tick, so the tick count can
    // be checked against it.
    const std::int32_t score = s.game.Game().Score;
    // Clicks while the points count are refused.
    s.game.StartClick(key);
    s.game.OpenSelection();
    // Still one task: the second StartClick during the count posed nothing.
    EXPECT_EQ(s.game.Game().TaskCount, 1);
    EXPECT_FALSE(s.v().SelectionVisible);
    int ticks = 0;
    while (s.v().Counting) {
        s.game.Tick();
        ++ticks;
    }
    // One value a tick from 0 to the score, and one tick for the last pause.
    EXPECT_EQ(ticks, score + 1);
    EXPECT_EQ(s.v().Points, score);
    EXPECT_EQ(s.v().Tally, "[ 1 r.; 0 f.]");
    EXPECT_EQ(s.v().Control, key);
    EXPECT_TRUE(s.v().StartEnabled);
    EXPECT_TRUE(s.v().OpenEnabled);
    EXPECT_EQ(s.v().StartCaption, "&Aufgabe stellen");
}

TEST(WebGame, AWrongAnswerCostsAndShowsTheKey) {
    Started s;
    s.game.StartClick("");
    const std::string key = engine::RightAnswerText(s.game.Game());
    // A leading 9 turns the right answer into a different, wrong one.
    s.game.StartClick("9" + key);
    EXPECT_EQ(s.v().Comment, "f a l s c h !");
    s.CountDown();
    EXPECT_EQ(s.v().Control, key);
    EXPECT_EQ(s.v().Tally, "[ 0 r.; 1 f.]");
}

TEST(WebGame, SelectionPanelKeepsAFamilyAndHandsEnterToTheReturn) {
    Started s;
    s.game.ToggleGameType(); // closed panel: refused
    EXPECT_FALSE(s.game.Game().SplitMode);
    s.game.OpenSelection();
    EXPECT_TRUE(s.v().SelectionVisible);
    EXPECT_FALSE(s.v().StartEnabled);
    EXPECT_EQ(s.v().DefaultButton, "AuswahlCloseBB");
    for (int f = 0; f < 4; ++f)
        s.game.TickFamily(f, false);
    const std::array<bool, 7> all = {true, true, true, true, true, true, true};
    EXPECT_EQ(s.v().FamilyTicked, all);
    // The selection's text has one sign per family, in family order, '+' for a ticked one.
    EXPECT_EQ(s.game.Game().Selection.Text(), "+++++++");
    s.game.ToggleNumberKind();
    EXPECT_EQ(s.v().NumberKindToggle, "(Zahlen mit &Komma)");
    EXPECT_EQ(s.v().Focus, "-");
    // A failed store says so and leaves Enter where it was.
    s.game.Saved(false);
    EXPECT_EQ(s.v().Message, "Die Auswahl konnte nicht gespeichert werden.");
    s.game.Consumed();
    // A successful store clears the message again.
    s.game.Saved(true);
    EXPECT_EQ(s.v().Message, "");
    EXPECT_EQ(s.v().DefaultButton, "AuswahlCloseBB");
    s.game.CloseSelection();
    EXPECT_EQ(s.v().Selection, "Auswahl: m, kg, €, s, m², m³, l"_w);
    EXPECT_EQ(s.v().GameType, "Spieltyp: Größen verbinden (mit Komma-Zahlen)"_w);
    EXPECT_EQ(s.v().DefaultButton, "StartBB");
    // Breadth follows the selection only at the next start.
    EXPECT_EQ(s.game.Game().Breadth, 5);
}

TEST(WebGame, DedicationCoversTheButtonsAndEndingStopsEverything) {
    Started s;
    s.game.ToggleDedication();
    EXPECT_TRUE(s.v().DedicationVisible);
    // While the dedication covers the window no button takes Enter.
    EXPECT_EQ(s.v().DefaultButton, "");
    s.game.StartClick("");
    // Both the StartClick and the End are refused while the dedication lies over the buttons: no
    // task is posed and the game has not ended.
    s.game.End();
    EXPECT_EQ(s.game.Game().TaskCount, 0);
    EXPECT_FALSE(s.v().Ended);
    s.game.ToggleDedication();
    s.game.End();
    EXPECT_TRUE(s.v().Ended);
    // Once ended, the game poses no task.
    s.game.StartClick("");
    EXPECT_EQ(s.game.Game().TaskCount, 0);
}

TEST(WebGame, UnitKeysAreTheFamilysSymbolsAndTheirMarks) {
    // Only the fifth family, the areas, is selected, so the first task is an area task and its
    // unit keys are the area symbols.
    Started s(std::string("-\r\n \r\n----+--\r\n"));
    s.game.StartClick("");
    std::vector<std::string> area;
    for (std::string_view key : {"mm²"_w, "cm²"_w, "dm²"_w, "m²"_w, std::string_view("a"),
                                 std::string_view("ha"), "km²"_w, "²"_w})
        area.emplace_back(key);
    EXPECT_EQ(s.v().UnitKeys, area);
}

} // namespace

namespace {

// With returning kinds the task missed first comes back as the fourth, says
// so in the memo's first line, and the card file to store holds it.
TEST(WebGame, AMissedKindComesBackWhenAsked) {
    Started s;
    // Until returning is enabled the card file to store is empty.
    EXPECT_EQ(s.game.CardsText(), "") << "off unless asked";
    s.game.EnableReturning("kein Karteikasten");
    std::vector<engine::CardFile> after;
    for (int task = 0; task < 3; ++task) {
        s.game.StartClick("");
        EXPECT_EQ(s.v().Hints.at(0), " ");
        // "0" is never the right answer here, so each of the three tasks is missed and lands in
        // the card file.
        s.game.StartClick("0");
        s.CountDown();
        // Reads back the card file after each task, to see what a store at that moment would hold.
        after.push_back(*engine::ReadCardFile(s.game.CardsText()));
    }
    // Three cards of different kinds must exist before the fourth task, the one that brings the
    // first missed kind back.
    ASSERT_EQ(after[2].Cards.size(), 3u) << "three different kinds before the return";
    const engine::TaskKind first = after[0].Cards[0].Kind;
    s.game.StartClick("");
    EXPECT_EQ(s.v().Hints.at(0), "Noch einmal: " + engine::PairText(first) +
                                     std::string(" – das war vorhin falsch."_w));
    EXPECT_EQ(s.game.Game().CurrentFamily, first.Family);
}

} // namespace
