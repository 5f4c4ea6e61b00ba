/*
 * Casts four spells that each put one state on one creature. Each TargetSelected follows the same
 * path: check the caster and the target, open the list with Changes, add the look, the animations
 * and the message, add the state or effect, and pass the list to SendUse. A refused target returns
 * before the list is begun, so nothing is sent for it. Two of the spells also narrow the
 * catalogue's targeting options with a test of their own, built once in the constructor.
 */
#include "spells/catalogue/UtilitySpells.h"

#include "board/AnimationManager.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "spells/Spell.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace talemoot {
namespace {

// The catalogue's options with the filter's own test replaced.
TargetOptions WithCustomFilter(const TargetOptions& catalogue,
                               std::function<bool(const Entity&, const Character*)> test) {
    // Works on a copy, so the catalogue's options stay as they are for other users. A spell
    // without a filter gets a default one; an existing filter keeps its other settings and loses
    // only its custom test.
    TargetOptions options = catalogue;
    TargetOptions::EntityFilter filter = options.entityFilter.value_or(TargetOptions::EntityFilter{});
    filter.custom = std::move(test);
    options.entityFilter = std::move(filter);
    return options;
}

// Null stands for both a missing and an empty selection, so callers need one check. Entities after
// the first are ignored.
Entity* FirstSelected(const TargetSelection* selection) {
    return selection == nullptr || selection->entities.empty() ? nullptr : selection->entities.front();
}

// An animation record of the template on the entity; none without the board's animations.
void Animate(std::vector<ChangeData>& changes, std::string_view animation, const Entity& on,
             std::optional<engine::Color> color = std::nullopt) {
    if (AnimationManager::instance != nullptr) {
        changes.push_back(AnimationManager::instance->GenericChange(animation, std::nullopt, 0, &on,
                                                                    std::nullopt, color, 0, false, 0, false));
    }
}

void Gesture(const Character& caster, std::vector<ChangeData>& changes) {
    changes.push_back(caster.TriggeredAnimationChange("punch", 0, 0.5f));
}

} // namespace

// The options are this ability's own copy, because TargetingOptions returns a reference to them.
MageArmorSpellAbility::MageArmorSpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAbility(castSpell, std::move(feature))
    , options{WithCustomFilter(castSpell.targetingOptions, UnarmoredFilter)} {}

// An entity that is no creature gives null from AsCharacter and is refused before its armour is
// asked about. Who is aiming makes no difference.
bool MageArmorSpellAbility::UnarmoredFilter(const Entity& entity, const Character*) {
    const Character* creature = entity.AsCharacter();
    return creature != nullptr && creature->Unarmored();
}

void MageArmorSpellAbility::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    Entity* first = FirstSelected(selection);
    if (first == nullptr) {
        ScreenPort::Prompt("No target selected.");
        return;
    }
    auto* target = dynamic_cast<Character*>(first);
    if (target == nullptr) {
        ScreenPort::Prompt("You can only cast Mage Armor on player characters.");
        return;
    }
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{target});
    // The caster doesn't turn to look at itself, and the text then reads "on self" instead of
    // giving its own name.
    std::string onWhom = "self";
    if (target != character) {
        changes.push_back(character->LookAtChange(*target));
        onWhom = target->Name();
    }
    Gesture(*character, changes);
    Animate(changes, "bubbleShrink", *target);
    changes.push_back(MessageChange(BaseMessage() + " on " + LiteralMarkup(onWhom) + "."));
    MageArmor armor;
    armor.totalDuration = armor.durationRemaining = spell->duration;
    armor.AddChanges(*target, changes);
    // Two linked effects are made: the armour on the target and this hold on the caster, through
    // which the caster can end it. The hold names the armour by id, so the armour has to exist
    // first. Both get the spell's duration, and deleteWhenChildrenGone lets the hold go when the
    // armour ends by itself.
    DismissableEffect hold("Mage Armor on " + onWhom);
    hold.childEffectsIds = std::vector<std::string>{armor.id};
    hold.deleteWhenChildrenGone = true;
    hold.totalDuration = hold.durationRemaining = spell->duration;
    hold.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

void TrueStrike::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    Entity* target = FirstSelected(selection);
    if (target == nullptr) {
        ScreenPort::Get().Flash("No target selected!");
        return;
    }
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{target});
    if (target != character) {
        changes.push_back(character->LookAtChange(*target));
    }
    Animate(changes, "condense", *character);
    // The names pass through LiteralMarkup because the message around them is markup.
    changes.push_back(MessageChange("cast <i>" + LiteralMarkup(Name()) + "</i> targetting " +
                                    LiteralMarkup(target->Name()) + "."));
    // The effect is obtained for the target but its changes are added to the caster, since it is
    // the caster's attack that gains from it.
    TrueStrikeEffect::Get(*target)->AddChanges(*character, changes);
    SendUse(std::move(changes));
}

SpareTheDying::SpareTheDying(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAbility(castSpell, std::move(feature))
    , options{WithCustomFilter(castSpell.targetingOptions, EntityFilter)} {
    // Set after the copy, so it overrides whatever number of targets the catalogue gives.
    options.numTargets = 1;
}

// All four conditions must hold. A player character at 0 hit points who is already stable is
// refused, as is one at 1 hit point.
bool SpareTheDying::EntityFilter(const Entity& entity, const Character*) {
    const auto* player = dynamic_cast<const PlayerCharacter*>(&entity);
    return player != nullptr && !player->dead && player->hp == 0 && !player->stable;
}

void SpareTheDying::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    // A dynamic_cast of null gives null, so this one check covers an empty selection and an entity
    // that is no player character.
    auto* target = dynamic_cast<PlayerCharacter*>(FirstSelected(selection));
    if (target == nullptr) {
        ScreenPort::Get().Flash("No PC selected.");
        return;
    }
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{target});
    if (target != character) {
        changes.push_back(character->LookAtChange(*target));
    }
    Gesture(*character, changes);
    Animate(changes, "healingAura", *target);
    ChangeData stable = target->ModifyChange();
    stable.Set("stable", true);
    changes.push_back(std::move(stable));
    changes.push_back(MessageChange(BaseMessage() + " and stablized " + LiteralMarkup(target->Name()) + "."));
    SendUse(std::move(changes));
}

// Extends the base record with the extra squares, which TargetSelected itself never sets. With 0
// additional moves and a speed of 6 the record says 6; with 6 already granted it says 12.
ChangeData ExpeditiousRetreat::CharacterChange() const {
    ChangeData change = SpellAbility::CharacterChange();
    // Both come from records; the sum stops at the largest int.
    const int64_t moves = int64_t{character->additionalMoves} + character->Speed();
    change.Set("additional_moves", static_cast<int32_t>(std::min<int64_t>(moves, INT32_MAX)));
    return change;
}

// The selection is ignored and may be null, as the spell works on its caster alone.
void ExpeditiousRetreat::TargetSelected(const TargetSelection*) {
    if (!CasterPresent()) {
        return;
    }
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{character});
    Gesture(*character, changes);
    Animate(changes, "aura", *character, color);
    changes.push_back(MessageChange(BaseMessage() + "."));
    ExpeditiousRetreatEffect retreat;
    retreat.totalDuration = retreat.durationRemaining = spell->duration;
    retreat.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
