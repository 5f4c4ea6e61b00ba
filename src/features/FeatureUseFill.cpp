#include "features/FeatureUseFill.h"

#include "features/BarbarianAbilities.h"
#include "features/MonsterAbilities.h"
#include "play/CreatureEffects.h"
#include "play/FeatureUses.h"
#include "rules/Character.h"

namespace talemoot {

void FillFeatureUses() {
    FeatureUses::SetCheck(MonsterAbilities::sunlightSensitivity,
                          [](const Character&) { return SunlightSensitivity::Sunlight(); });

    // The barbarian's.
    FeatureUses::SetNumber(BarbarianAbilities::rage, [](const Character& user, const ClassLevel*) {
        return RageEffect::BonusDamageOf(user);
    });
    FeatureUses::SetHit(BarbarianAbilities::brutalCritcal,
                        [](Character& user, const FeatureUses::Hit& hit, std::vector<ChangeData>&) {
                            const auto brutal = user.GetAbility<BrutalCritical>();
                            if (brutal) {
                                brutal->AddDamage(hit.damage);
                            }
                            return brutal != nullptr;
                        });
    FeatureUses::Set(BarbarianAbilities::relentlessRage,
                     [](Character& user, std::vector<ChangeData>& changes) {
                         const auto relentless = user.GetAbility<RelentlessRage>();
                         return relentless && relentless->Use(changes);
                     });
}

} // namespace talemoot
