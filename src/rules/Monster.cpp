/*
 * Runs the rules of a creature taken from a stat block. Records enter through UpdateProperties and
 * leave through Save, while OnModelChange copies further template values when one monster replaces
 * another. Most figures are stored and only looked up: challenge rating leads to experience and
 * proficiency bonus, size to hit dice, and listed skills to their modifiers. Speed text goes
 * through one shared pattern, both when it is checked and when it becomes squares. The multiattack
 * check weighs the attacks already made against each option, and the two ChangeData methods at the
 * end give those options their text form.
 */
#include "rules/Monster.h"

#include "features/MonsterAbilities.h"
#include "features/StatBlockText.h"
#include "platform/DiagnosticLog.h"
#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "rules/Dice.h"
#include "rules/HeldKeys.h"
#include "rules/RecordFields.h"
#include "rules/Skill.h"
#include "spells/Spellcasting.h"
#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

using RecordFields::Take;

// The keys a monster's UpdateProperties reads beside a creature's.
constexpr std::string_view monsterKeyList[] = {
    "cr", "speed_string", "multiattacks_used", "add_abilities", "abilities", "multiattacks"};
constexpr RecordKeys monsterKeys(monsterKeyList);

// The pattern is built on the first call and kept. The type word and the hover note are optional,
// but the digits and "ft." with its full stop are required.
const Regex& SpeedPartRegex() {
    static const Regex regex{R"(((?<type>\w+) )?(?<speed>\d+) ft\.(?<hover> \(hover\))?)"};
    return regex;
}

// One part of a speed text: its type word ("" for walking) and its feet as written.
struct SpeedPart {
    std::string type;
    std::string feet;
};

// The pattern has no anchors, so text around the match is allowed: " fly 60 ft. (hover)" gives
// type "fly" and feet "60" in spite of the leading space.
std::optional<SpeedPart> ReadSpeedPart(std::string_view part) {
    const Regex& regex = SpeedPartRegex();
    const auto match = regex.Search(part);
    if (!match) {
        return std::nullopt;
    }
    return SpeedPart{(*match)[regex.GroupNumber("type")], (*match)[regex.GroupNumber("speed")]};
}

struct CrXp {
    float cr;
    int32_t xp;
};

// XPValue takes the first row that the rating reaches, so the rows must stay in descending order
// of cr.
constexpr std::array<CrXp, 34> xpByCr{{
    {30, 155000}, {29, 135000}, {28, 120000}, {27, 105000}, {26, 90000},  {25, 75000}, {24, 62000},
    {23, 50000},  {22, 41000},  {21, 33000},  {20, 25000},  {19, 22000},  {18, 20000}, {17, 18000},
    {16, 15000},  {15, 13000},  {14, 11500},  {13, 10000},  {12, 8400},   {11, 7200},  {10, 5900},
    {9, 5000},    {8, 3900},    {7, 2900},    {6, 2300},    {5, 1800},    {4, 1100},   {3, 700},
    {2, 450},     {1, 200},     {0.5f, 100},  {0.25f, 50},  {0.125f, 25}, {0, 10},
}};

} // namespace

Monster::Monster(std::string objectName)
    : Character(std::move(objectName)) {
    // While Character's constructor runs, virtual calls do not reach Monster's overrides, so this
    // call is what applies Monster's own Reset.
    Reset();
}

// Skill::all holds pointers, so the result can be compared by address, as Proficient and
// GetSkillModifier do. An unknown name gives null, which equals no skill's address.
const Skill* Monster::ProficientSkill::GetSkill() const {
    const auto found = std::ranges::find(Skill::all, skillName, &Skill::name);
    if (found == Skill::all.end()) {
        ErrorLogger::Log("no skill found: " + skillName);
        return nullptr;
    }
    return *found;
}

std::string Monster::ProficientSkill::ToString() const {
    return skillName + "(" + Dice::ModifierString(modifier, true) + ")";
}

std::string Monster::SearchString() const {
    return Entity::SearchString() + " " + type + " " + group + " " + subtype;
}

void Monster::Reset() {
    Character::Reset();
    friendly = false;
}

// Every key read through held also stands in monsterKeyList; keep the two in step.
void Monster::UpdateProperties(const ChangeData& data) {
    Character::UpdateProperties(data);
    const HeldKeys<monsterKeys> held(data);
    Take(held.GetFloat("cr"), cr);
    Take(held.Get("speed_string"), speedString);
    if (auto used = held.GetList("multiattacks_used")) {
        // A list holding just "none" stands for an empty one, which is how the attacks of a turn
        // are cleared.
        multiattacksUsed = *used == std::vector<std::string>{"none"} ? std::vector<std::string>{} : *used;
    }
    // Added entries go after the present ones. Should a record also hold "abilities", that list is
    // applied afterwards and has the last word.
    if (auto added = held.GetMonsterAbilities("add_abilities")) {
        abilities.insert(abilities.end(), added->begin(), added->end());
    }
    Take(held.GetMonsterAbilities("abilities"), abilities);
    Take(held.GetMultiattacks("multiattacks"), multiattacks);
}

