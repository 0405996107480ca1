// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pages of a worksheet as plain data: texts placed on an A4 page in
// millimetres. A painter only picks the font of each style and draws.

#include <string>
#include <string_view>
#include <vector>

#include "worksheet/worksheet.h"

namespace worksheet {

inline constexpr double PageWidth = 210.0; // A4 portrait, millimetres
inline constexpr double PageHeight = 297.0;
inline constexpr double LeftMargin = 20.0;
inline constexpr double RightMargin = 190.0; // x of the right edge of the text

enum class Style {
    Heading,     // the sheet's heading, and the key's
    Field,       // "Name:", "Klasse:", "Datum:"
    Instruction, // how to write the answers
    TaskNumber,  // "1.", right-aligned at X
    Task,        // the task line, with room to write behind it
    KeyNumber,   // "1." in the key
    Key,         // a line of the key
    Footer,      // "Blatt 4711", and "Seite 1 von 2" right-aligned at X
};

struct Item {
    Style Kind = Style::Task;
    double X = 0;     // left end of the text; right end for right-aligned styles
    double Y = 0;     // baseline, from the top of the page
    std::string Text; // Windows-1252, or UTF-8 where Utf8 is set
    bool AlignRight = false;
    double RuleTo = 0; // > 0: a writing line from behind the text to this x
    bool Utf8 = false; // the heading's texts, which are not game text
    // > 0: the text must end left of this x (the painter narrows it if need be)
    double RightLimit = 0;
};

// Where the painter narrows the text to: its own limit, else the margin.
inline double TextLimit(const Item& item) {
    return item.RightLimit > 0 ? item.RightLimit : RightMargin;
}

struct Page {
    std::vector<Item> Items;
};

// The font of a style: Liberation Sans at this size, on paper and in the
// browser's print view alike.
struct TextFont {
    double Points = 12.0;
    bool Bold = false;
};
TextFont FontOf(Style style);

// A writing line starts this far behind its text, lies this far below the
// baseline and is this thick (millimetres), in grey.
inline constexpr double RuleGap = 2.0;
inline constexpr double RuleDrop = 1.0;
inline constexpr double RuleWidth = 0.25;
inline constexpr unsigned RuleGrey = 96; // each of red, green and blue

// The text as printed, in UTF-8: task and key lines with their numbers of
// five digits or more grouped (GroupedDigits).
std::string PrintedText(const Item& item);

// Numbers of five digits or more in groups of three, parted by thin spaces
// (U+2009; "480 562 051 mm²", "2,146 929 301 km³"). UTF-8 in and out; print
// only, the key stays the engine's text.
std::string GroupedDigits(std::string_view utf8);

// A class set on paper: each group's task pages, numbered on their own, and
// the keys of all groups on pages the pupils' page numbers do not count.
struct Document {
    std::vector<Page> Tasks;
    std::vector<Page> Key;
};
Document LayOutClassSet(const std::vector<Sheet>& sheets);

// One sheet: its task pages, then its key from a page of its own.
std::vector<Page> LayOut(const Sheet& sheet);

// The heading in at most two lines of about HeadingLineLength characters,
// broken between words where it can be.
inline constexpr std::size_t HeadingLineLength = 50;
std::vector<std::string> HeadingLines(const std::string& utf8);

} // namespace worksheet
