/*
 * Lights an object in a chosen colour and ties that light to the caster. TargetSelected stores the
 * selection as ids and opens the colour dialog, whose answer goes to ColorSelected. That method
 * finds the object again, ends the caster's earlier light, rolls a save if a creature of the other
 * side holds the object, and sends it all as one use. A cast that takes hold makes two linked
 * effects, one on the object and one on the caster.
 */
#include "spells/catalogue/LightSpellAbility.h"

#include "board/ModelManager.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

#include <optional>

namespace talemoot {
namespace {

// Serves as both the bright and the dim range, as the description gives 20 feet of each.
constexpr int32_t lightRange = 4;

// The caster's current light, which a new cast ends.
Effect* EarlierLight(const Character& caster) {
    for (const auto& effect : caster.effects) {
        if (dynamic_cast<const DismissableLightEffect*>(effect.get()) != nullptr && !effect->Removed()) {
            return effect.get();
        }
    }
    return nullptr;
}

} // namespace

// The position in this list is also the button index, so the dialog and ColorSelected stay in step
// when a colour is added or moved.
const std::vector<LightSpellAbility::NamedColor> LightSpellAbility::colors{
    {"White", {1, 1, 1, 1}},     {"Red", {1, 0, 0, 1}},
    {"Green", {0, 1, 0, 1}},     {"Yellow", {1, 0.92156863f, 0.015686275f, 1}},
    {"Blue", {0, 0, 1, 1}},      {"Purple", {0.7f, 0, 1, 1}},
    {"Orange", {1, 0.7f, 0, 1}},
};

void LightSpellAbility::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    targetSelection.clear();
    if (selection != nullptr) {
        for (const Entity* entity : selection->entities) {
            targetSelection.push_back(entity->id);
        }
    }
    std::vector<std::string> buttons;
    for (const NamedColor& each : colors) {
        buttons.push_back(each.name);
    }
    buttons.emplace_back("Cancel");
    ScreenPort::Get().ShowChoice(
        "Choose color of light:", std::move(buttons),
        [this, self = Self()](int32_t index) { ColorSelected(index); },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = false});
}

void LightSpellAbility::ColorSelected(int32_t index) {
    // There are seven colours, so 0 to 6 pass and Cancel, added after them, arrives as 7 and stops
    // here.
    if (index < 0 || static_cast<std::size_t>(index) >= colors.size() || targetSelection.empty() ||
        !CasterPresent()) {
        return;
    }
    Entity* object = ModelManager::instance->GetEntity(targetSelection.front());
    if (object == nullptr) {
        return;
    }
    // An object that nobody holds is its own top parent; otherwise the holder becomes a second
    // target.
    Entity* holder = object->TopParent();
    std::vector<Entity*> targets{object};
    if (holder != object) {
        targets.push_back(holder);
    }
    std::vector<ChangeData> changes = Changes(targets);
    // This comes before the save, so the earlier light ends even when the bearer avoids the new
    // one.
    if (Effect* earlier = EarlierLight(*character)) {
        earlier->RemoveChanges(changes, false);
    }
    const std::string objectName = LiteralMarkup(object->Name());
    std::string message = BaseMessage() + " on " + objectName + ".";
    std::optional<std::string> roll;
    auto* bearer = dynamic_cast<Character*>(holder);
    // An object that is not held by a creature, or is held by one on the caster's side, is lit
    // without a save.
    if (bearer != nullptr && bearer->friendly != character->friendly) {
        const SavingThrow save = bearer->RollSave(AbilityType::Dexterity, std::nullopt,
                                                  spellcastingAbility->SpellSaveDC(), changes);
        const std::string onHeld =
            BaseMessage() + " on " + LiteralMarkup(bearer->Name()) + "'s " + objectName;
        if (save.Success()) {
            changes.push_back(MessageChange(onHeld + " but they avoided it.", save.ToString()));
            SendUse(std::move(changes));
            return;
        }
        message = onHeld + ".";
        roll = save.ToString();
    }
    LightEffect light;
    light.name = "Light";
    light.description =
        "The object sheds bright light in a 20-foot radius and dim light for an additional 20 "
        "feet. Completely covering the object with something opaque blocks the light. The spell "
        "ends if you cast it again or dismiss it as an action.";
    light.brightRange = lightRange;
    light.dimRange = lightRange;
    light.spellLevel = 0;
    light.color = colors[static_cast<std::size_t>(index)].color;
    light.totalDuration = light.durationRemaining = spell->duration;
    light.AddChanges(*object, changes);
    changes.push_back(MessageChange(message, roll));
    // The caster's effect names the light as its child and is set to go when that child is gone.
    // It is also what EarlierLight looks for on the next cast.
    DismissableLightEffect hold;
    hold.childEffectsIds = std::vector<std::string>{light.id};
    hold.deleteWhenChildrenGone = true;
    hold.totalDuration = hold.durationRemaining = spell->duration;
    hold.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
