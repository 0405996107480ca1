// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/layout.h"

#include <algorithm>

#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "model/utf8.h"

namespace worksheet {

using namespace model::literals;

namespace {

constexpr double TopLine = 25.0;        // the first baseline of a page
constexpr double LastLine = 276.0;      // no baseline of the body below this
constexpr double FooterLine = 287.0;    // the footer's baseline
constexpr double TaskStep = 10.5;       // room to write an answer by hand
constexpr double TightTaskStep = 9.0;   // still room, when it keeps a sheet on one page
constexpr double KeyStep = 6.0;         // 40 answers fit on one page
constexpr double TightKeyStep = 5.4;    // and still do below a two-line heading
constexpr double HeadingLineStep = 7.5; // between the two lines of a heading
constexpr double NumberEnd = LeftMargin + 8.0;
constexpr double TextStart = LeftMargin + 11.0;
constexpr double GroupRoom = 32.0; // "Gruppe A" right of the heading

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

bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), StartsCharacter));
}

// The byte offset behind the first `count` characters.
std::size_t OffsetOf(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (StartsCharacter(utf8[i]) && seen++ == count)
            return i;
    return utf8.size();
}

// Heading lines from `y` on; gives the baseline of the last.
double AddHeading(Page& page, double y, const std::string& utf8, double rightLimit) {
    const std::vector<std::string> lines = HeadingLines(utf8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            y += HeadingLineStep;
        Item item{Style::Heading, LeftMargin, y, lines[i], false, 0};
        item.Utf8 = true;
        item.RightLimit = rightLimit;
        page.Items.push_back(item);
    }
    return y;
}

// Added last, when the number of pages is known. Every page names its sheet,
// so a loose page finds its way back to the key.
void AddFooters(std::vector<Page>& pages, std::size_t first, const std::string& left,
                const std::string& pagePrefix) {
    const std::string total = Decimal(pages.size() - first);
    for (std::size_t i = first; i < pages.size(); ++i) {
        pages[i].Items.push_back({Style::Footer, LeftMargin, FooterLine, left, false, 0});
        pages[i].Items.push_back({Style::Footer, RightMargin, FooterLine,
                                  pagePrefix + Decimal(i - first + 1) + " von " + total, true, 0});
    }
}

bool SeveralGroups(const Sheet& sheet) {
    return sheet.Made.Groups > 1;
}

// Heading, group, fields, instructions and legend; gives the y of the first task.
double AddSheetHead(Page& page, const Sheet& sheet) {
    double y = TopLine;
    if (SeveralGroups(sheet))
        page.Items.push_back({Style::Heading, RightMargin, y, GroupName(sheet.Group), true, 0});
    y = AddHeading(page, y, sheet.Heading,
                   SeveralGroups(sheet) ? RightMargin - GroupRoom : RightMargin) +
        HeadingStep;
    page.Items.push_back({Style::Field, LeftMargin, y, "Name:", false, NameRuleEnd});
    page.Items.push_back({Style::Field, ClassStart, y, "Klasse:", false, ClassRuleEnd});
    page.Items.push_back({Style::Field, DateStart, y, "Datum:", false, RightMargin});
    y += FieldStep;
    for (const auto* lines : {&sheet.Instructions, &sheet.Legend})
        for (const std::string& line : *lines) {
            page.Items.push_back({Style::Instruction, LeftMargin, y, line, false, 0});
            y += InstructionStep;
        }
    return y + InstructionsEnd;
}

void AddTaskPages(const Sheet& sheet, std::vector<Page>& pages) {
    const std::size_t first = pages.size();
    Page* page = &pages.emplace_back();
    double y = AddSheetHead(*page, sheet);
    const std::size_t count = sheet.Tasks.size();
    double step = TaskStep;
    // Closer lines rather than a second page for the last few tasks.
    if (count > 1 && y + TightTaskStep * static_cast<double>(count - 1) <= LastLine)
        step = std::min(TaskStep, (LastLine - y) / static_cast<double>(count - 1));
    for (std::size_t i = 0; i < count; ++i) {
        if (y > LastLine) {
            page = &pages.emplace_back();
            y = TopLine;
        }
        page->Items.push_back({Style::TaskNumber, NumberEnd, y, Numbered(i), true, 0});
        page->Items.push_back(
            {Style::Task, TextStart, y, PrintedTaskLine(sheet.Tasks[i]), false, RightMargin});
        y += step;
    }
    std::string footer = "Blatt " + Decimal(sheet.Made.Number);
    if (SeveralGroups(sheet))
        footer += std::string(" · "_w) + GroupName(sheet.Group);
    AddFooters(pages, first, footer, "Seite ");
}

