// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/checkers.h"
#include "model/cp1252.h"
#include "support/row_name.h"

using namespace engine;
using namespace model;

namespace {

// An owned copy of the Windows-1252 bytes of a literal.
std::string Bytes(std::string_view text) {
    return std::string(text);
}
// The exact text the checkers put in InputText when a typed answer cannot be read; each row that
// marks an answer unreadable compares against this string byte for byte.
const std::string Bad = "beknackte Eingabe";

// ---- split mode --------------------------------------------------------

struct SplitRow {
    const char* name;
    QuantityFamily family;
    // expectedText is the normal form of the correct answer: one value and one unit per part, each
    // followed by a single blank, with zero parts included.
    std::string expectedText;
    std::string answer;
    bool verdict;
    // inputText is the normal form echoed back for the typed answer, or Bad when it cannot be
    // read. controlText is the expected text without its zero parts, so "1 dm 1 cm 0 mm " shows as
    // "1 dm 1 cm ".
    std::string inputText;
    std::string controlText;
};

// gtest calls this to print a failing row, so only the row's name appears instead of a dump of
// every field.
void PrintTo(const SplitRow& row, std::ostream* os) {
    *os << row.name;
}

class SplitCheckerTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitCheckerTest, Judges) {
    const SplitRow& row = GetParam();
    const Judgement j = CheckSplitAnswer(row.answer, row.expectedText, row.family);
    EXPECT_EQ(j.Verdict, row.verdict);
    EXPECT_EQ(j.InputText, row.inputText);
    EXPECT_EQ(j.ControlText, row.controlText);
    // In split mode every row expects the control line to be shown before scoring, whatever the
    // verdict.
    EXPECT_TRUE(j.ControlBeforeScoring);
}

// The expected text for 11 mm in split form. Its trailing "0 mm " part lets the ZeroPart row show
// that a typed zero part is accepted and then dropped from the normal form.
const std::string DmCm = "1 dm 1 cm 0 mm ";

// The typed answer is normalised before it is compared. Blanks collapse to one after each value
// and unit, leading zeros go, and zero parts are dropped. Unit case and unit order still count,
// and "11 cm" is wrong although it is the same length. An answer with no readable part of the
// family echoes Bad; this covers the empty answer, a lone number, upper-case units and an answer
// that is only a zero part.
INSTANTIATE_TEST_SUITE_P(
    CheckSplitAnswer, SplitCheckerTest,
    testing::Values(
        SplitRow{"NoBlanks", Lengths, DmCm, "1dm1cm", true, "1 dm 1 cm ", "1 dm 1 cm "},
        SplitRow{"ManyBlanks", Lengths, DmCm, "1 dm   1 cm", true, "1 dm 1 cm ", "1 dm 1 cm "},
        SplitRow{"ZeroPart", Lengths, DmCm, "1 dm 1 cm 0 mm", true, "1 dm 1 cm ", "1 dm 1 cm "},
        SplitRow{"LeadingZeros", Lengths, DmCm, "01 dm 001 cm", true, "1 dm 1 cm ", "1 dm 1 cm "},
        SplitRow{"Combined", Lengths, DmCm, "11 cm", false, "11 cm ", "1 dm 1 cm "},
        SplitRow{"OtherCase", Lengths, DmCm, "1 DM 1 cm", false, "1 DM 1 cm ", "1 dm 1 cm "},
        SplitRow{"OtherOrder", Lengths, DmCm, "1 cm 1 dm", false, "1 cm 1 dm ", "1 dm 1 cm "},
        SplitRow{"Empty", Lengths, DmCm, "", false, Bad, "1 dm 1 cm "},
        SplitRow{"EmptyNormalForm", Lengths, DmCm, "0 cm", false, Bad, "1 dm 1 cm "},
        SplitRow{"NoUnitOfTheFamily", Lengths, DmCm, "1 DM 1 CM", false, Bad, "1 dm 1 cm "},
        SplitRow{"NumberOnly", Lengths, DmCm, "11", false, Bad, "1 dm 1 cm "},
        // "E" is forgiven for "€", and the input line shows the normal form
        SplitRow{"MoneyE", Money, Bytes("2 € 5 ct "_w), "2 E 5 ct", true, Bytes("2 € 5 ct "_w),
                 Bytes("2 € 5 ct "_w)},
        // '5 E' looks wrong as typed, but its normal form '5 € ' does not
        SplitRow{"MoneyEAlone", Money, Bytes("5 € 0 ct "_w), "5 E", true, Bytes("5 € "_w),
                 Bytes("5 € "_w)},
        SplitRow{"MoneyLowerE", Money, Bytes("5 € 0 ct "_w), "5 e", false, Bad, Bytes("5 € "_w)},
        // an expected text that looks wrong shows the message whatever is typed
        SplitRow{"ExpectedEmpty", Lengths, "", "1 m", false, Bad, ""},
        SplitRow{"Areas", Areas, Bytes(" 1 ha 00 a 00 m² 00 dm² 00 cm² 00 mm² "_w), "1ha", true,
                 "1 ha ", "1 ha "},
        SplitRow{"TimesZeroPartsDropped", Times, "1 d 18 h 0 min 0 s ", "1 d 18 h 0 min 0 s", true,
                 "1 d 18 h ", "1 d 18 h "}),
    RowName);

