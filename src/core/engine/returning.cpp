// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/returning.h"

#include <algorithm>

#include "engine/cycle.h"

namespace engine {

using model::literals::operator""_w;

namespace {

// Draws of the game's random task while it has the kind of the task before.
constexpr int RedrawLimit = 16;
// Kinds from the card file beyond the first ones come back every other task.
constexpr int SoftSpacing = 2;

std::int64_t Next(std::int64_t number) {
    return std::min(number + 1, MaxCardNumber);
}

} // namespace

Returning::Returning(CardFile cards)
    : cards_(std::move(cards)), posed_(KindSlots), missedNow_(KindSlots) {
    cards_.Session = Next(cards_.Session);
}

// Kinds of the card file that fit the game and are not yet queued or posed
// in this session: at the first task the latest misses of the last session
// must come within the first tasks, every other one comes back spaced out.
void Returning::Enqueue(const GameState& game) {
    std::vector<Card> waiting;
    for (const Card& card : cards_.Cards) {
        const bool queued = std::any_of(due_.begin(), due_.end(),
                                        [&](const Due& due) { return due.Kind == card.Kind; });
        if (!queued && !posed_[KindIndex(card.Kind)] && KindFits(game, card.Kind))
            waiting.push_back(card);
    }
    // the latest miss first
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const Card& a, const Card& b) { return a.Missed > b.Missed; });
    int hard = task_ == 0 ? StartReturns : 0;
    for (const Card& card : waiting) {
        if (card.MissedSession + 1 == cards_.Session && hard > 0) {
            --hard;
            due_.push_back({card.Kind, 0, StartReturns - 1});
            continue;
        }
        const int earliest = std::max(softNext_, task_);
        softNext_ = earliest + SoftSpacing;
        due_.push_back({card.Kind, earliest, earliest + ReturnWithin});
    }
}

// The queued kind with the earliest deadline among those whose time has come.
std::optional<TaskKind> Returning::NextDue(const GameState& game) {
    const Due* best = nullptr;
    for (const Due& due : due_) {
        if (due.Earliest > task_ || !KindFits(game, due.Kind) || due.Kind == last_)
            continue;
        if (!best || due.Latest < best->Latest ||
            (due.Latest == best->Latest && due.Earliest < best->Earliest))
            best = &due;
    }
    if (!best)
        return std::nullopt;
    return best->Kind;
}

// The game's own draw, drawn again while it repeats the kind before and the
// settings allow another kind.
PosedTask Returning::PoseRandom(GameState& game, Random& random) {
    BeginExercise(game, random);
    const std::int32_t counted = game.TaskCount;
    PosedTask posed{MakeExercise(game, random), {}, false};
    posed.Kind = KindOf(game, posed.Task);
    if (!last_ || FittingKinds(game).size() < 2)
        return posed;
    for (int i = 0; i < RedrawLimit && posed.Kind == *last_; ++i) {
        BeginExercise(game, random);
        game.TaskCount = counted;
        posed.Task = MakeExercise(game, random);
        posed.Kind = KindOf(game, posed.Task);
    }
    return posed;
}

PosedTask Returning::Pose(GameState& game, Random& random) {
    ++task_;
    Enqueue(game);
    PosedTask posed;
    if (const std::optional<TaskKind> kind = NextDue(game)) {
        CountExercise(game);
        posed = {MakeExerciseOfKind(game, random, *kind), *kind, true};
    } else {
        posed = PoseRandom(game, random);
    }
    std::erase_if(due_, [&](const Due& due) { return due.Kind == posed.Kind; });
    posed_[KindIndex(posed.Kind)] = true;
    last_ = posed.Kind;
    return posed;
}

void Returning::Record(TaskKind kind, bool right) {
    if (!IsValidKind(kind))
        return;
    Card* card = cards_.Find(kind);
    if (!right) {
        cards_.Misses = Next(cards_.Misses);
        if (!card)
            card = &cards_.Cards.emplace_back(Card{kind});
        *card = {kind, 1, 0, cards_.Session, cards_.Misses};
        missedNow_[KindIndex(kind)] = true;
        std::erase_if(due_, [&](const Due& due) { return due.Kind == kind; });
        due_.push_back({kind, task_ + ReturnAfter, task_ + ReturnWithin});
    } else if (card && card->Box == 1) {
        card->Box = 2;
        card->RightSession = cards_.Session;
    } else if (card && card->RightSession != cards_.Session) {
        std::erase_if(cards_.Cards, [&](const Card& c) { return c.Kind == kind; });
    }
}

std::string Returning::HintLine(TaskKind kind) const {
    const bool now = IsValidKind(kind) && missedNow_[KindIndex(kind)];
    const Card* card = cards_.Find(kind);
    std::string line = "Noch einmal: " + PairText(kind);
    if (now)
        line += " – das war vorhin falsch."_w;
    else if (card && card->Box == 2)
        line += " – zum Festigen."_w;
    else
        line += " – das war letztes Mal falsch."_w;
    return line;
}

} // namespace engine
