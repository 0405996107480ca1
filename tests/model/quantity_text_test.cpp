// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/quantity_text.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace model;

namespace {

struct MixedCase {
    const char* name;
    std::int32_t amount;
    QuantityFamily family;
    std::string_view expected;
};

class AmountToMixedTest : public ::testing::TestWithParam<MixedCase> {};

// The amount is in the family's smallest unit. It is written from its highest non-zero unit down,
// with every lower part kept even when it is 0 and a blank after each.
TEST_P(AmountToMixedTest, WritesEveryPartBelowTheHighest) {
    const auto& c = GetParam();
    EXPECT_EQ(AmountToMixed(c.amount, c.family), c.expected);
}

// For example, 100000 s is 86400 + 10800 + 2760 + 40, so 1 d 3 h 46 min 40 s. The top unit takes
// any excess, so 2000000000 mm is 2000 km. Zero and negative amounts give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountToMixedTest,
    ::testing::Values(MixedCase{"MetresWithZeroCm", 1203, Lengths, "1 m 2 dm 0 cm 3 mm "},
                      MixedCase{"ZeroTail", 1200, Lengths, "1 m 2 dm 0 cm 0 mm "},
                      MixedCase{"OneMm", 1, Lengths, "1 mm "},
                      MixedCase{"Km", 5001203, Lengths, "5 km 1 m 2 dm 0 cm 3 mm "},
                      MixedCase{"OneKm", 1000000, Lengths, "1 km 0 m 0 dm 0 cm 0 mm "},
                      MixedCase{"TopUnitUnbounded", 2000000000, Lengths,
                                "2000 km 0 m 0 dm 0 cm 0 mm "},
                      MixedCase{"Money", 1234, Money, "12 \x80 34 ct "},
                      MixedCase{"OneEuro", 100, Money, "1 \x80 0 ct "},
                      MixedCase{"Cents", 5, Money, "5 ct "},
                      MixedCase{"Time", 100000, Times, "1 d 3 h 46 min 40 s "},
                      MixedCase{"Weeks", 1209600, Times, "2 w 0 d 0 h 0 min 0 s "},
                      MixedCase{"Capacity", 12345, Capacities, "12 l 3 dl 4 cl 5 ml "},
                      MixedCase{"Zero", 0, Lengths, ""}, MixedCase{"Negative", -5, Lengths, ""},
                      MixedCase{"MostNegative", INT32_MIN, Money, ""}),
    RowName);

// Each call moves up to `width` characters from the front of digits into result, unchanged and
// followed by the unit's symbol and a blank. It returns how many characters remain: "  5007123"
// leaves 6, then 3, then 0.
TEST(SplitOffGroup, CopiesGroupsUnchangedAndCountsWhatIsLeft) {
    std::string result;
    std::string digits = "  5007123";
    EXPECT_EQ(SplitOffGroup(result, digits, 3, Masses, 2), 6);
    EXPECT_EQ(result, "  5 kg ");
    EXPECT_EQ(digits, "007123");
    EXPECT_EQ(SplitOffGroup(result, digits, 3, Masses, 1), 3);
    EXPECT_EQ(result, "  5 kg 007 g ");
    EXPECT_EQ(SplitOffGroup(result, digits, 3, Masses, 0), 0);
    EXPECT_EQ(result, "  5 kg 007 g 123 mg ");
    EXPECT_EQ(digits, "");
    // Normalising drops the leading blanks and zeros that the groups kept.
    EXPECT_EQ(NormaliseMixed(result, Masses).Text, "5 kg 7 g 123 mg ");
}

TEST(SplitOffGroup, KeepsAtMost500CharactersOfTheRestAndToleratesShortStrings) {
    std::string result;
    std::string digits(700, '1');
    // Taking 3 of 700 leaves 697, but the returned count stops at 500. A string shorter than the
    // width is taken whole.
    EXPECT_EQ(SplitOffGroup(result, digits, 3, Masses, 0), 500);
    std::string shortDigits = "12";
    EXPECT_EQ(SplitOffGroup(result, shortDigits, 3, Masses, 0), 0);
    EXPECT_EQ(result, "111 mg 12 mg ");
}

struct NormalCase {
    const char* name;
    std::string_view input;
    QuantityFamily family;
    std::string_view normal;
    bool looksWrong;
};

class NormaliseMixedTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormaliseMixedTest, GivesNormalFormAndPlausibility) {
    const auto& c = GetParam();
    // Each number is paired with the unit text behind it, with one blank after each. The form
    // keeps at most seven numbers.
    const NormalForm n = NormaliseMixed(c.input, c.family);
    EXPECT_EQ(n.Text, c.normal);
    EXPECT_EQ(n.LooksWrong, c.looksWrong);
}