// ---- combine mode, decimal numbers ---------------------------------------

struct DecimalRow {
    const char* name;
    QuantityFamily family;
    // amount counts units of the family's unit index `unit`. With Lengths, 11 and unit 0 is the
    // value the control line shows as "1,1 cm".
    std::int32_t amount;
    int unit;
    std::string answer;
    bool verdict;
    bool unreadable; // the input line shows the message
};

void PrintTo(const DecimalRow& row, std::ostream* os) {
    *os << row.name;
}

class DecimalCheckerTest : public testing::TestWithParam<DecimalRow> {};

TEST_P(DecimalCheckerTest, Judges) {
    const DecimalRow& row = GetParam();
    const Judgement j = CheckDecimalAnswer(row.answer, row.family, row.amount, row.unit);
    EXPECT_EQ(j.Verdict, row.verdict);
    // An unreadable answer is echoed as Bad. Any readable answer, right or wrong, comes back
    // exactly as typed, which is why "1.1 cm" keeps its dot.
    EXPECT_EQ(j.InputText, row.unreadable ? Bad : row.answer);
    // Unlike split mode, the decimal checker does not show the control line before scoring in any
    // of these rows.
    EXPECT_FALSE(j.ControlBeforeScoring);
}

// Builds the long runs that probe the limit on the number run and the window in which the unit is
// read.
std::string Repeat(char c, int count) {
    return std::string(static_cast<std::size_t>(count), c);
}

