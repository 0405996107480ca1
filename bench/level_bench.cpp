// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A class set for a level with the teacher's limits: four groups of 40
// tasks with their keys, as the worksheet window makes it after a change
// (the target: at most 0.3 s).
#include <benchmark/benchmark.h>

#include "worksheet/sheet_form.h"
#include "worksheet/worksheet.h"

namespace {

worksheet::Choices LimitedSet(std::uint32_t number, bool split, bool decimal) {
    worksheet::Choices choices;
    choices.Selected.fill(true);
    choices.TaskCount = worksheet::MaxTasks;
    choices.Groups = worksheet::MaxGroups;
    choices.Number = number;
    choices.SplitMode = split;
    choices.DecimalMode = decimal;
    choices.Level = 3; // Klasse 6
    worksheet::ReadUnits("km,m,cm,mm,kg,g,m2,dm2,cm2,l,ml", choices.Limit);
    choices.Limit.MaxDigits = 6;
    return choices;
}

void LimitedClassSet(benchmark::State& state) {
    std::uint32_t number = 1;
    const bool split = state.range(0) != 0;
    const bool decimal = state.range(1) != 0;
    for (auto _ : state) {
        const worksheet::Choices choices = LimitedSet(number++, split, decimal);
        auto sheets = worksheet::MakeClassSet(choices);
        benchmark::DoNotOptimize(worksheet::RefusalOf(sheets, choices));
        benchmark::DoNotOptimize(sheets);
    }
}
BENCHMARK(LimitedClassSet)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"zerlegen", "komma"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
