// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The settings file "messwirbel.DEF" as text: three Windows-1252 lines
// (header, mode line, selection line), written with CR LF; and the captions
// that show the settings. Plain C++, without Qt.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "model/colour.h"

namespace settings {

using engine::GameState;

inline constexpr char SettingsFileName[] = "messwirbel.DEF";

// Loading reads no more than this from the file, far above anything the
// program or a teacher writes; behind it the file counts as ended. A file
// that never ends (a link into /proc) must not hold up the start.
inline constexpr std::size_t SettingsReadLimit = 64 * 1024;

// Reads up to `size` bytes into `to`: the count read, 0 at the end, or a
// negative value when reading failed.
using ReadBytes = std::function<std::int64_t(char* to, std::size_t size)>;

// Reads the file's bytes into SplitMode, DecimalMode, Selection and Breadth.
// Never fails: whatever cannot be read falls back to the defaults.
void ReadSettings(GameState& game, const ReadBytes& read);
// The same from the file's whole content.
void ReadSettingsText(GameState& game, std::string_view bytes);
// The three lines as the file holds them, each ended by CR LF.
std::string SettingsFileText(const GameState& game);

// The header and mode lines as written, without line ends; the selection
// line is Selection.Text().
std::string SettingsHeaderLine();
std::string ModeLine(const GameState& game);

struct Caption {
    std::string Text;
    model::Rgb Colour; // the colour of TitelP
};

// "Spieltyp: Größen verbinden (mit natürlichen Zahlen)" and the title colour.
Caption GameTypeCaption(const GameState& game);
// "Auswahl: m, kg, €, s"
std::string SelectionCaption(const GameState& game);
// The captions of the two toggles, naming the setting in force.
std::string GameTypeToggleCaption(const GameState& game);   // "Spiel&typ: Größen zerlegen"
std::string NumberKindToggleCaption(const GameState& game); // "(Zahlen mit &Komma)"

} // namespace settings
