// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A worksheet: tasks drawn as the game draws them, from a generator seeded
// by the sheet number, each with the answer the game's judge accepts. The
// same number and choices give the same sheet on every platform.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "model/families.h"

namespace worksheet {

inline constexpr int MinTasks = 10;
inline constexpr int MaxTasks = 40; // the key of a full sheet still fits on one page
inline constexpr int DefaultTasks = 20;

using Families = std::array<bool, model::FamilyCount>;

struct Choices {
    // The families the game starts with when it finds no settings file.
    Families Selected{true, true, true, true, false, false, false};
    bool SplitMode = true;
    bool DecimalMode = false;
    int TaskCount = DefaultTasks; // MinTasks..MaxTasks
    std::uint32_t Number = 1;     // the sheet number, the generator's seed
    std::string Heading;          // Windows-1252; empty: the game type
    bool operator==(const Choices&) const = default;
};

struct Task {
    std::string TaskLine; // '79218 cm = ', as the game shows it
    std::string Answer;   // '792 m 1 dm 8 cm ', as the game's control line shows it
    // The game as it stood once the task was posed: what the judge reads.
    engine::GameState Game;
};

struct Sheet {
    Choices Made;
    std::string Heading;                   // the given line or the game type
    std::vector<std::string> Instructions; // how to write the answers
    std::vector<Task> Tasks;
};

// Draws the sheet. Without any family selected it has no tasks.
Sheet MakeSheet(const Choices& choices);

// "Größen zerlegen – mit Komma-Zahlen" and the three others.
std::string GameTypeHeading(bool splitMode, bool decimalMode);

// One line of the key: the task without its trailing " = ", then " = " and
// the answer, without trailing blanks.
std::string KeyLine(const Task& task);

// The symbol of a family as the game's "Auswahl:" line shows it ("m", "€").
std::string_view FamilySymbol(model::QuantityFamily f);

// A family from its symbol; "E", "m2" and "m3" stand for "€", "m²" and "m³".
std::optional<model::QuantityFamily> FamilyBySymbol(std::string_view symbol);

// A number for a new sheet, 10000 to 99999, from the clock.
std::uint32_t NewSheetNumber();

} // namespace worksheet
