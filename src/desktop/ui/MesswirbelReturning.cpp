// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Missed kinds of task come back: only when the room or the command line
// asks; otherwise every task is the designed random draw.

#include "engine/cycle.h"
#include "ui/MesswirbelU.h"
#include "ui/returning_files.h"

namespace ui {

void TMesswirbel::SetReturning(const QString& cardFile) {
    cardFile_ = cardFile;
    returning_ = std::make_unique<engine::Returning>(LoadCardFile(cardFile));
}

void TMesswirbel::PoseNextTask() {
    if (!returning_) {
        engine::BeginExercise(game_, *random_);
        PoseExercise();
        return;
    }
    const engine::PosedTask posed = returning_->Pose(game_, *random_);
    kind_ = posed.Kind;
    ShowExercise(posed.Task, posed.Returning ? returning_->HintLine(posed.Kind) : std::string());
}

void TMesswirbel::RecordForReturning(bool verdict) {
    if (!returning_ || !kind_)
        return;
    returning_->Record(*kind_, verdict);
    kind_.reset();
    // A card file that cannot be written costs the pupil nothing but the
    // returns of the next session; the game goes on without a word.
    SaveCardFile(cardFile_, returning_->Cards());
}

} // namespace ui
