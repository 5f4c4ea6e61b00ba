/*
 * Offers, checks and applies the spells a character picks when gaining a class level.
 * AvailableChoices builds an offer from the spell catalogue or from the spells already known, and
 * the chosen names are stored on the class level under the feature's name. Modify then turns those
 * names into entries of the spell lists in the class level's variables, or into the contents of a
 * spellbook entity. LateValidate reads the lists after Modify has written them, so it sees the
 * combined result of the features that share a list.
 */
#include "features/SpellChoiceData.h"

#include "board/ModelManager.h"
#include "features/CantripsData.h"
#include "features/ChangeSpellData.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/MagicalSecrets.h"
#include "features/NewKnownSpellData.h"
#include "features/WizardSpellChoices.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "rules/Spellbook.h"
#include "spells/KnownSpellSpellcasting.h"
#include "spells/PreparedSpellcasting.h"
#include "spells/SpellManager.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace talemoot {
namespace {

using Spells = std::vector<const Spell*>;
using Names = std::vector<std::string>;
using Choices = SpellChoiceData::Choices;

constexpr std::string_view cantripsKey = "Cantrips";
// Taken from KnownSpellSpellcasting, so that both use the same class variable.
constexpr std::string_view knownKey = KnownSpellSpellcasting::knownSpellsKey;

const CharacterClass* ClassOf(const ClassLevel* classLevel) {
    return classLevel != nullptr ? classLevel->characterClass : nullptr;
}

// The character's spellcasting feature of that class; null without one.
std::shared_ptr<Spellcasting> SpellcastingOf(const PlayerCharacter* character, const CharacterClass* klass) {
    if (character == nullptr || klass == nullptr) {
        return nullptr;
    }
    // A character can have spellcasting from several classes, so the class is matched by pointer
    // and the first match wins.
    for (auto& feature : character->GetAbilities<Spellcasting>()) {
        if (feature->classLevel != nullptr && feature->classLevel->characterClass == klass) {
            return feature;
        }
    }
    return nullptr;
}

// The highest spell level the level about to be reached gives.
int32_t NextMaxLevel(const ClassLevel& classLevel) {
    // Offers are made before the level-up, hence the added 1: a class level still at 4 asks for
    // the highest spell level of level 5.
    return Spellcasting::MaxSpellLevel(classLevel.characterClass, classLevel.Level() + 1);
}

// Compares pointers, not names, so both lists must hold the same catalogue objects. The first list
// is taken by value and the caller's copy stays as it was.
Spells Without(Spells spells, const Spells& drop) {
    std::erase_if(spells, [&](const Spell* spell) { return std::ranges::find(drop, spell) != drop.end(); });
    return spells;
}

Choices AsChoices(const Spells& spells) {
    return {spells.begin(), spells.end()};
}

// Stable, so a level keeps the catalogue's order.
Choices HighestLevelFirst(Spells spells) {
    std::ranges::stable_sort(spells, [](const Spell* a, const Spell* b) { return a->level > b->level; });
    return AsChoices(spells);
}

bool Holds(const Names& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// Sorts a copy so that equal names become neighbours: A, B, A turns into A, A, B and the pair is
// found. The caller's order is kept.
bool HoldsTwice(const Names& names) {
    Names sorted = names;
    std::ranges::sort(sorted);
    return std::ranges::adjacent_find(sorted) != sorted.end();
}

// The class's spells up to the next level's highest spell level that its spellcasting does not
// know yet, highest level first.
Choices UnknownSpells(const ClassLevel* classLevel, const PlayerCharacter* character) {
    if (classLevel == nullptr || SpellManager::instance == nullptr) {
        return {};
    }
    Spells spells = SpellManager::instance->For(classLevel->characterClass, NextMaxLevel(*classLevel));
    // Without a character or a matching spellcasting feature nothing is subtracted, and the
    // class's whole list up to that level is offered.
    if (const auto spellcasting = SpellcastingOf(character, classLevel->characterClass)) {
        spells = Without(std::move(spells), spellcasting->KnownSpells());
    }
    return HighestLevelFirst(std::move(spells));
}

Names ListOf(const ClassLevel& classLevel, std::string_view key) {
    return Spellcasting::ListNames(classLevel.variables, key);
}

// A new book of those spells inside the wizard, named after it.
void PlaceSpellbook(const Character& character, const Names& spells, std::vector<ChangeData>& changes) {
    // Without a model manager the spells go into no book and only the log tells of it. Class
    // variables that the caller has already written stay written.
    if (ModelManager::instance == nullptr) {
        ErrorLogger::Log("no model manager to place " + character.Name() + "'s spellbook");
        return;
    }
    // Kept as a reference: on a local copy, the name and spells set below would be lost when the
    // function returns.
    ChangeData& place = ModelManager::instance->PlaceChange(std::string(SpellbookAbilityData::bookModel),
                                                            character.id, changes);
    place.Set("name", character.Name() + "'s spellbook");
    place.Set("spells", spells);
}

} // namespace

std::vector<std::string> SpellChoiceData::NewPicks(const ClassLevel* classLevel) const {
    Names picks = classLevel != nullptr ? classLevel->variables.GetListDefault(name) : Names();
    // Cuts off names beyond this grant's share: with numChoices 2 and four stored names, the first
    // two remain. A shorter list is returned as it is.
    if (picks.size() > static_cast<std::size_t>(std::max(numChoices, 0))) {
        picks.resize(static_cast<std::size_t>(numChoices));
    }
    return picks;
}

Choices CantripsData::AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const {
    if (SpellManager::instance == nullptr) {
        return {};
    }
    Spells cantrips = SpellManager::instance->Cantrips(ClassOf(classLevel));
    if (character != nullptr) {
        Names picked;
        // Gathers the picks of every cantrip grant the character has, whichever class it belongs
        // to, so a cantrip picked through one grant is not offered again by another. Without a
        // character the class's full cantrip list is offered.
        for (const auto& passive : character->GetAbilities<CustomizedPassiveAbility>()) {
            if (dynamic_cast<const CantripsData*>(passive->data) != nullptr) {
                picked.insert(picked.end(), passive->choices.begin(), passive->choices.end());
            }
        }
        std::erase_if(cantrips, [&](const Spell* spell) { return Holds(picked, spell->name); });
    }
    return AsChoices(cantrips);
}

Choices NewKnownSpellData::AvailableChoices(const ClassLevel* classLevel,
                                            const PlayerCharacter* character) const {
    return UnknownSpells(classLevel, character);
}

// Rebuilds the known list with the old names first and the new picks after them, each name once.
// Known A, B, A with the pick C becomes A, B, C. Running it again on that result changes nothing.
void NewKnownSpellData::Modify(Character&, ClassLevel* classLevel, ChangeData&,
                               std::vector<ChangeData>&) const {
    if (classLevel == nullptr) {
        return;
    }
    Names known;
    for (const std::string& spell : ListOf(*classLevel, knownKey)) {
        if (!Holds(known, spell)) {
            known.push_back(spell);
        }
    }
    for (const std::string& pick : NewPicks(classLevel)) {
        if (!Holds(known, pick)) {
            known.push_back(pick);
        }
    }
    classLevel->variables.Set(knownKey, known);
}

ChangeSpellData::ChangeSpellData()
    : SpellChoiceData("Change Spell", {}, 1, true, false) {
    description =
        "You can choose one of the spells you know from this class and replace it with another spell "
        "from this classes spell list, which also must be of a level for which you have spell slots.";
}

Choices ChangeSpellData::AvailableChoices(const ClassLevel* classLevel,
                                          const PlayerCharacter* character) const {
    return UnknownSpells(classLevel, character);
}

Choices ChangeSpellData::RemoveChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const {
    const CharacterClass* klass = ClassOf(classLevel);
    const auto spellcasting = SpellcastingOf(character, klass);
    // A swap needs a list to take from, so missing spellcasting is logged here, while the offer of
    // new spells simply goes on without it.
    if (spellcasting == nullptr) {
        ErrorLogger::Log("no spellcasting ability found for " +
                             (klass != nullptr ? klass->name : std::string("none")),
                         true);
        return {};
    }
    Spells known = spellcasting->KnownSpells();
    // Cantrips are taken out, so only levelled spells can be given up in a swap.
    std::erase_if(known, [](const Spell* spell) { return spell->Cantrip(); });
    return AsChoices(known);
}

std::vector<std::string> ChangeSpellData::RemovalOptions(const ClassLevel* classLevel,
                                                         const PlayerCharacter* character) const {
    // The entry for keeping everything comes first and is there even when RemoveChoices returns
    // nothing, so the list is never empty.
    Names options{std::string(doNotChange)};
    for (const auto* choice : RemoveChoices(classLevel, character)) {
        options.push_back(choice->Name());
    }
    return options;
}

// Fixes the layout the other methods rely on: slot 0 is the spell given up, slot 1 the one gained.
// Keeping everything stores the unchanged marker in both slots, whatever was passed as added, and
// the later steps test only slot 0 for it.
std::vector<std::string> ChangeSpellData::StoredPair(std::string_view removal, std::string_view added) {
    if (removal == doNotChange) {
        return {std::string(unchanged), std::string(unchanged)};
    }
    return {std::string(removal), std::string(added)};
}

std::optional<std::string> ChangeSpellData::Validate(const std::vector<std::string>& newChoices,
                                                     const ClassLevel* classLevel,
                                                     const PlayerCharacter* character) const {
    if (auto refused = SpellChoiceData::Validate(newChoices, classLevel, character)) {
        return refused;
    }
    // No picks, or the marker in slot 0, means no swap, so there is nothing more to check.
    if (newChoices.empty() || newChoices[0] == unchanged) {
        return std::nullopt;
    }
    // This is the list from before the level-up, so a spell gained in the same level-up cannot be
    // the one given up. A null class level gives an empty list, which refuses any swap.
    const Names known = classLevel != nullptr ? ListOf(*classLevel, knownKey) : Names();
    const std::string& removed = newChoices[0];
    if (!Holds(known, removed)) {
        return removed + " isn't a known spell";
    }
    // The size test keeps slot 1 from being read when only one name was sent.
    if (newChoices.size() > 1 && Holds(known, newChoices[1])) {
        return newChoices[1] + " is already known";
    }
    return std::nullopt;
}

void ChangeSpellData::Modify(Character&, ClassLevel* classLevel, ChangeData&,
                             std::vector<ChangeData>&) const {
    // Reads the stored pair whole. NewPicks trims to numChoices and could cut off slot 1, the
    // added spell.
    const Names pair = classLevel != nullptr ? classLevel->variables.GetListDefault(name) : Names();
    if (pair.size() < 2 || pair[0] == unchanged) {
        return;
    }
    Names known = ListOf(*classLevel, knownKey);
    // The end test is needed because erase must not be given the end iterator. One occurrence is
    // removed and the new spell goes last: known A, B with the pair A, C becomes B, C.
    if (const auto removed = std::ranges::find(known, pair[0]); removed != known.end()) {
        known.erase(removed);
    }
    known.push_back(pair[1]);
    classLevel->variables.Set(knownKey, known);
}

// Checks the swap against the finished list, because other features may write to it too. If
// NewKnownSpellData has already added the same spell, the append in Modify makes its count 2,
// which is refused here.
std::optional<std::string> ChangeSpellData::LateValidate(const PlayerCharacter&, const ClassLevel* classLevel,
                                                         const ChangeData&) const {
    const Names pair = classLevel != nullptr ? classLevel->variables.GetListDefault(name) : Names();
    if (pair.size() < 2 || pair[0] == unchanged) {
        return std::nullopt;
    }
    const Names known = ListOf(*classLevel, knownKey);
    // The name can still be present if it was listed twice, since Modify erases one entry, or if
    // another feature put it back.
    if (Holds(known, pair[0])) {
        return pair[0] + " wasn't removed";
    }
    const auto held = std::ranges::count(known, pair[1]);
    if (held > 1) {
        return pair[1] + " cannot be added multiple times";
    }
    if (held == 0) {
        return pair[1] + " was not added";
    }
    return std::nullopt;
}

MagicalSecrets::MagicalSecrets()
    : SpellChoiceData("Magical Secrets", {}, 2, false) {
    description =
        "You learn two spells of your choice from any class's spell list, cantrips included. They must "
        "be of a level you can cast, and they count as spells of your own class.";
}

Choices MagicalSecrets::AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter*) const {
    if (classLevel == nullptr || SpellManager::instance == nullptr) {
        return {};
    }
    // Picks can end up in either the cantrip list or the known list, so both are merged before
    // subtracting. They are read from the class level itself, which is why the character is not
    // needed. The rest of the catalogue is offered regardless of class, up to the next level's
    // highest spell level.
    Spells held = Spellcasting::Resolve(ListOf(*classLevel, cantripsKey));
    Spellcasting::AddMissing(held, Spellcasting::Resolve(ListOf(*classLevel, knownKey)));
    return HighestLevelFirst(Without(SpellManager::instance->All(NextMaxLevel(*classLevel)), held));
}

