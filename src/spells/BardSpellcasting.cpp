/*
 * Supplies the bard's rules text and creates the ability object for a given character and class
 * level. Data hands the text to its base on construction, and GetAbility later builds the ability
 * with Data itself as its source.
 */
#include "spells/BardSpellcasting.h"

namespace talemoot {

namespace {

// The adjacent literals join into one string with nothing between them, so each piece must carry
// its own trailing space or line break.
constexpr const char* bardRules =
    "You have learned to untangle and reshape the fabric of reality in harmony with your wishes and music. "
    "Your spells are part of your vast repertoire, magic that you can tune to different situations.\n\n"
    "You know two cantrips of your choice from the bard spell list, and you learn more as you gain "
    "levels.\n\n"
    "<b>Spell Slots</b>\n"
    "The Bard table shows how many spell slots you have. To cast a spell of 1st level or higher you spend a "
    "slot of the spell's level or higher, and you regain every spent slot when you finish a long rest.\n\n"
    "<b>Spells Known of 1st Level and Higher</b>\n"
    "You know four 1st-level spells of your choice from the bard spell list, and you learn more as you gain "
    "levels, each of a level you have slots for. When you gain a level you may also replace one bard spell "
    "you "
    "know with another of a level you have slots for.\n\n"
    "<b>Spellcasting Ability</b>\n"
    "Charisma is your spellcasting ability for your bard spells: your magic comes from the heart and soul "
    "you "
    "pour into your music and speech.\n"
    "<b>Spell save DC = 8 + your proficiency bonus + your Charisma modifier</b>\n"
    "<b>Spell attack modifier = your proficiency bonus + your Charisma modifier</b>";

} // namespace

BardSpellcasting::Data::Data()
    : SpellcastingData(bardRules) {}

std::shared_ptr<Ability> BardSpellcasting::Data::GetAbility(Character& character,
                                                            const ClassLevel* classLevel) const {
    // Each call makes a new object. It is given the character's plain address, so it must not be
    // used after that character is gone.
    return std::make_shared<BardSpellcasting>(&character, *this, classLevel);
}

} // namespace talemoot
