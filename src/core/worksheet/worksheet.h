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
#include "engine/levels.h"
#include "engine/task_kind.h"
#include "model/families.h"

namespace worksheet {

inline constexpr int MinTasks = 10;
inline constexpr int MaxTasks = 40; // the key of a full sheet still fits on one page
inline constexpr int DefaultTasks = 20;
inline constexpr int MaxGroups = 4;          // "Gruppe A" to "Gruppe D"
inline constexpr int MaxHeadingLength = 100; // characters; two printed lines
inline constexpr int LeastDigits = 2;        // the bounds of Limits::MaxDigits
inline constexpr int MostDigits = 10;
inline constexpr int MostDecimals = 9; // Limits::MaxDecimals from 0

using Families = std::array<bool, model::FamilyCount>;

// How hard the tasks may be, on top of the class level. With a level or a
// limit set the tasks are made within them (engine/levels.h); with none the
// sheet holds the game's own tasks.
struct Limits {
    // Per family, one bit per listed unit index; 0: the level's units. Only
    // the listed units appear, each task converting between two neighbours.
    std::array<std::uint8_t, model::FamilyCount> Units{};
    int MaxDigits = 0;    // 0: any; else at most this many digits in any number
    int MaxDecimals = -1; // -1: any; else at most this many decimal places
    bool operator==(const Limits&) const = default;
};

struct Choices {
    // The families the game starts with when it finds no settings file.
    Families Selected{true, true, true, true, false, false, false};
    bool SplitMode = true;
    bool DecimalMode = false;
    int TaskCount = DefaultTasks; // MinTasks..MaxTasks
    std::uint32_t Number = 1;     // the sheet number, the generator's seed
    std::string Heading;          // UTF-8 (not game text); empty: the game type
    int Groups = 1;               // 1..MaxGroups sheets with different tasks
    Limits Limit;
    engine::Level Level = engine::GameLevel; // the class level's preset
    // Kinds of task missed most, the most first: when given, the tasks go
    // through them in turn instead of the game's family draw. Kinds of
    // another game type or number kind than the sheet's are passed over.
    std::vector<engine::TaskKind> Kinds;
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
    std::string Heading;                   // UTF-8: the given line or the game type
    std::vector<std::string> Instructions; // how to write the answers
    std::vector<Task> Tasks;
    int Group = 0;                   // 0 for "Gruppe A"
    std::vector<std::string> Legend; // units a pupil may not know, explained
};

// Draws the sheet of the first group. Without any family selected it has no
// tasks; when the limits leave too few different tasks it ends short
// (RefusalOf then says why).
Sheet MakeSheet(const Choices& choices);

// One sheet per group (choices.Groups, kept within 1..MaxGroups); no task
// appears twice in the whole set. The first is MakeSheet's sheet. Within a
// level or limits the groups are parallel: the same families, unit steps and
// lengths of number, task for task.
std::vector<Sheet> MakeClassSet(const Choices& choices);

// The level with the limits on top: listed units replace the level's units
// of their family, digits and decimal places narrow it; unselected families
// are left out.
engine::TaskLimits EffectiveLimits(const Choices& choices);

// True when the tasks are made within limits rather than drawn as in the game.
bool IsLimited(const Choices& choices);

// Why the set cannot be printed, naming the setting to widen (UTF-8, as the
// form's refusals); empty when every sheet has the tasks asked for.
std::string RefusalOf(const std::vector<Sheet>& sheets, const Choices& choices);

// The generator's seed: the number mixed with the game type, the number kind
// and the group, so that another mode or group gives other quantities.
std::uint64_t SheetSeed(const Choices& choices, int group);

// "Gruppe A" to "Gruppe D".
std::string GroupName(int group);

// The task line as printed: the engine's line with one blank before "=".
std::string PrintedTaskLine(const Task& task);

// True when every unit and number of the task and its answer keeps within
// the limits.
bool WithinLimits(const Task& task, const Limits& limits);

// A task that asks for nothing: the answer reads like the task itself.
bool AnswerIsTheTask(const Task& task);

// A unit from its symbol, as family and unit index; "E", "m2" and "m3" spell
// "€", "m²" and "m³" ("km2", "dm3", ...).
struct UnitRef {
    model::QuantityFamily Family = 0;
    int Unit = 0;
    bool operator==(const UnitRef&) const = default;
};
std::optional<UnitRef> UnitBySymbol(std::string_view symbol);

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