using namespace std::string_view_literals;

// Parts of 0, the digits after a first comma or dot, and numbers with a sign or a whole part of 0
// are dropped. A second comma, a minus sign, a tab, a NUL or high bytes become unit text, text
// before the first digit is skipped, and E becomes the euro byte. LooksWrong is judged on the
// input, so "5 E" is flagged but "5 E 20 ct" is not because of its ct. The junk row keeps only six
// parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseMixedTest,
    ::testing::Values(
        NormalCase{"DropsZeroParts", "1 m 2 dm 0 cm 3 mm ", Lengths, "1 m 2 dm 3 mm ", false},
        NormalCase{"NoBlanks", "1m2dm3cm", Lengths, "1 m 2 dm 3 cm ", false},
        NormalCase{"ManyBlanks", "  1 m   2 dm", Lengths, "1 m 2 dm ", false},
        NormalCase{"LeadingZeros", "007 mm", Lengths, "7 mm ", false},
        NormalCase{"InnerLeadingZero", "1 m 02 dm", Lengths, "1 m 2 dm ", false},
        NormalCase{"ZeroMetres", "12 km 0 m 3 mm", Lengths, "12 km 3 mm ", false},
        NormalCase{"DecimalComma", "1,5 m", Lengths, "1 m ", false},
        NormalCase{"DecimalDot", "1.5 m", Lengths, "1 m ", false},
        NormalCase{"FractionOnly", "0,5 m", Lengths, "", false},
        NormalCase{"SecondComma", "1,2,3m", Lengths, "1 , 3 m ", false},
        NormalCase{"NegativeFirst", "-1 m 2 cm", Lengths, "2 cm ", false},
        NormalCase{"MinusJoinsUnit", "1 m -2 cm", Lengths, "1 m- 2 cm ", false},
        NormalCase{"PlusSign", "+5 m", Lengths, "5 m ", false},
        NormalCase{"TextInFront", "x1 m", Lengths, "1 m ", false},
        NormalCase{"LastNumberWithoutUnit", "1 m 5", Lengths, "1 m 5  ", false},
        NormalCase{"NoUnit", "5", Lengths, "5  ", true}, NormalCase{"Empty", "", Lengths, "", true},
        NormalCase{"UnitOnly", "m", Lengths, "", true},
        NormalCase{"Letters", "abc", Lengths, "", true},
        NormalCase{"CaretExponent", "1 m^2", Lengths, "1 m^2 ", false},
        NormalCase{"CaretAtEnd", "1 m^", Lengths, "1 m^ ", false},
        NormalCase{"EighthNumberIgnored", "1 m 2 dm 3 cm 4 mm 5 m 6 m 7 m 8 m", Lengths,
                   "1 m 2 dm 3 cm 4 mm 5 m 6 m 7 m ", false},
        NormalCase{"EBecomesEuroInUnit", "1 mE", Lengths, "1 m\x80 ", false},
        NormalCase{"MoneyWithE", "5 E 20 ct", Money, "5 \x80 20 ct ", false},
        NormalCase{"MoneyEOnlyLooksWrong", "5 E", Money, "5 \x80 ", true},
        NormalCase{"MoneyZeroEuro", "0 E 5 ct", Money, "5 ct ", false},
        NormalCase{"AreaWithCaret", "3 m^2 5 dm^2", Areas, "3 m^2 5 dm^2 ", true},
        NormalCase{"AreaSymbols", "3 m\xB2 5 dm\xB2", Areas, "3 m\xB2 5 dm\xB2 ", false},
        NormalCase{"HugeNumberSaturates", "99999999999 m", Lengths, "2147483647 m ", false},
        NormalCase{"NulByteIsAUnitCharacter", "1 m\0 2 cm"sv, Lengths, "1 m\0 2 cm "sv, false},
        NormalCase{"HighBytes", "1 \xFF\xFE 2 m", Lengths, "1 \xFF\xFE 2 m ", false},
        NormalCase{"TabIsNotABlank", "1\tm", Lengths, "1 \tm ", false},
        NormalCase{"SevenStepsUsedByJunk", "a1b1c1d1e1f1g1h1 m", Lengths,
                   "1 b 1 c 1 d 1 e 1 f 1 g ", false}),
    RowName);

TEST(NormaliseMixed, CutsTheRestBehindANumberTo500Characters) {
    // The unit run of the first number is cut where the rest was cut.
    std::string input = "1" + std::string(600, 'm') + "2cm";
    // The cut also removes the second number, so nothing follows the 500 m's.
    const std::string expected = "1 " + std::string(500, 'm') + " ";
    EXPECT_EQ(NormaliseMixed(input, Lengths).Text, expected);
}

