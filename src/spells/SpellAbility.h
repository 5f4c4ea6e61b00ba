#pragma once

#include "play/Ability.h"

#include <cstdint>
#include <memory>
#include <string>

namespace talemoot {

class Spell;
class Spellcasting;

// One castable spell of one caster. A spell without a rules class of its own is cast by this
// plain kind; every rules class derives from it.
class SpellAbility : public ActiveAbility {
public:
    // Takes the feature's creature and class level; without a feature, neither.
    SpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::string Name() const override;
    // "1st evocation"; "Cantrip evocation".
    std::string TypeString() const override;
    // Higher-level spells first, cantrips last.
    int32_t SortOrder() const override;
    std::string Verb() const override { return "Cast"; }
    int32_t ActionTime() const override;
    const TargetOptions& TargetingOptions() const override;
    // The plain cast records nothing yet.
    void TargetSelected(const TargetSelection*) override {}

    // The catalogue's record, which outlives every ability made of it.
    const Spell* spell;
    // Held here so that the ability stays usable after the list that made it is gone.
    std::shared_ptr<Spellcasting> spellcastingAbility;
    // A known ritual that is not otherwise available: cast only as a ritual, out of combat.
    bool ritualOnly = false;
    // The spell's level until a cast chooses another.
    int32_t castLevel;
};

} // namespace talemoot
