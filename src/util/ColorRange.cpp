/*
 * Draws a random colour from one range, or from a randomly picked range of several, leaving the
 * colour arithmetic to ColorExtension.
 */
#include "util/ColorRange.h"

#include "util/ColorExtension.h"
#include "util/ListAndArrayExtensions.h"

#include <stdexcept>

namespace talemoot {

engine::Color ColorRange::Random() const {
    return ColorExtension::Random(color1, color2);
}

engine::Color ColorRanges::Random() const {
    if (ranges.empty()) {
        throw std::out_of_range("ColorRanges has no ranges to draw from");
    }
    return ListAndArrayExtensions::RandomElement(ranges).Random();
}

} // namespace talemoot
