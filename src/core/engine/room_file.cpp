// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/room_file.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Strips spaces, tabs and carriage returns at both ends, so lines ending in CRLF and blanks around
// key, "=" and value read alike; an all-blank line comes back empty.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One key: reads its value into the settings, or gives the fault.
using KeyReader = std::string (*)(std::string_view value, RoomSettings& settings);

std::string ReadLevel(std::string_view value, RoomSettings& settings) {
    const std::optional<Level> level = LevelByKey(value);
    if (!level)
        return "stufe ist 3/4, 5, 6 oder 7, nicht „" + std::string(value) + "“";
    settings.ClassLevel = *level;
    return {};
}

// Lower-cases only ASCII letters, so "Ja" and "NEIN" are accepted; the fault quotes the value as
// it was written.
std::string ReadReturning(std::string_view value, RoomSettings& settings) {
    std::string lower(value);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower != "ja" && lower != "nein")
        return "wiederholen ist ja oder nein, nicht „" + std::string(value) + "“";
    settings.Returning = lower == "ja";
    return {};
}

struct Key {
    std::string_view Name;
    KeyReader Read;
};

// A new key is one more row.
constexpr std::array<Key, 2> Keys = {{
    {"stufe", ReadLevel},
    {"wiederholen", ReadReturning},
}};

} // namespace

RoomReading ReadRoomFile(std::string_view text) {
    RoomReading reading;
    // A byte order mark from a Windows editor is no part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // number counts every line, blank and comment lines included, so the fault names the line as
    // the file shows it.
    for (int number = 1; !text.empty(); ++number) {
        // Without a further newline find gives npos, which min turns into the end of the text; the
        // remove_prefix below clamps end + 1 for that same last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        std::string fault;
        if (equals == std::string_view::npos) {
            fault = "„" + std::string(line) + "“ ist keine Zeile der Form Schlüssel=Wert";
        } else {
            const std::string_view key = Trimmed(line.substr(0, equals));
            // A key that matches no row leaves fault empty and the line is skipped; a key given
            // twice takes the later value.
            for (const Key& known : Keys)
                if (key == known.Name)
                    fault = known.Read(Trimmed(line.substr(equals + 1)), reading.Settings);
        }
        // Stopping here keeps the settings read from earlier lines in the result.
        if (!fault.empty()) {
            reading.Fault = "Zeile " + std::to_string(number) + ": " + fault;
            break;
        }
    }
    return reading;
}

} // namespace engine
