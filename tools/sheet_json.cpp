// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// `sheet-json` prints the browser's worksheet JSON for a table of form
// fillings (every game mode, groups, limits, headings, refusals), one a line.
// `sheet-json FAMILIES SPLIT DECIMAL COUNT GROUPS NUMBER UNITS DIGITS DECIMALS
// [HEADING]` prints it for one filling, FAMILIES as "++++---". Built natively
// and with em++ for node; the web tests compare both byte for byte, and the
// browser test compares the print view with the native one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "web/sheet_json.h"

namespace {

struct Filling {
    const char* Families;
    bool Split;
    bool Decimal;
    int Count;
    int Groups;
    const char* Number;
    const char* Units;
    int Digits;
    int Decimals;
    const char* Heading;
};

// Each line a case the form can hold, or one it must refuse.
const std::vector<Filling> Table = {
    {"++++---", true, false, 20, 1, "4711", "", 0, -1, ""},
    {"++++---", false, false, 20, 1, "4711", "", 0, -1, ""},
    {"++++---", true, true, 20, 1, "4711", "", 0, -1, ""},
    {"++++---", false, true, 40, 1, "4711", "", 0, -1, ""},
    {"+++++++", true, true, 40, 4, "1", "", 0, -1, ""},
    {"+------", false, false, 10, 3, "4294967295", "km,m,cm", 4, -1, "Längen üben"},
    {"---++--", true, true, 25, 2, "0", "m2,dm2,cm3,l", 6, 2, ""},
    {"--+---+", false, true, 30, 2, "99", "E,ct", 0, 1,
     "Eine sehr lange Überschrift, die über zwei Zeilen geht, weil sie mehr als fünfzig "
     "Zeichen hat"},
    {"+------", true, false, 40, 4, "12", "km,m", 2, 0, "Zu eng"},
    {"++++---", true, false, 99, 9, "7", "", 99, 99, "  viele   Blanks  "},
    {"-------", true, false, 20, 1, "4711", "", 0, -1, ""},
    {"++++---", true, false, 20, 1, "4294967296", "", 0, -1, ""},
    {"++++---", true, false, 20, 1, "12a", "", 0, -1, ""},
    {"++++---", true, false, 20, 1, "", "", 0, -1, ""},
    {"++++---", true, false, 20, 1, "5", "km,Ω", 0, -1, ""},
};

worksheet::FormFields FieldsOf(const Filling& f) {
    worksheet::FormFields fields;
    for (std::size_t i = 0; i < fields.Selected.size() && f.Families[i] != '\0'; ++i)
        fields.Selected[i] = f.Families[i] == '+';
    fields.SplitMode = f.Split;
    fields.DecimalMode = f.Decimal;
    fields.TaskCount = f.Count;
    fields.Groups = f.Groups;
    fields.Number = f.Number;
    fields.Units = f.Units;
    fields.MaxDigits = f.Digits;
    fields.MaxDecimals = f.Decimals;
    fields.Heading = f.Heading;
    return fields;
}

int Whole(const char* text) {
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        for (const Filling& filling : Table)
            std::printf("%s\n", web::SheetJson(FieldsOf(filling)).c_str());
        return 0;
    }
    if (argc < 10) {
        std::fprintf(stderr, "usage: sheet-json [FAMILIES SPLIT DECIMAL COUNT GROUPS NUMBER "
                             "UNITS DIGITS DECIMALS [HEADING]]\n");
        return 2;
    }
    const Filling filling{argv[1],
                          Whole(argv[2]) != 0,
                          Whole(argv[3]) != 0,
                          Whole(argv[4]),
                          Whole(argv[5]),
                          argv[6],
                          argv[7],
                          Whole(argv[8]),
                          Whole(argv[9]),
                          argc > 10 ? argv[10] : ""};
    std::printf("%s\n", web::SheetJson(FieldsOf(filling)).c_str());
    return 0;
}
