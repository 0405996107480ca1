// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The C API of the worksheet page: the form's fields in, its pages as UTF-8
// JSON out. A module of its own, so the game's page does not carry the
// worksheet layer.
#include <string>
#include <string_view>

#include "web/sheet_json.h"
#include "worksheet/worksheet.h"

namespace {

std::string reply; // the last text handed out; valid until the next call

} // namespace

extern "C" {

// The worksheet form's fields as typed: `families` one '+' a ticked family
// in the game's order, the texts UTF-8; `level` an engine::Level. Gives the sheet's pages as JSON.
const char* mw_sheet(const char* families, int split, int decimal, int count, int groups,
                     const char* heading, const char* number, const char* units, int digits,
                     int decimals, int level) {
    worksheet::FormFields fields;
    const std::string_view ticked = families != nullptr ? families : "";
    for (std::size_t f = 0; f < fields.Selected.size() && f < ticked.size(); ++f)
        fields.Selected[f] = ticked[f] == '+';
    fields.SplitMode = split != 0;
    fields.DecimalMode = decimal != 0;
    fields.TaskCount = count;
    fields.Groups = groups;
    fields.Heading = heading != nullptr ? heading : "";
    fields.Number = number != nullptr ? number : "";
    fields.Units = units != nullptr ? units : "";
    fields.MaxDigits = digits;
    fields.MaxDecimals = decimals;
    fields.Level = level;
    reply = web::SheetJson(fields);
    return reply.c_str();
}

// A number for a new sheet, as the desktop form's "Neue Nummer" draws it.
double mw_sheet_number() {
    return static_cast<double>(worksheet::NewSheetNumber());
}

// The form as the desktop window opens, with a new number, and its sheet.
const char* mw_sheet_defaults() {
    reply = web::SheetJson(web::DefaultFields(worksheet::NewSheetNumber()));
    return reply.c_str();
}

} // extern "C"
