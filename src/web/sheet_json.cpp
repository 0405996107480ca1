// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/sheet_json.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "model/families.h"
#include "model/utf8.h"
#include "web/json.h"
#include "worksheet/layout.h"

namespace web {

namespace {

// Millimetres to the thousandth, with a point whatever the locale: both
// builds print the same digits.
std::string Mm(double value) {
    // Rounds to whole thousandths, then prints the sign and the digits with integer arithmetic, so
    // no locale separator can appear. For example, 12.3456 becomes 12346, printed "12.346".
    const long long thousandths = std::llround(value * 1000.0);
    // The sign is taken from the rounded value, so -0.0004 prints "0.000" while -0.0006 prints
    // "-0.001". The negation is done unsigned so every long long has a magnitude.
    const unsigned long long magnitude = thousandths < 0
                                             ? 0ull - static_cast<unsigned long long>(thousandths)
                                             : static_cast<unsigned long long>(thousandths);
    char text[40];
    std::snprintf(text, sizeof text, "%s%llu.%03llu", thousandths < 0 ? "-" : "", magnitude / 1000,
                  magnitude % 1000);
    return text;
}

// Writes a key and its colon, with a leading comma unless the key is the first in its object.
// `out` must be non-empty, and every object must be opened with '{' before its first field.
void Field(std::string& out, const char* key) {
    if (out.back() != '{')
        out += ',';
    AppendJsonString(out, key);
    out += ':';
}

void TextField(std::string& out, const char* key, std::string_view utf8) {
    Field(out, key);
    AppendJsonString(out, utf8);
}

// The value goes in unquoted, which is why the booleans "true" and "false" are written through
// this as well.
void NumberField(std::string& out, const char* key, const std::string& number) {
    Field(out, key);
    out += number;
}

const char* StyleName(worksheet::Style style) {
    switch (style) {
    case worksheet::Style::Heading:
        return "Heading";
    case worksheet::Style::Field:
        return "Field";
    case worksheet::Style::Instruction:
        return "Instruction";
    case worksheet::Style::TaskNumber:
        return "TaskNumber";
    case worksheet::Style::Task:
        return "Task";
    case worksheet::Style::KeyNumber:
        return "KeyNumber";
    case worksheet::Style::Key:
        return "Key";
    case worksheet::Style::Footer:
        return "Footer";
    }
    // Reached only for a value outside the listed styles, which then gets an empty style name.
    return "";
}

// The paper's font size is whole tenths of a millimetre (paper::PageFont).
std::string FontSize(double points) {
    // Converts points to millimetres (25.4 mm per 72 pt) and rounds to whole tenths. For example,
    // 12 pt is 4.2333 mm, becomes 42 tenths, and prints "4.200".
    return Mm(static_cast<double>(std::lround(points * 25.4 / 72.0 * 10.0)) / 10.0);
}

// Writes one text as an object. Its size and weight come from the font that FontOf assigns to the
// item's style.
void AddItem(std::string& out, const worksheet::Item& item) {
    const worksheet::TextFont font = worksheet::FontOf(item.Kind);
    out += '{';
    TextField(out, "style", StyleName(item.Kind));
    NumberField(out, "x", Mm(item.X));
    NumberField(out, "y", Mm(item.Y));
    NumberField(out, "size", FontSize(font.Points));
    NumberField(out, "bold", font.Bold ? "true" : "false");
    TextField(out, "text", worksheet::PrintedText(item));
    TextField(out, "align", item.AlignRight ? "right" : "left");
    NumberField(out, "rule", Mm(item.RuleTo));
    // Right-aligned texts are never narrowed, as on paper.
    NumberField(out, "limit", Mm(item.AlignRight ? 0.0 : worksheet::TextLimit(item)));
    out += '}';
}

// Appends to an array the caller has already opened. The comma test on '[' lets two calls fill the
// same array, so key pages follow task pages in one list, each tagged with its part.
void AddPages(std::string& out, const std::vector<worksheet::Page>& pages, const char* part) {
    for (const worksheet::Page& page : pages) {
        if (out.back() != '[')
            out += ',';
        out += '{';
        TextField(out, "part", part);
        Field(out, "items");
        out += '[';
        // Items are separated by commas, and a page with no items gives an empty array.
        for (std::size_t i = 0; i < page.Items.size(); ++i) {
            if (i > 0)
                out += ',';
            AddItem(out, page.Items[i]);
        }
        out += "]}";
    }
}

// The form's captions and bounds, so that the page holds none of its own.
void AddForm(std::string& out) {
    Field(out, "families");
    out += '[';
    // Each caption is the family's name with its symbol in brackets, converted to UTF-8 as a
    // whole.
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f) {
        if (f > 0)
            out += ',';
        // The symbol beside the name is what --groessen takes.
        AppendJsonString(out, model::ToUtf8(std::string(model::FamilyNames[f]) + " (" +
                                            std::string(worksheet::FamilySymbol(f)) + ")"));
    }
    out += ']';
    Field(out, "bounds");
    out += '{';
    NumberField(out, "minTasks", std::to_string(worksheet::MinTasks));
    NumberField(out, "maxTasks", std::to_string(worksheet::MaxTasks));
    NumberField(out, "maxGroups", std::to_string(worksheet::MaxGroups));
    NumberField(out, "maxHeading", std::to_string(worksheet::MaxHeadingLength));
    NumberField(out, "leastDigits", std::to_string(worksheet::LeastDigits));
    NumberField(out, "mostDigits", std::to_string(worksheet::MostDigits));
    NumberField(out, "mostDecimals", std::to_string(worksheet::MostDecimals));
    out += '}';
}

// Reports the choices from the form reading (`reading.Made`) rather than the fields as typed.
void AddChoices(std::string& out, const worksheet::Choices& made) {
    Field(out, "ticked");
    out += '[';
    for (std::size_t f = 0; f < made.Selected.size(); ++f)
        out += std::string(f > 0 ? "," : "") + (made.Selected[f] ? "true" : "false");
    out += ']';
    NumberField(out, "split", made.SplitMode ? "true" : "false");
    NumberField(out, "decimal", made.DecimalMode ? "true" : "false");
    NumberField(out, "digits", std::to_string(made.Limit.MaxDigits));
    NumberField(out, "decimals", std::to_string(made.Limit.MaxDecimals));
    NumberField(out, "number", std::to_string(made.Number));
    NumberField(out, "count", std::to_string(made.TaskCount));
    NumberField(out, "groups", std::to_string(made.Groups));
    TextField(out, "heading", made.Heading);
    // The placeholder heading follows the game type and number kind, so it changes with the two
    // toggles.
    TextField(out, "placeholder",
              model::ToUtf8(worksheet::GameTypeHeading(made.SplitMode, made.DecimalMode)));
    // The names the desktop program suggests for its files.
    const std::string file = "Arbeitsblatt-" + std::to_string(made.Number);
    TextField(out, "file", file);
    TextField(out, "keyFile", file + "-Loesungen");
}

void AddPaint(std::string& out) {
    Field(out, "rules");
    out += '{';
    NumberField(out, "gap", Mm(worksheet::RuleGap));
    NumberField(out, "drop", Mm(worksheet::RuleDrop));
    NumberField(out, "width", Mm(worksheet::RuleWidth));
    char grey[8];
    // The same value fills all three colour components as two hex digits each, so 192 gives
    // "#c0c0c0".
    std::snprintf(grey, sizeof grey, "#%02x%02x%02x", worksheet::RuleGrey, worksheet::RuleGrey,
                  worksheet::RuleGrey);
    TextField(out, "colour", grey);
    out += '}';
    // These come after the rules object is closed, so they are the page size at the top level.
    NumberField(out, "width", Mm(worksheet::PageWidth));
    NumberField(out, "height", Mm(worksheet::PageHeight));
}

} // namespace