// Readable but wrong answers, such as another value, a smaller unit, a missing or upper-case unit,
// or a minus sign, keep their text. Broken number syntax makes the answer unreadable: a leading
// blank, a thousands dot, a second comma or sign, or a sign without digits. For the length limit,
// "1,1" plus 251 zeros is a run of 254 characters and is accepted, while one more zero makes it
// unreadable. UnitTailWithin500 and UnitBeyond500 differ by one blank: with 497 blanks the x is
// read into the unit, so the answer is wrong, while with 498 it is ignored.
INSTANTIATE_TEST_SUITE_P(
    CheckDecimalAnswer, DecimalCheckerTest,
    testing::Values(
        // expected 1,1 cm
        DecimalRow{"Comma", Lengths, 11, 0, "1,1 cm", true, false},
        DecimalRow{"DotKeptAsTyped", Lengths, 11, 0, "1.1 cm", true, false},
        DecimalRow{"NoBlank", Lengths, 11, 0, "1,1cm", true, false},
        DecimalRow{"TrailingZero", Lengths, 11, 0, "1,10 cm", true, false},
        DecimalRow{"LeadingZero", Lengths, 11, 0, "01,1 cm", true, false},
        DecimalRow{"PlusSign", Lengths, 11, 0, "+1,1 cm", true, false},
        DecimalRow{"BlankInUnit", Lengths, 11, 0, "1,1 c m", true, false},
        DecimalRow{"ManyBlanksBeforeUnit", Lengths, 11, 0, "1,1      cm  ", true, false},
        DecimalRow{"SmallerUnit", Lengths, 11, 0, "11 mm", false, false},
        DecimalRow{"NoUnit", Lengths, 11, 0, "1,1", false, false},
        DecimalRow{"DotAfterUnit", Lengths, 11, 0, "1,1 cm.", false, false},
        DecimalRow{"UpperCaseUnit", Lengths, 11, 0, "1,1 CM", false, false},
        DecimalRow{"OtherValue", Lengths, 11, 0, "1,2 cm", false, false},
        DecimalRow{"Negative", Lengths, 11, 0, "-1,1 cm", false, false},
        DecimalRow{"LoneComma", Lengths, 11, 0, ", cm", false, false},
        DecimalRow{"SignAndComma", Lengths, 11, 0, "-, cm", false, false},
        DecimalRow{"LeadingBlank", Lengths, 11, 0, " 1,1 cm", false, true},
        DecimalRow{"ThousandsDot", Lengths, 11, 0, "1.000,5 cm", false, true},
        DecimalRow{"SecondComma", Lengths, 11, 0, "1,1,0 cm", false, true},
        DecimalRow{"SecondSign", Lengths, 11, 0, "+-1,1 cm", false, true},
        DecimalRow{"SignAfterDigit", Lengths, 11, 0, "1,1- cm", false, true},
        DecimalRow{"SignOnly", Lengths, 11, 0, "+ cm", false, true},
        DecimalRow{"Empty", Lengths, 11, 0, "", false, true},
        DecimalRow{"UnitOnly", Lengths, 11, 0, "cm", false, true},
        // a fraction without a whole part
        DecimalRow{"CommaFirst", Lengths, 5, 0, ",5 mm", false, false},
        DecimalRow{"CommaLast", Lengths, 1, 0, "1, mm", true, false},
        DecimalRow{"DotLast", Lengths, 1, 0, "1. mm", true, false},
        // expected 3,45 €
        DecimalRow{"Euro", Money, 345, 0, Bytes("3,45 €"_w), true, false},
        DecimalRow{"EuroAsE", Money, 345, 0, "3,45 E", true, false},
        DecimalRow{"EuroAsLowerE", Money, 345, 0, "3,45 e", false, false},
        DecimalRow{"EuroAsEInsideUnit", Money, 345, 0, "3,45 EE", false, false},
        // 8-bit positions: the number run may take 254 characters
        DecimalRow{"Run254", Lengths, 11, 0, "1,1" + Repeat('0', 251) + "cm", true, false},
        DecimalRow{"Run255", Lengths, 11, 0, "1,1" + Repeat('0', 252) + "cm", false, true},
        DecimalRow{"Run10000", Lengths, 11, 0, Repeat('1', 10000) + " cm", false, true},
        DecimalRow{"Run253BlankUnitAt255", Lengths, 11, 0, "1,1" + Repeat('0', 250) + " cm", true,
                   false},
        DecimalRow{"Run253BlanksTo255", Lengths, 11, 0, "1,1" + Repeat('0', 250) + "  cm", false,
                   false},
        DecimalRow{"BlanksTo254", Lengths, 11, 0, "1,1" + Repeat(' ', 251) + "cm", true, false},
        DecimalRow{"BlanksTo255", Lengths, 11, 0, "1,1" + Repeat(' ', 252) + "cm", false, false},
        // the unit is read from at most 500 characters
        DecimalRow{"UnitWithin500", Lengths, 11, 0, "1,1 " + Repeat(' ', 100) + "cm", true, false},
        DecimalRow{"UnitBeyond500", Lengths, 11, 0, "1,1 cm" + Repeat(' ', 498) + "x", true, false},
        DecimalRow{"UnitTailWithin500", Lengths, 11, 0, "1,1 cm" + Repeat(' ', 497) + "x", false,
                   false}),
    RowName);

