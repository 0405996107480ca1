// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The game screen without a window: the states of the cycle, and clicks
// that a disabled or covered button could not take are refused whatever
// the page sends.
#include "screen/game_screen.h"

#include <gtest/gtest.h>

#include "engine/card_file.h"
#include "engine/checkers.h"
#include "engine/random.h"
#include "model/cp1252.h"
#include "model/families.h"
#include "model/utf8.h"

using namespace model::literals;
using screen::GameScreen;

namespace {

// The fixed seed 42 makes the tasks the same on every run. The constructor starts the game with
// settings text, or with none, as when no settings file exists.
struct Started {
    engine::PcgRandom random{42};
    GameScreen game{random};
    explicit Started(std::optional<std::string> settings = std::nullopt) { game.Start(settings); }
    // v() returns the view as it stands after the last call.
    const screen::View& v() const { return game.Shown(); }
    void CountDown() {
        // Ticks until the points stop counting. The cap of 5000 ends the loop if counting never
        // stops.
        for (int i = 0; i < 5000 && v().Counting; ++i)
            game.Tick();
    }
};

TEST(GameScreen, StartsAsTheWindowDoesWithoutASettingsFile) {
    Started s;
    EXPECT_EQ(s.v().GameType, "Spieltyp: Größen verbinden (mit natürlichen Zahlen)"_w);
    EXPECT_EQ(s.v().Selection, "Auswahl: m, kg, €, s"_w);
    EXPECT_EQ(s.v().StartCaption, "&Aufgabe stellen");
    EXPECT_EQ(s.v().DefaultButton, "StartBB");
    EXPECT_EQ(s.v().Focus, "StartBB");
    EXPECT_TRUE(s.v().WorkVisible);
    EXPECT_FALSE(s.v().SelectionVisible);
    // The seven families in order; the first four are ticked, which matches the "Auswahl: m, kg,
    // €, s" line.
    const std::array<bool, 7> ticked = {true, true, true, true, false, false, false};
    EXPECT_EQ(s.v().FamilyTicked, ticked);
    EXPECT_EQ(s.v().Input, "Hier musst du die Lösung eintippen"_w);
    EXPECT_EQ(s.game.Game().Breadth, 5);
}

TEST(GameScreen, ReadsTheStoredThreeLines) {
    // The settings are three CRLF lines. The first line is not taken over: SaveText writes its own
    // in its place. Then come the game type with the number kind, and one + or - per family;
    // "----++-" ticks families five and six, which gives m² and m³.
    Started s(std::string("* x *\r\nzerlegen, Komma-Zahlen\r\n----++-\r\n"));
    EXPECT_EQ(s.v().GameType, "Spieltyp: Größen zerlegen (mit Komma-Zahlen)"_w);
    EXPECT_EQ(s.v().Selection, "Auswahl: m², m³"_w);
    EXPECT_EQ(s.v().GameTypeToggle, "Spiel&typ: Größen zerlegen"_w);
    EXPECT_EQ(s.v().NumberKindToggle, "(Zahlen mit &Komma)");
    EXPECT_EQ(s.game.SaveText(), "* MesswirbelII 0.0 * (v 0.0 - tannwerk vi/mxmviii * ix/mmxii)\r\n"
                                 "zerlegen, Komma-Zahlen\r\n----++-\r\n");
}

TEST(GameScreen, PosesJudgesAndCountsThePointsOneStepATick) {
    Started s;
    // This first click poses a task, and the text passed in is not used.
    s.game.StartClick("ignored");
    EXPECT_EQ(s.v().StartCaption, "Eingabe &prüfen"_w);
    EXPECT_FALSE(s.v().OpenEnabled);
    EXPECT_TRUE(s.v().SetInput);
    EXPECT_EQ(s.v().Input, "");
    EXPECT_EQ(s.v().Focus, "EingabeE");
    EXPECT_FALSE(s.v().TaskLine.empty());
    // RightAnswerText gives the answer that counts as right for the current task.
    const std::string key = engine::RightAnswerText(s.game.Game());
    // Consumed acknowledges the one-shot fields of the view, such as SetInput or Judged, before
    // the next click.
    s.game.Consumed();

    s.game.StartClick(key);
    EXPECT_EQ(s.v().Comment, "r i c h t i g !");
    EXPECT_TRUE(s.v().Counting);
    EXPECT_FALSE(s.v().StartEnabled);
    EXPECT_TRUE(s.v().InputReadOnly);
    EXPECT_FALSE(s.v().SetInput); // the typed answer stays as typed
    EXPECT_EQ(s.v().Points, 0);
    const std::int32_t score = s.game.Game().Score;
    // Clicks while the points count are refused.
    s.game.StartClick(key);
    s.game.OpenSelection();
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
    // The tally shows right and wrong answers as "[ r r.; f f.]".
    EXPECT_EQ(s.v().Tally, "[ 1 r.; 0 f.]");
    EXPECT_EQ(s.v().Control, key);
    EXPECT_TRUE(s.v().StartEnabled);
    EXPECT_TRUE(s.v().OpenEnabled);
    EXPECT_EQ(s.v().StartCaption, "&Aufgabe stellen");
}

TEST(GameScreen, AWrongAnswerCostsAndShowsTheKey) {
    Started s;
    s.game.StartClick("");
    const std::string key = engine::RightAnswerText(s.game.Game());
    // A leading "9" makes the typed answer differ from the key, so it is judged wrong.
    s.game.StartClick("9" + key);
    EXPECT_EQ(s.v().Comment, "f a l s c h !");
    s.CountDown();
    EXPECT_EQ(s.v().Control, key);
    EXPECT_EQ(s.v().Tally, "[ 0 r.; 1 f.]");
}

TEST(GameScreen, SelectionPanelKeepsAFamilyAndHandsEnterToTheReturn) {
    Started s;
    // Toggles only work while the selection panel is open.
    s.game.ToggleGameType(); // closed panel: refused
    EXPECT_FALSE(s.game.Game().SplitMode);
    s.game.OpenSelection();
    EXPECT_TRUE(s.v().SelectionVisible);
    EXPECT_FALSE(s.v().StartEnabled);
    EXPECT_EQ(s.v().DefaultButton, "AuswahlCloseBB");
    // Unticking the four ticked families one by one would leave none. The screen ends with all
    // seven ticked instead, as the next lines check.
    for (int f = 0; f < 4; ++f)
        s.game.TickFamily(f, false);
    const std::array<bool, 7> all = {true, true, true, true, true, true, true};
    EXPECT_EQ(s.v().FamilyTicked, all);
    EXPECT_EQ(s.game.Game().Selection.Text(), "+++++++");
    // After a toggle the focus is given up; the view shows this as "-".
    s.game.ToggleNumberKind();
    EXPECT_EQ(s.v().NumberKindToggle, "(Zahlen mit &Komma)");
    EXPECT_EQ(s.v().Focus, "-");
    // A failed store says so and leaves Enter where it was.
    s.game.Saved(false);
    EXPECT_EQ(s.v().Message, "Die Auswahl konnte nicht gespeichert werden.");
    s.game.Consumed();
    s.game.Saved(true);
    EXPECT_EQ(s.v().Message, "");
    EXPECT_EQ(s.v().DefaultButton, "AuswahlCloseBB");
    // Closing the panel applies the selection and number kind to the labels. The task breadth
    // stays unchanged until the next task is started.
    s.game.CloseSelection();
    EXPECT_EQ(s.v().Selection, "Auswahl: m, kg, €, s, m², m³, l"_w);
    EXPECT_EQ(s.v().GameType, "Spieltyp: Größen verbinden (mit Komma-Zahlen)"_w);
    EXPECT_EQ(s.v().DefaultButton, "StartBB");
    // Breadth follows the selection only at the next start.
    EXPECT_EQ(s.game.Game().Breadth, 5);
}

TEST(GameScreen, DedicationCoversTheButtonsAndEndingStopsEverything) {
    Started s;
    // While the dedication is shown it covers the buttons. No button holds Enter, and both the
    // start click and End are refused.
    s.game.ToggleDedication();
    EXPECT_TRUE(s.v().DedicationVisible);
    EXPECT_EQ(s.v().DefaultButton, "");
    s.game.StartClick("");
    s.game.End();
    EXPECT_EQ(s.game.Game().TaskCount, 0);
    EXPECT_FALSE(s.v().Ended);
    s.game.ToggleDedication();
    // Once the dedication is closed, End works. After ending, a start click poses nothing.
    s.game.End();
    EXPECT_TRUE(s.v().Ended);
    s.game.StartClick("");
    EXPECT_EQ(s.game.Game().TaskCount, 0);
}

TEST(GameScreen, OnTheDesktopTheCoveredButtonsStillTakeTheirKeys) {
    engine::PcgRandom random{42};
    screen::ScreenOptions desktop;
    desktop.CoveredControlsAnswer = true;
    // With CoveredControlsAnswer set, the covered buttons still act on clicks and the start button
    // keeps Enter.
    GameScreen game{random, desktop};
    game.Start(std::nullopt);
    game.ToggleDedication();
    EXPECT_EQ(game.Shown().DefaultButton, "StartBB");
    game.StartClick("");
    EXPECT_EQ(game.Game().TaskCount, 1);
    game.End();
    EXPECT_TRUE(game.Shown().Ended);
}

TEST(GameScreen, UnitKeysAreTheFamilysSymbolsAndTheirMarks) {
    // "----+--" selects the fifth family only, the area measures. The unit keys are that family's
    // symbols followed by the mark "²".
    Started s(std::string("-\r\n \r\n----+--\r\n"));
    s.game.StartClick("");
    std::vector<std::string> area;
    for (std::string_view key : {"mm²"_w, "cm²"_w, "dm²"_w, "m²"_w, std::string_view("a"),
                                 std::string_view("ha"), "km²"_w, "²"_w})
        area.emplace_back(key);
    EXPECT_EQ(s.v().UnitKeys, area);
}

TEST(GameScreen, AJudgementIsAnnouncedInPlainWordsAndRecordedForTheLog) {
    struct Row {
        const char* name;
        bool right;
        const char* verdict;
    };
    // Each row runs once with a right answer and once with a wrong one. Both must announce the
    // verdict, the key and the points in one sentence.
    for (const Row& row : {Row{"right", true, "richtig"}, Row{"wrong", false, "falsch"}}) {
        Started s;
        s.game.StartClick("");
        const std::string task = s.v().TaskLine;
        const std::string key = engine::RightAnswerText(s.game.Game());
        const std::string typed = row.right ? key : "9" + key;
        s.game.Consumed();
        s.game.StartClick(typed);
        const std::int32_t score = s.game.Game().Score;
        EXPECT_EQ(s.v().Announce, std::string(row.verdict) + std::string(". Lösung: "_w) + key +
                                      ". Punkte: " + std::to_string(score))
            << row.name;
        ASSERT_TRUE(s.v().Judged) << row.name;
        // The record holds UTF-8 text, so each field is compared with model::ToUtf8 applied to the
        // view's strings.
        const practicelog::TaskRecord& record = *s.v().Judged;
        EXPECT_EQ(record.Family, model::ToUtf8(model::FamilyNames[s.game.Game().CurrentFamily]));
        EXPECT_EQ(record.TaskLine, model::ToUtf8(task));
        EXPECT_EQ(record.Answer, model::ToUtf8(typed));
        EXPECT_EQ(record.RightAnswer, model::ToUtf8(key));
        EXPECT_EQ(record.Right, row.right);
        EXPECT_EQ(record.PointsAfter, score);
        // Once shown, the record is gone: a task is logged once.
        s.game.Consumed();
        EXPECT_FALSE(s.v().Judged);
        // The announcement stays until the next task is posed.
        s.CountDown();
        EXPECT_FALSE(s.v().Announce.empty());
        s.game.StartClick("");
        EXPECT_EQ(s.v().Announce, "");
    }
}

TEST(GameScreen, TheLogHeaderNamesTheSettingsInForce) {
    // LogHeader keeps the token from the header it is given and fills in the game type, number
    // kind and selection in force.
    Started s(std::string("-\r\nzerlegen, Komma-Zahlen\r\n++-----\r\n"));
    practicelog::Header given;
    given.Token = "K07";
    const practicelog::Header header = s.game.LogHeader(given);
    EXPECT_EQ(header.Token, "K07");
    EXPECT_EQ(header.GameType, "zerlegen");
    EXPECT_EQ(header.NumberKind, "Komma-Zahlen");
    EXPECT_EQ(header.Selection, "++-----");
    // Toggles in the open panel count for the header at once, before the panel closes.
    s.game.OpenSelection();
    s.game.ToggleGameType();
    s.game.ToggleNumberKind();
    EXPECT_EQ(s.game.LogHeader({}).GameType, "verbinden");
    EXPECT_EQ(s.game.LogHeader({}).NumberKind, "natürliche Zahlen");
}

TEST(GameScreen, TheDefaultRoleIsHandedOnInTheWindowsOrder) {
    using screen::DefaultChange;
    Started s;
    // DefaultChanges lists which button gains or loses the Enter role, as pairs in the order the
    // window must apply them.
    EXPECT_EQ(s.v().DefaultChanges, std::vector<DefaultChange>({{"StartBB", true}}));
    s.game.Consumed();
    s.game.OpenSelection();
    EXPECT_EQ(s.v().DefaultChanges, std::vector<DefaultChange>({{"AuswahlCloseBB", true}}));
    s.game.Consumed();
    // A toggle gives Enter up and lets the focus go, back to the return.
    s.game.ToggleGameType();
    EXPECT_EQ(s.v().DefaultChanges,
              std::vector<DefaultChange>({{"SpieltypBB", false}, {"AuswahlCloseBB", true}}));
    EXPECT_EQ(s.v().Released, "SpieltypBB");
    s.game.Consumed();
    EXPECT_TRUE(s.v().DefaultChanges.empty());
    EXPECT_EQ(s.v().Released, "");
    // A failed save changes nothing of it.
    s.game.Saved(false);
    EXPECT_TRUE(s.v().DefaultChanges.empty());
}

TEST(GameScreen, VictoryShowsOnlyOnceCountedAndWinsForTheLog) {
    Started s;
    s.game.StartClick("");
    // The score is raised so that one right answer reaches a win, as Won() confirms below.
    s.game.Game().Score = 1000;
    s.game.StartClick(engine::RightAnswerText(s.game.Game()));
    EXPECT_TRUE(s.game.Won());
    EXPECT_FALSE(s.v().Victory); // the points count first
    // The victory shows only after the points have counted up. From then on the buttons stay
    // disabled and no button holds Enter.
    s.CountDown();
    EXPECT_TRUE(s.v().Victory);
    EXPECT_EQ(s.v().VictoryText, "Du hast " + std::to_string(s.game.Game().Score) + " Punkte.");
    EXPECT_FALSE(s.v().StartEnabled);
    EXPECT_FALSE(s.v().OpenEnabled);
    EXPECT_EQ(s.v().DefaultButton, "");
    EXPECT_EQ(s.v().Tally, ""); // keeps its text
}

} // namespace

