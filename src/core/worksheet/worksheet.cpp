// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/worksheet.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/checkers.h"
#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/random.h"
#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "model/utf8.h"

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

// The task line without its "=" and the blanks around it.
std::string TaskSide(const Task& task) {
    std::string text = TrimRight(task.TaskLine);
    if (!text.empty() && text.back() == '=')
        text = TrimRight(text.substr(0, text.size() - 1));
    return text;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool IsNumber(std::string_view word) {
    return !word.empty() && word.front() >= '0' && word.front() <= '9';
}

bool NumberWithinLimits(std::string_view number, const Limits& limits) {
    const std::size_t comma = number.find(',');
    const std::size_t decimals = comma == std::string_view::npos ? 0 : number.size() - comma - 1;
    const std::size_t digits = number.size() - (comma == std::string_view::npos ? 0 : 1);
    return (limits.MaxDigits <= 0 || digits <= static_cast<std::size_t>(limits.MaxDigits)) &&
           (limits.MaxDecimals < 0 || decimals <= static_cast<std::size_t>(limits.MaxDecimals));
}

// Only the listed units of a family may appear.
bool UnitAllowed(std::string_view symbol, QuantityFamily f, const Limits& limits) {
    const unsigned listed = limits.Units[f];
    for (int u = 0; u <= TopUnit[f]; ++u)
        if (symbol == UnitSymbols[f][u])
            return listed == 0 || (listed >> u & 1) != 0;
    return false;
}

// The last digit of the answer's last whole number (else the task's): what
// a pupil sees repeat when most tasks of a family end alike. Decimals are
// left out, as halves and quarters end in 5 by nature.
int LastDigit(const Task& task) {
    for (const std::string& side : {task.Answer, TaskSide(task)}) {
        int digit = -1;
        for (std::string_view word : Words(side))
            if (IsNumber(word) && word.find(',') == std::string_view::npos)
                digit = word.back() - '0';
        if (digit >= 0)
            return digit;
    }
    return -1;
}

// Keeps a family's tasks from ending in the same digit: a digit may take at
// most a quarter of the family's tasks so far, plus one.
class DigitTally {
public:
    bool Allows(const Task& task) const {
        const QuantityFamily f = task.Game.CurrentFamily;
        const int digit = LastDigit(task);
        return digit < 0 || counts_[f][digit] < 1 + tasks_[f] / 4;
    }
    void Add(const Task& task) {
        const QuantityFamily f = task.Game.CurrentFamily;
        ++tasks_[f];
        if (const int digit = LastDigit(task); digit >= 0)
            ++counts_[f][digit];
    }

private:
    std::array<std::array<int, 10>, FamilyCount> counts_{};
    std::array<int, FamilyCount> tasks_{};
};

// Draws since the last task taken: past the first the amounts may repeat
// their last digit, past the second the sheet ends short.
constexpr int VarietyMisses = 1000;
constexpr int MissLimit = 10000;
// Draws for one family before another is drawn: a family whose tasks
// rarely keep within the limits still gets its share of the sheet.
constexpr int TriesPerFamily = 200;

// The task the game posed, with its key; nothing when it is no task for paper.
std::optional<Task> Judged(const engine::Exercise& exercise, const engine::GameState& game,
                           const Limits& limits) {
    if (exercise.TaskLooksWrong)
        return std::nullopt;
    std::string answer = engine::RightAnswerText(game);
    // A task whose right answer the game would call wrong, or would flag as
    // "beknackte Eingabe", is no task for paper.
    const engine::Judgement key = engine::CheckAnswer(game, answer);
    if (answer.empty() || !key.Verdict || key.InputText == engine::BadInputText())
        return std::nullopt;
    Task task{exercise.TaskLine, std::move(answer), game};
    if (AnswerIsTheTask(task) || !WithinLimits(task, limits))
        return std::nullopt;
    return task;
}

// The game's own draw and judge. `kind`: a task of that kind, made through
// the game's generator.
std::optional<Task> PoseTask(engine::GameState& game, engine::Random& random, const Limits& limits,
                             bool newFamily, const engine::TaskKind* kind = nullptr) {
    if (newFamily && !kind)
        engine::BeginExercise(game, random);
    // Drawn exactly as the game draws, so the sheet holds the game's tasks.
    const engine::Exercise exercise =
        kind ? engine::MakeExerciseOfKind(game, random, *kind) : engine::MakeExercise(game, random);
    return Judged(exercise, game, limits);
}

// One task of a limited sheet: the unit step and the length of the larger
// unit's number, the same in every group.
struct Slot {
    engine::UnitPair Pair;
    int LargeDigits = 0;
};

void Shuffle(auto& items, engine::Random& random) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1],
                  items[static_cast<std::size_t>(random.Draw(static_cast<std::int32_t>(i)))]);
}