TEST(NormaliseMixed, HandlesLongAnswersAndDigitRuns) {
    const std::string digits(10000, '9');
    // 10000 nines saturate like any overflowing number. Of 2000 parts, only seven are kept.
    EXPECT_EQ(NormaliseMixed(digits + " m", Lengths).Text, "2147483647 m ");
    std::string mixed;
    for (int i = 0; i < 2000; ++i)
        mixed += "1 m ";
    EXPECT_EQ(NormaliseMixed(mixed, Lengths).Text, "1 m 1 m 1 m 1 m 1 m 1 m 1 m ");
}

TEST(NormaliseMixed, EveryEBecomesEuroAndTheRestBehindItIsCutTo500) {
    const std::string run(300, 'E');
    const NormalForm n = NormaliseMixed("1" + run + "2" + run, Money);
    // No plain E may survive, even behind the cut.
    EXPECT_EQ(n.Text.find('E'), std::string::npos);
    // "1 " and the first euro sign, then at most 500 characters of what followed it.
    EXPECT_EQ(n.Text.size(), 2u + 1u + 500u);
    EXPECT_EQ(n.Text.substr(0, 303), "1 " + std::string(300, '\x80') + " ");
}

struct ScanCase {
    const char* name;
    std::string_view input;
    std::int32_t whole;
    // stop is 0 when the whole text was read as a number. Otherwise it is the 1-based position of
    // the first character that was not read.
    std::int32_t stop;
};

class ScanNumberTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanNumberTest, GivesWholePartAndStopPosition) {
    const auto& c = GetParam();
    const ScanResult r = ScanNumber(c.input);
    EXPECT_EQ(r.Whole, c.whole);
    EXPECT_EQ(r.Stop, c.stop);
}

// Blanks are skipped, so "1 2" reads as 12. A lone sign, the empty text and a plus sign fail at
// position 1. "-3,25 m" keeps −3 and stops at the m, position 6. Overflow saturates at
// ±2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanNumberTest,
    ::testing::Values(ScanCase{"Empty", "", 0, 1}, ScanCase{"Letter", "x", 0, 1},
                      ScanCase{"Minus", "-", 0, 1}, ScanCase{"Plus", "+5", 0, 1},
                      ScanCase{"Whole", "12", 12, 0}, ScanCase{"NegativeDecimal", "-3,25 m", -3, 6},
                      ScanCase{"SecondSeparator", "1,2,3", 1, 4},
                      ScanCase{"FractionOnly", ",5", 0, 0}, ScanCase{"TrailingComma", "5,", 5, 0},
                      ScanCase{"DoubleMinus", "--5", 0, 2}, ScanCase{"BlankInside", "1 2", 12, 0},
                      ScanCase{"SingleDigit", "7", 7, 0},
                      ScanCase{"Max", "2147483647", 2147483647, 0},
                      ScanCase{"Saturates", "2147483648", 2147483647, 0},
                      ScanCase{"NegativeSaturates", "-99999999999x", -2147483647, 13}),
    RowName);

TEST(ScanNumber, NeverStopsBeyondTheText) {
    const std::string inputs[] = {"1", "12", "1a", "-", "--", ",", ",,", "1,,", "a", "9x9"};
    for (const auto& s : inputs) {
        const ScanResult r = ScanNumber(s);
        // Stop is never negative and never past the text's end, even for a lone sign or separator.
        EXPECT_GE(r.Stop, 0) << s;
        EXPECT_LE(r.Stop, static_cast<std::int32_t>(s.size())) << s;
    }
}

struct DecimalCase {
    const char* name;
    double value;
    std::string_view text;
};

class FormatDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalTest, UsesCommaAndNoTrailingZeros) {
    EXPECT_EQ(FormatDecimal(GetParam().value), GetParam().text);
}

