// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/layout.h"

#include "model/cp1252.h"
#include "model/quantity_text.h"

namespace worksheet {

using namespace model::literals;

namespace {

constexpr double TopLine = 25.0;     // the first baseline of a page
constexpr double LastLine = 276.0;   // no baseline of the body below this
constexpr double FooterLine = 287.0; // the footer's baseline
constexpr double TaskStep = 10.5;    // room to write an answer by hand
constexpr double KeyStep = 6.0;      // 40 answers fit on one page
constexpr double NumberEnd = LeftMargin + 8.0;
constexpr double TextStart = LeftMargin + 11.0;

// The head of the first page: the heading, one line for the pupil's name,
// class and date, then the instructions.
constexpr double HeadingStep = 13.0;    // below a heading, on task and key pages
constexpr double NameRuleEnd = 105.0;   // the name takes half the line
constexpr double ClassStart = 110.0;    // "Klasse:"
constexpr double ClassRuleEnd = 140.0;  // a class name is short
constexpr double DateStart = 145.0;     // "Datum:", ruled to the right margin
constexpr double FieldStep = 12.0;      // below the fields, room for the rules
constexpr double InstructionStep = 5.5; // the instructions read as one block
constexpr double InstructionsEnd = 7.5; // between the instructions and task 1

std::string Decimal(std::uint64_t value) {
    return model::IntegerText(static_cast<std::int64_t>(value));
}

std::string Numbered(std::size_t index) {
    return Decimal(index + 1) + ".";
}

// Added last, when the number of pages is known. Every page names its sheet,
// so a loose page finds its way back to the key.
void AddFooters(std::vector<Page>& pages, std::uint32_t number) {
    const std::string total = Decimal(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].Items.push_back(
            {Style::Footer, LeftMargin, FooterLine, "Blatt " + Decimal(number), false, 0});
        pages[i].Items.push_back({Style::Footer, RightMargin, FooterLine,
                                  "Seite " + Decimal(i + 1) + " von " + total, true, 0});
    }
}

} // namespace

std::vector<Page> LayOut(const Sheet& sheet) {
    std::vector<Page> pages(1);
    Page* page = &pages.back();
    double y = TopLine;
    page->Items.push_back({Style::Heading, LeftMargin, y, sheet.Heading, false, 0});
    y += HeadingStep;
    page->Items.push_back({Style::Field, LeftMargin, y, "Name:", false, NameRuleEnd});
    page->Items.push_back({Style::Field, ClassStart, y, "Klasse:", false, ClassRuleEnd});
    page->Items.push_back({Style::Field, DateStart, y, "Datum:", false, RightMargin});
    y += FieldStep;
    for (const std::string& line : sheet.Instructions) {
        page->Items.push_back({Style::Instruction, LeftMargin, y, line, false, 0});
        y += InstructionStep;
    }
    y += InstructionsEnd;

    for (std::size_t i = 0; i < sheet.Tasks.size(); ++i) {
        if (y > LastLine) {
            page = &pages.emplace_back();
            y = TopLine;
        }
        page->Items.push_back({Style::TaskNumber, NumberEnd, y, Numbered(i), true, 0});
        page->Items.push_back(
            {Style::Task, TextStart, y, sheet.Tasks[i].TaskLine, false, RightMargin});
        y += TaskStep;
    }

    // The key starts a page of its own, so the tasks can be handed out
    // without it.
    page = &pages.emplace_back();
    y = TopLine;
    page->Items.push_back({Style::Heading, LeftMargin, y,
                           std::string("Lösungen zu Blatt "_w) + Decimal(sheet.Made.Number), false,
                           0});
    y += HeadingStep;
    for (std::size_t i = 0; i < sheet.Tasks.size(); ++i) {
        if (y > LastLine) {
            page = &pages.emplace_back();
            y = TopLine;
        }
        page->Items.push_back({Style::KeyNumber, NumberEnd, y, Numbered(i), true, 0});
        page->Items.push_back({Style::Key, TextStart, y, KeyLine(sheet.Tasks[i]), false, 0});
        y += KeyStep;
    }
    AddFooters(pages, sheet.Made.Number);
    return pages;
}

} // namespace worksheet
