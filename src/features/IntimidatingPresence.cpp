/*
 * Frightens a creature and keeps it frightened through two linked effects. TargetSelected rolls
 * the creature's save: a success leaves a NotIntimidated on it that blocks further tries by the
 * same barbarian, a failure puts Intimidated on the creature and Intimidating on the barbarian,
 * with the fear's id as its child. Intimidating in turn offers ContinueIntimidating, whose Plan
 * asks and whose Use renews the hold's duration. Effects refer to creatures and to one another by
 * id, so each lookup may come back empty.
 */
#include "features/IntimidatingPresence.h"

#include "play/EffectManager.h"
#include "rules/Character.h"
#include "rules/SavingThrow.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/Units.h"

#include <stdexcept>

namespace talemoot {
namespace {

// Distances are in squares of 5 feet, so 6 is the 30 feet of the rule.
TargetOptions Aim() {
    TargetOptions aim{.shortRange = 6, .range = 6, .numTargets = 1};
    aim.entityFilter = TargetOptions::EntityFilter{.creature = true, .canSee = true};
    return aim;
}

// The resistance this barbarian left on the creature, if any.
const NotIntimidated* ResistedBy(const Character& target, const Character& barbarian) {
    // A creature may carry resistances to several barbarians, so the id must match as well as the
    // type.
    for (const auto& effect : target.effects) {
        const auto* resisted = dynamic_cast<const NotIntimidated*>(effect.get());
        if (resisted && resisted->byId == barbarian.id) {
            return resisted;
        }
    }
    return nullptr;
}

constexpr const char* noEffect = "No effect found to continue.";

} // namespace

IntimidatingPresence::Data::Data(std::string rulesText)
    : FeatureRecord("Intimidating Presence", std::move(rulesText), ActiveAbility::action, Aim(), true) {}

int32_t IntimidatingPresence::DC() const {
    // A Charisma modifier of 3 and a proficiency bonus of 3 give 8 + 6 = 14.
    return 8 + character->Modifier(AbilityType::Charisma, true, false);
}

void IntimidatingPresence::TargetSelected(const TargetSelection* selection) {
    // A null selection, an empty one and an entity that is no Character all end as a null target,
    // so the one check below covers them.
    Entity* chosen = selection && !selection->entities.empty() ? selection->entities.front() : nullptr;
    auto* target = dynamic_cast<Character*>(chosen);
    if (!target) {
        ScreenPort::Prompt("No character selected");
        return;
    }
    const std::string targetName = LiteralMarkup(target->Name());
    // Tested before any change is built, so a refused attempt sends nothing.
    if (const NotIntimidated* resisted = ResistedBy(*target, *character)) {
        ScreenPort::Prompt(target->Name() + " cannot be targeted again for " +
                           Units::FormatDuration(resisted->durationRemaining) + ".");
        return;
    }
    std::vector<ChangeData> changes = Changes(*target);
    changes.push_back(character->LookAtChange(*target));
    std::string message = "used <i>" + LiteralMarkup(Name()) + "</i> on " + targetName;
    std::optional<std::string> detail;
    if (target->ImmuneToCondition(Condition::frightened)) {
        message += " but " + targetName + " is immune to frightening.";
    } else {
        // The roll gets the list of changes too, so whatever it adds stands before the effects
        // that follow from it.
        const SavingThrow save =
            target->RollSave(AbilityType::Wisdom, std::nullopt, DC(), changes, Condition::frightened);
        detail = save.ToString();
        if (save.Success()) {
            message += " and " + targetName + " saved.";
            NotIntimidated resisted(*character);
            resisted.AddChanges(*target, changes);
        } else {
            message += " and " + targetName + " is frightened.";
            // The fear is made before the hold because the hold needs its id. The two sit on
            // different creatures, the fear on the target and the hold on the barbarian, and the
            // id in childEffectsIds is what ties them together.
            Intimidated fear(*character);
            fear.AddChanges(*target, changes);
            Intimidating holding(*target);
            holding.childEffectsIds = std::vector<std::string>{fear.id};
            holding.AddChanges(*character, changes);
        }
    }
    changes.push_back(MessageChange(message, detail));
    SendUse(std::move(changes));
}

Intimidated::Intimidated(const Entity& barbarian)
    : Intimidated() {
    // The default constructor has already run, so the name set there is replaced here by one that
    // tells the barbarian.
    afraidOfId = barbarian.id;
    const std::string by = barbarian.Name();
    name = "Intimidated by " + by;
    description = "Frightened by " + by +
                  ". A frightened creature has disadvantage on ability checks and attack rolls while the "
                  "source of its fear is within line of sight, and it can't willingly move closer to it. "
                  "The fear ends when the creature ends its turn out of sight of " +
                  by + " or more than 60 feet away from it.";
    messageOnEnd = true;
}

void Intimidated::OnTurnEnd(std::vector<ChangeData>& changes) {
    // The base class goes first and may end the effect itself; the check after it keeps the
    // removal from being written twice.
    Frightened::OnTurnEnd(changes);
    if (Removed()) {
        return;
    }
    const Entity* barbarian = AfraidOf();
    const auto* bearer = dynamic_cast<const Character*>(entity);
    // A barbarian that can no longer be found ends the fear as well. At exactly 12 squares it
    // still holds; at 13 it ends.
    if (!barbarian || !bearer || bearer->Distance(*barbarian) > range || !bearer->CanSee(*barbarian)) {
        RemoveChanges(changes, false);
    }
}

Intimidating::Intimidating()
    : NamedEffect("Intimidating", "") {
    // One round only, which ContinueIntimidating sets back to 1 each time. The flag below makes
    // the hold go when the fear does, so that no empty hold keeps offering the action.
    totalDuration = 1;
    durationRemaining = 1;
    deleteWhenChildrenGone = true;
}

Intimidating::Intimidating(const Entity& frightened)
    : Intimidating() {
    name = "Intimidating Presence - " + frightened.Name();
    description =
        "You keep " + frightened.Name() + " frightened while you use your action each turn to extend it.";
}

Intimidated* Intimidating::Fear() const {
    for (Effect* child : ChildEffects()) {
        if (auto* fear = dynamic_cast<Intimidated*>(child)) {
            return fear;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Ability>> Intimidating::AdditionalAbilities() const {
    // The bearer of this effect is the barbarian, not the frightened creature; on a bearer that is
    // no Character there is no action to offer.
    auto* barbarian = dynamic_cast<Character*>(entity);
    if (!barbarian) {
        return {};
    }
    return {std::make_shared<ContinueIntimidating>(*barbarian, *this)};
}

ContinueIntimidating::ContinueIntimidating(Character& barbarian, const Intimidating& held)
    : ActiveAbility(&barbarian)
    , intimidatingId{held.id} {}

Intimidating* ContinueIntimidating::Held() const {
    // Looked up afresh on each call instead of keeping a pointer. No manager, an unknown id,
    // another kind of effect, another bearer or a removed effect all give null.
    Effect* found = EffectManager::instance ? EffectManager::instance->Find(intimidatingId) : nullptr;
    auto* held = dynamic_cast<Intimidating*>(found);
    return held && held->entity == character && !held->Removed() ? held : nullptr;
}

std::string ContinueIntimidating::FrightenedName() const {
    const Intimidating* held = Held();
    const Intimidated* fear = held ? held->Fear() : nullptr;
    // An empty name stands for "nothing to continue", and both Plan and Use test for it.
    return fear && fear->entity ? fear->entity->Name() : std::string();
}

std::string ContinueIntimidating::Name() const {
    const std::string frightened = FrightenedName();
    return frightened.empty() ? "Continue Intimidating" : "Continue Intimidating " + frightened;
}

std::optional<std::string> ContinueIntimidating::LongDescription() const {
    return "Use your action to keep the creature frightened until the end of your next turn.";
}

void ContinueIntimidating::Plan() {
    const std::string frightened = FrightenedName();
    if (frightened.empty()) {
        ScreenPort::Prompt(noEffect);
        return;
    }
    // The answer may come after the caller has let go of this ability, so the callback holds a
    // shared pointer to keep it alive while it uses this.
    auto self = std::dynamic_pointer_cast<ContinueIntimidating>(weak_from_this().lock());
    ScreenPort::Get().Confirm("Do you want to continue intimidating " + LiteralMarkup(frightened) + "?",
                              [this, self] { Use(); });
}

void ContinueIntimidating::TargetSelected(const TargetSelection*) {
    throw std::logic_error("ContinueIntimidating.TargetSelected is never reached: its Plan does not aim");
}

void ContinueIntimidating::Use() {
    // Looked up again, since the hold or the fear may have ended while the question was open.
    Intimidating* held = Held();
    const std::string frightened = FrightenedName();
    if (!held || frightened.empty()) {
        ScreenPort::Prompt(noEffect);
        return;
    }
    std::vector<ChangeData> changes = Changes(*character);
    // Only the hold's remaining duration is written; the fear itself is left untouched.
    StringMap renewed;
    renewed.Set("durationRemaining", 1);
    changes.push_back(held->UpdateChange(std::move(renewed)));
    changes.push_back(MessageChange("continues intimidating " + LiteralMarkup(frightened)));
    SendUse(std::move(changes));
}

NotIntimidated::NotIntimidated(const Entity& barbarian)
    : NotIntimidated() {
    byId = barbarian.id;
    totalDuration = Units::Days(1);
    durationRemaining = totalDuration;
    name = "Not intimidated by " + barbarian.Name();
    description = "Immune to intimidation by " + barbarian.Name();
}

void NotIntimidated::Update(const StringMap& map) {
    NamedEffect::Update(map);
    auto read = map.Get("by");
    // An update without "by", such as one that only changes the duration, keeps the id already
    // held.
    if (!read || read->empty()) {
        return;
    }
    byId = std::move(*read);
    if (!By()) {
        ErrorLogger::Log("By not found: " + byId);
    }
}

StringMap NotIntimidated::Save() const {
    StringMap map = NamedEffect::Save();
    // An empty id is left out, which Update reads back as no change.
    if (!byId.empty()) {
        map.Set("by", byId);
    }
    return map;
}

Entity* NotIntimidated::By() const {
    return Registered(byId);
}

} // namespace talemoot
