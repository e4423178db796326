#include "universe_state.h"
#include "visible_slots.h"

namespace nebulor {
namespace {

// The magnified band of one coordinate, evaluated in double precision.
struct Band {
    double lower;
    double upper;
};

Band MagnifiedBand(double magnification, double extent) {
    return {(1.0 - magnification) * 0.5 * extent, (1.0 + magnification) * 0.5 * extent};
}

// The upper test comes first, so a value on the upper edge goes to the lower edge,
// and one just set there stays.
double Wrap(double value, const Band& band) {
    const double belowUpper = value >= band.upper ? band.lower : value;
    return belowUpper < band.lower ? band.upper : belowUpper;
}

}  // namespace

void Level1Drift(UniverseState& state) {
    if (state.L0_to_L1_Dynamics != kOn) return;
    // Nothing the drift writes feeds another star's update, so the order of stars
    // does not change the result; class by class lets each class's values be read once.
    const Band bandTop = MagnifiedBand(state.Magnification, state.H);
    const Band bandLeft = MagnifiedBand(state.Magnification, state.W);
    for (int c = 0; c < kClassCount; ++c) {
        const double cgx = state.CGX0[c];
        const double cgy = state.CGY0[c];
        // A centroid on or beyond the frame's top or left edge holds the whole class.
        if (!(cgx > 0.0 && cgy > 0.0)) continue;
        const double tally = state.Stars0[c];
        const double power = state.Pwr0[c];
        const VisibleSlots visible = FindVisible(state.shpStar1[c]);
        for (int k = 0; k < visible.count; ++k) {
            const int i = visible.slot[k];
            Star& star = state.shpStar1[c][i];
            const double mass = state.Mass1[c][i];
            const double top = star.Top;
            const double left = star.Left;
            // The distance times mass, tally and power law, left to right, rounded once.
            star.Top = toSingle(Wrap((cgy - top) * mass * tally * power + top, bandTop));
            star.Left = toSingle(Wrap((cgx - left) * mass * tally * power + left, bandLeft));
        }
    }
}

}  // namespace nebulor
