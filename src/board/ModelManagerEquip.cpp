/*
 * Puts equipment on the active player character and takes it off again. Equip and Unequip run
 * their checks first and return at the first that fails, so a refused action sends nothing; the
 * helpers that refuse also tell the user or write the log, and the caller just returns. What
 * passes becomes one batch of records for Send, with an item interaction added while initiative
 * runs.
 */
#include "board/LightSource.h"
#include "board/ModelManager.h"
#include "board/Relocation.h"
#include "play/TurnManager.h"
#include "rules/Armor.h"
#include "rules/PlayerCharacter.h"
#include "rules/SaveableBehaviour.h"
#include "rules/Weapon.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/EnumNames.h"
#include "util/MarkupText.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {

using relocation::ActiveCharacter;
using relocation::Flash;
using relocation::NoActionLeft;
using relocation::Send;

namespace {

// The active player character, or none with a report of the verb it cannot do.
PlayerCharacter* Wearer(std::string_view verb) {
    Character* active = ActiveCharacter();
    if (active == nullptr) {
        ErrorLogger::Log("no active character - cannot " + std::string(verb));
        return nullptr;
    }
    auto* character = dynamic_cast<PlayerCharacter*>(active);
    if (character == nullptr) {
        ErrorLogger::Log("active character is not a player character");
    }
    return character;
}

// Compared by address, so another item of the same name does not count as worn.
bool Wears(const PlayerCharacter& character, const Equipment& item) {
    return std::ranges::find(character.equipment, &item) != character.equipment.end();
}

bool TwoHanded(const Equipment& item) {
    const auto* weapon = dynamic_cast<const Weapon*>(&item);
    return weapon != nullptr && weapon->twoHanded;
}

bool ArmorInCombat(const Equipment& item) {
    if (dynamic_cast<const Armor*>(&item) != nullptr && TurnManager::InInitiative()) {
        Flash("You can't change your armor in combat.");
        return true;
    }
    return false;
}

bool ActionSpent(const Character& character) {
    if (TurnManager::InInitiative() && NoActionLeft(character)) {
        Flash("Action already used.");
        return true;
    }
    return false;
}

} // namespace

void ModelManager::Equip(Entity& entity) {
    PlayerCharacter* character = Wearer("equip");
    if (character == nullptr) {
        return;
    }
    if (entity.count > 1) {
        Flash("Cannot equip stack of " + entity.Name() + ".  Split up the stack first.");
        return;
    }
    auto* item = dynamic_cast<Equipment*>(&entity);
    if (item == nullptr) {
        ErrorLogger::Log(entity.Name() + " is not equipment");
        return;
    }
    if (ArmorInCombat(*item)) {
        return;
    }
    // A two-handed weapon goes only into empty hands; the reverse case, another item joining one
    // already held, is caught further down.
    const auto hands = character->EquipmentInSlot(Equipment::Slot::hands);
    if (TwoHanded(*item) && !hands.empty()) {
        Flash(StringExtensions::Capitalize(item->Name()) + " is two handed. Clear hands before equipping.");
        return;
    }
    // Only a direct child of the character passes: an item inside a bag it carries has the bag as
    // its parent.
    if (item->Parent() != character) {
        ScreenPort::Prompt("You can't equip something unless it is in the root of your inventory.");
        return;
    }
    if (Wears(*character, *item)) {
        ErrorLogger::Log(item->Name() + " is already equipped");
        return;
    }
    if (ActionSpent(*character)) {
        return;
    }
    const auto inSlot = character->EquipmentInSlot(item->slot);
    // A slot of size 2 with two items worn is full; with one there is still room.
    if (static_cast<int32_t>(inSlot.size()) >= PlayerCharacter::SlotSize(item->slot)) {
        Flash(std::string(EnumName(item->slot)) + " equipment slot is full");
        return;
    }
    // The count above sees a two-handed weapon as one item, so a hands slot with room for two
    // would still take another without this check.
    if (item->slot == Equipment::Slot::hands &&
        std::ranges::any_of(hands, [](const Equipment* held) { return TwoHanded(*held); })) {
        Flash("Hands are both full with two handed weapon.");
        return;
    }
    ChangeData equip = character->ModifyChange();
    equip.Set("equip", item->id);
    std::vector<ChangeData> changes{std::move(equip)};
    changes.push_back(character->MessageChange("equipped " + LiteralMarkup(item->Name()) + "."));
    // A light that can be lit and is still off comes on as it is equipped; one already on needs no
    // record.
    if (const auto* light = SaveableBehaviour::PartOf<LightSource>(*item);
        light && light->lightable && !light->on) {
        ChangeData lit = item->ModifyChange();
        lit.Set("lit", true);
        changes.push_back(std::move(lit));
    }
    // Walking by index, with the size read again each time, holds up if an effect's hook adds to
    // the list, where a range loop's iterators could become invalid.
    for (std::size_t i = 0; i < character->effects.size(); ++i) {
        character->effects[i]->OnEquipmentEquipped(*item, changes);
    }
    if (TurnManager::InInitiative()) {
        changes.push_back(character->InteractWithItemChange());
    }
    Send(std::move(changes));
}

void ModelManager::Unequip(Entity& entity) {
    PlayerCharacter* character = Wearer("unequip");
    if (character == nullptr) {
        return;
    }
    auto* item = dynamic_cast<Equipment*>(&entity);
    if (item == nullptr) {
        ErrorLogger::Log(entity.Name() + " is not equipment");
        return;
    }
    if (!Wears(*character, *item)) {
        ErrorLogger::Log(item->Name() + " is not equipped");
        return;
    }
    // The first refusal ends the test, so the user sees one message even when both apply.
    if (ArmorInCombat(*item) || ActionSpent(*character)) {
        return;
    }
    std::vector<ChangeData> changes{
        character->MessageChange("unequipped " + LiteralMarkup(item->Name()) + ".")};
    UnequipChanges(*item, changes);
    if (TurnManager::InInitiative()) {
        changes.push_back(character->InteractWithItemChange());
    }
    Send(std::move(changes));
}

} // namespace talemoot
