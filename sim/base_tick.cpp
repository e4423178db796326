#include "random_source.h"
#include "universe_state.h"

namespace nebulor {
namespace {

// A random coordinate of the magnified band of `extent`: [lower edge, upper edge).
// An infinite or NaN Magnification or extent may make it NaN; Store then leaves the
// star where it was.
double BandCoordinate(double u, double magnification, double extent) {
    return u * magnification * extent - (magnification - 1.0) * 0.5 * extent;
}

void Spawn(UniverseState& state, RandomSource& random) {
    const double magnification = state.Magnification;
    for (auto& stars : state.shpStar0) {
        Star& star = stars[DrawSlot(random)];
        star.Visible = true;
        Store(star.Top, BandCoordinate(random.Next(), magnification, state.H));
        Store(star.Left, BandCoordinate(random.Next(), magnification, state.W));
    }
}

void Tally(UniverseState& state) {
    int count[kClassCount]{};
    for (int i = 0; i < kStarsPerClass; ++i) {
        for (int c = 0; c < kClassCount; ++c) count[c] += state.shpStar0[c][i].Visible ? 1 : 0;
    }
    // Counts are small whole numbers, exact in single precision.
    for (int c = 0; c < kClassCount; ++c) state.Stars0[c] = static_cast<float>(count[c]);
}

void ResetCentroids(UniverseState& state) {
    for (int c = 0; c < kClassCount; ++c) {
        state.CGX0[c] = 0.0F;
        state.CGY0[c] = 0.0F;
    }
}

void Remove(UniverseState& state, RandomSource& random) {
    for (auto& stars : state.shpStar0) stars[DrawSlot(random)].Visible = false;
}

}  // namespace

void BaseTick(UniverseState& state, RandomSource& random) {
    random.Reseed();
    Spawn(state, random);
    Tally(state);
    ResetCentroids(state);
    Level1BirthAndDecay(state, random);
    if (state.L0_to_L1_Dynamics == kOn) Level1Drift(state);
    Remove(state, random);
}

}  // namespace nebulor
