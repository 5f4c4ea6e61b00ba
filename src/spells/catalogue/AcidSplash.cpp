/*
 * Checks the chosen creatures, then sends one cast with its bolts and Dexterity saves. Each
 * refusal returns before any change is built, so a bad selection sends nothing.
 */
#include "spells/catalogue/AcidSplash.h"

#include "play/Targeting.h"
#include "rules/Character.h"
#include "sync/ScreenPort.h"

#include <utility>

namespace talemoot {

const std::vector<engine::Color> AcidSplash::colors{{0.35f, 0.5f, 0, 1}, {0, 1, 0.5f, 1}};

AcidSplash::AcidSplash(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Acid;
}

std::optional<std::string> AcidSplash::ShortDescription() const {
    return "2 targets within 5ft - " + DamageString();
}

void AcidSplash::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    // Only the creatures count, whatever else the selection holds.
    const std::vector<Character*> creatures = Creatures(selection);
    if (creatures.empty()) {
        ScreenPort::Get().Flash("No target selected.");
        return;
    }
    if (creatures.size() > 2) {
        ScreenPort::Prompt("Can't target more than 2 creatures.");
        return;
    }
    const bool two = creatures.size() == 2;
    // Testing two first keeps creatures[1] from being read when there is one creature. A distance
    // of 1 passes, while 2 is refused.
    if (two && creatures[0]->Distance(*creatures[1]) >= 2) {
        // The answer may come after this method has returned, so the callback holds Self() beside
        // this and asks again whether the caster is present before reopening the choice.
        ScreenPort::Get().Prompt("Targets must be within 5ft of each other.",
                                 [this, self = Self()] {
                                     if (CasterPresent()) {
                                         ChooseTargets();
                                     }
                                 },
                                 {});
        return;
    }
    // The caster turns to the first creature in the selection, which also receives the first bolt.
    std::vector<ChangeData> changes = Opening(AsEntities(creatures), creatures[0]->Center());
    changes.push_back(AnimationManager::FireballChange(character->Center(), creatures[0]->Center(), 0.15f, 30,
                                                       colors, true, 0, false, 0, false));
    // The second bolt starts at the first creature, not at the caster, so the acid appears to leap
    // on.
    if (two) {
        changes.push_back(AnimationManager::FireballChange(creatures[0]->Center(), creatures[1]->Center(),
                                                           0.15f, 10, colors, true, 0, true, 0, false));
    }
    BasicSavedDamageSpell(AbilityType::Dexterity, creatures, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
