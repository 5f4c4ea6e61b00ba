#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>

namespace talemoot {

// More attacks with each Attack action. The attack abilities take the largest number over all the
// creature's Extra Attack grants.
class ExtraAttack final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<ExtraAttack, AbilityData>;

    using BasicPassiveAbility::BasicPassiveAbility;

    // The extra attacks of one Attack action: one, or for the fighter two from 11th level and three
    // at 20th.
    int32_t Num() const { return Num(classLevel); }
    static int32_t Num(const ClassLevel* classLevel);
};

} // namespace talemoot