// The control line moves to the next larger unit while that unit's factor is smaller than the
// current value. For example, 1005 mm becomes 100,5 cm, then 10,05 dm, then 1,005 m, and it stops
// because 1000 is not smaller than 1,005. With 10 mm it stays put, because 10 is not smaller than
// 10.
TEST(CheckDecimalAnswer, ExpectedValueClimbsWhileTheFactorIsSmaller) {
    struct Row {
        QuantityFamily family;
        std::int32_t amount;
        int unit;
        std::string control;
    };
    // An empty answer is used only to obtain the control line. Each line is then typed back, which
    // checks that the control text is an answer the checker itself accepts.
    const Row rows[] = {
        {Lengths, 1005, 0, "1,005 m"},
        {Money, 345, 0, Bytes("3,45 €"_w)},
        {Times, 90, 0, "1,5 min"},
        {Lengths, 10, 0, "10 mm"}, // equal to the factor: stays
        {Lengths, 11, 0, "1,1 cm"},
        {Lengths, 5000000, 0, "5 km"}, // the climb stops at the top unit
        {Times, 1209600, 0, "2 w"},
        {Areas, 10000, 3, "100 a"},
        {Volumes, 2147483646, 3, Bytes("2,147483646 km³"_w)},
        {Times, 189, 0, "3,15 min"},
    };
    for (const Row& row : rows) {
        const Judgement j = CheckDecimalAnswer("", row.family, row.amount, row.unit);
        EXPECT_EQ(j.ControlText, row.control) << row.amount;
        // typing the control line back is right
        EXPECT_TRUE(CheckDecimalAnswer(j.ControlText, row.family, row.amount, row.unit).Verdict)
            << row.control;
    }
}

// ---- combine mode, natural numbers -------------------------------------

struct WholeRow {
    const char* name;
    QuantityFamily family;
    // The answer must be this count, in the unit at index `unit`, followed by that unit's symbol.
    // For example, 272 with Money unit 1 must be typed as the euro form.
    std::int32_t amount;
    int unit;
    std::string answer;
    bool verdict;
};

// Prints only the row name, as for the other row types.
void PrintTo(const WholeRow& row, std::ostream* os) {
    *os << row.name;
}

class WholeCheckerTest : public testing::TestWithParam<WholeRow> {};

TEST_P(WholeCheckerTest, Judges) {
    const WholeRow& row = GetParam();
    const Judgement j = CheckWholeAnswer(row.answer, row.family, row.amount, row.unit);
    EXPECT_EQ(j.Verdict, row.verdict);
    EXPECT_EQ(j.InputText, row.answer); // never a message
    EXPECT_FALSE(j.ControlBeforeScoring);
}

// Blanks anywhere are ignored, even inside the number or the unit ("3 45 ct", "c t"). A leading
// zero, a plus sign, upper case or a missing unit make the answer wrong. "E" for euro is rejected
// here, although the decimal checker accepts it.
INSTANTIATE_TEST_SUITE_P(CheckWholeAnswer, WholeCheckerTest,
                         testing::Values(WholeRow{"Exact", Money, 345, 0, "345 ct", true},
                                         WholeRow{"NoBlank", Money, 345, 0, "345ct", true},
                                         WholeRow{"BlankInNumber", Money, 345, 0, "3 45 ct", true},
                                         WholeRow{"BlanksAround", Money, 345, 0, "  345 c t  ",
                                                  true},
                                         WholeRow{"LeadingZero", Money, 345, 0, "0345 ct", false},
                                         WholeRow{"UpperCase", Money, 345, 0, "345 CT", false},
                                         WholeRow{"NoUnit", Money, 345, 0, "345", false},
                                         WholeRow{"Plus", Money, 345, 0, "+345 ct", false},
                                         WholeRow{"Empty", Money, 345, 0, "", false},
                                         WholeRow{"Euro", Money, 272, 1, Bytes("272 €"_w), true},
                                         WholeRow{"EuroAsE", Money, 272, 1, "272 E", false},
                                         WholeRow{"LargestAmount", Volumes, 2147483646, 3,
                                                  Bytes("2147483646 m³"_w), true}),
                         RowName);

