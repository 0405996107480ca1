// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Missed kinds of task come back: only when the room or the command line
// asks; otherwise every task is the designed random draw. The screen poses
// and records them; the window keeps the pupil's card file on disk.

#include "engine/card_file.h"
#include "ui/MesswirbelU.h"
#include "ui/returning_files.h"

namespace ui {

void TMesswirbel::SetReturning(const QString& cardFile) {
    cardFile_ = cardFile;
    screen_.EnableReturning(engine::CardFileText(LoadCardFile(cardFile)));
}

void TMesswirbel::SaveCards() {
    // A card file that cannot be written costs the pupil nothing but the
    // returns of the next session; the game goes on without a word.
    if (const engine::CardFile* cards = screen_.Cards())
        SaveCardFile(cardFile_, *cards);
}

} // namespace ui
