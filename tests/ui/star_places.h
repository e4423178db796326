// Where every star is and whether it is on show: what a layout change must leave
// as it was.
#pragma once

#include <QList>
#include <initializer_list>

#include "universe_state.h"

struct StarPlace {
    bool visible;
    float top;
    float left;
    friend bool operator==(const StarPlace& a, const StarPlace& b) {
        return a.visible == b.visible && a.top == b.top && a.left == b.left;
    }
};

inline QList<StarPlace> StarPlaces(const nebulor::UniverseState& state) {
    QList<StarPlace> places;
    for (const auto* level : {&state.shpStar0, &state.shpStar1}) {
        for (const auto& stars : *level) {
            for (const nebulor::Star& s : stars) places.append({s.Visible, s.Top, s.Left});
        }
    }
    return places;
}
