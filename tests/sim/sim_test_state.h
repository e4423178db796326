// Shared set-ups for the simulation tests.
#pragma once

#include <array>
#include <vector>

#include "universe_state.h"

namespace nebulor::testing {

// Stands in for the active-border system colour the main window passes in.
constexpr Rgb kBackground{212, 208, 200};

// The state as the main window's load leaves it for a frame of the given size in
// twips (8205 x 11800 is the frame on a 12000 x 9000 twip screen).
inline UniverseState StartUpState(double frameHeight = 8205.0, double frameWidth = 11800.0) {
    UniverseState state;
    SetStartUpSettings(state);
    SetLevel0Colour(state, kBackground);
    ComputeSceneExtent(state, frameHeight, frameWidth);
    PrepareStars(state);
    SetStartUpFactors(state);
    return state;
}

inline int VisibleCount(const Star (&stars)[kStarsPerClass]) {
    int count = 0;
    for (const Star& star : stars) count += star.Visible ? 1 : 0;
    return count;
}

inline void Place(Star& star, float top, float left, bool visible = true) {
    star.Top = top;
    star.Left = left;
    star.Visible = visible;
}

// The draws one class takes in a base tick, in the order the tick takes them.
struct ClassTickDraws {
    double spawnSlot;
    double spawnTop;
    double spawnLeft;
    double birthSlot;
    std::vector<double> placement;  // two draws when newborns are placed at random
    std::vector<double> decays;
    double removalSlot;
};

// Flattens per-class draws into one tick's script: spawn A..E, then birth,
// placement and decay A..E, then removal A..E.
inline std::vector<double> TickScript(const std::array<ClassTickDraws, kClassCount>& classes) {
    std::vector<double> script;
    for (const auto& c : classes)
        script.insert(script.end(), {c.spawnSlot, c.spawnTop, c.spawnLeft});
    for (const auto& c : classes) {
        script.push_back(c.birthSlot);
        script.insert(script.end(), c.placement.begin(), c.placement.end());
        script.insert(script.end(), c.decays.begin(), c.decays.end());
    }
    for (const auto& c : classes) script.push_back(c.removalSlot);
    return script;
}

}  // namespace nebulor::testing
