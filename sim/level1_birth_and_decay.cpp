#include <algorithm>
#include <cmath>
#include <cstdint>

#include "random_source.h"
#include "universe_state.h"
#include "visible_slots.h"

namespace nebulor {
namespace {

// Mean top-left corner of the class's visible Level 0 stars; each running sum is
// stored in single precision, as the centroid members are.
void ComputeCentroid(UniverseState& state, int c, const VisibleSlots& visible) {
    float& cgx = state.CGX0[c];
    float& cgy = state.CGY0[c];
    for (int k = 0; k < visible.count; ++k) {
        const Star& star = state.shpStar0[c][visible.slot[k]];
        Store(cgx, static_cast<double>(cgx) + star.Left);
        Store(cgy, static_cast<double>(cgy) + star.Top);
    }
    Store(cgx, static_cast<double>(cgx) / state.Stars0[c]);
    Store(cgy, static_cast<double>(cgy) / state.Stars0[c]);
}

// How widely the cloud spreads about its centroid: fill ratio times spread ratio,
// in (0, tally]. A tight or single-star cloud gives 1.
double SpreadFactor(const UniverseState& state, int c, const VisibleSlots& visible) {
    const double cgx = state.CGX0[c];
    const double cgy = state.CGY0[c];
    double distSum = 0.0;
    double distMax = 0.0;
    double distMin = 100.0 * (std::fabs(cgx) + std::fabs(cgy));
    for (int k = 0; k < visible.count; ++k) {
        const Star& star = state.shpStar0[c][visible.slot[k]];
        // Manhattan distance of the star's top-left corner from the centroid.
        const double d = toSingle(std::fabs(star.Top - cgy) + std::fabs(star.Left - cgx));
        distSum += d;
        if (d > distMax) distMax = d;
        if (d < distMin) distMin = d;
    }
    if (distMax == 0.0) distMax = 1.0;
    const double fillRatio = distSum / distMax;
    const double spreadRatio = (distMax - distMin) / distMax;
    const double spreadFactor = fillRatio * spreadRatio;
    return spreadFactor == 0.0 ? 1.0 : spreadFactor;
}

// floor(L1_DecayFactor - SpreadFactor), none when below 1. The factor is 16-bit and
// SpreadFactor lies in (0, 10], so the count fits an int; a SpreadFactor that is not
// a number (only from positions that are not numbers) decays nothing.
int DecayCount(std::int16_t decayFactor, double spreadFactor) {
    const double count = std::floor(decayFactor - spreadFactor);
    return count >= 1.0 ? static_cast<int>(std::min(count, double{INT16_MAX})) : 0;
}

void BirthAndDecay(UniverseState& state, RandomSource& random, int c) {
    const VisibleSlots visible = FindVisible(state.shpStar0[c]);
    ComputeCentroid(state, c, visible);
    const double spreadFactor = SpreadFactor(state, c, visible);

    const int r = DrawSlot(random);
    Star& newborn = state.shpStar1[c][r];
    newborn.Visible = true;

    const double tally = state.Stars0[c];
    // Only class A's mass feels the spread of its cloud.
    Store(state.Mass1[c][r], c == A ? 1.0 / (spreadFactor * tally) : 1.0 / tally);

    if (state.L1_Start_At_L0_CM == kOn) {
        newborn.Top = state.CGY0[c];
        newborn.Left = state.CGX0[c];
    } else {
        Store(newborn.Top, random.Next() * state.H);
        Store(newborn.Left, random.Next() * state.W);
    }

    const int decays = DecayCount(state.L1_DecayFactor, spreadFactor);
    // Drawn in blocks: with a decay factor in the thousands this loop is nearly all
    // of the tick, and a call per block costs far less than a call per draw.
    constexpr int kBlock = 256;
    double draws[kBlock];
    for (int left = decays; left > 0; left -= kBlock) {
        const int block = std::min(left, kBlock);
        random.NextMany(draws, block);
        for (int k = 0; k < block; ++k) state.shpStar1[c][SlotOf(draws[k])].Visible = false;
    }
}

}  // namespace

void Level1BirthAndDecay(UniverseState& state, RandomSource& random) {
    for (int c = 0; c < kClassCount; ++c) {
        if (state.Stars0[c] > 0.0F) BirthAndDecay(state, random, c);
    }
}

}  // namespace nebulor
