// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pupil's card file of missed kinds of task, kept on the pupil's own
// account. Three boxes: a missed kind is in box 1; a right answer moves it
// to box 2; a right answer in a later session takes it out of the file. A
// wrong answer puts it back into box 1. The text form is in
// docs/karteikasten.md.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task_kind.h"

namespace engine {

inline constexpr std::string_view CardFileTag = "Messwirbel-Karteikasten 1";
// 104 kinds make about 2 kB; anything far larger is not ours.
inline constexpr std::size_t MaxCardFileBytes = 16 * 1024;
// Session and miss numbers stay far below this; a file beyond is damaged.
inline constexpr std::int64_t MaxCardNumber = 1'000'000'000'000;

struct Card {
    TaskKind Kind;
    int Box = 1;                    // 1 or 2
    std::int64_t RightSession = 0;  // the session of the right answer in box 2
    std::int64_t MissedSession = 0; // the session of its last miss
    std::int64_t Missed = 0;        // the number of its last miss: larger is later
    bool operator==(const Card&) const = default;
};

struct CardFile {
    std::int64_t Session = 0; // the last session that used the file
    std::int64_t Misses = 0;  // misses counted so far
    std::vector<Card> Cards;  // one a kind
    bool operator==(const CardFile&) const = default;

    const Card* Find(TaskKind kind) const;
    Card* Find(TaskKind kind);
};

std::string CardFileText(const CardFile& file);
// Nothing for a damaged or foreign file, which the caller replaces.
std::optional<CardFile> ReadCardFile(std::string_view bytes);

} // namespace engine
