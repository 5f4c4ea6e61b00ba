#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct CharacterClass;

// The class table. The classes and the option lists their starting equipment shares are built
// once, on first use, and never change; the scene object lists the playable classes.
class CharacterClassManager : public engine::SceneObject, public engine::Singleton<CharacterClassManager> {
public:
    // Lists the six built classes in table order.
    CharacterClassManager();

    // The class of that name, capitals ignored; null when none is.
    static const CharacterClass* Get(std::string_view className);
    // The classes of all that cast spells, in the order of all.
    static std::vector<const CharacterClass*> SpellcastingClasses();
    // The instance's all; none without the scene object.
    static std::vector<const CharacterClass*> Classes();

    // One record per class. Only six classes are built; the others give null.
    static const CharacterClass* barbarian();
    static const CharacterClass* bard();
    static const CharacterClass* cleric();
    static const CharacterClass* druid();
    static const CharacterClass* fighter();
    static const CharacterClass* monk();
    static const CharacterClass* paladin();
    static const CharacterClass* ranger();
    static const CharacterClass* rogue();
    static const CharacterClass* sorcerer();
    static const CharacterClass* warlock();
    static const CharacterClass* wizard();

    // The options that several classes' starting equipment offers.
    static const std::vector<std::string>& martialWeapons();
    static const std::vector<std::string>& martialMeleeWeapons();
    static const std::vector<std::string>& shieldOrMartialWeapons();
    static const std::vector<std::string>& twoHandaxesOrSimpleWeapons();
    static const std::vector<std::string>& bardFirstWeapon();
    static const std::vector<std::string>& musicalInstrument();

    // The playable classes: barbarian, bard, cleric, fighter, rogue, wizard.
    std::vector<const CharacterClass*> all;
};

} // namespace talemoot
