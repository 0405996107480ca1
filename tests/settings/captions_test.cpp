// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts that show the settings: the game-type label with the title
// colour, the selection label and the two toggle captions.

#include <gtest/gtest.h>

#include <string>

#include "model/cp1252.h"
#include "settings/settings_form.h"

using namespace settings;
using namespace engine;
using namespace model;

namespace {

// Only the two mode flags are set; every other field of GameState keeps its default.
GameState Modes(bool split, bool decimal) {
    GameState game;
    game.SplitMode = split;
    game.DecimalMode = decimal;
    return game;
}

// Traced over the four rows, the title colour follows the decimal flag alone. It is {64, 0, 64}
// with decimal numbers and {0, 0, 192} with natural numbers, whatever the split flag.
TEST(Captions, GameTypeTextAndTitleColour) {
    const struct {
        bool split, decimal;
        std::string_view text;
        Rgb colour;
    } cases[] = {
        {true, true, "Spieltyp: Größen zerlegen (mit Komma-Zahlen)"_w, {64, 0, 64}},
        {true, false, "Spieltyp: Größen zerlegen (mit natürlichen Zahlen)"_w, {0, 0, 192}},
        {false, true, "Spieltyp: Größen verbinden (mit Komma-Zahlen)"_w, {64, 0, 64}},
        {false, false, "Spieltyp: Größen verbinden (mit natürlichen Zahlen)"_w, {0, 0, 192}},
    };
    for (const auto& c : cases) {
        // The expected text labels each row, so a failure tells which flag pair broke.
        SCOPED_TRACE(std::string(c.text));
        const Caption caption = GameTypeCaption(Modes(c.split, c.decimal));
        EXPECT_EQ(caption.Text, c.text);
        EXPECT_EQ(caption.Colour, c.colour);
    }
}

TEST(Captions, ToggleButtonsNameTheSettingInForce) {
    EXPECT_EQ(GameTypeToggleCaption(Modes(true, false)), "Spiel&typ: Größen zerlegen"_w);
    EXPECT_EQ(GameTypeToggleCaption(Modes(false, true)), "Spiel&typ: Größen verbinden"_w);
    EXPECT_EQ(NumberKindToggleCaption(Modes(false, true)), "(Zahlen mit &Komma)"_w);
    EXPECT_EQ(NumberKindToggleCaption(Modes(true, false)), "(&natürliche Zahlen)"_w);
}

// The seven positions stand, in order, for m, kg, €, s, m², m³ and l. Each "+" adds its unit,
// joined by ", ". The Length 2 row still lists m² from the fifth position, so the caption reads
// all seven positions whatever the Length.
TEST(Captions, SelectionListsTheDisplayUnitsOfAllSevenPositions) {
    const struct {
        FamilySelection selection;
        std::string_view text;
    } cases[] = {
        {{{'+', '+', '+', '+', '-', '-', '-'}, 7}, "Auswahl: m, kg, €, s"_w},
        {{{'+', '+', '+', '+', '+', '+', '+'}, 7}, "Auswahl: m, kg, €, s, m², m³, l"_w},
        {{{'-', '-', '-', '-', '-', '-', '+'}, 7}, "Auswahl: l"_w},
        // the length limits only what is saved
        {{{'-', '+', '-', '-', '+', '-', '-'}, 2}, "Auswahl: kg, m²"_w},
        // no "+" at all: the last two characters still go
        {{{'-', '-', '-', '-', '-', '-', '-'}, 7}, "Auswahl"_w},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        GameState game;
        game.Selection = c.selection;
        EXPECT_EQ(SelectionCaption(game), c.text);
    }
}

// This is the selection the load tests expect after any fallback: the first four positions on, the
// last three off, Length 7.
TEST(Captions, DefaultSelection) {
    const FamilySelection selection = DefaultSelection();
    EXPECT_EQ(selection.Text(), "++++---");
    EXPECT_EQ(selection.Length, 7);
}

} // namespace
