// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/worksheet.h"

#include <algorithm>
#include <set>

#include "engine/checkers.h"
#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/random.h"
#include "model/cp1252.h"

namespace worksheet {

using namespace model;

namespace {

// Task lines and right answers end in blanks as the game writes them; a key
// line puts exactly one blank on each side of its "=".
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

Sheet MakeSheet(const Choices& choices) {
    Sheet sheet;
    sheet.Made = choices;
    sheet.Heading = choices.Heading.empty()
                        ? GameTypeHeading(choices.SplitMode, choices.DecimalMode)
                        : choices.Heading;

    engine::GameState game;
    game.SplitMode = choices.SplitMode;
    game.DecimalMode = choices.DecimalMode;
    game.Selection = engine::SelectionOf(choices.Selected);
    for (std::string_view line : engine::InstructionLines(game))
        sheet.Instructions.emplace_back(line);
    // With nothing selected BeginExercise would keep its first draw of any
    // family: the sheet stays empty instead.
    if (std::find(choices.Selected.begin(), choices.Selected.end(), true) == choices.Selected.end())
        return sheet;

    const int count = std::clamp(choices.TaskCount, MinTasks, MaxTasks);
    // Not the game's generator: PCG's draws are fixed by the seed on every
    // platform, so a teacher can print the same sheet again from its number.
    engine::PcgRandom random(choices.Number);
    // A pupil sees all tasks of a sheet at once; a repeat would be noticed.
    std::set<std::string> posed;
    // A small selection may not have enough different tasks; the sheet then
    // ends short rather than never.
    for (int attempt = 0; attempt < count * 1000 && static_cast<int>(sheet.Tasks.size()) < count;
         ++attempt) {
        // Drawn exactly as the game draws, so the sheet holds the game's tasks.
        engine::BeginExercise(game, random);
        const engine::Exercise exercise = engine::MakeExercise(game, random);
        if (exercise.TaskLooksWrong || posed.count(exercise.TaskLine) != 0)
            continue;
        const std::string answer = engine::RightAnswerText(game);
        // A task whose right answer the game would call wrong, or would flag
        // as "beknackte Eingabe", is no task for paper.
        const engine::Judgement key = engine::CheckAnswer(game, answer);
        if (answer.empty() || !key.Verdict || key.InputText == engine::BadInputText())
            continue;
        posed.insert(exercise.TaskLine);
        sheet.Tasks.push_back({exercise.TaskLine, answer, game});
    }
    return sheet;
}

std::string GameTypeHeading(bool splitMode, bool decimalMode) {
    std::string text(splitMode ? "Größen zerlegen"_w : "Größen verbinden"_w);
    text += decimalMode ? " – mit Komma-Zahlen"_w : " – mit natürlichen Zahlen"_w;
    return text;
}

std::string KeyLine(const Task& task) {
    std::string text = TrimRight(task.TaskLine);
    if (!text.empty() && text.back() == '=')
        text = TrimRight(text.substr(0, text.size() - 1));
    return text + " = " + TrimRight(task.Answer);
}

std::string_view FamilySymbol(QuantityFamily f) {
    return UnitSymbols[f][DisplayUnit[f]];
}

// The stand-ins are what a command line and a keyboard without AltGr can type.
std::optional<QuantityFamily> FamilyBySymbol(std::string_view symbol) {
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        if (symbol == FamilySymbol(f))
            return f;
    if (symbol == "E")
        return Money;
    if (symbol == "m2")
        return Areas;
    if (symbol == "m3")
        return Volumes;
    return std::nullopt;
}

std::uint32_t NewSheetNumber() {
    return static_cast<std::uint32_t>(engine::ClockSeed() % 90000u) + 10000u;
}

} // namespace worksheet
