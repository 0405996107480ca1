// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The card file reader on arbitrary bytes: a file it takes must write back
// to the same cards, and a game of missed kinds must run on it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/card_file.h"
#include "engine/returning.h"
#include "fuzz_check.h"

using namespace engine;

namespace {

using fuzz::Shown;

[[noreturn]] void Fail(const char* what, std::string_view bytes) {
    std::fprintf(stderr, "%s: %s\n", what, Shown(bytes).c_str());
    std::abort();
}

// A few tasks in every game type and number kind, all families selected,
// every verdict alternating.
void Play(const CardFile& cards) {
    for (int mode = 0; mode < 4; ++mode) {
        GameState game;
        game.Selection = SelectionOf({true, true, true, true, true, true, true});
        game.SplitMode = mode / 2 != 0;
        game.DecimalMode = mode % 2 != 0;
        PcgRandom random(static_cast<std::uint64_t>(mode));
        Returning returning{cards};
        for (int t = 0; t < 12; ++t) {
            const PosedTask task = returning.Pose(game, random);
            if (!KindFits(game, task.Kind))
                Fail("kind outside the game", CardFileText(cards));
            returning.Record(task.Kind, t % 3 == 0);
        }
        if (!ReadCardFile(CardFileText(returning.Cards())))
            Fail("the game wrote a card file it cannot read", CardFileText(returning.Cards()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<CardFile> cards = ReadCardFile(bytes);
    if (!cards)
        return 0;
    const std::string text = CardFileText(*cards);
    if (ReadCardFile(text) != cards)
        Fail("written back differently", bytes);
    Play(*cards);
    return 0;
}
