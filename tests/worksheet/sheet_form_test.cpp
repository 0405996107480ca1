// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet form read into choices, as the desktop window and the
// browser's form read it: refusals in the window's words, fields a script
// set out of bounds kept within them, units typed or spelled; and the
// printed text of task and key lines with long numbers grouped.
#include <gtest/gtest.h>

#include <string>

#include "model/cp1252.h"
#include "worksheet/layout.h"
#include "worksheet/sheet_form.h"

using namespace worksheet;
using namespace model::literals;

namespace {

FormFields Filled() {
    FormFields fields;
    fields.Selected = Choices{}.Selected;
    fields.Number = "4711";
    return fields;
}

TEST(ReadForm, RefusesAsTheWindowDoes) {
    struct Case {
        const char* Name;
        void (*Change)(FormFields&);
        std::string Refusal;
    };
    const Case cases[] = {
        {"Fine", [](FormFields&) {}, ""},
        {"NoFamily", [](FormFields& f) { f.Selected = {}; }, "Bitte mindestens eine Größe wählen."},
        {"EmptyNumber", [](FormFields& f) { f.Number = ""; }, NumberRangeText()},
        {"NumberPast32Bits", [](FormFields& f) { f.Number = "4294967296"; }, NumberRangeText()},
        {"NumberWithSign", [](FormFields& f) { f.Number = "+5"; }, NumberRangeText()},
        {"NumberElevenDigits", [](FormFields& f) { f.Number = "00000000001"; }, NumberRangeText()},
        {"UnknownUnit", [](FormFields& f) { f.Units = "km, Meter"; },
         "Einheiten: unbekannte Einheit „Meter“; erlaubt sind etwa "
         "km,m,dm,cm,mm,t,kg,g,mg,€,ct,w,d,h,min,s,km2,ha,a,m2,m3,l,ml."},
        // Blanks alone are the empty field; commas without a unit are not.
        {"OnlyBlanks", [](FormFields& f) { f.Units = "  "; }, ""},
        {"OnlyCommas", [](FormFields& f) { f.Units = " , ,"; },
         "Einheiten: --einheiten braucht mindestens eine Einheit, etwa --einheiten m,cm,mm."},
        // No family beats a bad number: the window names the first fault.
        {"FirstFaultNamed",
         [](FormFields& f) {
             f.Selected = {};
             f.Number = "x";
         },
         "Bitte mindestens eine Größe wählen."},
    };
    for (const Case& c : cases) {
        FormFields fields = Filled();
        c.Change(fields);
        EXPECT_EQ(ReadForm(fields).Refusal, c.Refusal) << c.Name;
    }
}

TEST(ReadForm, KeepsFieldsWithinTheWindowsBounds) {
    FormFields fields = Filled();
    fields.TaskCount = 99;
    fields.Groups = -3;
    fields.MaxDigits = 1; // the spin box's "wie im Spiel"
    fields.MaxDecimals = 42;
    fields.Number = "4294967295";
    const Choices made = ReadForm(fields).Made;
    EXPECT_EQ(made.TaskCount, MaxTasks);
    EXPECT_EQ(made.Groups, 1);
    EXPECT_EQ(made.Limit.MaxDigits, 0);
    EXPECT_EQ(made.Limit.MaxDecimals, MostDecimals);
    EXPECT_EQ(made.Number, 4294967295u);
    fields.TaskCount = 3;
    fields.Groups = 9;
    fields.MaxDigits = 11;
    fields.MaxDecimals = -7;
    const Choices other = ReadForm(fields).Made;
    EXPECT_EQ(other.TaskCount, MinTasks);
    EXPECT_EQ(other.Groups, MaxGroups);
    EXPECT_EQ(other.Limit.MaxDigits, MostDigits);
    EXPECT_EQ(other.Limit.MaxDecimals, -1);
}

TEST(ReadForm, SqueezesAndCutsTheHeadingBetweenCharacters) {
    FormFields fields = Filled();
    fields.Heading = "  Längen \t üben  ";
    EXPECT_EQ(ReadForm(fields).Made.Heading, "Längen üben");
    // 101 characters of two bytes each: one too many, cut whole.
    std::string longer;
    for (int i = 0; i <= MaxHeadingLength; ++i)
        longer += "ä";
    fields.Heading = longer;
    EXPECT_EQ(ReadForm(fields).Made.Heading, longer.substr(0, 2 * MaxHeadingLength));
}

TEST(ReadUnits, TakesSymbolsTypedOrSpelled) {
    Limits typed;
    ASSERT_FALSE(ReadUnits("€, m², cm³", typed));
    Limits spelled;
    ASSERT_FALSE(ReadUnits("E,m2,cm3", spelled));
    EXPECT_EQ(typed, spelled);
    EXPECT_NE(typed.Units, Limits{}.Units);
    Limits none;
    EXPECT_EQ(ReadUnits("", none),
              std::optional<std::string>(
                  "--einheiten braucht mindestens eine Einheit, etwa --einheiten m,cm,mm"));
    // A character without a Windows-1252 form is quoted as typed.
    EXPECT_NE(ReadUnits("Ω", none)->find("„Ω“"), std::string::npos);
}

TEST(GroupedDigits, PartsLongNumbersByThinSpaces) {
    const std::string thin = "\u2009";
    const struct {
        std::string In, Out;
    } cases[] = {
        {"1234 m", "1234 m"},
        {"12345 m", "12" + thin + "345 m"},
        {"480562051 mm²", "480" + thin + "562" + thin + "051 mm²"},
        {"2,146929301 km³", "2,146" + thin + "929" + thin + "301 km³"},
        {"12345,6789 €", "12" + thin + "345,6789 €"},
        {"x1234567", "x1" + thin + "234" + thin + "567"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupedDigits(c.In), c.Out) << c.In;
}

TEST(PrintedText, GroupsTaskAndKeyLinesOnlyAndGivesUtf8) {
    Item task{Style::Task, 0, 0, std::string("480562051 mm²"_w)};
    EXPECT_EQ(PrintedText(task), "480\u2009562\u2009051 mm²");
    Item footer{Style::Footer, 0, 0, std::string("Blatt 4294967295 · Gruppe A"_w)};
    EXPECT_EQ(PrintedText(footer), "Blatt 4294967295 · Gruppe A");
    Item heading{Style::Heading, 0, 0, "Übung 12345"};
    heading.Utf8 = true;
    EXPECT_EQ(PrintedText(heading), "Übung 12345");
}

} // namespace