namespace {

// With returning kinds the task missed first comes back as the fourth, says
// so in the memo's first line, and the card file to store holds it.
TEST(GameScreen, AMissedKindComesBackWhenAsked) {
    // Without EnableReturning, the record leaves the kind code and kind name empty.
    Started plain;
    plain.game.StartClick("");
    plain.game.StartClick("0");
    ASSERT_TRUE(plain.v().Judged);
    EXPECT_EQ(plain.v().Judged->KindCode, "") << "the log as designed";
    EXPECT_EQ(plain.v().Judged->KindName, "");

    Started s;
    // CardsText stays empty until returning kinds are enabled.
    EXPECT_EQ(s.game.CardsText(), "") << "off unless asked";
    s.game.EnableReturning("kein Karteikasten");
    std::vector<engine::CardFile> after;
    // Three tasks are answered "0" and judged wrong. After each one, the card file read back from
    // CardsText must hold the kind named in the log record, and the first hint line is a single
    // blank.
    for (int task = 0; task < 3; ++task) {
        s.game.StartClick("");
        EXPECT_EQ(s.v().Hints.at(0), " ");
        s.game.StartClick("0");
        ASSERT_TRUE(s.v().Judged);
        const std::string code = s.v().Judged->KindCode;
        s.CountDown();
        after.push_back(*engine::ReadCardFile(s.game.CardsText()));
        // the log record names the kind the card file holds
        const std::optional<engine::TaskKind> kind = engine::ParseKindCode(code);
        ASSERT_TRUE(kind) << code;
        EXPECT_NE(after.back().Find(*kind), nullptr) << code;
    }
    // Three cards mean three different kinds were missed before any comes back.
    ASSERT_EQ(after[2].Cards.size(), 3u) << "three different kinds before the return";
    const engine::TaskKind first = after[0].Cards[0].Kind;
    // The fourth task brings back the first missed kind: its family and a hint that names the pair
    // and says it was wrong before.
    s.game.StartClick("");
    EXPECT_EQ(s.v().Hints.at(0), "Noch einmal: " + engine::PairText(first) +
                                     std::string(" – das war vorhin falsch."_w));
    EXPECT_EQ(s.game.Game().CurrentFamily, first.Family);
}

} // namespace
