// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pages of a worksheet as plain data: texts placed on an A4 page in
// millimetres. A painter only picks the font of each style and draws.

#include <string>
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
    std::string Text; // Windows-1252
    bool AlignRight = false;
    double RuleTo = 0; // > 0: a writing line from behind the text to this x
};

struct Page {
    std::vector<Item> Items;
};

// The task pages, then the key from a page of its own.
std::vector<Page> LayOut(const Sheet& sheet);

} // namespace worksheet
