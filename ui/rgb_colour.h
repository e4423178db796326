// The simulation keeps colours as plain RGB triples; Qt paints with QColor.
#pragma once

#include <QColor>
#include <cstdint>

#include "universe_state.h"

namespace nebulor {

inline QColor ToQColor(Rgb colour) {
    return QColor(colour.Red, colour.Green, colour.Blue);
}

inline Rgb ToRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace nebulor
