/*
 * Turns ranges in squares into spot light cone angles by looking them up in stepped tables, not by
 * geometry. Light sources use one table for each angle, while darkvision has its own pairs.
 */
#include "board/LightExtensions.h"

#include "engine/Light.h"

#include <cstddef>

namespace talemoot::LightExtensions {

namespace {

// From the longest distance down: the angle of the first step the distance reaches; 0 below all.
struct Step {
    int64_t from;
    float angle;
};
constexpr Step innerSteps[] = {{24, 120}, {12, 95}, {8, 60}, {6, 45}, {4, 25}, {3, 15}, {1, 10}};
constexpr Step outerSteps[] = {{24, 120}, {12, 85}, {8, 60}, {6, 50}, {4, 30}, {2, 20}, {1, 10}};

// The first step reached wins, so the tables must stay sorted from far to near. An inner distance
// of 10 passes over 24 and 12, reaches 8 and gives 60.
template <std::size_t N> float AngleOf(const Step (&steps)[N], int64_t distance) {
    for (const Step& step : steps) {
        if (distance >= step.from) {
            return step.angle;
        }
    }
    return 0;
}

} // namespace

float InnerAngleForDistance(int64_t distance) {
    return AngleOf(innerSteps, distance);
}

float OuterAngleForDistance(int64_t distance) {
    return AngleOf(outerSteps, distance);
}

void SetRange(engine::Light& light, int32_t brightRange, int32_t dimRange) {
    light.innerAngle = InnerAngleForDistance(brightRange);
    // Widened before adding, so two large ranges cannot overflow. Bright 4 and dim 4 give 25
    // inside and, for 8, 60 outside.
    light.outerAngle = OuterAngleForDistance(static_cast<int64_t>(brightRange) + dimRange);
}

void SetDarkvisionRange(engine::Light& light, int32_t range) {
    struct Cone {
        float inner;
        float outer;
    };
    const Cone cone = range <= 1    ? Cone{0, 10}
                      : range == 2  ? Cone{0, 20}
                      : range == 3  ? Cone{0, 32}
                      : range <= 6  ? Cone{0, 50}
                      : range <= 12 ? Cone{45, 85}
                                    : Cone{90, 120};
    light.innerAngle = cone.inner;
    light.outerAngle = cone.outer;
}

} // namespace talemoot::LightExtensions
