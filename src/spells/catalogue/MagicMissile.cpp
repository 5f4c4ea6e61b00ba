/*
 * Throws a number of darts that depends on the cast level, with no attack roll or save.
 * TargetingOptions allows as many targets as there are darts, and TargetSelected deals the darts
 * out and sends them as one use.
 */
#include "spells/catalogue/MagicMissile.h"

#include "play/DamageResult.h"
#include "play/Targeting.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "sync/ScreenPort.h"

#include <utility>

namespace talemoot {

const std::vector<engine::Color> MagicMissile::colors{{0.5f, 0.5f, 1, 1}, {1, 0.5f, 0.5f, 1}};

MagicMissile::MagicMissile(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Force;
    damageDiceSize = 4;
    // With no dice per level a dart stays at 1d4+1; a higher cast level adds darts instead.
    damageDicePerLevel = 0;
    damageDiceAtLevelZero = 1;
    damageModifier = 1;
}

std::optional<std::string> MagicMissile::ShortDescription() const {
    return "1d4+1 force to 3 targets";
}

// The reference is to a shared member, so a later call overwrites what an earlier caller still
// holds.
const TargetOptions& MagicMissile::TargetingOptions() const {
    options = spell->targetingOptions;
    options.numTargets = NumDarts();
    return options;
}

void MagicMissile::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    if (!selection || selection->entities.empty()) {
        ScreenPort::Get().Flash("No target selected.");
        return;
    }
    const std::vector<Entity*>& targets = selection->entities;
    std::vector<ChangeData> changes = Opening(targets, std::nullopt);
    for (int32_t dart = 0; dart < NumDarts(); ++dart) {
        // Targets are taken in turn: at level 1 three darts on two targets go first, second,
        // first. The empty check above keeps the modulus from dividing by zero.
        Entity& target = *targets[static_cast<std::size_t>(dart) % targets.size()];
        Damage damage = overchanneled ? MaxDamage(false) : FullDamage(false);
        changes.push_back(AnimationManager::FireballChange(character->Center(), target.Center(), 0.15f, 30,
                                                           colors, true, 0, false, 0, false));
        AttackerDamageResult(target, *character, std::move(damage), Name()).AddChanges(changes);
    }
    ApplyOverchannelDamage(changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
