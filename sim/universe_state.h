// The universe: settings the user edits, values the base tick derives, and the stars.
// Plain data on purpose: the two timer cycles and the settings dialog read and
// write members directly, one at a time, on the one user-interface thread.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace nebulor {

class RandomSource;

// Class indices, in the order every phase treats the classes.
enum StarClass : int { A = 0, B = 1, C = 2, D = 3, E = 4 };
constexpr int kClassCount = 5;
constexpr int kStarsPerClass = 10;

// Switches are 16-bit: on is -1, off is 0; the simulation tests for -1.
constexpr std::int16_t kOn = -1;
constexpr std::int16_t kOff = 0;

// Star sizes in twips (1/1440 inch).
constexpr float kDesignedStarSize = 495.0F;  // every star's size until start-up resizes it
constexpr float kLevel0Diameter = 250.0F;
constexpr float kLevel1Diameter = 495.0F;

struct Rgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(Rgb a, Rgb b) {
        return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
    }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

// Blue, red, yellow, orange, magenta for A..E.
Rgb ClassColour(int starClass);

// A filled circle of the scene. Alive exactly while visible; (Left, Top) is the
// top-left corner of its bounding square, in twips from the frame's top-left.
struct Star {
    bool Visible = false;
    float Top = 0.0F;
    float Left = 0.0F;
    float Width = kDesignedStarSize;
    float Height = kDesignedStarSize;
    Rgb FillColor{};
    Rgb BorderColor{};
};

struct UniverseState {
    // Every star as designed: 495 twips, hidden, in its class colour.
    UniverseState();

    // Derived by the base tick: visible Level 0 stars per class, 1..10 during a tick.
    float Stars0[kClassCount]{};
    // Scene extent used for placement: frame size minus the size of shpStar0[A][0].
    float H = 0.0F;
    float W = 0.0F;

    // Settings.
    float Magnification = 0.0F;
    float Pwr0[kClassCount]{};
    float Attract = 0.0F;
    float Rotate = 0.0F;

    // Centroids (mean top-left corner) of each class's visible Level 0 stars.
    float CGX0[kClassCount]{};
    float CGY0[kClassCount]{};

    std::int16_t L1_Start_At_L0_CM = kOff;
    std::int16_t L0_Hidden = kOff;
    std::int16_t L0_to_L1_Dynamics = kOff;
    std::int16_t L1_DecayFactor = 0;

    // Mass of each Level 1 star, given at its latest birth; 0 before the first.
    float Mass1[kClassCount][kStarsPerClass]{};

    Star shpStar0[kClassCount][kStarsPerClass];
    Star shpStar1[kClassCount][kStarsPerClass];
};

// Rounds a double-precision result to single precision: to nearest, saturating at
// the largest finite float, so no result ever becomes infinite. A NaN stays NaN, which
// is why results reach the state only through Store.
// Inline: it sits in every update of the two cycles.
inline float toSingle(double value) {
    constexpr double kMax = FLT_MAX;
    if (value > kMax) return FLT_MAX;
    if (value < -kMax) return -FLT_MAX;
    return static_cast<float>(value);
}

// Stores a result through toSingle. A result that is not a number (inf - inf or
// 0 x inf, reachable only through a setting that is itself infinite or NaN) stores
// nothing: the value keeps what it held. So no stored value is ever infinite or NaN,
// whatever the settings hold.
inline void Store(float& target, double value) {
    if (!std::isnan(value)) target = toSingle(value);
}

// --- Start-up, in the order the main window's load procedure calls them ---

// Switches on, Magnification 1.25, L1_DecayFactor 3, every Pwr0 0.01.
void SetStartUpSettings(UniverseState& state);
// Gives all fifty Level 0 stars one fill and border colour.
void SetLevel0Colour(UniverseState& state, Rgb colour);
// Gives every Level 0 star its class colour back, fill and border.
void SetLevel0ClassColours(UniverseState& state);
// H and W from the frame's size, less the current size of shpStar0[A][0]. A size that
// is not a number leaves its extent as it was.
void ComputeSceneExtent(UniverseState& state, double frameHeight, double frameWidth);
// Hides and sizes every star and puts all Level 1 stars at the one start point.
void PrepareStars(UniverseState& state);
// Attract and Rotate at 0.1.
void SetStartUpFactors(UniverseState& state);

// --- The two timer cycles ---

// One firing of the base timer: reseed, spawn, tally, centroid reset,
// Level1BirthAndDecay, Level1Drift (while L0_to_L1_Dynamics is on), removal.
void BaseTick(UniverseState& state, RandomSource& random);
void Level1BirthAndDecay(UniverseState& state, RandomSource& random);
void Level1Drift(UniverseState& state);
// One firing of the Level 1 timer: attraction, then rotation, ring A->B->C->D->E->A.
void Level1Step(UniverseState& state);

}  // namespace nebulor
