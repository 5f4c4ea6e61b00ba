/*
 * Resolves the spell against a single creature: it gathers the opening changes, then ends in one
 * of three ways, unaffected, saved or laughing. Each of them sends the list exactly once, and only
 * the last adds the laughter and the caster's concentration.
 */
#include "spells/catalogue/HideousLaughter.h"

#include "board/AnimationManager.h"
#include "play/ConditionEffects.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

namespace talemoot {

void HideousLaughter::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    Character* target = nullptr;
    for (Entity* entity : selection == nullptr ? std::vector<Entity*>{} : selection->entities) {
        // The assignment resets target to null for an entity that is not a creature, so after the
        // loop it is either the first creature or null.
        if ((target = dynamic_cast<Character*>(entity)) != nullptr) {
            break;
        }
    }
    if (target == nullptr) {
        ScreenPort::Get().Flash("No target selected!");
        return;
    }
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{target});
    changes.push_back(character->LookAtChange(*target));
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    // Without an animation manager only this visual is skipped; the spell still resolves.
    if (AnimationManager::instance != nullptr) {
        changes.push_back(
            AnimationManager::instance->GenericChange("condense", std::nullopt, 0, target, std::nullopt,
                                                      engine::Color{1, 0.6f, 0, 1}, 0, false, 0, false));
    }
    const std::string spellName = "<i>" + LiteralMarkup(Name()) + "</i>";
    // Tested before the roll: a score of 4 ends here with a message, while 5 goes on to the save.
    if (target->intelligence <= unaffectedIntelligence) {
        changes.push_back(target->MessageChange("was unaffected by " + spellName + "."));
        SendUse(std::move(changes));
        return;
    }
    const SavingThrow save =
        target->RollSave(AbilityType::Wisdom, std::nullopt, spellcastingAbility->SpellSaveDC(), changes);
    const std::string casterName = LiteralMarkup(character->Name());
    if (save.Success()) {
        changes.push_back(
            target->MessageChange("saved to avoid " + casterName + "'s " + spellName + ".", save.ToString()));
        SendUse(std::move(changes));
        return;
    }
    changes.push_back(target->MessageChange("is struck by " + casterName + "'s " + spellName +
                                                " and falls into fits of laughter.",
                                            save.ToString()));
    // The DC is taken from the save just rolled, so the laughter carries the number the target
    // failed against.
    const auto laughter = FitsOfLaughter::Get(save.dc, spell->duration);
    laughter->AddChanges(*target, changes);
    // The laughter ends with the concentration, and the concentration with the laughter.
    Concentrating concentration(Name(), spell->duration);
    // The laughter has to be added first, as its id is what links it to the concentration.
    concentration.childEffectsIds = std::vector<std::string>{laughter->id};
    concentration.deleteWhenChildrenGone = true;
    concentration.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