// The families share the tasks evenly, each family's steps take turns, and
// the order is shuffled: one plan for all groups of the set.
std::vector<Slot> PlanSlots(const Choices& choices, const engine::TaskLimits& limits) {
    engine::PcgRandom random(SheetSeed(choices, 0), 77);
    std::vector<std::vector<engine::UnitPair>> families;
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        auto pairs = engine::AllowedPairs(limits, f, choices.SplitMode, choices.DecimalMode);
        if (choices.Selected[f] && !pairs.empty())
            families.push_back(std::move(pairs));
    }
    std::vector<Slot> slots;
    if (families.empty())
        return slots;
    Shuffle(families, random);
    const auto count = static_cast<std::size_t>(std::clamp(choices.TaskCount, MinTasks, MaxTasks));
    for (std::size_t i = 0; i < families.size(); ++i) {
        std::vector<engine::UnitPair>& pairs = families[i];
        Shuffle(pairs, random);
        const std::size_t share = count / families.size() + (i < count % families.size() ? 1 : 0);
        for (std::size_t k = 0; k < share; ++k) {
            const engine::UnitPair pair = pairs[k % pairs.size()];
            const int most = engine::MostLargeDigits(limits, pair, choices.DecimalMode);
            slots.push_back({pair, 1 + random.Draw(most)});
        }
    }
    Shuffle(slots, random);
    return slots;
}

// Draws per slot before the larger number may take any length, and before
// the sheet ends short.
constexpr int TriesPerSlot = 60;

void DrawLimitedTasks(Sheet& sheet, const std::vector<Slot>& slots,
                      const engine::TaskLimits& limits, std::set<std::string>& posed) {
    const Choices& choices = sheet.Made;
    engine::GameState game;
    game.SplitMode = choices.SplitMode;
    game.DecimalMode = choices.DecimalMode;
    game.Limits = limits;
    engine::PcgRandom random(SheetSeed(choices, sheet.Group));
    for (const Slot& slot : slots) {
        std::optional<Task> task;
        for (int tries = 0; !task && tries < 2 * TriesPerSlot; ++tries) {
            game.CurrentFamily = slot.Pair.Family;
            const int digits = tries < TriesPerSlot ? slot.LargeDigits : 0;
            task = Judged(engine::MakePairExercise(game, random, limits, slot.Pair, digits), game,
                          choices.Limit);
            if (task && posed.count(task->TaskLine) != 0)
                task.reset();
        }
        if (!task)
            return; // short: RefusalOf names what to widen
        posed.insert(task->TaskLine);
        sheet.Tasks.push_back(std::move(*task));
    }
}

void AddLegend(Sheet& sheet) {
    for (const Task& task : sheet.Tasks)
        if (task.Game.CurrentFamily == Times) {
            sheet.Legend.emplace_back(
                "w = Wochen, d = Tage, h = Stunden, min = Minuten, s = Sekunden");
            break;
        }
}

