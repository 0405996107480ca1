// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Engine throughput: exercises posed and judged per second for every family
// and mode, and NormaliseMixed on typical and on 500-character answers.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checkers.h"
#include "engine/game_state.h"
#include "engine/generator.h"
#include "engine/random.h"
#include "engine_cases.h"
#include "model/cp1252.h"
#include "model/quantity_text.h"

using namespace engine;
using namespace model;

namespace {

// One pose and one judgement per iteration. The answer judged is the control
// line of the previous judgement: a real answer text of the mode, right or
// wrong, so every checker path a pupil reaches is taken.
void PoseAndJudge(benchmark::State& state) {
    const auto family = static_cast<QuantityFamily>(state.range(0));
    const Mode& mode = Modes[static_cast<std::size_t>(state.range(1))];
    StdRandom random(12345u + 31u * static_cast<unsigned>(family));
    GameState game;
    game.SplitMode = mode.split;
    game.DecimalMode = mode.decimal;
    game.CurrentFamily = family;
    std::string answer;
    for (auto _ : state) {
        Exercise exercise = MakeExercise(game, random);
        benchmark::DoNotOptimize(exercise);
        Judgement judgement = CheckAnswer(game, answer);
        benchmark::DoNotOptimize(judgement.Verdict);
        answer = std::move(judgement.ControlText);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(FamilyLabels[static_cast<std::size_t>(family)]) + "/" + mode.name);
}

void PoseAndJudgeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"family", "mode"});
    for (int f = 0; f < FamilyCount; ++f)
        for (int m = 0; m < static_cast<int>(Modes.size()); ++m)
            b->Args({f, m});
}
BENCHMARK(PoseAndJudge)->Apply(PoseAndJudgeArgs);

// The game as played: a family drawn from the default selection, the mode
// changing now and then; the one-core figure the target is about.
void PoseAndJudgeMixed(benchmark::State& state) {
    StdRandom random(777);
    GameState game;
    std::string answer;
    std::int64_t n = 0;
    for (auto _ : state) {
        if ((n++ & 63) == 0) {
            const Mode& mode = Modes[static_cast<std::size_t>(random.Draw(4))];
            game.SplitMode = mode.split;
            game.DecimalMode = mode.decimal;
            answer.clear();
        }
        game.CurrentFamily = random.Draw(FamilyCount);
        Exercise exercise = MakeExercise(game, random);
        benchmark::DoNotOptimize(exercise);
        Judgement judgement = CheckAnswer(game, answer);
        benchmark::DoNotOptimize(judgement.Verdict);
        answer = std::move(judgement.ControlText);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PoseAndJudgeMixed);

// The two halves of the mixed figure, to tell where the time goes.
void PoseMixed(benchmark::State& state) {
    StdRandom random(778);
    GameState game;
    std::int64_t n = 0;
    for (auto _ : state) {
        if ((n++ & 63) == 0) {
            const Mode& mode = Modes[static_cast<std::size_t>(random.Draw(4))];
            game.SplitMode = mode.split;
            game.DecimalMode = mode.decimal;
        }
        game.CurrentFamily = random.Draw(FamilyCount);
        Exercise exercise = MakeExercise(game, random);
        benchmark::DoNotOptimize(exercise);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PoseMixed);

void JudgeMixed(benchmark::State& state) {
    // Exercises posed beforehand, each with the control line of the one
    // before as the answer.
    struct Case {
        GameState game;
        std::string answer;
    };
    std::vector<Case> cases;
    StdRandom random(779);
    std::string answer;
    for (int i = 0; i < 4096; ++i) {
        GameState game;
        const Mode& mode = Modes[static_cast<std::size_t>((i / 64) % 4)];
        game.SplitMode = mode.split;
        game.DecimalMode = mode.decimal;
        game.CurrentFamily = random.Draw(FamilyCount);
        MakeExercise(game, random);
        if (i % 64 == 0)
            answer.clear();
        cases.push_back({game, answer});
        answer = CheckAnswer(game, answer).ControlText;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i];
        i = (i + 1) % cases.size();
        Judgement judgement = CheckAnswer(c.game, c.answer);
        benchmark::DoNotOptimize(judgement);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(JudgeMixed);

// Answers as pupils type them, with their family.
struct Typed {
    std::string_view text;
    QuantityFamily family;
};
const std::array<Typed, 10> TypicalAnswers = {{
    {"792 m 1 dm 8 cm"_w, Lengths},
    {"1 dm 1 cm"_w, Lengths},
    {"1m 2dm 3mm"_w, Lengths},
    {"4 kg 250 g 3 mg"_w, Masses},
    {"12 € 5 ct"_w, Money},
    {"12 E 5 ct"_w, Money},
    {"3 d 4 h 12 min 5 s"_w, Times},
    {"4 km² 3 ha 12 a 5 m²"_w, Areas},
    {"2 m³ 0 dm³ 40 cm³"_w, Volumes},
    {"7 l 3 dl 5 ml"_w, Capacities},
}};

void NormaliseTypical(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Typed& t = TypicalAnswers[i];
        i = (i + 1) % TypicalAnswers.size();
        NormalForm normal = NormaliseMixed(t.text, t.family);
        benchmark::DoNotOptimize(normal);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NormaliseTypical);

// 500 characters, the longest rest the text routines carry.
std::string Repeat(std::string_view piece, std::size_t length) {
    std::string s;
    while (s.size() < length)
        s += piece;
    s.resize(length);
    return s;
}

void Normalise500(benchmark::State& state) {
    static const std::array<std::string, 4> Long = {
        Repeat("1 m 2 dm 3 cm 4 mm "_w, 500), // many entries, most cut off at seven
        Repeat("1234567890"_w, 500),          // one huge number
        Repeat("km²"_w, 500),                 // a unit run without a number
        Repeat(" ,x-E."_w, 500),              // junk
    };
    const std::string& text = Long[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        NormalForm normal = NormaliseMixed(text, Lengths);
        benchmark::DoNotOptimize(normal);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Normalise500)->ArgName("kind")->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();
