// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings loader on arbitrary file bytes: the input is written as the
// settings file of a scratch directory and loaded from there.

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/game_state.h"
#include "fuzz_check.h"
#include "settingsfile/settings.h"

using namespace settings;
using namespace engine;
using namespace model;

namespace {

using fuzz::Shown;

// Two scratch directories for the whole run: one for the file as given, one
// for the file that saving the loaded settings writes. Every save syncs its
// file, so they live on a RAM file system where there is one: on a disk the
// target runs some 25 times slower. MESSWIRBEL_FUZZ_SCRATCH names another
// place.
std::string ScratchRoot() {
    if (const char* chosen = std::getenv("MESSWIRBEL_FUZZ_SCRATCH"); chosen && *chosen)
        return chosen;
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path(ignored).string();
}

struct Scratch {
    std::filesystem::path given, saved;

    Scratch() {
        std::string pattern = ScratchRoot() + "/messwirbel-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror(pattern.c_str());
            std::abort();
        }
        const std::filesystem::path root(pattern);
        given = root / "given";
        saved = root / "saved";
        std::filesystem::create_directory(given);
        std::filesystem::create_directory(saved);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(given.parent_path(), ignored);
    }
};

Scratch& Dirs() {
    static Scratch scratch;
    return scratch;
}

void WriteFile(const std::filesystem::path& dir, std::string_view bytes) {
    const std::string path = (dir / SettingsFileName).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f)) {
        std::perror(path.c_str());
        std::abort();
    }
}

GameState Load(const std::filesystem::path& dir) {
    GameState game;
    LoadSettings(game, QString::fromStdString(dir.string()));
    return game;
}

// Line n (from 1) of the file: lines end at LF, a CR before that LF belongs
// to the line end, and a missing line is empty.
std::string Line(std::string_view file, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t lf = file.find('\n', start);
        if (lf == std::string_view::npos)
            return {};
        start = lf + 1;
    }
    const std::size_t lf = file.find('\n', start);
    std::string line(file.substr(start, lf == std::string_view::npos ? lf : lf - start));
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// What loading the file must give, worked out from its lines.
GameState Expected(std::string_view file) {
    GameState game;
    const std::string mode = Line(file, 2);
    game.SplitMode = mode.find("zerlegen") != std::string::npos;
    game.DecimalMode = mode.find("omma") != std::string::npos;
    const std::string selection = Line(file, 3).substr(0, FamilyCount);
    std::array<bool, FamilyCount> plus{};
    game.Breadth = 1;
    for (int i = 0; i < FamilyCount; ++i) {
        plus[i] = i < static_cast<int>(selection.size()) && selection[i] == '+';
        game.Breadth += plus[i];
    }
    game.Selection = SelectionOf(plus);
    game.Selection.Length = static_cast<int>(selection.size());
    if (game.Breadth == 1) {
        game.Selection = DefaultSelection();
        game.Breadth = 5;
    }
    return game;
}

std::string Describe(const GameState& game) {
    return "split " + std::to_string(game.SplitMode) + ", decimal " +
           std::to_string(game.DecimalMode) + ", selection " +
           Shown(std::string_view(game.Selection.Positions.data(), FamilyCount)) + " length " +
           std::to_string(game.Selection.Length) + ", breadth " + std::to_string(game.Breadth);
}

bool SameSettings(const GameState& a, const GameState& b) {
    return a.SplitMode == b.SplitMode && a.DecimalMode == b.DecimalMode &&
           a.Selection == b.Selection && a.Breadth == b.Breadth;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    WriteFile(Dirs().given, file);
    const GameState game = Load(Dirs().given);
    const auto context = [&] { return "file " + Shown(file) + "\nloaded " + Describe(game); };

    // Whatever the file holds: at least one family, every position "+" or
    // "-", and the breadth counts the families.
    int plus = 0;
    for (char p : game.Selection.Positions) {
        FUZZ_CHECK(p == '+' || p == '-', context());
        plus += p == '+';
    }
    FUZZ_CHECK(plus >= 1, context());
    FUZZ_CHECK(game.Breadth == 1 + plus, context());
    FUZZ_CHECK(game.Selection.Length >= 0 && game.Selection.Length <= FamilyCount, context());

    // The loader reads no further than its bound.
    const GameState expected = Expected(file.substr(0, SettingsReadLimit));
    FUZZ_CHECK(SameSettings(game, expected), context() + "\nexpected " + Describe(expected));

    // Saved and loaded again, the settings come back unchanged.
    const SaveOutcome outcome = SaveSettings(game, QString::fromStdString(Dirs().saved.string()));
    FUZZ_CHECK(outcome.Result == SaveOutcome::Saved,
               context() + "\n" + outcome.Error.toStdString());
    const GameState again = Load(Dirs().saved);
    FUZZ_CHECK(SameSettings(game, again), context() + "\nsaved and loaded " + Describe(again));
    return 0;
}
