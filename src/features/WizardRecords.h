#pragma once

#include "play/AbilityData.h"

#include <string>
#include <vector>

namespace talemoot {

// Arcane Recovery: at the first short rest that can free a slot after a long rest, spell slots
// whose levels add up to half the wizard level (rounded up) come back, none above 5th level and
// the highest first. It asks nothing.
class ArcaneRecoveryData final : public AbilityData {
public:
    using AbilityData::AbilityData;

    // Writes all nine "used_spell_slots" entries back, however few were read.
    void ShortRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                   std::vector<ChangeData>& changes) const override;
    void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                  std::vector<ChangeData>& changes) const override;
};

// Spell Mastery: the spells picked on the spell list become mastered at the next long rest.
class SpellMasteryData final : public AbilityData {
public:
    using AbilityData::AbilityData;

    void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                  std::vector<ChangeData>& changes) const override;
};

} // namespace talemoot
