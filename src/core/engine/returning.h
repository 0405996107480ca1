// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Missed kinds of task come back. A kind answered wrong is posed again as
// the third, fourth or fifth task after the miss, and among the first tasks
// of the next session; the card file keeps it until it was answered right in
// two different sessions. Every other task is the game's own random draw,
// drawn again (a few times) while it has the kind of the task before.
// The window owns one Returning for a session and calls Pose, Record and
// HintLine; without it the game draws as designed.

#include <optional>
#include <string>
#include <vector>

#include "engine/card_file.h"
#include "engine/generator.h"
#include "engine/task_kind.h"

namespace engine {

// The first tasks of a session hold up to this many kinds missed before.
inline constexpr int StartReturns = 5;
// A missed kind comes back as this task after the miss, or one of the next two.
inline constexpr int ReturnAfter = 3;
inline constexpr int ReturnWithin = 5;

struct PosedTask {
    Exercise Task;
    TaskKind Kind;
    bool Returning = false; // posed because it was missed
};

class Returning {
public:
    // Begins a new session with the pupil's card file (empty when there was
    // none or it was damaged).
    explicit Returning(CardFile cards);

    // Counts the task like BeginExercise and poses the next one.
    PosedTask Pose(GameState& game, Random& random);
    // The verdict on the task of that kind.
    void Record(TaskKind kind, bool right);

    // The hint memo's line for a returning task: "Noch einmal: m² und a –
    // das war vorhin falsch." (Windows-1252)
    std::string HintLine(TaskKind kind) const;

    // The card file as it stands, to be saved.
    const CardFile& Cards() const { return cards_; }
    bool InBox(TaskKind kind) const { return cards_.Find(kind) != nullptr; }

private:
    struct Due {
        TaskKind Kind;
        int Earliest = 0; // task numbers of this session, from 0
        int Latest = 0;
    };

    void Enqueue(const GameState& game);
    std::optional<TaskKind> NextDue(const GameState& game);
    PosedTask PoseRandom(GameState& game, Random& random);

    CardFile cards_;
    std::vector<Due> due_;
    std::vector<bool> posed_;     // by kind index: posed in this session
    std::vector<bool> missedNow_; // by kind index: missed in this session
    int softNext_ = StartReturns;
    std::optional<TaskKind> last_;
    int task_ = -1; // the number of the task on screen
};

} // namespace engine
