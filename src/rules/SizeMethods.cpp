/*
 * Maps a size to its square footprint, normal or squeezed; tiny, small and medium take the default
 * single square, and large squeezes into one too.
 */
#include "rules/SizeMethods.h"

namespace talemoot::SizeMethods {

engine::Vector2Int VectorSize(Size size) {
    switch (size) {
    case Size::large:
        return {2, 2};
    case Size::huge:
        return {3, 3};
    case Size::gargantuan:
        return {4, 4};
    default:
        return {1, 1};
    }
}

engine::Vector2Int SqueezeSize(Size size) {
    switch (size) {
    case Size::gargantuan:
        return {3, 3};
    case Size::huge:
        return {2, 2};
    default:
        return {1, 1};
    }
}

} // namespace talemoot::SizeMethods
