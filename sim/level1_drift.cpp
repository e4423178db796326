#include "universe_state.h"

namespace nebulor {
namespace {

// The three factors of a star's drift, kept apart so they multiply left to right
// after the distance, as one double-precision expression.
struct DriftFactor {
    double mass;
    double tally;
    double power;
};

struct Band {
    double magnification;
    double extent;
};

// Moves `coordinate` the drift factor's fraction of the way to `target`, then wraps
// it around the magnified band. The upper test comes first, so a value on the
// upper edge goes to the lower edge, and one just set there stays.
float DriftAndWrap(float coordinate, double target, const DriftFactor& f, const Band& band) {
    const double position = coordinate;
    double moved = (target - position) * f.mass * f.tally * f.power + position;
    const double lower = (1.0 - band.magnification) * 0.5 * band.extent;
    const double upper = (1.0 + band.magnification) * 0.5 * band.extent;
    if (moved >= upper) moved = lower;
    if (moved < lower) moved = upper;
    return toSingle(moved);
}

}  // namespace

void Level1Drift(UniverseState& state) {
    if (state.L0_to_L1_Dynamics != kOn) return;
    for (int i = 0; i < kStarsPerClass; ++i) {
        for (int c = 0; c < kClassCount; ++c) {
            // A centroid on or beyond the frame's top or left edge holds the whole class.
            if (!(state.CGX0[c] > 0.0F && state.CGY0[c] > 0.0F)) continue;
            Star& star = state.shpStar1[c][i];
            const DriftFactor factor{state.Mass1[c][i], state.Stars0[c], state.Pwr0[c]};
            const float top =
                DriftAndWrap(star.Top, state.CGY0[c], factor, {state.Magnification, state.H});
            const float left =
                DriftAndWrap(star.Left, state.CGX0[c], factor, {state.Magnification, state.W});
            // Which stars are alive is random, so the move is computed for every star
            // and kept for the visible ones without a branch that would mispredict.
            star.Top = star.Visible ? top : star.Top;
            star.Left = star.Visible ? left : star.Left;
        }
    }
}

}  // namespace nebulor
