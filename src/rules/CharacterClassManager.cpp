/*
 * Holds the data of six playable classes and hands out pointers into it. One Table is built on the
 * first call of TheTable and lives until the program ends, so those pointers stay valid. The Table
 * sets up its equipment lists first, then builds the classes one by one, keeping the records and
 * paths made for them in its own deques. The manager adds a list of the classes, which Get and
 * SpellcastingClasses search by way of instance; the accessors for a single class or equipment
 * list go straight to the table.
 */
#include "rules/CharacterClassManager.h"

#include "features/BarbarianAbilities.h"
#include "features/BardAbilities.h"
#include "features/CantripsData.h"
#include "features/ChangeSpellData.h"
#include "features/ClericAbilities.h"
#include "features/FighterAbilities.h"
#include "features/NewKnownSpellData.h"
#include "features/RogueAbilities.h"
#include "features/SharedAbilities.h"
#include "features/WizardAbilities.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassPath.h"
#include "spells/Spellcasting.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>

namespace talemoot {
namespace {

using enum AbilityType;
using Texts = std::vector<std::string>;

// Every level from first to last, step apart.
std::vector<int32_t> Levels(int32_t first, int32_t last, int32_t step = 1) {
    // step must be above zero, or the loop would not end. last itself is included when the steps
    // land on it: Levels(1, 19, 2) gives 1, 3, 5 and so on up to 19, and Levels(2, 20) gives
    // nineteen levels. A first above last gives an empty list.
    std::vector<int32_t> levels;
    for (int32_t level = first; level <= last; level += step) {
        levels.push_back(level);
    }
    return levels;
}

// first is a copy of its own, so it can grow and be returned while the caller's list stays as it
// was. Entries found in both lists are kept twice.
Texts Concatenated(Texts first, const Texts& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The class table: built once, where it stays, since the classes point into it.
class Table {
public:
    Table();
    // The classes of a copy would still point to the records and paths owned by the Table they
    // came from, and would be left dangling once that one was gone.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Starting-equipment options.
    const Texts martialWeapons{"battleaxe",      "flail",     "glaive",    "greataxe",   "greatsword",
                               "halberd",        "lance",     "longsword", "maul",       "morning star",
                               "pike",           "rapier",    "scimitar",  "shortsword", "trident",
                               "warpick",        "warhammer", "whip",      "blowgun",    "hand crossbow",
                               "heavy crossbow", "longbow"};
    // Cuts off the last four entries, from the blowgun to the longbow, which leaves 18 of the 22.
    // A ranged weapon added to martialWeapons belongs at the end and the 4 must grow with it; a
    // melee weapon has to go in before the blowgun. Members are initialized in the order they are
    // declared, so the lists made from others must stay below them.
    const Texts martialMeleeWeapons{martialWeapons.begin(), martialWeapons.end() - 4};
    const Texts shieldOrMartialWeapons{Concatenated({"shield"}, martialWeapons)};
    // The pair of handaxes has to remain the first entry, because bardFirstWeapon skips it by
    // position and not by name.
    const Texts twoHandaxesOrSimpleWeapons{"2 handaxe",      "club", "dagger",       "greatclub", "javelin",
                                           "light hammer",   "mace", "quarterstaff", "sickle",    "spear",
                                           "light crossbow", "dart", "shortbow",     "sling"};
    // Begins one past the start to leave out "2 handaxe", so a bard chooses among the rapier, the
    // longsword and the 13 simple weapons after it.
    const Texts bardFirstWeapon{
        Concatenated({"rapier", "longsword"},
                     Texts(twoHandaxesOrSimpleWeapons.begin() + 1, twoHandaxesOrSimpleWeapons.end()))};
    const Texts musicalInstrument{"bagpipes", "drum", "dulcimer",  "flute", "lute",
                                  "lyre",     "horn", "pan flute", "shawn", "viol"};

    // Most classes improve their ability scores at these levels.
    const std::vector<int32_t> abilityScoreImprovementLevels{4, 8, 12, 16, 19};

    // The classes start out empty and are filled in the constructor's body. They are declared
    // before the two deques, so an initializer here that called Bard() would add records to a
    // deque not yet constructed.
    CharacterClass barbarian;
    CharacterClass bard;
    CharacterClass cleric;
    CharacterClass fighter;
    CharacterClass rogue;
    CharacterClass wizard;

private:
    // A record made for one entry of one class.
    template <typename Record, typename... Args> const Record& Made(Args&&... args) {
        auto record = std::make_unique<Record>(std::forward<Args>(args)...);
        // The reference is taken before the pointer is moved, since record is null afterwards. The
        // object stays where it is on the heap however much the deque grows, so a
        // CharacterClassAbility can keep its address.
        const Record& made = *record;
        madeRecords.push_back(std::move(record));
        return made;
    }
    const CharacterClassPath& MadePath(std::string name, std::string description,
                                       std::vector<CharacterClassAbility> abilities) {
        // Paths lie in the deque itself. Adding at the end of a deque leaves references to its
        // elements valid, whereas a growing vector would move them and break the addresses held in
        // CharacterClass::paths.
        return madePaths.emplace_back(std::move(name), std::move(description), std::move(abilities));
    }

    CharacterClass Barbarian();
    CharacterClass Bard();
    CharacterClass Cleric();
    CharacterClass Fighter();
    CharacterClass Rogue();
    CharacterClass Wizard();

    // Each call of Made adds an object, even for equal arguments: the cleric's two
    // Made<CantripsData>(1) are two records with two addresses.
    std::deque<std::unique_ptr<const AbilityData>> madeRecords;
    std::deque<CharacterClassPath> madePaths;
};

// All members exist by the time this body runs, so the builders can read the equipment lists and
// add to the deques. No builder reads another class, so the six may run in any order.
Table::Table() {
    barbarian = Barbarian();
    bard = Bard();
    cleric = Cleric();
    fighter = Fighter();
    rogue = Rogue();
    wizard = Wizard();
}

const Table& TheTable() {
    // A local static is constructed on the first call, and only once even if several threads
    // arrive together. Later calls return the same object.
    static const Table table;
    return table;
}

CharacterClass Table::Barbarian() {
    using namespace BarbarianAbilities;
    // The fields have to follow the order in which CharacterClass declares them, as the language
    // demands of designated initializers. A field left out takes its default without an error.
    return {
        .name = "Barbarian",
        .multiclassRequirements = {.abilities = {Strength}, .and_ = false},
        .proficiencies = {"light armor", "medium armor", "shields", "simple weapons", "martial weapons",
                          "strength save", "constitution save"},
        .multiclassProficiencies = {"shields", "simple weapons", "martial weapons"},
        .availableSkills = {"Animal Handling", "Athletics", "Intimidation", "Nature", "Perception",
                            "Survival"},
        .hitDiceSize = 12,
        .numSkills = 2,
        .numMusicalInstruments = 0,
        .abilities = {{{1, 3, 5, 9, 12, 16, 17, 20}, rage},
                      {1, unarmoredDefense},
                      {2, recklessAttack},
                      {2, dangerSense},
                      {3, primalPath},
                      {abilityScoreImprovementLevels, SharedAbilities::abilityScoreImprovement},
                      {5, SharedAbilities::extraAttack},
                      {5, fastMovement},
                      {7, feralInstinct},
                      {{9, 13, 17}, brutalCritcal},
                      {11, relentlessRage},
                      {15, persistantRage},
                      {18, indomitableMight},
                      {20, primalChampion}},
        .paths = {&pathOfTheBerserker},
        .primaryAttributes = {Strength, Dexterity, Constitution},
        .startingEquipment = {martialMeleeWeapons,
                              twoHandaxesOrSimpleWeapons,
                              {"explorer's pack"},
                              {"4 javelin"}},
    };
}

CharacterClass Table::Bard() {
    using namespace BardAbilities;
    // Made before the return statement, which stores its address. magicalSecrets is granted by the
    // path at 6 and by the class at 10, 14 and 18, through the same record, so ForLevel at level
    // 10 finds it in both lists.
    const CharacterClassPath& collegeOfLore = MadePath(
        "College of Lore",
        "Bards of the College of Lore gather knowledge from every source and turn their wit into a weapon "
        "against their foes.",
        {{3, bonusProficiencies}, {3, cuttingWords}, {6, magicalSecrets}, {14, peerlessSkill}});
    // Several entries can share a level. At 10, NewForLevel returns bardicInspiration, the
    // ChangeSpellData record, expertise, the one-cantrip record and magicalSecrets, in that order;
    // at 12 it returns only the ChangeSpellData record and the ability score improvement.
    return {
        .name = "Bard",
        .multiclassRequirements = {.abilities = {Charisma}, .and_ = false},
        .proficiencies = {"light armor", "simple weapons", "hand crossbows", "longswords", "rapiers",
                          "shortswords", "dexterity save", "charisma save"},
        .multiclassProficiencies = {"light armor", "1 skill", "1 musical instrument"},
        .availableSkills = {"Acrobatics", "Animal Handling", "Arcana", "Athletics", "Deception", "History",
                            "Insight", "Intimidation", "Investigation", "Medicine", "Nature", "Perception",
                            "Performance", "Persuasion", "Religion", "Sleight of Hand", "Stealth",
                            "Survival"},
        .hitDiceSize = 8,
        .numSkills = 3,
        .numMusicalInstruments = 3,
        .abilities = {{1, spellcasting},
                      {1, Made<CantripsData>(2)},
                      {{1, 5, 10, 15}, bardicInspiration},
                      {1, Made<NewKnownSpellData>(4)},
                      {2, jackOfAllTrades},
                      {2, songOfRest},
                      {{2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 17}, Made<NewKnownSpellData>(1)},
                      {Levels(2, 20), Made<ChangeSpellData>()},
                      {{3, 10}, expertise},
                      {3, bardCollege},
                      {{4, 10}, Made<CantripsData>(1)},
                      {abilityScoreImprovementLevels, SharedAbilities::abilityScoreImprovement},
                      {5, fontOfInspiration},
                      {6, counterCharm},
                      {{10, 14, 18}, magicalSecrets},
                      {20, superiorInspiration}},
        .paths = {&collegeOfLore},
        .primaryAttributes = {Charisma},
        .startingEquipment = {bardFirstWeapon,
                              {"diplomat's pack", "entertainer's pack"},
                              musicalInstrument,
                              {"leather armor"},
                              {"dagger"}},
    };
}

CharacterClass Table::Cleric() {
    using namespace ClericAbilities;
    // The three cantrip entries have a record each, so ForLevel at level 10 returns all of them.
    // The warhammer carries "(if proficient)" because it is a martial weapon and the class itself
    // brings only simple ones; the shield and the holy symbol are single options and so are given
    // without a choice.
    return {
        .name = "Cleric",
        .multiclassRequirements = {.abilities = {Wisdom}, .and_ = false},
        .proficiencies = {"light armor", "medium armor", "shields", "simple weapons", "wisdom save",
                          "charisma save"},
        .multiclassProficiencies = {"light armor", "medium armor", "shields"},
        .availableSkills = {"History", "Insight", "Medicine", "Persuasion", "Religion"},
        .hitDiceSize = 8,
        .numSkills = 2,
        .numMusicalInstruments = 0,
        .abilities = {{1, spellcasting},
                      {1, Made<CantripsData>(3)},
                      {1, divineDomain},
                      {1, domainSpells},
                      {{2, 6, 18}, channelDivinity},
                      {{2, 5, 8, 11, 14, 17}, turnUndead},
                      {4, Made<CantripsData>(1)},
                      {abilityScoreImprovementLevels, SharedAbilities::abilityScoreImprovement},
                      {{10, 20}, divineIntervention},
                      {10, Made<CantripsData>(1)}},
        .paths = {&lifeDomain},
        .primaryAttributes = {Wisdom},
        .startingEquipment = {{"mace", "warhammer (if proficient)"},
                              {"scale mail", "leather armor", "chain mail (if proficient)"},
                              {"priest's pack", "explorer's pack"},
                              {"shield"},
                              {"holy symbol"}},
    };
}

CharacterClass Table::Fighter() {
    using namespace FighterAbilities;
    // GetPath compares names exactly, so this path is found as "champion" and not as "Champion".
    // Its grant at level 10 uses the same fightingStyle record that the class grants at level 1.
    const CharacterClassPath& champion = MadePath("champion",
                                                  "The archetypal Champion focuses on the development of raw "
                                                  "physical power honed to deadly perfection. "
                                                  "Those who model themselves on this archetype combine "
                                                  "rigorous training with physical excellence to deal "
                                                  "devastating blows.",
                                                  {{3, improvedCritical},
                                                   {7, remarkableAthlete},
                                                   {10, fightingStyle},
                                                   {15, superiorCritical},
                                                   {18, survivor}});
    // With and_ false one of the two scores is enough: Strength 15 with Dexterity 8 qualifies.
    // Ability scores improve at seven levels instead of the usual five, 6 and 14 being the extra
    // ones, hence a list of its own. In the equipment, "leather armor,longbow,quiver" is one
    // option that gives three items.
    return {
        .name = "Fighter",
        .multiclassRequirements = {.abilities = {Strength, Dexterity}, .and_ = false},
        .proficiencies = {"light armor", "medium armor", "heavy armor", "shields", "simple weapons",
                          "martial weapons", "strength save", "constitution save"},
        .multiclassProficiencies = {"light armor", "medium armor", "shields", "simple weapons",
                                    "martial weapons"},
        .availableSkills = {"Acrobatics", "Animal Handling", "Athletics", "History", "Insight",
                            "Intimidation", "Perception", "Survival"},
        .hitDiceSize = 10,
        .numSkills = 2,
        .numMusicalInstruments = 0,
        .abilities = {{1, fightingStyle},
                      {1, secondWind},
                      {{2, 17}, actionSurge},
                      {3, martialArchetype},
                      {{4, 6, 8, 12, 14, 16, 19}, SharedAbilities::abilityScoreImprovement},
                      {{5, 11, 20}, extraAttack},
                      {{9, 13, 17}, indomitable}},
        .paths = {&champion},
        .primaryAttributes = {Strength, Dexterity, Constitution},
        .startingEquipment = {{"chain mail", "leather armor,longbow,quiver"},
                              martialWeapons,
                              shieldOrMartialWeapons,
                              {"light crossbow,quiver", "2 handaxe"},
                              {"dungeoneer's pack", "explorer's pack"}},
    };
}

CharacterClass Table::Rogue() {
    using namespace RogueAbilities;
    // Ability scores improve at level 10 in addition to the usual levels, so the shared list does
    // not fit. sneakAttack is listed for every odd level up to 19, and NewForLevel returns it at
    // each. The shortsword is offered in two separate choices and can be taken in both.
    return {
        .name = "Rogue",
        .multiclassRequirements = {.abilities = {Dexterity}, .and_ = false},
        .proficiencies = {"light armor", "simple weapons", "hand crossbows", "longswords", "rapiers",
                          "shortswords", "thieves' tools", "dexterity save", "intelligence save"},
        .multiclassProficiencies = {"light armor", "1 skill", "thieves' tools"},
        .availableSkills = {"Acrobatics", "Athletics", "Deception", "Insight", "Intimidation",
                            "Investigation", "Perception", "Performance", "Persuasion", "Sleight of Hand",
                            "Stealth"},
        .hitDiceSize = 8,
        .numSkills = 4,
        .numMusicalInstruments = 0,
        .abilities = {{{1, 6}, expertise},
                      {Levels(1, 19, 2), sneakAttack},
                      {1, thievesCant},
                      {2, cunningAction},
                      {3, roguishArchetype},
                      {{4, 8, 10, 12, 16, 19}, SharedAbilities::abilityScoreImprovement},
                      {5, uncannyDodge},
                      {7, evasion},
                      {11, reliableTalent},
                      {14, blindSense},
                      {15, slipperyMind},
                      {18, elusive},
                      {20, strokeOfLuck}},
        .paths = {&thiefArchetype},
        .primaryAttributes = {Dexterity},
        .startingEquipment = {{"rapier", "shortsword"},
                              {"shortbow,quiver", "shortsword"},
                              {"burglar's pack", "dungeoneer's pack", "explorer's pack"},
                              {"leather armor"},
                              {"2 dagger"},
                              {"thieves' tools"}},
    };
}

CharacterClass Table::Wizard() {
    using namespace WizardAbilities;
    // The compiler joins neighboring string pieces without adding anything, so each piece has to
    // bring the space before the next word.
    const CharacterClassPath& evocation = MadePath(
        "Evocation",
        "You focus your study on magic that creates powerful elemental effects such as bitter cold, searing "
        "flame, rolling thunder, crackling lightning, and burning acid. Some evokers find employment in "
        "military "
        "forces, serving as artillery to blast enemy armies from afar. Others use their spectacular power to "
        "protect the weak, while some seek their own gain as bandits, adventurers, or aspiring tyrants.",
        {{2, evocationSavant},
         {2, sculptSpells},
         {6, potentCantrip},
         {10, empoweredEvocation},
         {14, overchannel}});
    // The empty multiclassProficiencies means that taking this class as a further one brings no
    // proficiency. Because additionalSpells covers 2 to 20, NewForLevel returns at least one
    // record at every level; at 3 it is the only one.
    return {
        .name = "Wizard",
        .multiclassRequirements = {.abilities = {Intelligence}, .and_ = false},
        .proficiencies = {"daggers", "darts", "slings", "quarterstaffs", "light crossbows",
                          "intelligence save", "wisdom save"},
        .multiclassProficiencies = {},
        .availableSkills = {"Arcana", "History", "Insight", "Investigation", "Medicine", "Religion"},
        .hitDiceSize = 6,
        .numSkills = 2,
        .numMusicalInstruments = 0,
        .abilities = {{1, spellcasting},
                      {1, Made<CantripsData>(3)},
                      {1, spellbook},
                      {1, arcaneRecovery},
                      {2, arcaneTradition},
                      {Levels(2, 20), additionalSpells},
                      {4, Made<CantripsData>(1)},
                      {abilityScoreImprovementLevels, SharedAbilities::abilityScoreImprovement},
                      {10, Made<CantripsData>(1)},
                      {18, spellMastery},
                      {20, signatureSpells}},
        .paths = {&evocation},
        .primaryAttributes = {Intelligence},
        .startingEquipment = {{"quarterstaff", "dagger"},
                              {"components pouch", "wooden wand"},
                              {"scholar's pack", "explorer's pack"}},
    };
}

} // namespace

// Only accessors that return a class are listed, because Get reads through each entry without a
// null test. The order here is also the order of the results of Classes and SpellcastingClasses.
// Creating the manager builds the table if nothing has asked for it before.
CharacterClassManager::CharacterClassManager()
    : SceneObject("CharacterClassManager")
    , all{barbarian(), bard(), cleric(), fighter(), rogue(), wizard()} {}

const CharacterClass* CharacterClassManager::Get(std::string_view className) {
    // Both sides are turned to lower case, so "BARD" finds Bard. GetPath on the class found is
    // stricter and minds capitals.
    const std::string wanted = UnicodeCase::Lower(className);
    // The loop keeps the copied list alive until it ends. The pointer returned leads into the
    // table, not into that copy, so it outlives the call.
    for (const CharacterClass* characterClass : Classes()) {
        if (UnicodeCase::Lower(characterClass->name) == wanted) {
            return characterClass;
        }
    }
    // Reached for an unknown name, and for every name while there is no manager, so null does not
    // prove that the class is missing from the table.
    return nullptr;
}

std::vector<const CharacterClass*> CharacterClassManager::SpellcastingClasses() {
    const std::vector<const CharacterClass*> casters = Spellcasting::Casters();
    std::vector<const CharacterClass*> classes;
    // Runs over the manager's list and not over casters, so the result has the manager's order,
    // and a caster the manager does not list is left out. Classes are matched by address, which
    // works because each has a single object in the table.
    std::ranges::copy_if(Classes(), std::back_inserter(classes),
                         [&casters](const CharacterClass* characterClass) {
                             return std::ranges::find(casters, characterClass) != casters.end();
                         });
    return classes;
}

std::vector<const CharacterClass*> CharacterClassManager::Classes() {
    // Returns a copy that the caller may sort or shorten without touching the manager's list.
    // Without a manager it is empty, and loops over it do nothing.
    return instance != nullptr ? instance->all : std::vector<const CharacterClass*>();
}

// Never null and the same address on each call, so classes can be compared by pointer.
const CharacterClass* CharacterClassManager::barbarian() {
    return &TheTable().barbarian;
}
const CharacterClass* CharacterClassManager::bard() {
    return &TheTable().bard;
}
const CharacterClass* CharacterClassManager::cleric() {
    return &TheTable().cleric;
}
// Returns null, as do monk, paladin, ranger, sorcerer and warlock, so a caller must test the
// result before reading through it.
const CharacterClass* CharacterClassManager::druid() {
    return nullptr;
}
const CharacterClass* CharacterClassManager::fighter() {
    return &TheTable().fighter;
}
const CharacterClass* CharacterClassManager::monk() {
    return nullptr;
}
const CharacterClass* CharacterClassManager::paladin() {
    return nullptr;
}
const CharacterClass* CharacterClassManager::ranger() {
    return nullptr;
}
const CharacterClass* CharacterClassManager::rogue() {
    return &TheTable().rogue;
}
const CharacterClass* CharacterClassManager::sorcerer() {
    return nullptr;
}
const CharacterClass* CharacterClassManager::warlock() {
    return nullptr;
}
const CharacterClass* CharacterClassManager::wizard() {
    return &TheTable().wizard;
}

// Hands out a reference into the table, which stays valid until the program ends; the other five
// lists below do the same.
const std::vector<std::string>& CharacterClassManager::martialWeapons() {
    return TheTable().martialWeapons;
}
const std::vector<std::string>& CharacterClassManager::martialMeleeWeapons() {
    return TheTable().martialMeleeWeapons;
}
const std::vector<std::string>& CharacterClassManager::shieldOrMartialWeapons() {
    return TheTable().shieldOrMartialWeapons;
}
// Each entry is one option to choose, so "2 handaxe" stands for a single pick that gives two
// items.
const std::vector<std::string>& CharacterClassManager::twoHandaxesOrSimpleWeapons() {
    return TheTable().twoHandaxesOrSimpleWeapons;
}
const std::vector<std::string>& CharacterClassManager::bardFirstWeapon() {
    return TheTable().bardFirstWeapon;
}
const std::vector<std::string>& CharacterClassManager::musicalInstrument() {
    return TheTable().musicalInstrument;
}

} // namespace talemoot