// Copies the defaults of a fresh Choices into form fields, with the number as decimal text. Level
// is not set here and keeps the FormFields default.
worksheet::FormFields DefaultFields(std::uint32_t number) {
    const worksheet::Choices choices;
    worksheet::FormFields fields;
    fields.Selected = choices.Selected;
    fields.SplitMode = choices.SplitMode;
    fields.DecimalMode = choices.DecimalMode;
    fields.TaskCount = choices.TaskCount;
    fields.Groups = choices.Groups;
    fields.Heading = choices.Heading;
    fields.Number = std::to_string(number);
    fields.MaxDigits = choices.Limit.MaxDigits;
    fields.MaxDecimals = choices.Limit.MaxDecimals;
    return fields;
}

// Reads the form and writes the form, choices and paint first. Sheets are made and laid out only
// when the reading holds no refusal. On a refusal, the document stays empty and the pages array is
// written empty.
std::string SheetJson(const worksheet::FormFields& fields) {
    const worksheet::FormReading reading = worksheet::ReadForm(fields);
    std::string out = "{";
    AddForm(out);
    AddChoices(out, reading.Made);
    AddPaint(out);
    worksheet::Document document;
    // The note is the refusal text. Without a refusal, it is whatever ShortSheetsNote returns for
    // the sheets made.
    std::string note = reading.Refusal;
    if (note.empty()) {
        const std::vector<worksheet::Sheet> sheets = worksheet::MakeClassSet(reading.Made);
        document = worksheet::LayOutClassSet(sheets);
        note = worksheet::ShortSheetsNote(sheets, reading.Made);
    }
    TextField(out, "note", note);
    // The flag comes from the refusal, not from the note, so the page can tell a refusal from a
    // note about short sheets.
    NumberField(out, "refused", reading.Refusal.empty() ? "false" : "true");
    Field(out, "pages");
    out += '[';
    AddPages(out, document.Tasks, "tasks");
    AddPages(out, document.Key, "key");
    // Closes the pages array and then the top-level object opened at the start.
    out += "]}";
    return out;
}

} // namespace web