void DrawTasks(Sheet& sheet, engine::GameState game, std::set<std::string>& posed) {
    const Choices& choices = sheet.Made;
    const auto count = static_cast<std::size_t>(std::clamp(choices.TaskCount, MinTasks, MaxTasks));
    engine::PcgRandom random(SheetSeed(choices, sheet.Group));
    DigitTally tally;
    std::vector<engine::TaskKind> kinds;
    for (const engine::TaskKind& kind : choices.Kinds)
        if (engine::IsValidKind(kind) && kind.Split == game.SplitMode &&
            kind.Decimal == game.DecimalMode)
            kinds.push_back(kind);
    for (int misses = 0; sheet.Tasks.size() < count && misses < MissLimit; ++misses) {
        // the kinds in turn, one a task
        const engine::TaskKind* kind =
            kinds.empty() ? nullptr : &kinds[sheet.Tasks.size() % kinds.size()];
        std::optional<Task> task =
            PoseTask(game, random, choices.Limit, misses % TriesPerFamily == 0, kind);
        if (!task || posed.count(task->TaskLine) != 0 ||
            (misses < VarietyMisses && !tally.Allows(*task)))
            continue;
        posed.insert(task->TaskLine);
        tally.Add(*task);
        sheet.Tasks.push_back(std::move(*task));
        misses = -1;
    }
}

std::uint64_t Mixed(std::uint64_t x) {
    // splitmix64's finaliser: every input bit moves every output bit.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

std::vector<Sheet> MakeClassSet(const Choices& choices) {
    engine::GameState game;
    game.SplitMode = choices.SplitMode;
    game.DecimalMode = choices.DecimalMode;
    game.Selection = engine::SelectionOf(choices.Selected);
    // With nothing selected BeginExercise would keep its first draw of any
    // family: the sheet stays empty instead.
    const bool anyFamily =
        std::find(choices.Selected.begin(), choices.Selected.end(), true) != choices.Selected.end();

    std::vector<Sheet> sheets(static_cast<std::size_t>(std::clamp(choices.Groups, 1, MaxGroups)));
    std::set<std::string> posed; // across the groups: two groups share no task
    const bool limited = IsLimited(choices);
    const engine::TaskLimits limits = EffectiveLimits(choices);
    const std::vector<Slot> slots = limited ? PlanSlots(choices, limits) : std::vector<Slot>{};
    for (std::size_t g = 0; g < sheets.size(); ++g) {
        Sheet& sheet = sheets[g];
        sheet.Made = choices;
        sheet.Group = static_cast<int>(g);
        sheet.Heading = choices.Heading.empty()
                            ? model::ToUtf8(GameTypeHeading(choices.SplitMode, choices.DecimalMode))
                            : choices.Heading;
        for (std::string_view line : engine::InstructionLines(game))
            sheet.Instructions.emplace_back(line);
        if (limited)
            DrawLimitedTasks(sheet, slots, limits, posed);
        else if (anyFamily)
            DrawTasks(sheet, game, posed);
        AddLegend(sheet);
    }
    return sheets;
}

Sheet MakeSheet(const Choices& choices) {
    Choices one = choices;
    one.Groups = 1;
    return MakeClassSet(one).front();
}

namespace {

bool Full(const std::vector<Sheet>& sheets, const Choices& choices) {
    const auto count = static_cast<std::size_t>(std::clamp(choices.TaskCount, MinTasks, MaxTasks));
    return std::all_of(sheets.begin(), sheets.end(),
                       [count](const Sheet& sheet) { return sheet.Tasks.size() >= count; });
}

// The first setting that, widened alone, gives every task asked for; the
// fields are named as the window labels them, with the option.
std::string Widening(const Choices& choices) {
    struct Way {
        bool Applies;
        void (*Widen)(Choices&);
        const char* Text;
    };
    const Way ways[] = {
        {choices.Limit.MaxDigits > 0, [](Choices& c) { c.Limit.MaxDigits = 0; },
         "mehr „Ziffern je Zahl“ erlauben (--stellen)"},
        {choices.Limit.MaxDecimals >= 0, [](Choices& c) { c.Limit.MaxDecimals = -1; },
         "mehr „Stellen nach dem Komma“ erlauben (--nachkomma)"},
        {choices.Limit.Units != decltype(Limits::Units){}, [](Choices& c) { c.Limit.Units = {}; },
         "mehr Einheiten erlauben („Nur diese Einheiten“, --einheiten)"},
        {choices.Level != engine::GameLevel && choices.Level + 1 < engine::LevelCount,
         [](Choices& c) { c.Level = engine::LevelCount - 1; },
         "eine höhere Klassenstufe wählen (--stufe)"},
    };
    for (const Way& way : ways) {
        if (!way.Applies)
            continue;
        Choices wider = choices;
        way.Widen(wider);
        if (Full(MakeClassSet(wider), wider))
            return way.Text;
    }
    return "weitere Größen wählen (--groessen) oder weniger Aufgaben (--anzahl) oder Gruppen "
           "(--gruppen)";
}

} // namespace

std::string RefusalOf(const std::vector<Sheet>& sheets, const Choices& choices) {
    if (Full(sheets, choices))
        return {};
    std::size_t fewest = sheets.front().Tasks.size();
    int group = 0;
    for (const Sheet& sheet : sheets)
        if (sheet.Tasks.size() < fewest) {
            fewest = sheet.Tasks.size();
            group = sheet.Group;
        }
    const std::string whose = sheets.size() > 1 ? " für " + GroupName(group) : std::string();
    return "Mit diesen Einstellungen gibt es nur " + std::to_string(fewest) + " von " +
           std::to_string(std::clamp(choices.TaskCount, MinTasks, MaxTasks)) +
           " verschiedenen Aufgaben" + whose + "; bitte " + Widening(choices) + ".";
}

bool IsLimited(const Choices& choices) {
    return choices.Level != engine::GameLevel || choices.Limit != Limits{};
}

engine::TaskLimits EffectiveLimits(const Choices& choices) {
    engine::TaskLimits limits = engine::LevelLimits(choices.Level);
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        if (choices.Limit.Units[f] != 0)
            limits.Units[f] = choices.Limit.Units[f];
        if (!choices.Selected[f])
            limits.Units[f] = 0;
    }
    if (choices.Limit.MaxDigits > 0)
        limits.MaxDigits = std::min(limits.MaxDigits, choices.Limit.MaxDigits);
    if (choices.Limit.MaxDecimals >= 0)
        limits.MaxDecimals = std::min(limits.MaxDecimals, choices.Limit.MaxDecimals);
    return limits;
}

