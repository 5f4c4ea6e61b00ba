/*
 * Supplies a wizard's spell lists and rules text on top of the prepared spellcasting it derives
 * from. Data creates the ability for a character, and the ability then answers two questions:
 * which spells are known and which can be cast now. Both lists are gathered from names, resolved
 * to spells and merged through AddMissing.
 */
#include "spells/WizardSpellcasting.h"

#include "features/WizardAbilities.h"
#include "rules/Character.h"
#include "rules/Spellbook.h"
#include "util/OrderedSet.h"

namespace talemoot {

namespace {

constexpr const char* wizardRules =
    "As a student of arcane magic, you have a spellbook that holds the spells you have learned, the first "
    "glimmerings of your true power.\n\n"
    "<b>Preparing and Casting Spells</b>\n"
    "The Wizard table shows how many spell slots you have. To cast a spell of 1st level or higher you spend "
    "a "
    "slot of the spell's level or higher, and you regain every spent slot when you finish a long rest. Each "
    "day you prepare a number of wizard spells equal to your Intelligence modifier plus your wizard level "
    "(at "
    "least one), choosing from the spells in your spellbook among the levels you have slots for. A new "
    "preparation takes effect when you finish your next long rest.\n\n"
    "<b>Spellcasting Ability</b>\n"
    "Intelligence is your spellcasting ability for your wizard spells: you learn them through study and "
    "memorization.\n"
    "Spell save DC = 8 + your proficiency bonus + your Intelligence modifier\n"
    "Spell attack modifier = your proficiency bonus + your Intelligence modifier\n\n"
    "<b>Ritual Casting</b>\n"
    "You can cast a wizard spell as a ritual if it has the ritual tag and is in your spellbook. You need not "
    "have it prepared. A ritual takes ten minutes longer and spends no slot.\n\n"
    "<b>Spellcasting Focus</b>\n"
    "You can use an arcane focus as the spellcasting focus of your wizard spells.";

} // namespace

WizardSpellcasting::Data::Data()
    : PreparedSpellcastingData(wizardRules) {}

// A new ability is built on every call, tied to the given character and class level.
std::shared_ptr<Ability> WizardSpellcasting::Data::GetAbility(Character& character,
                                                              const ClassLevel* classLevel) const {
    return std::make_shared<WizardSpellcasting>(&character, *this, classLevel);
}

// Names are collected first and resolved together at the end. With A and B in the books and B and
// C prepared, the set holds A, B and C, so B is looked up once.
Spellcasting::SpellList WizardSpellcasting::KnownLeveledSpells() const {
    OrderedSet<std::string> names;
    for (const Entity* item : character->ChildrenRecursive()) {
        if (const auto* book = dynamic_cast<const Spellbook*>(item)) {
            for (const std::string& name : book->spells) {
                // A blank entry in a book names no spell and is left out before resolving.
                if (!name.empty()) {
                    names.Insert(name);
                }
            }
        }
    }
    for (const std::string& name : PreparedSpells()) {
        names.Insert(name);
    }
    // Two names of one spell find it once.
    SpellList spells;
    AddMissing(spells, Resolve(std::vector<std::string>(names.begin(), names.end())));
    return spells;
}

Spellcasting::SpellList WizardSpellcasting::AvailableLeveledSpells() const {
    SpellList spells = PreparedSpellcasting::AvailableLeveledSpells();
    // The prepared spells are already in the list, so a signature spell that is also prepared
    // keeps its earlier place and is not listed twice.
    AddMissing(spells, Resolve(ClassLevelNames(WizardAbilities::signatureSpells.name)));
    return spells;
}

} // namespace talemoot
