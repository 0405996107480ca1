// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scoring.h"

#include "model/quantity_text.h"

namespace engine {

using namespace model;

namespace {

// The score rules are 32-bit arithmetic that wraps; the sums and products
// are formed in 64 bits and cut back, which gives the same value without
// signed overflow.
std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

// The feedback colours as designed: three standard colours of the design's
// toolkit and three mixed ones.
constexpr Rgb Green{0, 128, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb Mint{192, 255, 192}; // the input line after a right answer
constexpr Rgb Rose{255, 192, 192}; // the input line after a wrong answer
constexpr Rgb DarkGreen{0, 64, 0}; // the tally after a right answer

} // namespace

ScoreOutcome ApplyVerdict(GameState& game, Random& random, bool verdict) {
    ScoreOutcome outcome;
    outcome.Verdict = verdict;
    game.OldScore = game.Score;

    if (verdict) {
        outcome.PanelColour = Green;
        game.RightCount = Wrap(std::int64_t{game.RightCount} + 1);
        outcome.InputColour = Mint;
        outcome.Comment = "r i c h t i g !";
        const std::int32_t r = random.Draw(10);
        const std::int32_t gain =
            Wrap(std::int64_t{FamilyWeight[game.CurrentFamily]} * game.Breadth);
        game.Score = Wrap(std::int64_t{game.Score} + r + gain);
        outcome.SuccessFontColour = DarkGreen;
        outcome.Victory = game.Score > VictoryScore;
    } else {
        outcome.PanelColour = Red;
        outcome.InputColour = Rose;
        outcome.Comment = "f a l s c h !";
        const std::int32_t share = Wrap(70 + 3 * std::int64_t{game.Breadth});
        // the exact quotient of the 32-bit product, cut toward zero: 150 at
        // Breadth 4 keeps 123, never 122
        game.Score = Wrap(std::int64_t{game.Score} * share) / 100;
        outcome.SuccessFontColour = Maroon;
    }

    outcome.From = game.OldScore;
    outcome.To = game.Score;
    if (outcome.Victory) {
        // the success label keeps its previous text
        outcome.VictoryText = "Du hast " + IntegerText(game.Score) + " Punkte.";
    } else {
        outcome.Tally = "[ " + IntegerText(game.RightCount) + " r.; " +
                        IntegerText(Wrap(std::int64_t{game.TaskCount} - game.RightCount)) + " f.]";
    }
    return outcome;
}

} // namespace engine
