// A random source that hands out a fixed list of draws, so every test of the
// simulation is exact and repeatable, and so a test can prove which draw went where.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "random_source.h"

namespace nebulor::testing {

// Thrown after the failure is recorded, so the phase that over-draws stops at once
// instead of running on with an invented value.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("scripted random source ran out of draws") {}
};

// Every draw of the script must be used: a draw left over when the source is
// destroyed fails the test, as does a draw asked for beyond the end.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {
        for (std::size_t i = 0; i < draws_.size(); ++i) {
            if (!(draws_[i] >= 0.0 && draws_[i] < 1.0)) {
                ADD_FAILURE() << "scripted draw " << i << " = " << draws_[i]
                              << " lies outside [0, 1)";
            }
        }
    }

    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    ~ScriptedRandom() override {
        if (position_ != draws_.size()) {
            ADD_FAILURE() << "scripted random source destroyed with " << draws_.size() - position_
                          << " unused draw(s) of " << draws_.size();
        }
    }

    void Reseed() override { reseedPositions_.push_back(position_); }

    double Next() override {
        if (position_ >= draws_.size()) {
            ADD_FAILURE() << "scripted random source ran out after " << draws_.size() << " draw(s)";
            throw ScriptExhausted();
        }
        return draws_[position_++];
    }

    std::size_t Used() const { return position_; }
    // Script position at each Reseed(), in call order.
    const std::vector<std::size_t>& ReseedPositions() const { return reseedPositions_; }

private:
    std::vector<double> draws_;
    std::size_t position_ = 0;
    std::vector<std::size_t> reseedPositions_;
};

// A draw that DrawSlot turns into star index `slot`. `within` picks where in the
// slot's tenth the draw lies, so that draws for the same slot can still be told apart.
inline double SlotDraw(int slot, double within = 0.5) {
    return (slot + within) / 10.0;
}

}  // namespace nebulor::testing
