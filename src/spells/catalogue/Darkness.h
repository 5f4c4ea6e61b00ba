#pragma once

#include "play/Targeting.h"
#include "spells/SpellAbility.h"

#include <memory>

namespace talemoot {

// Magical darkness on a point or on an object, which then carries it along; it puts out the
// weaker magical lights it covers.
class Darkness : public SpellAbility {
public:
    static constexpr engine::Vector2Int areaSize{6, 6};
    // Lights of spells above this level withstand it.
    static constexpr int32_t dispelsUpToLevel = 2;

    Darkness(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    void TargetSelected(const TargetSelection* selection) override;
    // A point, a loose object or one the caster carries; never a creature.
    const TargetOptions& TargetingOptions() const override { return options; }

private:
    TargetOptions options;
};

} // namespace talemoot
