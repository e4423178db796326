// Shared by the phases that visit only the visible stars of a class.
#pragma once

#include "universe_state.h"

namespace nebulor {

// The indices of the visible stars of one class and level, ascending. Built without a
// branch per star: which stars are alive is random from tick to tick, and a branch on
// it would be mispredicted about half the time.
struct VisibleSlots {
    int slot[kStarsPerClass]{};
    int count = 0;
};

inline VisibleSlots FindVisible(const Star (&stars)[kStarsPerClass]) {
    VisibleSlots visible;
    for (int i = 0; i < kStarsPerClass; ++i) {
        visible.slot[visible.count] = i;
        visible.count += stars[i].Visible ? 1 : 0;
    }
    return visible;
}

}  // namespace nebulor