// Output has 15 significant digits, a comma as separator and no trailing zeros, and −0 prints as
// 0. A value whose 15-digit rounding reaches 10^15 prints as 1000000000000000, while 1e15 itself
// switches to exponent form. The .375 row stays below, so it keeps fifteen nines.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDecimalTest,
    ::testing::Values(
        DecimalCase{"OneAndAHalf", 1.5, "1,5"}, DecimalCase{"Thousandths", 1.005, "1,005"},
        DecimalCase{"HundredKeepsZeros", 100, "100"}, DecimalCase{"One", 1, "1"},
        DecimalCase{"Zero", 0, "0"}, DecimalCase{"NegativeZero", -0.0, "0"},
        DecimalCase{"Negative", -1.5, "-1,5"}, DecimalCase{"BinarySum", 0.1 + 0.2, "0,3"},
        DecimalCase{"FifteenDigits", 12.345678901234567, "12,3456789012346"},
        DecimalCase{"SmallStaysFixed", 0.00005, "0,00005"},
        DecimalCase{"SmallestFixed", 0.00001, "0,00001"},
        DecimalCase{"LargeInt", 2147483646, "2147483646"},
        DecimalCase{"Km3", 2.147483646, "2,147483646"},
        DecimalCase{"FifteenIntegerDigits", 123456789012345.0, "123456789012345"},
        DecimalCase{"RoundsUpToNextDigit", 9.9999999999999999, "10"},
        DecimalCase{"OneThird", 1.0 / 3.0, "0,333333333333333"},
        DecimalCase{"FifteenDigitsExact", 99999999999999.9, "99999999999999,9"},
        DecimalCase{"SixteenDigitsRound", 123456789012345.6, "123456789012346"},
        DecimalCase{"JustBelowATenth", 0.09999999999999999, "0,1"},
        DecimalCase{"NegativeSmall", -0.00012, "-0,00012"},
        // the 15-digit rounding reaches 10^15; the value is below it
        DecimalCase{"RoundsUpToSixteenDigits", 999999999999999.5, "1000000000000000"},
        DecimalCase{"RoundsUpFiveEighths", 999999999999999.625, "1000000000000000"},
        DecimalCase{"RoundsUpThreeQuarters", 999999999999999.75, "1000000000000000"},
        DecimalCase{"RoundsUpSevenEighths", 999999999999999.875, "1000000000000000"},
        DecimalCase{"NegativeRoundsUpToSixteenDigits", -999999999999999.5, "-1000000000000000"},
        DecimalCase{"NegativeRoundsUpSevenEighths", -999999999999999.875, "-1000000000000000"},
        DecimalCase{"FifteenNinesStay", 999999999999999.375, "999999999999999"},
        DecimalCase{"TenToTheFifteenIsAnExponent", 1e15, "1e+15"}),
    RowName);

TEST(FormatDecimal, DoesNotFollowTheProcessLocale) {
    // A German C locale would turn printf's "." into ","; the result must not change.
    // The second name is Windows' own.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "German_Germany.1252") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not generated (scripts/install-deps makes it)";
    EXPECT_EQ(FormatDecimal(792.18), "792,18");
    EXPECT_EQ(FormatDecimal(-0.00012), "-0,00012");
    EXPECT_EQ(FormatDecimal(999999999999999.5), "1000000000000000");
    // Resets the process locale so later tests format under C again.
    std::setlocale(LC_ALL, "C");
}

struct LooksWrongCase {
    const char* name;
    std::string_view input;
    QuantityFamily family;
    bool wrong;
};

class LooksWrongTest : public ::testing::TestWithParam<LooksWrongCase> {};

TEST_P(LooksWrongTest, NeedsADigitAndAUnitSymbol) {
    // The check needs a digit plus some unit symbol of the family, found case-sensitively as a
    // substring. "min" passes for lengths because it contains "m", while "M", E for euro and "m2"
    // fail.
    EXPECT_EQ(LooksWrong(GetParam().input, GetParam().family), GetParam().wrong);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LooksWrongTest,
    ::testing::Values(LooksWrongCase{"Metre", "1 m", Lengths, false},
                      LooksWrongCase{"MinContainsM", "5 min", Lengths, false},
                      LooksWrongCase{"NumberOnly", "12", Lengths, true},
                      LooksWrongCase{"UnitOnly", "m", Lengths, true},
                      LooksWrongCase{"Empty", "", Lengths, true},
                      LooksWrongCase{"Capital", "1 M", Lengths, true},
                      LooksWrongCase{"Euro", "5 \x80", Money, false},
                      LooksWrongCase{"EForEuro", "5 E", Money, true},
                      LooksWrongCase{"Are", "5 a", Areas, false},
                      LooksWrongCase{"M2WithoutSuperscript", "5 m2", Areas, true},
                      LooksWrongCase{"SplitSymbol", "5 m m", Lengths, false},
                      LooksWrongCase{"SymbolAcrossBlank", "5 k m\xB3", Volumes, false}),
    RowName);

TEST(StripBlanks, RemovesOnlyCode32) {
    // Only the space character is removed, so the tab and byte 0xA0 stay. The literal is split so
    // that "3" is not read as part of the \xA0 hex escape.
    EXPECT_EQ(StripBlanks(" 1 \t2\xA0 3 "), "1\t2\xA0"
                                            "3");
    EXPECT_EQ(StripBlanks("   "), "");
}

} // namespace
