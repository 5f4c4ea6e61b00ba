/*
 * Casts a spell that leaves effects behind: it gathers the targets, reports the cast, then gives
 * each target its own effect, after a save where the spell asks for one. Records are collected in
 * one vector and sent together at the end through SendUse. The ids of effects that took hold are
 * gathered on the way, because the concentration added last needs them as its children.
 */
#include "spells/EffectSpellAbility.h"

#include "board/AnimationManager.h"
#include "play/ConditionEffects.h"
#include "play/Effect.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"
#include "util/MarkupText.h"

#include <optional>
#include <vector>

namespace talemoot {
namespace {

// What the throw against the effect is against: a condition effect's first condition.
std::optional<Condition> ThrowCondition(const Effect& effect) {
    const auto* condition = dynamic_cast<const ConditionEffect*>(&effect);
    if (condition == nullptr || condition->conditions.empty()) {
        return std::nullopt;
    }
    return condition->conditions.front();
}

} // namespace

void EffectSpellAbility::TargetSelected(const TargetSelection* selection) {
    // The caster is checked first, and without targets the cast ends before anything is recorded,
    // so the code below can rely on character and on a first target.
    const auto chosen = CasterPresent() ? RequiredTargets(selection) : std::nullopt;
    if (!chosen) {
        return;
    }
    const std::vector<Entity*>& targets = *chosen;
    std::string report = BaseMessage();
    report +=
        targets.size() == 1 && targets.front() == character ? " on self" : " on " + TargetNames(targets);
    if (!text.empty()) {
        report += " " + text;
    }
    std::vector<ChangeData> changes = Changes(targets);
    // The caster turns to the first target other than itself, then the loop stops; a cast on self
    // alone adds no turn.
    for (Entity* target : targets) {
        if (target != character) {
            changes.push_back(character->LookAtChange(*target));
            break;
        }
    }
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    const AnimationManager* animations = animationName.empty() ? nullptr : AnimationManager::instance;
    // One shared animation is recorded here, ahead of the chat line; individual ones are added
    // target by target in the loop below.
    if (animations != nullptr && !individualAnimations) {
        // Without a chosen point it plays on the first target.
        const Entity* on = selection->position ? nullptr : targets.front();
        changes.push_back(animations->GenericChange(animationName, selection->position, 0, on, std::nullopt,
                                                    std::nullopt, 0, false, 0, false));
    }
    changes.push_back(MessageChange(report + "."));

    std::vector<std::string> effectIds;
    for (Entity* target : targets) {
        if (animations != nullptr && individualAnimations) {
            changes.push_back(animations->GenericChange(animationName, std::nullopt, 0, target, std::nullopt,
                                                        std::nullopt, 0, false, 0, false));
        }
        // Made anew for each target, and before the save, because the throw reads its condition
        // from the effect. GetEffect must not return null. On a successful save the effect is
        // simply dropped.
        const std::unique_ptr<Effect> effect = GetEffect();
        if (saved) {
            auto* creature = dynamic_cast<Character*>(target);
            // Only a Character can roll a save, so another kind of entity is logged and skipped
            // while the remaining targets go on. Without a save, any entity can receive the
            // effect.
            if (creature == nullptr) {
                ErrorLogger::Log("targets must be characters for saved effects");
                continue;
            }
            const SavingThrow save = creature->RollSave(
                saveType, std::nullopt, spellcastingAbility->SpellSaveDC(), changes, ThrowCondition(*effect));
            const std::string spellName = LiteralMarkup(Name());
            if (save.Success()) {
                changes.push_back(
                    creature->MessageChange("saved against <i>" + spellName + "</i>.", save.ToString()));
                continue;
            }
            changes.push_back(creature->MessageChange("failed their save against <i>" + spellName + "</i>.",
                                                      save.ToString()));
        }
        // Both durations start at the spell's own, replacing whatever GetEffect set, and must be
        // in place before AddChanges records the effect.
        effect->totalDuration = spell->duration;
        effect->durationRemaining = spell->duration;
        effect->AddChanges(*target, changes);
        effectIds.push_back(effect->id);
    }
    // If every target saved, no id was gathered and the caster doesn't start concentrating on
    // nothing.
    if (spell->concentration && !effectIds.empty()) {
        // Ending the concentration ends the effects, and the last effect to end ends it.
        Concentrating concentration(Name(), spell->duration);
        concentration.childEffectsIds = std::move(effectIds);
        concentration.deleteWhenChildrenGone = true;
        concentration.AddChanges(*character, changes);
    }
    // Sent even when no effect took hold: the spell was still cast.
    SendUse(std::move(changes));
}

} // namespace talemoot