std::string KeyTitle(const Sheet& sheet) {
    std::string title = std::string("Lösungen zu Blatt "_w) + Decimal(sheet.Made.Number);
    if (SeveralGroups(sheet))
        title += std::string(" – "_w) + GroupName(sheet.Group);
    return title;
}

// The key starts a page of its own, so the tasks can be handed out without it.
void AddKeyPages(const Sheet& sheet, std::vector<Page>& pages) {
    Page* page = &pages.emplace_back();
    double y = TopLine;
    page->Items.push_back({Style::Heading, LeftMargin, y, KeyTitle(sheet), false, 0});
    y += 8.0;
    // The key names what it belongs to: heading, game type and number kind.
    if (!sheet.Made.Heading.empty())
        for (const std::string& line : HeadingLines(sheet.Heading)) {
            Item item{Style::Instruction, LeftMargin, y, line, false, 0};
            item.Utf8 = true;
            page->Items.push_back(item);
            y += InstructionStep;
        }
    page->Items.push_back({Style::Instruction, LeftMargin, y,
                           GameTypeHeading(sheet.Made.SplitMode, sheet.Made.DecimalMode), false,
                           0});
    y += 8.0;
    const std::size_t count = sheet.Tasks.size();
    double step = KeyStep;
    if (count > 1 && y + TightKeyStep * static_cast<double>(count - 1) <= LastLine)
        step = std::min(KeyStep, (LastLine - y) / static_cast<double>(count - 1));
    for (std::size_t i = 0; i < count; ++i) {
        if (y > LastLine) {
            page = &pages.emplace_back();
            y = TopLine;
        }
        page->Items.push_back({Style::KeyNumber, NumberEnd, y, Numbered(i), true, 0});
        page->Items.push_back({Style::Key, TextStart, y, KeyLine(sheet.Tasks[i]), false, 0});
        y += step;
    }
}

} // namespace

TextFont FontOf(Style style) {
    switch (style) {
    case Style::Heading:
        return {16.0, true};
    case Style::Field:
        return {11.0, false};
    case Style::Instruction:
        return {10.0, false};
    case Style::TaskNumber:
        return {12.0, true};
    case Style::Task:
        return {12.0, false};
    case Style::KeyNumber:
        return {10.5, true};
    case Style::Key:
        return {10.5, false};
    case Style::Footer:
        return {9.0, false};
    }
    return {};
}

std::string GroupedDigits(std::string_view utf8) {
    constexpr std::string_view ThinSpace = "\u2009";
    const auto digit = [&](std::size_t i) { return utf8[i] >= '0' && utf8[i] <= '9'; };
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (!digit(i)) {
            out += utf8[i++];
            continue;
        }
        std::size_t end = i;
        while (end < utf8.size() && digit(end))
            ++end;
        const std::size_t length = end - i;
        // Behind a decimal comma the groups count from the comma.
        const bool fraction = i >= 2 && utf8[i - 1] == ',' && digit(i - 2);
        for (std::size_t k = 0; k < length; ++k) {
            const std::size_t before = fraction ? k : length - k;
            if (length >= 5 && k > 0 && before % 3 == 0)
                out += ThinSpace;
            out += utf8[i + k];
        }
        i = end;
    }
    return out;
}

std::string PrintedText(const Item& item) {
    std::string text = item.Utf8 ? item.Text : model::ToUtf8(item.Text);
    if (item.Kind == Style::Task || item.Kind == Style::Key)
        text = GroupedDigits(text);
    return text;
}

std::vector<std::string> HeadingLines(const std::string& utf8) {
    if (Characters(utf8) <= HeadingLineLength)
        return {utf8};
    const std::size_t limit = OffsetOf(utf8, HeadingLineLength);
    std::size_t cut = utf8.rfind(' ', limit);
    std::size_t rest = cut + 1;
    if (cut == std::string::npos || cut == 0) {
        cut = limit; // one long word: broken where the line is full
        rest = limit;
    }
    return {utf8.substr(0, cut), utf8.substr(rest)};
}

Document LayOutClassSet(const std::vector<Sheet>& sheets) {
    Document document;
    for (const Sheet& sheet : sheets)
        AddTaskPages(sheet, document.Tasks);
    for (const Sheet& sheet : sheets)
        AddKeyPages(sheet, document.Key);
    if (!sheets.empty())
        AddFooters(document.Key, 0,
                   std::string("Lösungen zu Blatt "_w) + Decimal(sheets.front().Made.Number),
                   std::string("Lösungen, Seite "_w));
    return document;
}

std::vector<Page> LayOut(const Sheet& sheet) {
    Document document = LayOutClassSet({sheet});
    document.Tasks.insert(document.Tasks.end(), document.Key.begin(), document.Key.end());
    return document.Tasks;
}

} // namespace worksheet
