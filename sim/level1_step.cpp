#include "universe_state.h"

namespace nebulor {
namespace {

// Each update reads the coordinates as they stand at that moment, so later
// updates of the same ring see the earlier ones. An infinite factor sends a star
// to the largest float towards or away from its partner, and leaves one on its
// partner's coordinate where it is; a NaN factor moves nothing (Store).
void Attract(Star& x, const Star& partner, double factor) {
    Store(x.Left, (static_cast<double>(partner.Left) - x.Left) * factor + x.Left);
    Store(x.Top, (static_cast<double>(partner.Top) - x.Top) * factor + x.Top);
}

// A shear in two strokes, not an exact turn: the new Left comes from the vertical
// distance, then the new Top from the horizontal distance to the Left just written.
void Rotate(Star& x, const Star& partner, double factor) {
    Store(x.Left, (static_cast<double>(partner.Top) - x.Top) * factor + x.Left);
    Store(x.Top, (static_cast<double>(partner.Left) - x.Left) * factor + x.Top);
}

}  // namespace

void Level1Step(UniverseState& state) {
    for (int i = 0; i < kStarsPerClass; ++i) {
        for (int c = 0; c < kClassCount; ++c) {
            Attract(state.shpStar1[c][i], state.shpStar1[(c + 1) % kClassCount][i], state.Attract);
        }
        for (int c = 0; c < kClassCount; ++c) {
            Rotate(state.shpStar1[c][i], state.shpStar1[(c + 1) % kClassCount][i], state.Rotate);
        }
    }
}

}  // namespace nebulor
