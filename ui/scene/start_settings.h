// The settings a run starts with. With nothing chosen they are the designed
// start-up values, and the run starts exactly as it always has; the command line
// may choose any of them, and a seed that makes the run repeatable.
#pragma once

#include <cstdint>
#include <optional>

#include "universe_state.h"

namespace nebulor {

struct StartSettings {
    // Timer intervals in ms, 0..65535; 0 stops that timer.
    int BaseInterval = 100;
    int Level1Interval = 100;
    std::int16_t L1_DecayFactor = 3;
    float Magnification = 1.25F;
    bool L1_Start_At_L0_CM = true;
    bool L0_to_L1_Dynamics = true;
    bool L0_Hidden = true;
    float Attract = 0.1F;
    float Rotate = 0.1F;
    // The class power laws Pwr0[A]..Pwr0[E] of the universe state.
    float Pwr0[kClassCount] = {0.01F, 0.01F, 0.01F, 0.01F, 0.01F};
    // Without one, every base tick seeds the generator from the clock.
    std::optional<std::uint64_t> Seed;
};

}  // namespace nebulor