// The whole ability list is written under "abilities". The key "add_abilities" is left out because
// it appends, so applying such a record twice would double the entries.
ChangeData Monster::Save() {
    ChangeData record = Character::Save();
    record.Set("cr", cr);
    record.Set("speed_string", speedString);
    record.Set("multiattacks_used", multiattacksUsed);
    record.Set("abilities", abilities);
    record.Set("multiattacks", multiattacks);
    return record;
}

int32_t Monster::AC() const {
    return baseAc + (HasEffect<ShieldOfFaithEffect>() ? 2 : 0);
}

// The copied fields have no key among those Save adds here, so they are taken from the old object
// directly. If the old entity is no monster, the base step has already run and the template fields
// keep their values.
void Monster::OnModelChange(Entity& old) {
    Character::OnModelChange(old);
    const auto* monster = dynamic_cast<const Monster*>(&old);
    if (!monster) {
        ErrorLogger::Log("OnModelChange from a nonmonster to a monster");
        return;
    }
    senses = monster->senses;
    skills = monster->skills;
    resistances = monster->resistances;
    immunities = monster->immunities;
    vulnerabilities = monster->vulnerabilities;
    conditionImmunities = monster->conditionImmunities;
    proficientSaves = monster->proficientSaves;
}

// A size outside the listed cases is logged and treated as a six-sided die, so callers still get a
// usable number.
int32_t Monster::HitDiceSize() const {
    switch (size) {
    case Size::tiny:
        return 4;
    case Size::small:
        return 6;
    case Size::medium:
        return 8;
    case Size::large:
        return 10;
    case Size::huge:
        return 12;
    case Size::gargantuan:
        return 20;
    }
    ErrorLogger::Log("Unsupported size: " + NumberText::Format(static_cast<int32_t>(size)));
    return 6;
}

// One element per die, each holding the number of sides: three dice of a medium creature give {8,
// 8, 8}. A negative count is raised to 0 and gives an empty list.
std::vector<int32_t> Monster::HitDice() const {
    return std::vector<int32_t>(static_cast<std::size_t>(std::max(numHitDice, 0)), HitDiceSize());
}

// There is no armor item to look at, so this is judged from the numbers. With a Dexterity modifier
// of +2, a baseAc of 12 counts as unarmored and 15 does not.
bool Monster::Unarmored() const {
    return Modifier(AbilityType::Dexterity, false, false) + 10 >= baseAc;
}

bool Monster::Proficient(const Skill& skill) const {
    return std::ranges::any_of(skills,
                               [&](const ProficientSkill& listed) { return listed.GetSkill() == &skill; });
}

// A listed skill returns its fixed modifier as it stands, with nothing added. Others fall back to
// a plain ability check without proficiency or expertise.
int32_t Monster::GetSkillModifier(const Skill& skill) const {
    const auto listed =
        std::ranges::find_if(skills, [&](const ProficientSkill& each) { return each.GetSkill() == &skill; });
    return listed != skills.end() ? listed->modifier : AbilityCheckModifier(skill.abilityType, false, false);
}

std::shared_ptr<D20Roll> Monster::RollSave(AbilityType ability) {
    return AbilityRoll(ability, std::ranges::find(proficientSaves, ability) != proficientSaves.end());
}

// Squares are five feet. "30 ft., fly 60 ft." gives 6 for walking, then the larger 12 for flying.
// Swim, climb and burrow parts do not count, and parts that cannot be read are skipped.
int32_t Monster::BaseSpeed() const {
    int32_t squares = 0;
    for (const std::string& part : StringExtensions::Split(speedString, ",")) {
        const auto speed = ReadSpeedPart(part);
        if (!speed) {
            continue;
        }
        const int32_t partSquares = NumberText::ParseInt(speed->feet).value_or(0) / 5;
        if (speed->type.empty()) {
            squares = partSquares;
        } else if (speed->type == "fly") {
            squares = std::max(squares, partSquares);
        }
    }
    return squares;
}

// Stops at the first bad part, so at most one line is logged. Empty text is refused without a
// line.
bool Monster::ValidateSpeedString(std::string_view text, platform::DiagnosticLog* log) {
    if (text.empty()) {
        return false;
    }
    for (const std::string& part : StringExtensions::Split(text, ", ")) {
        const auto speed = ReadSpeedPart(part);
        const char* problem = nullptr;
        if (!speed) {
            problem = " did not match regex";
        } else if (!speed->feet.ends_with('5') && !speed->feet.ends_with('0')) {
            problem = " speed did not end in 5/0";
        } else if (!speed->type.empty() && std::ranges::find(speedTypes, speed->type) == speedTypes.end()) {
            problem = " invalid type";
        }
        if (problem) {
            if (log) {
                log->Log(part + problem);
            }
            return false;
        }
    }
    return true;
}

