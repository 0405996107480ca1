// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The three settings and the file "messwirbel.DEF" that keeps them: three
// Windows-1252 lines (header, mode line, selection line), written with CR LF.

#include <QIODevice>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>

#include "base/cause.h"
#include "engine/game_state.h"
#include "settings/settings_form.h"

namespace settings {

using engine::GameState;

// Reads the settings file in `directory` into SplitMode, DecimalMode,
// Selection and Breadth. Never fails and never shows anything: whatever
// cannot be read falls back to the defaults.
void LoadSettings(GameState& game, const QString& directory);
// The same from a device; one that is not open for reading counts as a file
// that could not be opened. Only regular files reach it from the directory.
void LoadSettings(GameState& game, QIODevice& source);

struct SaveOutcome {
    enum Status {
        Saved,      // the file now holds the settings
        NotCreated, // the file could not be created: passed over in silence
        Failed,     // writing failed after creation; the old file is unchanged
    } Result = Saved;
    QString Error;           // the German text for the cause (base::CauseText), when Failed
    base::SystemCause Cause; // why it failed or was not created, where known
};

// Writes SplitMode, DecimalMode and Selection to the settings file in
// `directory`. The new content replaces the old file only once it is
// completely written; where the directory allows no new file but the old
// file is writable, the old file is written in place instead (POSIX), so
// that at every moment it holds the old content or the complete new one,
// perhaps followed by the end of the old one, which loading ignores.
SaveOutcome SaveSettings(const GameState& game, const QString& directory);

// The steps of a save after the file was opened, for tests: a hook runs
// before each, and a cause it returns makes that step fail with it. Written
// in place, the file is cut to its new length and synced; the temporary
// file only learns the two ends.
enum class SaveStep { Write, Truncate, Sync, Finish };
using SaveHook = std::function<base::SystemCause(SaveStep)>;
// Returns the hook that was set before; an empty one runs nothing.
SaveHook SetSaveHook(SaveHook hook);

} // namespace settings
