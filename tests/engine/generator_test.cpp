// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "model/cp1252.h"
#include "scripted_random.h"
#include "support/row_name.h"

using namespace engine;
using namespace model;

namespace {

// An owned copy of the Windows-1252 bytes of a literal.
std::string Bytes(std::string_view text) {
    return std::string(text);
}

// The expected memo lines are held as Windows-1252 bytes so they compare byte for byte with the
// generator's output.
const std::string SplitLine = Bytes("Schreibe als gemischte Größe mit ganzzahligen Maßzahlen!"_w);
const std::string DecimalLine =
    Bytes("Schreibe als Kommazahl mit der größten angegebenen Einheit!"_w);
const std::string WholeLine =
    Bytes("Schreibe als ganze Zahl mit der kleinsten angegebenen Einheit!"_w);
const std::string CaseLine =
    Bytes("Groß- und Kleinschreibung bei den Einheiten ist zu beachten!"_w);

std::vector<std::string> Lines(const HintLines& hints) {
    return {hints.begin(), hints.end()};
}

// Lays out the full memo: spacer, mode line, spacer, the family's lines, spacer, case line,
// spacer. With no family lines, two spacers end up next to each other.
std::vector<std::string> Memo(const std::string& modeLine, std::vector<std::string> familyLines) {
    std::vector<std::string> lines{" ", modeLine, " "};
    lines.insert(lines.end(), familyLines.begin(), familyLines.end());
    lines.insert(lines.end(), {" ", CaseLine, " "});
    return lines;
}

// Split mode chooses the split line whatever DecimalMode is; otherwise DecimalMode picks between
// the decimal and the whole-number line.
const std::string& ModeLine(bool split, bool decimal) {
    return split ? SplitLine : decimal ? DecimalLine : WholeLine;
}

// Concatenates draw lists in order. Each entry gives the range passed to a draw and the value it
// yields, as in the "R(4) = 3" note below.
std::vector<ScriptedDraw> Script(std::initializer_list<std::vector<ScriptedDraw>> parts) {
    std::vector<ScriptedDraw> script;
    for (const auto& part : parts)
        script.insert(script.end(), part.begin(), part.end());
    return script;
}

std::vector<ScriptedDraw> Repeated(int count, std::int32_t n, std::int32_t value) {
    return std::vector<ScriptedDraw>(count, ScriptedDraw{n, value});
}

// The four combinations of SplitMode and DecimalMode; DrawByDraw sets both flags from it.
enum class Mode { SplitWhole, SplitDecimal, CombineWhole, CombineDecimal };

struct PoseRow {
    const char* name;
    QuantityFamily family;
    Mode mode;
    std::vector<ScriptedDraw> script;
    std::string title;
    std::string taskLine;
    // expectedText, expectedAmount and answerUnit are the values MakeExercise must leave in
    // GameState for the checkers.
    std::string expectedText;
    std::int32_t expectedAmount;
    int answerUnit;
    std::vector<std::string> familyLines;
};

void PrintTo(const PoseRow& row, std::ostream* os) {
    *os << row.name;
}

const std::string LengthLine = Bytes("Längenmaße. Unzulässig: Dekameter, Hektometer"_w);
const std::vector<std::string> TimeLines = {
    Bytes("Zeiten. Unzulässig: Monate, Jahre"_w),
    Bytes("Verwende w=Wochen, d=Tage, h=Stunden, min=Minuten, s=Sekunden"_w)};
const std::string AreaLine = Bytes("Flächeninhalte. Benutze ² für den Exponenten: [AltGr]+[2]"_w);
const std::string VolumeLine = Bytes("Rauminhalte. Benutze ³ für den Exponenten: [AltGr]+[3]"_w);
const std::string MoneyLine = Bytes("Geldbeträge. Verwende € oder E für Euro, ct für Cent"_w);
const std::string MassLine = Bytes("Massen. Unzulässig: Pfund, Zentner, Doppelzentner"_w);
const std::string CapacityLine = Bytes("Hohlmaße. Verwende hl, l, dl, cl, ml."_w);

// u = 1 ("cm"), seven factors 5, three thinning draws that keep every digit.
const std::vector<ScriptedDraw> LengthDraws =
    Script({{{4, 1}}, Repeated(7, 5, 0), Repeated(3, 3, 1)});
// The split form of 79218 cm: each unit from m down to mm gets a part, including the zero mm.
const std::string LengthText = "792 m 1 dm 8 cm 0 mm ";
// u = 3 ("m²"), two factors 100, thinning 1, 0, 1: 10100 becomes 10000.
const std::vector<ScriptedDraw> AreaDraws =
    Script({{{6, 3}}, Repeated(2, 900, 0), {{3, 1}, {3, 0}, {3, 1}}});
// Area parts below the top unit are written with two digits, so 10000 m² is 1 ha with every lower
// part "00".
const std::string AreaText = Bytes(" 1 ha 00 a 00 m² 00 dm² 00 cm² 00 mm² "_w);
// u = 3 ("m³"), a = b = 1, c = 1, eight thinning draws that keep every digit.
const std::vector<ScriptedDraw> VolumeDraws =
    Script({{{4, 3}, {40000, 0}, {40000, 0}, {2, 0}}, Repeated(8, 3, 1)});
// 2147483646 m³ splits into 2 km³ and 147483646 m³, and the smaller units follow as three-digit
// zero parts.
const std::string VolumeText = Bytes("  2 km³ 147483646 m³ 000 dm³ 000 cm³ 000 mm³ "_w);
// 75 × 5³ = 9375, thinned to 9075, plus 103.
const std::vector<ScriptedDraw> MoneyDraws =
    Script({{{1, 0}, {30, 5}, {3, 0}}, Repeated(3, 5, 0), {{3, 0}, {3, 1}}});
// 9075 plus 103 is 9178 ct, which splits into 91 € and 78 ct.
const std::string MoneyText = Bytes("91 € 78 ct "_w);
// 79 × 7³ = 27097, plus 103 = 27200.
const std::vector<ScriptedDraw> Money27200Draws =
    Script({{{1, 0}, {30, 9}, {3, 0}}, Repeated(3, 5, 2), Repeated(3, 3, 1)});
// u = 2 ("kg"), one factor 234 + 1000 = 1234, two thinning draws.
const std::vector<ScriptedDraw> MassDraws = Script({{{3, 2}, {950, 184}}, Repeated(2, 3, 1)});
// u = 3 ("l"), five factors 9: 59049 + 1093 = 60142, the largest amount in ml.
const std::vector<ScriptedDraw> CapacityDraws =
    Script({{{4, 3}}, Repeated(5, 5, 4), Repeated(3, 3, 1)});

// One script gives the same value in every mode; the mode changes only the task line and the
// stored amount and unit. For Lengths, the split rows store 792180, the value in mm, while the
// combine rows store 79218 in unit 1 and pose the split form. The combine task lines end with two
// blanks before "=". For 27200 ct the combine rows store 272 in unit 1, because the cent part is
// zero.
const std::vector<PoseRow> PoseRows = {
    {"Lengths_SplitWhole",
     Lengths,
     Mode::SplitWhole,
     LengthDraws,
     Bytes("* Längenmaße *"_w),
     "79218 cm = ",
     LengthText,
     792180,
     1,
     {LengthLine}},
    {"Lengths_SplitDecimal",
     Lengths,
     Mode::SplitDecimal,
     LengthDraws,
     Bytes("* Längenmaße *"_w),
     "792,18 m = ",
     LengthText,
     792180,
     1,
     {LengthLine}},
    {"Lengths_CombineWhole",
     Lengths,
     Mode::CombineWhole,
     LengthDraws,
     Bytes("* Längenmaße *"_w),
     "792 m 1 dm 8 cm  = ",
     LengthText,
     79218,
     1,
     {LengthLine}},
    {"Lengths_CombineDecimal",
     Lengths,
     Mode::CombineDecimal,
     LengthDraws,
     Bytes("* Längenmaße *"_w),
     "792 m 1 dm 8 cm  = ",
     LengthText,
     79218,
     1,
     {LengthLine}},

    // R(4) = 3 is lowered to "h" with decimals; 42 is a multiple of 21.
    {"Times_SplitDecimal",
     Times,
     Mode::SplitDecimal,
     {{4, 3}, {368, 34}},
     "* Zeiten *",
     "1,75 d = ",
     "1 d 18 h 0 min 0 s ",
     151200,
     2,
     TimeLines},
    {"Times_CombineDecimal_LoweredToHours",
     Times,
     Mode::CombineDecimal,
     {{4, 3}, {368, 34}},
     "* Zeiten *",
     "1 d 18 h  = ",
     "1 d 18 h 0 min 0 s ",
     42,
     2,
     TimeLines},
    // With natural numbers "d" stays: R(23) + 8 days.
    {"Times_SplitWhole_Days",
     Times,
     Mode::SplitWhole,
     {{4, 3}, {23, 22}},
     "* Zeiten *",
     "30 d = ",
     "4 w 2 d 0 h 0 min 0 s ",
     2592000,
     3,
     TimeLines},
    {"Times_CombineWhole_Days",
     Times,
     Mode::CombineWhole,
     {{4, 3}, {23, 22}},
     "* Zeiten *",
     "4 w 2 d  = ",
     "4 w 2 d 0 h 0 min 0 s ",
     30,
     3,
     TimeLines},
    // 108 h snaps to 105 h = 4,375 d.
    {"Times_SplitDecimal_Snapped",
     Times,
     Mode::SplitDecimal,
     {{4, 2}, {368, 100}, {3, 1}},
     "* Zeiten *",
     "4,375 d = ",
     "4 d 9 h 0 min 0 s ",
     378000,
     2,
     TimeLines},
    // 168 s would snap to 0; the exercise takes 189 s instead.
    {"Times_SplitDecimal_SnappedUpFromZero",
     Times,
     Mode::SplitDecimal,
     {{4, 0}, {5888, 100}, {3, 1}},
     "* Zeiten *",
     "3,15 min = ",
     "3 min 9 s ",
     189,
     0,
     TimeLines},
    {"Times_CombineDecimal_SnappedUpFromZero",
     Times,
     Mode::CombineDecimal,
     {{4, 0}, {5888, 100}, {3, 1}},
     "* Zeiten *",
     "3 min 9 s  = ",
     "3 min 9 s ",
     189,
     0,
     TimeLines},
    // Without decimals nothing snaps: 168 s stays.
    {"Times_CombineWhole_NotSnapped",
     Times,
     Mode::CombineWhole,
     {{4, 0}, {5888, 100}, {3, 1}},
     "* Zeiten *",
     "2 min 48 s  = ",
     "2 min 48 s ",
     168,
     0,
     TimeLines},

    {"Areas_SplitWhole",
     Areas,
     Mode::SplitWhole,
     AreaDraws,
     Bytes("* Flächenmaße *"_w),
     Bytes("10000 m² = "_w),
     AreaText,
     10000,
     3,
     {AreaLine}},
    {"Areas_SplitDecimal",
     Areas,
     Mode::SplitDecimal,
     AreaDraws,
     Bytes("* Flächenmaße *"_w),
     "100 a = ",
     AreaText,
     10000,
     3,
     {AreaLine}},
    {"Areas_CombineWhole",
     Areas,
     Mode::CombineWhole,
     AreaDraws,
     Bytes("* Flächenmaße *"_w),
     "1 ha  = ",
     AreaText,
     1,
     5,
     {AreaLine}},
    {"Areas_CombineDecimal",
     Areas,
     Mode::CombineDecimal,
     AreaDraws,
     Bytes("* Flächenmaße *"_w),
     "1 ha  = ",
     AreaText,
     1,
     5,
     {AreaLine}},

    {"Volumes_SplitDecimal",
     Volumes,
     Mode::SplitDecimal,
     VolumeDraws,
     Bytes("* Raummaße *"_w),
     Bytes("2,147483646 km³ = "_w),
     VolumeText,
     2147483646,
     3,
     {VolumeLine}},
    {"Volumes_SplitWhole",
     Volumes,
     Mode::SplitWhole,
     VolumeDraws,
     Bytes("* Raummaße *"_w),
     Bytes("2147483646 m³ = "_w),
     VolumeText,
     2147483646,
     3,
     {VolumeLine}},
    {"Volumes_CombineWhole",
     Volumes,
     Mode::CombineWhole,
     VolumeDraws,
     Bytes("* Raummaße *"_w),
     Bytes("2 km³ 147483646 m³  = "_w),
     VolumeText,
     2147483646,
     3,
     {VolumeLine}},
    {"Volumes_CombineDecimal",
     Volumes,
     Mode::CombineDecimal,
     VolumeDraws,
     Bytes("* Raummaße *"_w),
     Bytes("2 km³ 147483646 m³  = "_w),
     VolumeText,
     2147483646,
     3,
     {VolumeLine}},

    {"Money_SplitWhole",
     Money,
     Mode::SplitWhole,
     MoneyDraws,
     Bytes("* Geldbeträge *"_w),
     "9178 ct = ",
     MoneyText,
     9178,
     0,
     {MoneyLine}},
    {"Money_SplitDecimal",
     Money,
     Mode::SplitDecimal,
     MoneyDraws,
     Bytes("* Geldbeträge *"_w),
     Bytes("91,78 € = "_w),
     MoneyText,
     9178,
     0,
     {MoneyLine}},
    {"Money_CombineWhole",
     Money,
     Mode::CombineWhole,
     MoneyDraws,
     Bytes("* Geldbeträge *"_w),
     Bytes("91 € 78 ct  = "_w),
     MoneyText,
     9178,
     0,
     {MoneyLine}},
    {"Money_CombineDecimal",
     Money,
     Mode::CombineDecimal,
     MoneyDraws,
     Bytes("* Geldbeträge *"_w),
     Bytes("91 € 78 ct  = "_w),
     MoneyText,
     9178,
     0,
     {MoneyLine}},

    {"Money27200_CombineWhole",
     Money,
     Mode::CombineWhole,
     Money27200Draws,
     Bytes("* Geldbeträge *"_w),
     Bytes("272 €  = "_w),
     Bytes("272 € 0 ct "_w),
     272,
     1,
     {MoneyLine}},
    {"Money27200_CombineDecimal",
     Money,
     Mode::CombineDecimal,
     Money27200Draws,
     Bytes("* Geldbeträge *"_w),
     Bytes("272 €  = "_w),
     Bytes("272 € 0 ct "_w),
     272,
     1,
     {MoneyLine}},
    {"Money27200_SplitDecimal",
     Money,
     Mode::SplitDecimal,
     Money27200Draws,
     Bytes("* Geldbeträge *"_w),
     Bytes("272 € = "_w),
     Bytes("272 € 0 ct "_w),
     27200,
     0,
     {MoneyLine}},

    // A "kg" amount always carries a "t" part.
    {"Masses_SplitDecimal",
     Masses,
     Mode::SplitDecimal,
     MassDraws,
     "* Massen *",
     "1,234 t = ",
     "  1 t 234 kg 000 g 000 mg ",
     1234,
     2,
     {MassLine}},
    {"Masses_CombineWhole",
     Masses,
     Mode::CombineWhole,
     MassDraws,
     "* Massen *",
     "1 t 234 kg  = ",
     "  1 t 234 kg 000 g 000 mg ",
     1234,
     2,
     {MassLine}},

    {"Capacities_SplitWhole",
     Capacities,
     Mode::SplitWhole,
     CapacityDraws,
     Bytes("* Hohlmaße *"_w),
     "60142 l = ",
     "601 hl 42 l 0 dl 0 cl 0 ml ",
     60142000,
     3,
     {CapacityLine}},
    {"Capacities_CombineWhole",
     Capacities,
     Mode::CombineWhole,
     CapacityDraws,
     Bytes("* Hohlmaße *"_w),
     "601 hl 42 l  = ",
     "601 hl 42 l 0 dl 0 cl 0 ml ",
     60142,
     3,
     {CapacityLine}},
};

class PoseReplayTest : public testing::TestWithParam<PoseRow> {};

TEST_P(PoseReplayTest, DrawByDraw) {
    const PoseRow& row = GetParam();
    GameState game;
    game.SplitMode = row.mode == Mode::SplitWhole || row.mode == Mode::SplitDecimal;
    game.DecimalMode = row.mode == Mode::SplitDecimal || row.mode == Mode::CombineDecimal;
    game.CurrentFamily = row.family;
    // This stale text must be replaced, which shows that MakeExercise writes ExpectedText instead
    // of keeping it.
    game.ExpectedText = "left over from the last exercise";
    ScriptedRandom random(row.script);

    const Exercise exercise = MakeExercise(game, random);
    // This fails if scripted draws are left over, so each script must list just the draws
    // MakeExercise takes.
    random.ExpectUsedUp();

    EXPECT_EQ(exercise.Title, row.title);
    EXPECT_EQ(exercise.TaskLine, row.taskLine);
    // None of the worked examples may be flagged as a task that looks wrong.
    EXPECT_FALSE(exercise.TaskLooksWrong);
    EXPECT_EQ(Lines(exercise.Hints),
              Memo(ModeLine(game.SplitMode, game.DecimalMode), row.familyLines));
    EXPECT_EQ(game.ExpectedText, row.expectedText);
    EXPECT_EQ(game.ExpectedAmount, row.expectedAmount);
    EXPECT_EQ(game.AnswerUnit, row.answerUnit);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PoseReplayTest, testing::ValuesIn(PoseRows), RowName);

// Times is the family that contributes two lines, so its memo has eight lines.
TEST(MakeExercise, TimesHintMemoLineByLine) {
    GameState game;
    game.SplitMode = true;
    game.DecimalMode = true;
    game.CurrentFamily = Times;
    ScriptedRandom random{{4, 3}, {368, 34}};
    const Exercise exercise = MakeExercise(game, random);
    const std::vector<std::string> expected = {
        " ",
        Bytes("Schreibe als gemischte Größe mit ganzzahligen Maßzahlen!"_w),
        " ",
        Bytes("Zeiten. Unzulässig: Monate, Jahre"_w),
        "Verwende w=Wochen, d=Tage, h=Stunden, min=Minuten, s=Sekunden",
        " ",
        Bytes("Groß- und Kleinschreibung bei den Einheiten ist zu beachten!"_w),
        " ",
    };
    EXPECT_EQ(Lines(exercise.Hints), expected);
}

struct ThinRow {
    const char* name;
    std::int32_t amount;
    std::vector<ScriptedDraw> script;
    std::int32_t result;
};

void PrintTo(const ThinRow& row, std::ostream* os) {
    *os << row.name;
}

class ThinningTest : public testing::TestWithParam<ThinRow> {};

// Takes one draw for each inner digit and none for the first or last digit. A draw of 0 zeroes
// that digit, while 1 or 2 keeps it.
TEST_P(ThinningTest, OneDrawPerInnerDigit) {
    const ThinRow& row = GetParam();
    ScriptedRandom random(row.script);
    std::int32_t amount = row.amount;
    ThinOutDigits(amount, random);
    EXPECT_EQ(amount, row.result);
}

// 999 has a single inner digit and becomes 909. In 10101 each inner digit costs a draw even when
// it is already 0. The ten digits of 2147483646 have eight inner ones, and all are zeroed to give
// 2000000006.
INSTANTIATE_TEST_SUITE_P(
    ThinOutDigits, ThinningTest,
    testing::Values(ThinRow{"OneDigitNoDraw", 7, {}, 7}, ThinRow{"TwoDigitsNoDraw", 99, {}, 99},
                    ThinRow{"ThreeDigitsOneDraw", 999, {{3, 0}}, 909},
                    ThinRow{"KeptDigits", 12345, {{3, 1}, {3, 2}, {3, 1}}, 12345},
                    ThinRow{"ZeroDigitStillCostsItsDraw", 10101, {{3, 0}, {3, 0}, {3, 0}}, 10001},
                    ThinRow{"AllInnerZeroedEndsStay", 2147483646,
                            std::vector<ScriptedDraw>(8, ScriptedDraw{3, 0}), 2000000006}),
    RowName);

// Amounts are cut down to the multiple for the unit: 5102 falls to 4914 (26 × 189) in unit 0, and
// 375 falls to 357 (17 × 21) in unit 2. An amount below the first multiple rises to it instead
// (188 to 189, 8 and 20 to 21). Units 4 and -1 leave the amount unchanged.
TEST(SnapTimeToUnit, CutsToTheMultipleOfTheUnit) {
    struct Row {
        int unit;
        std::int32_t amount, snapped;
    };
    const Row rows[] = {
        {0, 4914, 4914},
        {0, 5102, 4914},
        {1, 130, 126},
        {2, 42, 42},
        {2, 375, 357},
        {3, 30, 28},
        {4, 50, 50},
        {-1, 50, 50},
        // below the multiple: lifted to the multiple instead of 0
        {0, 188, 189},
        {2, 8, 21},
        {2, 20, 21},
    };
    for (const Row& row : rows) {
        std::int32_t amount = row.amount;
        SnapTimeToUnit(row.unit, amount);
        EXPECT_EQ(amount, row.snapped) << "unit " << row.unit << ", amount " << row.amount;
    }
}

// Hint number 100 supplies the Lengths line, so only the mode line varies across the four flag
// combinations.
TEST(HintLinesFor, ModeLineFollowsGameTypeThenNumberKind) {
    GameState game;
    for (bool split : {false, true}) {
        for (bool decimal : {false, true}) {
            game.SplitMode = split;
            game.DecimalMode = decimal;
            EXPECT_EQ(Lines(HintLinesFor(game, 100)), Memo(ModeLine(split, decimal), {LengthLine}))
                << split << decimal;
        }
    }
}

// Numbers 100 to 160 in steps of 10 each pick a family's lines. 0 and 105 pick none, which leaves
// the memo with just its mode and case lines.
TEST(HintLinesFor, FamilyLinesByHintNumber) {
    GameState game;
    const std::pair<std::int32_t, std::vector<std::string>> rows[] = {
        {100, {LengthLine}},   {110, {MassLine}}, {120, {MoneyLine}},
        {130, TimeLines},      {140, {AreaLine}}, {150, {VolumeLine}},
        {160, {CapacityLine}}, {0, {}},           {105, {}},
    };
    for (const auto& [number, lines] : rows)
        EXPECT_EQ(Lines(HintLinesFor(game, number)), Memo(WholeLine, lines)) << number;
}

// A worksheet prints these once for a sheet of mixed families: the memo's
// lines of the mode, without a family's line and without spacers.
TEST(InstructionLines, ModeLineThenCaseLine) {
    // All four flag combinations are checked against the same two-line list.
    GameState game;
    for (bool split : {false, true}) {
        for (bool decimal : {false, true}) {
            game.SplitMode = split;
            game.DecimalMode = decimal;
            EXPECT_EQ(Lines(InstructionLines(game)),
                      (std::vector<std::string>{ModeLine(split, decimal), CaseLine}))
                << split << decimal;
        }
    }
}

// In the eight-line Times memo the spacers sit at positions 0, 2, 5 and 7, and each must be a
// single blank, not an empty string.
TEST(HintLinesFor, SpacersAreOneBlankNeverEmpty) {
    GameState game;
    const auto lines = HintLinesFor(game, 130);
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i : {0u, 2u, 5u, 7u})
        EXPECT_EQ(lines[i], " ");
}

} // namespace
