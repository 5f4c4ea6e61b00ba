/*
 * Connects feature records to the code that carries them out by registering callbacks with
 * FeatureUses. Each callback is registered for one record as a check, a number, a hit or a plain
 * use. The lambdas capture nothing, so registration holds no creature: those that need a live
 * ability look it up on the user at each call. Hit and plain uses return whether the feature took
 * effect, and report false when the user lacks it.
 */
#include "features/FeatureUseFill.h"

#include "features/BarbarianAbilities.h"
#include "features/BardAbilities.h"
#include "features/ClericAbilities.h"
#include "features/FighterAbilities.h"
#include "features/MonsterAbilities.h"
#include "features/RogueAbilities.h"
#include "features/SharedAbilities.h"
#include "play/CreatureEffects.h"
#include "play/FeatureUses.h"
#include "play/WeaponAttack.h"
#include "rules/Character.h"

namespace talemoot {

void FillFeatureUses() {
    // The creature is ignored, since the answer depends on the sunlight alone.
    FeatureUses::SetCheck(MonsterAbilities::sunlightSensitivity,
                          [](const Character&) { return SunlightSensitivity::Sunlight(); });

    // The barbarian's.
    FeatureUses::SetNumber(BarbarianAbilities::rage, [](const Character& user, const ClassLevel*) {
        // The number comes from the user itself, so the class level passed along is not needed.
        return RageEffect::BonusDamageOf(user);
    });
    // The change list is left unnamed because this feature only adds to the hit's damage. The
    // result tells whether the user has the ability.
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
                         // Use runs only when the ability was found, and its own result becomes
                         // the answer.
                         return relentless && relentless->Use(changes);
                     });

    // The cleric's.
    FeatureUses::SetHit(ClericAbilities::divineStrike,
                        [](Character& user, const FeatureUses::Hit& hit, std::vector<ChangeData>& changes) {
                            const auto strike = user.GetAbility<DivineStrike>();
                            // Checked before anything is written, so a strike already used this
                            // turn leaves both the damage and the changes untouched.
                            if (!strike || !strike->Available()) {
                                return false;
                            }
                            // The critical flag is passed on so that the dice double: a level 14
                            // cleric adds 2d8 on a normal hit and 4d8 on a critical one.
                            hit.damage.push_back(strike->AdditionalDamage(hit.critical));
                            strike->Use(changes);
                            return true;
                        });

    // Extra attacks, Sneak Attack and Stroke of Luck.
    for (const AbilityData* extraAttack : {static_cast<const AbilityData*>(&SharedAbilities::extraAttack),
                                           static_cast<const AbilityData*>(&FighterAbilities::extraAttack)}) {
        // Both records share one function, as Num decides by the class level it is given. A
        // fighter level of 11 gives 2, while another class gives 1 at the same level.
        FeatureUses::SetNumber(
            *extraAttack, [](const Character&, const ClassLevel* level) { return ExtraAttack::Num(level); });
    }
    FeatureUses::SetHit(RogueAbilities::sneakAttack, [](Character& user, const FeatureUses::Hit& hit,
                                                        std::vector<ChangeData>& changes) {
        // An attack that is not a weapon attack casts to null, which ends in false before Apply is
        // called. Otherwise Apply decides and may add to both the damage and the changes.
        const auto* weapon = dynamic_cast<const WeaponAttack*>(&hit.attack);
        const auto sneak = user.GetAbility<SneakAttack>();
        return weapon && sneak &&
               sneak->Apply(*weapon, hit.roll, hit.critical, hit.target, hit.damage, changes);
    });
    FeatureUses::Set(RogueAbilities::strokeOfLuck, [](Character& user, std::vector<ChangeData>& changes) {
        const auto luck = user.GetAbility<StrokeOfLuck>();
        // Availability is asked first, so a use that is already spent returns false and adds no
        // changes.
        if (!luck || !luck->Available()) {
            return false;
        }
        luck->Use(changes);
        return true;
    });

    // The bard's and the wizard's.
    FeatureUses::Set(BardAbilities::superiorInspiration,
                     [](Character& user, std::vector<ChangeData>& changes) {
                         const auto superior = user.GetAbility<SuperiorInspiration>();
                         // No separate availability check is made here: Use reports by its result
                         // whether anything happened.
                         return superior && superior->Use(changes);
                     });
}

} // namespace talemoot
