/*
 * Strikes creatures that enter the area or start their turn in it, and makes its ground difficult
 * for them. Both events lead to DoGuardians, which queues an animation, the damage with its save,
 * and then an effect on the creature that blocks a second strike while it lasts. Creatures whose
 * ids are on the unaffected list are left out of all of this.
 */
#include "rules/SpiritGuardiansArea.h"

#include "board/AnimationManager.h"
#include "play/AreaEffects.h"
#include "rules/Character.h"
#include "spells/DamagingSpellAbility.h"
#include "util/Units.h"

#include <algorithm>

namespace talemoot {

void SpiritGuardiansArea::UpdateProperties(const ChangeData& data) {
    EffectArea::UpdateProperties(data);
    if (const auto read = data.GetDamageType("damage_type")) {
        damageType = *read;
    }
    if (auto read = data.GetList("unaffected_creatures")) {
        unaffectedCreatureIds = std::move(*read);
    }
}

ChangeData SpiritGuardiansArea::Save() {
    ChangeData record = EffectArea::Save();
    record.Set("damage_type", damageType);
    record.Set("unaffected_creatures", unaffectedCreatureIds);
    return record;
}

// Anything that is not a Character, and any spared character, passes as over open ground.
Obstruction SpiritGuardiansArea::DoesObstruct(const Entity& entity) const {
    const auto* character = dynamic_cast<const Character*>(&entity);
    return character && Affected(*character) ? Obstruction::Difficult() : Obstruction::Open();
}

bool SpiritGuardiansArea::OnEnter(Character& character, engine::Vector2Int position,
                                  std::vector<ChangeData>& changes) {
    return DoGuardians(character, position, changes);
}

// The result is dropped, as no movement is under way that it could stop.
void SpiritGuardiansArea::OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) {
    DoGuardians(character, character.PositionInt(), changes);
}

bool SpiritGuardiansArea::Affected(const Character& character) const {
    return std::ranges::find(unaffectedCreatureIds, character.id) == unaffectedCreatureIds.end();
}

// At level 3 this is 3d8 of the area's damage type.
talemoot::Damage SpiritGuardiansArea::Damage() const {
    return {level, 8, damageType};
}

bool SpiritGuardiansArea::DoGuardians(Character& character, engine::Vector2Int pos,
                                      std::vector<ChangeData>& changes) {
    // Tested before anything is queued, so a spared or already struck creature adds no changes and
    // its movement goes on.
    if (!Affected(character) || character.HasEffect<SpiritGuardiansEffect>()) {
        return false;
    }
    // The animation is optional: without a manager the damage is still dealt.
    if (const AnimationManager* animations = AnimationManager::instance) {
        changes.push_back(
            animations->GenericChange(damageType == DamageType::Necrotic ? "inflictWounds" : "radiantDamage",
                                      Units::CenterOf(pos, character.ActualSize()), 0, nullptr, std::nullopt,
                                      std::nullopt, 0, false, 0, true));
    }
    const talemoot::Damage full = Damage();
    DamagingSpellAbility::BasicSavedDamageSpell(full, full.Half("save"), AbilityType::Wisdom, saveDc,
                                                {&character}, *this, "Spirit Guardians", changes);
    // Read only after the damage step; a creature with newDead set by then gets no effect.
    if (!character.newDead) {
        // The guardians strike a creature once a turn.
        SpiritGuardiansEffect().AddChanges(character, changes);
    }
    return true;
}

} // namespace talemoot
