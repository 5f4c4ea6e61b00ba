#pragma once

#include "engine/NodeTemplate.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class AnimationManager;

// The looks of what animations show (content/animations.json): the projectile, the burst that
// ends it, the speech bubble and every named effect, each a recipe of coloured primitives and,
// where it has one, a particle emitter with its duration, start colours and the shape it emits
// from. An effect that does not read is reported and left out; a bad projectile, burst or
// bubble is reported and stays bare.
struct AnimationContent {
    engine::NodeTemplate projectile;
    engine::NodeTemplate burst;
    engine::NodeTemplate speechBubble;
    std::vector<engine::NodeTemplate> effects;
    // What was reported, in order.
    std::vector<std::string> problems;

    static AnimationContent Read(std::string_view text);
    // A file that cannot be read is reported and gives bare looks and no effects.
    static AnimationContent Load(const std::filesystem::path& path);

    // The templates to the manager, and its speech bubble made, hidden, under it; a list without
    // effects leaves the manager's names as they are.
    void ApplyTo(AnimationManager& animations) const;
};

} // namespace talemoot
