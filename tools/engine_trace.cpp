// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// `engine-trace [N]` prints, for seeds 1..N and every family and game mode, the exercise the
// engine poses, the key it accepts, its judgement of the key and of a wrong
// answer, and the points. Built natively and with em++ for node; the web
// tests compare the two outputs line by line. Non-ASCII bytes are written as
// \xNN so that both runtimes print the same bytes.
// `engine-trace keys SEED MODELINE SELECTION COUNT` plays a game as the web
// page does with that seed and settings, every answer right, and prints
// each exercise's key and the score after it: what a scripted pupil types.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/checkers.h"
#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/random.h"
#include "engine/scoring.h"
#include "settings/settings_form.h"

namespace {

std::string Ascii(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '|') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out;
}

void TraceOne(std::uint64_t seed, engine::QuantityFamily f, bool split, bool decimal) {
    engine::PcgRandom random(seed);
    engine::GameState game;
    game.SplitMode = split;
    game.DecimalMode = decimal;
    game.Selection.Positions.fill('-');
    game.Selection.Positions[f] = '+';
    game.Selection.Length = model::FamilyCount;
    game.Breadth = 2;
    engine::BeginExercise(game, random);
    const engine::Exercise exercise = engine::MakeExercise(game, random);
    // The control line is the key; a key with a digit put in front is wrong
    // unless the engine finds it right, which the trace shows either way.
    const std::string key = engine::RightAnswerText(game);
    const engine::Judgement right = engine::CheckAnswer(game, key);
    const engine::Judgement wrong = engine::CheckAnswer(game, "9" + key);
    const engine::ScoreOutcome scored = engine::ApplyVerdict(game, random, right.Verdict);
    std::printf("%llu|%d|%d%d|%s|%s|%s|%d|%d|%s|%d|%d|%s|%s|%d|%d\n",
                static_cast<unsigned long long>(seed), f, split, decimal,
                Ascii(exercise.Title).c_str(), Ascii(exercise.TaskLine).c_str(),
                Ascii(game.ExpectedText).c_str(), game.ExpectedAmount, game.AnswerUnit,
                Ascii(key).c_str(), right.Verdict, wrong.Verdict, Ascii(right.InputText).c_str(),
                Ascii(wrong.InputText).c_str(), scored.To, exercise.TaskLooksWrong);
}

int PlayKeys(std::uint64_t seed, const std::string& modeLine, const std::string& selection,
             long count) {
    engine::PcgRandom random(seed);
    engine::GameState game;
    settings::ReadSettingsText(game, "-\r\n" + modeLine + "\r\n" + selection + "\r\n");
    for (long i = 0; i < count && game.Score <= engine::VictoryScore; ++i) {
        engine::BeginExercise(game, random);
        engine::MakeExercise(game, random);
        const std::string key = engine::RightAnswerText(game);
        const bool right = engine::CheckAnswer(game, key).Verdict;
        const engine::ScoreOutcome scored = engine::ApplyVerdict(game, random, right);
        std::printf("%s|%d|%d\n", Ascii(key).c_str(), right, scored.To);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string_view(argv[1]) == "keys")
        return PlayKeys(std::strtoull(argv[2], nullptr, 10), argv[3], argv[4],
                        std::strtol(argv[5], nullptr, 10));
    const long seeds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
    for (long seed = 1; seed <= seeds; ++seed)
        for (engine::QuantityFamily f = 0; f < model::FamilyCount; ++f)
            for (bool split : {false, true})
                for (bool decimal : {false, true})
                    TraceOne(static_cast<std::uint64_t>(seed), f, split, decimal);
    return 0;
}
