/*
 * Reads the "monster" block of a catalogue entry and adds its values to the template's setUp.
 * Reading and applying are separate steps: each value is parsed and checked once, when the
 * catalogue is read, and becomes a SetUp closure that later writes it to every monster made.
 * MonsterFields lists the accepted keys with their members and readers, and ReadMonsterValues
 * chains the resulting closures behind any setUp the model already has. A bad value therefore
 * shows up at loading, not when a monster is placed.
 */
#include "board/MonsterTemplate.h"

#include "board/EntityClasses.h"
#include "board/ModelTemplate.h"
#include "board/TemplateFields.h"
#include "rules/Monster.h"
#include "rules/Skill.h"
#include "util/ListAndArrayExtensions.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using TemplateFields::Bad;
using TemplateFields::Field;
using TemplateFields::Json;
using TemplateFields::List;
using TemplateFields::Of;
using TemplateFields::Read;
using TemplateFields::SetUp;

// An object of exactly those keys, each of them there.
void Keys(const Json& object, std::string_view what, std::initializer_list<std::string_view> keys) {
    // Equal size plus every key present leaves no room for an extra one: an entry with "name",
    // "modifier" and "note" has three keys where two are wanted and is refused.
    if (!object.is_object() || object.size() != keys.size() ||
        !std::ranges::all_of(keys, [&](std::string_view key) { return object.contains(key); })) {
        Bad(what, "entries are not " + ListAndArrayExtensions::Join(keys, ", "));
    }
}

// A creature's field that only a monster's template sets.
template <typename V> Field CreatureOf(std::string_view key, V Character::*field) {
    // The member belongs to Character, but the field is bound to Monster, so it applies only to
    // monsters and not to other characters.
    return Of<Monster, V>(key, field);
}

// A field read by a reader of its own.
template <typename V>
Field Custom(std::string_view key, std::vector<V> Monster::*field, V (*readOne)(const Json&)) {
    // The closure keeps key as a view, so the text must outlive the Field; the string literals in
    // MonsterFields do.
    return {key, [key, field, readOne](const Json& value) -> SetUp {
                std::vector<V> read;
                for (const Json& each : List(value, key)) {
                    read.push_back(readOne(each));
                }
                return [field, read = std::move(read)](Entity& entity) {
                    // The set-up can meet an entity that is no Monster, since a template may be
                    // made with another class than its own. The values are then skipped.
                    if (auto* monster = dynamic_cast<Monster*>(&entity)) {
                        // Copied, not moved: the same closure runs for each monster made from the
                        // template.
                        monster->*field = read;
                    }
                };
            }};
}

Monster::ProficientSkill ReadSkill(const Json& entry) {
    Keys(entry, "skills", {"name", "modifier"});
    Monster::ProficientSkill skill{Read<std::string>(entry["name"], "name"),
                                   Read<int32_t>(entry["modifier"], "modifier")};
    // The name has to match one in Skill::all exactly, letter case included.
    if (std::ranges::find(Skill::all, skill.skillName, &Skill::name) == Skill::all.end()) {
        Bad("skills", "names no skill \"" + skill.skillName + "\"");
    }
    return skill;
}

MonsterAbility ReadAbility(const Json& entry) {
    Keys(entry, "abilities", {"name", "desc", "attack_bonus"});
    MonsterAbility ability{Read<std::string>(entry["name"], "name"), Read<std::string>(entry["desc"], "desc"),
                           Read<int32_t>(entry["attack_bonus"], "attack_bonus")};
    // An entry that would not read back from a record never gets into one.
    try {
        (void)ability.ToString();
    } catch (const std::invalid_argument& bad) {
        Bad("abilities", "entry \"" + ability.name + "\": " + bad.what());
    }
    return ability;
}

Monster::MultiattackOption ReadOption(const Json& names) {
    Monster::MultiattackOption option{Read<std::vector<std::string>>(names, "multiattacks")};
    for (const std::string& attack : option.attacks) {
        // One bad name refuses the whole option: "bite,claw" fails for its comma, while "bite" and
        // "claw" as two names pass.
        if (attack.empty() || attack.find_first_of(",;") != std::string::npos) {
            Bad("multiattacks", "names an attack \"" + attack + "\" that a record cannot hold");
        }
    }
    return option;
}

std::vector<Field> MonsterFields() {
    return {CreatureOf("size", &Character::size),
            CreatureOf("strength", &Character::strength),
            CreatureOf("dexterity", &Character::dexterity),
            CreatureOf("constitution", &Character::constitution),
            CreatureOf("intelligence", &Character::intelligence),
            CreatureOf("wisdom", &Character::wisdom),
            CreatureOf("charisma", &Character::charisma),
            CreatureOf("alignment", &Character::alignment),
            CreatureOf("languages", &Character::languages),
            Of("numHitDice", &Monster::numHitDice),
            Of("cr", &Monster::cr),
            Of("proficientSaves", &Monster::proficientSaves),
            Custom("skills", &Monster::skills, ReadSkill),
            Of("resistances", &Monster::resistances),
            Of("immunities", &Monster::immunities),
            Of("vulnerabilities", &Monster::vulnerabilities),
            Of("conditionImmunities", &Monster::conditionImmunities),
            Of("type", &Monster::type),
            Of("subtype", &Monster::subtype),
            Of("group", &Monster::group),
            {"speedString",
             [](const Json& value) -> SetUp {
                 // The text is checked first, and then the plain field reader makes the set-up, so
                 // that this key is applied just like the others.
                 if (!Monster::ValidateSpeedString(Read<std::string>(value, "speedString"))) {
                     Bad("speedString", "is not a speed text");
                 }
                 return Of("speedString", &Monster::speedString).read(value);
             }},
            Of("armorDesc", &Monster::armorDesc),
            Of("senses", &Monster::senses),
            Custom("multiattacks", &Monster::multiattacks, ReadOption),
            Custom("abilities", &Monster::abilities, ReadAbility)};
}

} // namespace

void ReadMonsterValues(const Json& entry, ModelTemplate& model) {
    const auto block = entry.find("monster");
    if (block == entry.end()) {
        return;
    }
    // An exact match of type: a class derived from Monster is refused too. The model's entityClass
    // must be set before this is called.
    if (!model.entityClass || *model.entityClass->type != typeid(Monster)) {
        Bad("monster", "is only for class Monster");
    }
    std::vector<SetUp> setUps = TemplateFields::ReadFields(*block, "monster", MonsterFields());
    // It starts unhurt.
    setUps.emplace_back([](Entity& entity) {
        if (auto* monster = dynamic_cast<Monster*>(&entity)) {
            // Runs after all fields of the block. The maximum is already there, because MakeThing
            // copies hpMax from the template before it calls setUp.
            monster->hp = monster->hpMax;
            monster->ResetNewVals();
        }
    });
    // The set-up already on the model is moved into the new one and runs first, so where both
    // write the same member the monster block wins.
    model.setUp = [earlier = std::move(model.setUp), setUps = std::move(setUps)](Entity& entity) {
        // An empty std::function would throw when called, and a model may come here with no setUp.
        if (earlier) {
            earlier(entity);
        }
        for (const SetUp& each : setUps) {
            each(entity);
        }
    };
}

} // namespace talemoot
