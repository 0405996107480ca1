// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Checks of a task posed within limits, shared by the quick test and the
// soak: every number and unit keeps within the limits, the key is judged
// right and equals the task, the task asks for something.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/checkers.h"
#include "engine/game_state.h"
#include "engine/generator.h"
#include "model/quantity_text.h"

namespace level_checks {

__extension__ typedef __int128 Int; // km² counted in mm² pass 64 bits

inline std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start && text.substr(start, end - start) != "=")
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The unit index of a symbol of family f, or -1.
inline int UnitOf(std::string_view symbol, model::QuantityFamily f) {
    for (int u = 0; u <= model::TopUnit[f]; ++u)
        if (symbol == model::UnitSymbols[f][u])
            return u;
    return -1;
}

// A quantity text's value in the given unit, times 10^9; what is wrong
// about it goes into `fault`.
inline Int ValueOf(std::string_view text, model::QuantityFamily f, int base,
                   const engine::TaskLimits& limits, std::string& fault) {
    Int total = 0;
    const std::vector<std::string_view> words = Words(text);
    if (words.empty() || words.size() % 2 != 0)
        fault += "odd words in '" + std::string(text) + "'; ";
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string_view number = words[i];
        const int unit = UnitOf(words[i + 1], f);
        if (unit < 0 || (limits.Units[f] >> unit & 1) == 0 || unit < base) {
            fault += "unit '" + std::string(words[i + 1]) + "'; ";
            continue;
        }
        const std::size_t comma = number.find(',');
        const int decimals =
            comma == std::string_view::npos ? 0 : static_cast<int>(number.size() - comma - 1);
        const int digits =
            static_cast<int>(number.size()) - (comma == std::string_view::npos ? 0 : 1);
        if (digits > limits.MaxDigits || decimals > limits.MaxDecimals)
            fault += "number '" + std::string(number) + "'; ";
        if (decimals > 0 && (limits.CommaUnits[f] >> unit & 1) == 0)
            fault += "comma in " + std::string(words[i + 1]) + "; ";
        Int scaled = 0;
        for (char c : number)
            if (c != ',')
                scaled = scaled * 10 + (c - '0');
        for (int d = decimals; d < 9; ++d)
            scaled *= 10;
        for (int u = base; u < unit; ++u)
            scaled *= model::UnitFactors[f][u];
        total += scaled;
    }
    return total;
}

struct Verdict {
    std::string Fault;          // empty: the task is sound
    std::pair<int, int> Pair{}; // the larger and smaller unit of the task
};

inline Verdict Check(const engine::Exercise& exercise, const engine::GameState& game,
                     const engine::TaskLimits& limits) {
    Verdict verdict;
    const model::QuantityFamily f = game.CurrentFamily;
    const std::string answer = engine::RightAnswerText(game);
    const engine::Judgement key = engine::CheckAnswer(game, answer);
    if (!key.Verdict || key.InputText == engine::BadInputText() || exercise.TaskLooksWrong)
        verdict.Fault += "key not judged right; ";
    const int base = game.AnswerUnit;
    const Int task = ValueOf(exercise.TaskLine, f, base, limits, verdict.Fault);
    const Int right = ValueOf(answer, f, base, limits, verdict.Fault);
    if (task != right || task <= 0)
        verdict.Fault += "key differs from task; ";
    if (model::StripBlanks(exercise.TaskLine) == model::StripBlanks(answer) + "=")
        verdict.Fault += "task is its answer; ";
    const std::vector<std::string_view> parts = Words(game.ExpectedText);
    if (parts.size() == 4)
        verdict.Pair = {UnitOf(parts[1], f), UnitOf(parts[3], f)};
    else
        verdict.Fault += "expected text '" + game.ExpectedText + "'; ";
    if (!verdict.Fault.empty())
        verdict.Fault = exercise.TaskLine + "-> " + answer + ": " + verdict.Fault;
    return verdict;
}

} // namespace level_checks
