// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The room file "unterricht": what the school sets for every game in a
// room, as lines "key=value". Unknown keys are left to other versions;
// blank lines and lines starting with "#" say nothing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/levels.h"

namespace engine {

struct RoomSettings {
    std::optional<Level> ClassLevel; // stufe=3/4|5|6|7
    bool Returning = false;          // wiederholen=ja|nein: missed kinds come back
};

struct RoomReading {
    RoomSettings Settings;
    std::string Fault; // UTF-8, German, with the line; empty when all was read
};

// Reads the file's text (UTF-8 or plain ASCII). A faulty line stops the
// reading; what was read before it stands.
RoomReading ReadRoomFile(std::string_view text);

} // namespace engine
