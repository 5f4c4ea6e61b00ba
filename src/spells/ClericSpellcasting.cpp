/*
 * Supplies the cleric's rules text, creates the cleric's ability object and gives a cleric a
 * random first set of prepared spells. Data::Modify stores that set in the class level's variables
 * and puts the class level into the character's change. AvailableLeveledSpells then adds the
 * domain spells to what the prepared casting offers.
 */
#include "spells/ClericSpellcasting.h"

#include "features/DomainSpells.h"
#include "rules/Character.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "spells/Spell.h"
#include "sync/ChangeData.h"
#include "util/ListAndArrayExtensions.h"

#include <algorithm>

namespace talemoot {

namespace {

constexpr const char* clericRules =
    "As a conduit for divine power, you can cast cleric spells. You know three cantrips of your choice from "
    "the cleric spell list, and you learn more as you gain levels.\n\n"
    "<b>Preparing and Casting Spells</b>\n"
    "The Cleric table shows how many spell slots you have. To cast a spell of 1st level or higher you spend "
    "a "
    "slot of the spell's level or higher, and you regain every spent slot when you finish a long rest. Each "
    "day you prepare a number of cleric spells equal to your Wisdom modifier plus your cleric level (at "
    "least "
    "one), choosing from the whole cleric spell list among the levels you have slots for. A new preparation "
    "takes effect when you finish your next long rest. Casting a spell does not remove it from your prepared "
    "spells.\n\n"
    "<b>Spellcasting Ability</b>\n"
    "Wisdom is your spellcasting ability for your cleric spells: your magic comes from devotion to your "
    "deity.\n"
    "Spell save DC = 8 + your proficiency bonus + your Wisdom modifier\n"
    "Spell attack modifier = your proficiency bonus + your Wisdom modifier\n\n"
    "<b>Ritual Casting</b>\n"
    "You can cast a cleric spell as a ritual if it has the ritual tag and you know it, even when you have "
    "not "
    "prepared it. A ritual takes ten minutes longer and spends no slot.\n\n"
    "<b>Spellcasting Focus</b>\n"
    "You can use a holy symbol as the spellcasting focus of your cleric spells.";

} // namespace

ClericSpellcasting::Data::Data()
    : PreparedSpellcastingData(clericRules) {}

std::shared_ptr<Ability> ClericSpellcasting::Data::GetAbility(Character& character,
                                                              const ClassLevel* classLevel) const {
    return std::make_shared<ClericSpellcasting>(&character, *this, classLevel);
}

void ClericSpellcasting::Data::Modify(Character& character, ClassLevel* classLevel,
                                      ChangeData& characterChange, std::vector<ChangeData>& changes) const {
    // The base's changes come first and are made even when there is no class level; only the spell
    // choice below needs one.
    PreparedSpellcastingData::Modify(character, classLevel, characterChange, changes);
    if (classLevel == nullptr) {
        return;
    }
    SpellList eligible = ForClass(CharacterClassManager::cleric(), 1);
    // Life domain spells and rituals are taken out before the draw, so neither can use up one of
    // the prepared places. The rules text above lets a cleric cast a ritual without preparing it.
    std::erase_if(eligible, [](const Spell* spell) {
        return std::ranges::find(DomainSpells::life, spell->name) != DomainSpells::life.end() ||
               spell->ritual;
    });
    // The 1 added stands for the cleric level in the rule quoted above. A Wisdom modifier of 3
    // gives 4 spells; a modifier of -1 gives 0, which max raises to 1.
    const int32_t count = std::max(1, character.Modifier(AbilityType::Wisdom, false, false) + 1);
    // With fewer eligible spells than the count, all of them are prepared.
    std::vector<const Spell*> chosen = ListAndArrayExtensions::Shuffle(eligible);
    // The cast avoids comparing signed with unsigned. Since the list is shuffled, cutting off its
    // tail leaves a random choice.
    if (static_cast<int64_t>(chosen.size()) > count) {
        chosen.resize(static_cast<std::size_t>(count));
    }
    std::vector<std::string> names;
    names.reserve(chosen.size());
    for (const Spell* spell : chosen) {
        names.push_back(spell->name);
    }
    // Both lists get the same names, so the spells count as prepared now and stay so in the next
    // preparation; with the first list alone they would appear as pending unprepare.
    classLevel->variables.Set(preparedSpellsKey, names);
    classLevel->variables.Set(pendingSpellsKey, names);
    // The character's record carries the class level with its lists.
    characterChange.Set(*classLevel);
}

Spellcasting::SpellList ClericSpellcasting::AvailableLeveledSpells() const {
    SpellList spells = PreparedSpellcasting::AvailableLeveledSpells();
    // Domain spells are merged in on each call rather than stored in the prepared list, so they
    // are offered whether or not they were prepared.
    AddMissing(spells, DomainSpells::Spells(*this));
    return spells;
}

} // namespace talemoot