std::optional<std::string> MagicalSecrets::Validate(const std::vector<std::string>& newChoices,
                                                    const ClassLevel* classLevel,
                                                    const PlayerCharacter* character) const {
    // Looks the names up before the general check, so an unknown one is refused by name. Without a
    // catalogue any pick is refused. The count is capped at numChoices, and names beyond it are
    // left to the general check.
    const std::size_t count = std::min(newChoices.size(), static_cast<std::size_t>(std::max(numChoices, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        if (SpellManager::instance == nullptr || SpellManager::instance->Get(newChoices[i]) == nullptr) {
            return "Unknown spell: " + newChoices[i];
        }
    }
    return SpellChoiceData::Validate(newChoices, classLevel, character);
}

void MagicalSecrets::Modify(Character&, ClassLevel* classLevel, ChangeData&, std::vector<ChangeData>&) const {
    if (classLevel == nullptr) {
        return;
    }
    Names cantrips = ListOf(*classLevel, cantripsKey);
    Names known = ListOf(*classLevel, knownKey);
    // Each pick goes to the list that matches its kind, cantrip or levelled. It is appended even
    // if the list already has it, and LateValidate then refuses the duplicate.
    for (const std::string& pick : NewPicks(classLevel)) {
        const Spell* spell = SpellManager::instance != nullptr ? SpellManager::instance->Get(pick) : nullptr;
        if (spell == nullptr) {
            // Validate has already refused unknown names, so one that gets here is a programming
            // error. Both lists are stored only after the loop, so the throw leaves the class
            // variables as they were.
            throw std::logic_error("Unknown spell: " + pick);
        }
        (spell->Cantrip() ? cantrips : known).push_back(pick);
    }
    classLevel->variables.Set(cantripsKey, cantrips);
    classLevel->variables.Set(knownKey, known);
}

std::optional<std::string> MagicalSecrets::LateValidate(const PlayerCharacter&, const ClassLevel* classLevel,
                                                        const ChangeData&) const {
    // The lists are searched separately, which is enough because Modify puts a spell in just one
    // of them, depending on whether it is a cantrip.
    if (classLevel != nullptr &&
        (HoldsTwice(ListOf(*classLevel, cantripsKey)) || HoldsTwice(ListOf(*classLevel, knownKey)))) {
        return "Can't choose a spell twice";
    }
    return std::nullopt;
}

SpellbookAbilityData::SpellbookAbilityData()
    : SpellChoiceData("Spellbook", {}, 6, false) {
    description =
        "At 1st level, you have a spellbook containing six 1st - level wizard spells of your choice. Your "
        "spellbook is the repository of the wizard spells you know, except your cantrips, which are fixed "
        "in your mind.";
}

Choices SpellbookAbilityData::AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter*) const {
    if (SpellManager::instance == nullptr) {
        return {};
    }
    // Without a class level the wizard's list is used. The spell level is fixed at 1 and does not
    // follow the level being reached.
    const CharacterClass* klass = ClassOf(classLevel);
    return AsChoices(
        SpellManager::instance->For(klass != nullptr ? klass : CharacterClassManager::wizard(), 1));
}

void SpellbookAbilityData::Modify(Character& character, ClassLevel* classLevel, ChangeData&,
                                  std::vector<ChangeData>& changes) const {
    if (classLevel == nullptr) {
        return;
    }
    // The book receives all the picks in the order chosen. The resolved copy is reordered below
    // only to decide which of them start out prepared.
    const Names picks = NewPicks(classLevel);
    Spells spells = Spellcasting::Resolve(picks);
    // Moves rituals behind the other spells and keeps the order within each group, so a ritual is
    // prepared only when the other spells do not fill the count.
    std::ranges::stable_partition(spells, [](const Spell* spell) { return !spell->ritual; });
    // The count is the intelligence modifier plus 1, at least 1 and at most the number of spells.
    // A modifier of +3 prepares 4 of six picks; a modifier of -1 gives 0, which is raised to 1.
    const auto count =
        std::min(spells.size(),
                 static_cast<std::size_t>(std::max(1, Character::ModifierFor(character.intelligence) + 1)));
    Names prepared;
    for (std::size_t i = 0; i < count; ++i) {
        prepared.push_back(spells[i]->name);
    }
    // Both lists get the same names, so the pending choice starts out equal to what is prepared.
    classLevel->variables.Set(PreparedSpellcasting::preparedSpellsKey, prepared);
    classLevel->variables.Set(PreparedSpellcasting::pendingSpellsKey, prepared);
    PlaceSpellbook(character, picks, changes);
}

WizardAdditionalSpellsData::WizardAdditionalSpellsData()
    : SpellChoiceData("Additional Spells", {}, 2, false, false) {
    description =
        "Each time you gain a wizard level, you add two wizard spells of your choice to your spellbook, "
        "of a level for which you have spell slots.";
}

Choices WizardAdditionalSpellsData::AvailableChoices(const ClassLevel* classLevel,
                                                     const PlayerCharacter* character) const {
    return UnknownSpells(classLevel, character);
}

void WizardAdditionalSpellsData::Modify(Character& character, ClassLevel* classLevel, ChangeData&,
                                        std::vector<ChangeData>& changes) const {
    if (classLevel == nullptr) {
        return;
    }
    const Names picks = NewPicks(classLevel);
    // Searches everything the character carries, at any depth. The first spellbook found receives
    // the picks and the return leaves further books untouched.
    for (const Entity* held : character.ChildrenRecursive()) {
        if (const auto* book = dynamic_cast<const Spellbook*>(held)) {
            ChangeData added = book->ModifyChange();
            added.Set("add_spells", picks);
            changes.push_back(std::move(added));
            return;
        }
    }
    // A wizard carrying no book gets a new one that holds just this level's picks.
    PlaceSpellbook(character, picks, changes);
}

SignatureSpellsData::SignatureSpellsData()
    : SpellChoiceData("Signature Spells", {}, 2, false) {
    description =
        "Two 3rd-level wizard spells in your spellbook become your signature spells: they are always "
        "prepared, do not count against your prepared spells, and each can be cast once at 3rd level "
        "without a slot until you finish a short or long rest.";
}

Choices SignatureSpellsData::AvailableChoices(const ClassLevel* classLevel,
                                              const PlayerCharacter* character) const {
    const auto spellcasting = SpellcastingOf(character, ClassOf(classLevel));
    if (spellcasting == nullptr) {
        return {};
    }
    // Offers spells the character already knows, not new ones, and keeps only those of level 3.
    // Without spellcasting in the class there is nothing to offer.
    Spells known = spellcasting->KnownLeveledSpells();
    std::erase_if(known, [](const Spell* spell) { return spell->level != 3; });
    return AsChoices(known);
}

void SignatureSpellsData::Modify(Character&, ClassLevel* classLevel, ChangeData&,
                                 std::vector<ChangeData>&) const {
    if (classLevel == nullptr) {
        return;
    }
    const Names picks = classLevel->variables.GetListDefault(name);
    // Signature spells do not count against the prepared ones, so they are taken out of both
    // lists. Prepared Fireball, Shield, Haste with the picks Fireball and Haste leaves Shield.
    // Clearing only one list would leave the two in disagreement.
    for (const std::string_view key :
         {PreparedSpellcasting::preparedSpellsKey, PreparedSpellcasting::pendingSpellsKey}) {
        Names spells = ListOf(*classLevel, key);
        // A list is written back only if something was erased, so one without any of the picks is
        // not touched.
        if (std::erase_if(spells, [&](const std::string& spell) { return Holds(picks, spell); }) > 0) {
            classLevel->variables.Set(key, spells);
        }
    }
}

void SignatureSpellsData::ShortRest(Character&, StringMap* classVariables, StringMap&,
                                    std::vector<ChangeData>&) const {
    // The map may be null, in which case there is no use to clear.
    if (classVariables != nullptr) {
        classVariables->Remove(usedKey);
    }
}

void SignatureSpellsData::LongRest(Character& character, StringMap* classVariables,
                                   StringMap& characterVariables, std::vector<ChangeData>& changes) const {
    // A long rest restores the same as a short one, so a change to ShortRest affects both.
    ShortRest(character, classVariables, characterVariables, changes);
}

} // namespace talemoot
