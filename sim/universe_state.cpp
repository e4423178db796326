/*
 * Sets up the universe's starting point: the constructor colours every star of both levels by
 * class, and the start-up functions set the switches, the factors, the scene extent and the star
 * sizes. Order matters. ComputeSceneExtent reads the current size of shpStar0[A][0], so called
 * before PrepareStars it subtracts the designed 495 twips. PrepareStars places the Level 1 stars
 * from H and W, so it must come after ComputeSceneExtent.
 */
#include "universe_state.h"

#include <initializer_list>

namespace nebulor {

Rgb ClassColour(int starClass) {
    static constexpr Rgb kColours[kClassCount] = {
        {0, 0, 255},    // A blue
        {255, 0, 0},    // B red
        {255, 255, 0},  // C yellow
        {255, 128, 0},  // D orange
        {255, 0, 255},  // E magenta
    };
    // starClass must lie in 0..4, because the table is indexed without a check.
    return kColours[starClass];
}

UniverseState::UniverseState() {
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            // One loop body colours both the Level 0 and the Level 1 star of the same class and
            // index.
            for (Star* star : {&shpStar0[c][i], &shpStar1[c][i]}) {
                star->FillColor = ClassColour(c);
                star->BorderColor = ClassColour(c);
            }
        }
    }
}

void SetStartUpSettings(UniverseState& state) {
    state.L1_Start_At_L0_CM = kOn;
    state.L0_to_L1_Dynamics = kOn;
    state.L0_Hidden = kOn;
    state.Magnification = 1.25F;
    state.L1_DecayFactor = 3;
    for (float& power : state.Pwr0) power = 0.01F;
}

void SetLevel0Colour(UniverseState& state, Rgb colour) {
    for (auto& stars : state.shpStar0) {
        for (Star& star : stars) {
            star.BorderColor = colour;
            star.FillColor = colour;
        }
    }
}

void SetLevel0ClassColours(UniverseState& state) {
    for (int i = 0; i < kStarsPerClass; ++i) {
        for (int c = 0; c < kClassCount; ++c) {
            Star& star = state.shpStar0[c][i];
            star.BorderColor = ClassColour(c);
            star.FillColor = ClassColour(c);
        }
    }
}

void ComputeSceneExtent(UniverseState& state, double frameHeight, double frameWidth) {
    // With the benchmark's frame of 15405 by 28600 twips and the designed size of 495, H becomes
    // 14910 and W becomes 28105.
    const Star& reference = state.shpStar0[A][0];
    Store(state.H, frameHeight - static_cast<double>(reference.Height));
    Store(state.W, frameWidth - static_cast<double>(reference.Width));
}

void PrepareStars(UniverseState& state) {
    for (int i = 0; i < kStarsPerClass; ++i) {
        for (int c = 0; c < kClassCount; ++c) {
            Star& star = state.shpStar0[c][i];
            star.Visible = false;
            star.Height = kLevel0Diameter;
            star.Width = kLevel0Diameter;
        }
        for (int c = 0; c < kClassCount; ++c) {
            Star& star = state.shpStar1[c][i];
            star.Visible = false;
            star.Height = kLevel1Diameter;
            star.Width = kLevel1Diameter;
            // The top-left corner, not the centre, sits 495 twips above and left of
            // the middle of the scene extent.
            Store(star.Top, static_cast<double>(state.H) * 0.5 - star.Height);
            Store(star.Left, static_cast<double>(state.W) * 0.5 - star.Width);
        }
    }
}

void SetStartUpFactors(UniverseState& state) {
    state.Attract = 0.1F;
    state.Rotate = 0.1F;
}

}  // namespace nebulor
