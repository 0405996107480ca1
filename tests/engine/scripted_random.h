// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A Random that hands out a fixed script of draws. Each entry names the n it
// expects, so a draw made out of order, with the wrong n, or beyond the end
// of the script fails the test; draws left over fail it too.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"

struct ScriptedDraw {
    std::int32_t n;
    std::int32_t value;
};

class ScriptedRandom final : public engine::Random {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<ScriptedDraw> script) : script_(script) {}
    explicit ScriptedRandom(std::vector<ScriptedDraw> script) : script_(std::move(script)) {}
    ~ScriptedRandom() override { ExpectUsedUp(); }

    // Appends `count` draws of R(n) giving `value`.
    ScriptedRandom& Then(std::int32_t n, std::int32_t value, int count = 1) {
        for (int i = 0; i < count; ++i)
            script_.push_back({n, value});
        return *this;
    }

    std::int32_t Draw(std::int32_t n) override {
        if (next_ >= script_.size()) {
            ADD_FAILURE() << "draw #" << next_ + 1 << " R(" << n << ") beyond the script of "
                          << script_.size() << " draws";
            return 0;
        }
        const ScriptedDraw& draw = script_[next_++];
        if (draw.n != n)
            ADD_FAILURE() << "draw #" << next_ << " was R(" << n << "), the script expects R("
                          << draw.n << ") = " << draw.value;
        return draw.value;
    }

    std::size_t Used() const { return next_; }

    void ExpectUsedUp() {
        if (next_ < script_.size()) {
            ADD_FAILURE() << script_.size() - next_ << " scripted draws left unused, the first R("
                          << script_[next_].n << ") = " << script_[next_].value << " at #"
                          << next_ + 1;
            next_ = script_.size(); // report once
        }
    }

private:
    std::vector<ScriptedDraw> script_;
    std::size_t next_ = 0;
};