// The thresholds run downwards and the first one reached decides: a rating of 10 passes over 13
// and stops at 9, giving 4. Ratings below 5 give 2.
int32_t Monster::ProficiencyBonus(float challengeRating) {
    for (const auto& [from, bonus] :
         {std::pair{29.f, 9}, std::pair{25.f, 8}, std::pair{21.f, 7}, std::pair{17.f, 6}, std::pair{13.f, 5},
          std::pair{9.f, 4}, std::pair{5.f, 3}}) {
        if (challengeRating >= from) {
            return bonus;
        }
    }
    return 2;
}

// A rating between two rows takes the lower one, so 0.3 is worth 50, and anything above 30 is
// worth the top row. A rating below 0 reaches no row and gets the last one, 10.
int32_t Monster::XPValue() const {
    const auto row = std::ranges::find_if(xpByCr, [this](const CrXp& each) { return cr >= each.cr; });
    return row != xpByCr.end() ? row->xp : xpByCr.back().xp;
}

// Abilities take a creature they may change, hence the const_cast. The entries keep their stat
// block order, ahead of the basic actions.
Character::AbilityList Monster::Abilities() const {
    auto* self = const_cast<Monster*>(this);
    AbilityList list;
    for (const MonsterAbility& entry : abilities) {
        auto ability = entry.GetAbility(*self);
        if (!ability) {
            // The list is built at every call: an entry is told of once.
            StatBlockText::ReportOnce(*this, "couldn't get ability for monsterAbility: " + entry.name);
            continue;
        }
        // The cast comes before the move, which leaves ability null.
        const auto spellcasting = std::dynamic_pointer_cast<Spellcasting>(ability);
        list.push_back(std::move(ability));
        if (spellcasting) {
            const AbilityList spells = spellcasting->SpellAbilities();
            list.insert(list.end(), spells.begin(), spells.end());
        }
    }
    const AbilityList base = BaseAbilities();
    list.insert(list.end(), base.begin(), base.end());
    return list;
}

int32_t Monster::BlindSightRange() const {
    return MonsterAbilities::BlindsightRange(senses);
}

// With no attack recorded this turn the answer is false, so the first attack has to be made by
// other means. After that, one fitting option is enough.
bool Monster::CanMultiattack(std::string_view attackName) const {
    if (std::ranges::find(abilities, "Multiattack", &MonsterAbility::name) == abilities.end() ||
        multiattacksUsed.empty()) {
        return false;
    }
    return std::ranges::any_of(multiattacks, [&](const MultiattackOption& option) {
        return CanMultiattackOption(option, attackName);
    });
}

// Works on a copy of the option and strikes out each attack already made. For bite, claw, claw
// with one claw used, bite and claw remain, so another claw fits; after two claws only bite does.
bool Monster::CanMultiattackOption(const MultiattackOption& option, std::string_view attackName) const {
    std::vector<std::string> left = option.attacks;
    const auto takeOne = [&left](std::string_view attack) {
        const auto found = std::ranges::find(left, attack);
        if (found == left.end()) {
            return false;
        }
        left.erase(found);
        return true;
    };
    for (const std::string& used : multiattacksUsed) {
        // The exact name is tried before the wildcard, which keeps "*" free for attacks the option
        // does not name. If neither is left, the turn does not follow this option.
        if (!takeOne(used) && !takeOne(wildcardAttack)) {
            return false;
        }
    }
    return std::ranges::find(left, attackName) != left.end() ||
           std::ranges::find(left, wildcardAttack) != left.end();
}

// Multiattack options in change records.

void ChangeData::Set(std::string_view key, const std::vector<MultiattackOption>& options) {
    StoreText(key, ChangeDataCodec::JoinOrNone(options, ";", [](const MultiattackOption& option) {
                  return ListAndArrayExtensions::Join(option.attacks, ",");
              }));
}

// A missing key gives nullopt, while the stored empty-list text gives an empty vector, so callers
// can tell "not mentioned" from "no options".
std::optional<std::vector<MultiattackOption>> ChangeData::GetMultiattacks(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<MultiattackOption> options;
    if (*text == ChangeDataCodec::emptyList) {
        return options;
    }
    for (const std::string& part : StringExtensions::Split(*text, ";")) {
        options.push_back(MultiattackOption{StringExtensions::Split(part, ",")});
    }
    return options;
}

} // namespace talemoot
