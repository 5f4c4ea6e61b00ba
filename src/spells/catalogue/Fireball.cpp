/*
 * Builds one list of changes for the whole spell, in order: the opening, the flying bead, the
 * explosion and the saved damage, and sends it once at the end.
 */
#include "spells/catalogue/Fireball.h"

#include "play/Targeting.h"
#include "rules/Character.h"

#include <cmath>
#include <utility>

namespace talemoot {

Fireball::Fireball(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageDiceAtLevelZero = 5;
}

std::optional<std::string> Fireball::ShortDescription() const {
    return "20ft radius sphere " + DamageString() + ", dex save half";
}

void Fireball::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    const std::vector<Character*> creatures = Creatures(selection);
    const engine::Vector2 center = character->Center();
    const std::optional<engine::Vector2Int> square = selection ? selection->PositionInt() : std::nullopt;
    // Without a chosen square the burst falls back to the caster's own centre.
    const engine::Vector2 burst =
        square ? engine::Vector2{static_cast<float>(square->x), static_cast<float>(square->y)} : center;
    std::vector<ChangeData> changes = Opening(AsEntities(creatures), burst);
    // One square out toward the burst. Aimed at the caster's own centre there is no direction; a
    // length below float noise of the metre round trip counts as none.
    const float dx = burst.x - center.x;
    const float dy = burst.y - center.y;
    const float length = std::hypot(dx, dy);
    // Dividing by the length gives a step of one unit: from (2, 3) toward (5, 7) the length is 5
    // and the bead starts at (2.6, 3.8). The finite check keeps an overflowing length out of the
    // division.
    const engine::Vector2 start = length > 1e-4f && std::isfinite(length)
                                      ? engine::Vector2{center.x + dx / length, center.y + dy / length}
                                      : center;
    changes.push_back(
        AnimationManager::FireballChange(start, burst, 1, 10, std::nullopt, false, 0, false, 0, false));
    AddEffectAt(changes, "fireballExplosion", burst, 0, true);
    BasicSavedDamageSpell(AbilityType::Dexterity, creatures, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