std::uint64_t SheetSeed(const Choices& choices, int group) {
    const std::uint64_t mode =
        (choices.SplitMode ? 1u : 0u) | (choices.DecimalMode ? 2u : 0u) |
        (static_cast<std::uint64_t>(std::clamp(group, 0, MaxGroups - 1)) << 2);
    return Mixed(static_cast<std::uint64_t>(choices.Number) | mode << 32);
}

std::string GroupName(int group) {
    return "Gruppe " + std::string(1, static_cast<char>('A' + std::clamp(group, 0, 25)));
}

std::string PrintedTaskLine(const Task& task) {
    return TaskSide(task) + " = ";
}

bool WithinLimits(const Task& task, const Limits& limits) {
    if (limits == Limits{})
        return true;
    const QuantityFamily f = task.Game.CurrentFamily;
    for (const std::string& side : {TaskSide(task), task.Answer})
        for (std::string_view word : Words(side))
            if (IsNumber(word) ? !NumberWithinLimits(word, limits) : !UnitAllowed(word, f, limits))
                return false;
    return true;
}

bool AnswerIsTheTask(const Task& task) {
    return StripBlanks(TaskSide(task)) == StripBlanks(task.Answer);
}

std::optional<UnitRef> UnitBySymbol(std::string_view symbol) {
    std::string spelled(symbol);
    if (spelled == "E")
        spelled = "€"_w;
    else if (spelled.size() > 1 && (spelled.back() == '2' || spelled.back() == '3'))
        spelled.back() = spelled.back() == '2' ? '\xB2' : '\xB3';
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        for (int u = 0; u <= TopUnit[f]; ++u)
            if (spelled == UnitSymbols[f][u])
                return UnitRef{f, u};
    return std::nullopt;
}

std::string GameTypeHeading(bool splitMode, bool decimalMode) {
    std::string text(splitMode ? "Größen zerlegen"_w : "Größen verbinden"_w);
    text += decimalMode ? " – mit Komma-Zahlen"_w : " – mit natürlichen Zahlen"_w;
    return text;
}

std::string KeyLine(const Task& task) {
    return TaskSide(task) + " = " + TrimRight(task.Answer);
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
