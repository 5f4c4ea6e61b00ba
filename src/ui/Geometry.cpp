#include "ui/Geometry.h"

namespace talemoot::ui {

namespace {
// The nine alignments are in rows of three: upper, middle, lower; left, center, right.
int Index(Alignment alignment) {
    return static_cast<int>(alignment);
}
float Fraction(int step) {
    return static_cast<float>(step) * 0.5f;
}
} // namespace

float HorizontalFraction(Alignment alignment) {
    return Fraction(Index(alignment) % 3);
}

float VerticalFraction(Alignment alignment) {
    return Fraction(Index(alignment) / 3);
}

} // namespace talemoot::ui