// No climbing happens here: the control line is the amount in the given unit, so 345 ct stays "345
// ct" rather than becoming a euro value.
TEST(CheckWholeAnswer, ControlLineIsAmountBlankUnit) {
    EXPECT_EQ(CheckWholeAnswer("", Money, 345, 0).ControlText, "345 ct");
    EXPECT_EQ(CheckWholeAnswer("", Areas, 1, 5).ControlText, "1 ha");
    EXPECT_EQ(CheckWholeAnswer("", Volumes, 2147483646, 3).ControlText, Bytes("2147483646 m³"_w));
}

// ---- any bytes ---------------------------------------------------------

TEST(Checkers, SurviveHostileAnswers) {
    // Each byte value from 0 to 255 appears once, so NUL and bytes above 127 reach the parsers.
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // The cases are overlong runs, an embedded NUL, a value beyond the 32-bit range, and 300
    // commas. None may be judged right. The decimal checker must still build its control line from
    // the expected amount, and the whole-number checker must echo the input unchanged.
    const std::string answers[] = {
        std::string(10000, '7'),
        std::string(10000, ' '),
        std::string(10000, '\0'),
        std::string(10000, '\x80'),
        std::string("1,1\0cm", 6),
        std::string(5000, '^'),
        "99999999999999999999 cm",
        "1" + std::string(300, ',') + " cm",
        everyByte,
        everyByte + everyByte + everyByte,
    };
    for (const std::string& answer : answers) {
        // Tracing the size rather than the answer identifies a failing case without printing
        // thousands of bytes.
        SCOPED_TRACE(answer.size());
        EXPECT_FALSE(CheckSplitAnswer(answer, DmCm, Lengths).Verdict);
        const Judgement decimal = CheckDecimalAnswer(answer, Lengths, 11, 0);
        EXPECT_FALSE(decimal.Verdict);
        EXPECT_EQ(decimal.ControlText, "1,1 cm");
        const Judgement whole = CheckWholeAnswer(answer, Lengths, 11, 1);
        EXPECT_FALSE(whole.Verdict);
        EXPECT_EQ(whole.InputText, answer);
    }
}

// The fields set here are the only inputs CheckAnswer needs to dispatch to a checker and compare.
TEST(Checkers, CheckAnswerPicksTheCheckerOfTheMode) {
    GameState game;
    game.CurrentFamily = Lengths;
    game.ExpectedText = "1 dm 1 cm 0 mm ";
    game.ExpectedAmount = 11;
    game.AnswerUnit = 0;

    // With SplitMode on, DecimalMode is ignored and the split checker judges, as the
    // control-before-scoring flag shows.
    game.SplitMode = true;
    game.DecimalMode = true;
    Judgement j = CheckAnswer(game, "1 dm 1 cm");
    EXPECT_TRUE(j.Verdict);
    EXPECT_TRUE(j.ControlBeforeScoring);

    // With split mode off, DecimalMode picks the decimal checker, whose control line climbs from
    // 11 mm to "1,1 cm".
    game.SplitMode = false;
    j = CheckAnswer(game, "1,1 cm");
    EXPECT_TRUE(j.Verdict);
    EXPECT_EQ(j.ControlText, "1,1 cm");

    // With both flags off, the whole-number checker keeps amount 11 in unit 0 as "11 mm".
    game.DecimalMode = false;
    j = CheckAnswer(game, "11 mm");
    EXPECT_TRUE(j.Verdict);
    EXPECT_EQ(j.ControlText, "11 mm");
}

} // namespace
