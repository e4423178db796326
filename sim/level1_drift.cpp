#include <cmath>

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
// and one just set there stays. An edge that is not a number (a NaN Magnification or
// extent, or an infinite one times 0) wraps nothing.
double Wrap(double value, const Band& band) {
    if (std::isnan(band.lower) || std::isnan(band.upper)) return value;
    const double belowUpper = value >= band.upper ? band.lower : value;
    return belowUpper < band.lower ? band.upper : belowUpper;
}

// The distance times mass, tally and power law, left to right, rounded once to single
// precision; that value, not the exact one, is wrapped, so a value that rounds onto an
// edge is treated as lying on it. A move that is not a number (an infinite power law
// times a zero distance, or a NaN one) moves nothing, and the position is still
// wrapped, as with a power law of 0.
float Drifted(double position, double centroid, double mass, double tally, double power,
              const Band& band) {
    double moved = (centroid - position) * mass * tally * power + position;
    if (std::isnan(moved)) moved = position;
    return toSingle(Wrap(toSingle(moved), band));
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
            star.Top = Drifted(star.Top, cgy, mass, tally, power, bandTop);
            star.Left = Drifted(star.Left, cgx, mass, tally, power, bandLeft);
        }
    }
}

}  // namespace nebulor
