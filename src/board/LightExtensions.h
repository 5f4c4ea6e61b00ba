#pragma once

#include <cstdint>

namespace talemoot {

namespace engine {
class Light;
}

// The cone angles, in degrees, of a spot light 40 units above the board pointing down, for the
// squares it must cover.
namespace LightExtensions {

float InnerAngleForDistance(int64_t distance);
float OuterAngleForDistance(int64_t distance);
// A light source's cone: the inner angle covers the bright range, the outer one both ranges.
void SetRange(engine::Light& light, int32_t brightRange, int32_t dimRange);
// The darkvision light's cone for a range in squares.
void SetDarkvisionRange(engine::Light& light, int32_t range);

} // namespace LightExtensions
} // namespace talemoot
