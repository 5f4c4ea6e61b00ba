/*
 * Keeps a player character's equipment, class levels and progress, and derives its combat numbers
 * from them. Applied records change the state in UpdateProperties, which equips and unequips items
 * by id, merges class levels and drops the cached ability list. Armor class, saves, skills and
 * resistances are worked out on demand from worn items, proficiency texts, abilities and active
 * effects. Abilities builds its list once and reuses it until the next record. Rests only gather
 * change records and leave the character itself untouched by this class. A shared list of living
 * characters lets an item be removed from everyone at once.
 */
#include "rules/PlayerCharacter.h"

#include "board/ModelManager.h"
#include "engine/Renderer.h"
#include "features/BarbarianAbilities.h"
#include "features/BardAbilities.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/DwarfAbilities.h"
#include "features/FighterAbilities.h"
#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "play/SpellEffects.h"
#include "play/WeaponAttack.h"
#include "rules/Armor.h"
#include "rules/CharacterClass.h"
#include "rules/EquipmentEffects.h"
#include "rules/Race.h"
#include "rules/RecordFields.h"
#include "rules/Shield.h"
#include "rules/Skill.h"
#include "rules/ToolType.h"
#include "rules/Weapon.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/UnicodeCase.h"

#include <algorithm>

namespace talemoot {
namespace {

using RecordFields::Take;

// The item a record names, or null after reporting why there is none. The two reports of
// something that is no item have differed in their spacing for as long as they have existed.
Equipment* FindItem(std::string_view itemId, std::string_view refusal, std::string_view afterStop) {
    Entity* entity = ModelManager::instance ? ModelManager::instance->GetEntity(itemId) : nullptr;
    if (!entity) {
        ErrorLogger::Log(std::string(refusal) + std::string(itemId) + " - couldn't find item");
        return nullptr;
    }
    auto* item = dynamic_cast<Equipment*>(entity);
    if (!item) {
        ErrorLogger::Log(std::string(refusal) + entity->Name() + " - not equipment" + std::string(afterStop) +
                             "This may be the result of an outdated client.",
                         false);
    }
    return item;
}

// Goes by the order in which items were equipped, and gives null when none is of the type.
template <typename T> T* FirstOf(const std::vector<Equipment*>& items) {
    for (Equipment* item : items) {
        if (auto* found = dynamic_cast<T*>(item)) {
            return found;
        }
    }
    return nullptr;
}

// Compares exactly, letter case included, unlike the Proficient overload that takes a text.
bool Holds(const std::vector<std::string>& list, const std::string& text) {
    return std::ranges::find(list, text) != list.end();
}

bool Physical(AbilityType type) {
    return type == AbilityType::Strength || type == AbilityType::Dexterity ||
           type == AbilityType::Constitution;
}

} // namespace

// LevelForXp and XPNeededToLevelUp rely on rising rows and on the top level standing last.
const std::array<PlayerCharacter::LevelXp, 20> PlayerCharacter::levelXp{{
    {1, 0},       {2, 300},     {3, 900},     {4, 2700},    {5, 6500},    {6, 14000},   {7, 23000},
    {8, 34000},   {9, 48000},   {10, 64000},  {11, 85000},  {12, 100000}, {13, 120000}, {14, 140000},
    {15, 165000}, {16, 195000}, {17, 225000}, {18, 265000}, {19, 305000}, {20, 355000},
}};

// The race starts as human because BaseSpeed, Abilities and Save use the pointer without checking
// it.
PlayerCharacter::PlayerCharacter(std::string objectName)
    : Character(std::move(objectName))
    , race{&Race::human} {
    // The base's constructor ran only the base's Reset.
    Reset();
    // Forget reaches characters through this list, and the destructor takes the entry out again.
    Live().push_back(this);
}

// How many items a slot holds at once; a slot not named here holds one.
int32_t PlayerCharacter::SlotSize(Equipment::Slot slot) {
    switch (slot) {
    case Equipment::Slot::rings:
        return 10;
    case Equipment::Slot::hands:
        return 2;
    case Equipment::Slot::bracelets:
        return 4;
    case Equipment::Slot::necklace:
        return 3;
    default:
        return 1;
    }
}

void PlayerCharacter::Reset() {
    Character::Reset();
    friendly = true;
}

void PlayerCharacter::UpdateProperties(const ChangeData& data) {
    Character::UpdateProperties(data);
    Take(data.GetInt("xp"), xp);
    Take(data.GetInt("death_save_success"), deathSaveSuccess);
    // The pending count follows the applied one, so rules that read it start from the recorded
    // value.
    if (Take(data.GetInt("death_save_failure"), deathSaveFailure)) {
        newDeathSaveFailure = deathSaveFailure;
    }
    Take(data.GetBool("stable"), stable);
    // Equipping comes before unequipping, so an item that one record names in both ways ends up
    // off.
    if (const auto itemId = data.Get("equip")) {
        Equip(*itemId);
    }
    if (const auto itemIds = data.GetList("equipment")) {
        for (const std::string& itemId : *itemIds) {
            if (itemId != "none") {
                Equip(itemId);
            }
        }
    }
    if (const auto itemId = data.Get("unequip")) {
        Unequip(*itemId);
    }
    Take(data.GetInt("extra_attacks"), extraAttacks);
    // A list of just "none" empties the proficiencies, and so does a key that is present but
    // yields no list. A record without the key leaves them alone.
    if (const auto list = data.GetList("proficiencies")) {
        proficiencies = *list == std::vector<std::string>{"none"} ? std::vector<std::string>{} : *list;
    } else if (data.GetProp("proficiencies")) {
        proficiencies.clear();
    }
    // Levels are matched by class: a known class is replaced, a new one is added, and classes the
    // record does not mention stay.
    for (ClassLevel& level : data.GetClassLevels()) {
        const auto same = std::ranges::find(classLevels, level.characterClass, &ClassLevel::characterClass);
        if (same != classLevels.end()) {
            *same = std::move(level);
        } else {
            classLevels.push_back(std::move(level));
        }
    }
    // The cached list depends on weapons, class levels and race, and its features were handed
    // addresses of ClassLevel elements that may have moved. It is dropped for every record,
    // whatever the record holds. The race may be set afterwards because nothing rebuilds the list
    // in between.
    abilities.reset();
    if (const Race* named = data.GetRace("race")) {
        race = named;
    }
}

// Items are saved by id only, so they must exist as entities of their own when the record is
// applied. Each class level is set separately, to be merged by class on reading.
ChangeData PlayerCharacter::Save() {
    ChangeData record = Character::Save();
    record.Set("xp", xp);
    record.Set("death_save_success", deathSaveSuccess);
    record.Set("death_save_failure", deathSaveFailure);
    record.Set("stable", stable);
    std::vector<std::string> ids;
    for (const Equipment* item : equipment) {
        ids.push_back(item->id);
    }
    record.Set("equipment", ids);
    record.Set("extra_attacks", extraAttacks);
    record.Set("proficiencies", proficiencies);
    for (const ClassLevel& level : classLevels) {
        record.Set(level);
    }
    record.Set("race", *race);
    return record;
}

// Each refusal is logged and leaves the character unchanged: an unknown item, one already worn, or
// a full slot.
void PlayerCharacter::Equip(std::string_view itemId) {
    Equipment* item = FindItem(itemId, "Can't equip ", ".  ");
    if (!item) {
        return;
    }
    // Copies, model swaps and replayed records may name an item already on the list.
    if (std::ranges::find(equipment, item) != equipment.end()) {
        ErrorLogger::Log(item->Name() + " is already equipped");
        return;
    }
    const auto inSlot = static_cast<int32_t>(EquipmentInSlot(item->slot).size());
    // The count is taken before the item is added: with ten rings on, 10 >= 10 refuses the
    // eleventh.
    if (inSlot >= SlotSize(item->slot)) {
        ErrorLogger::Log("Can't equip " + item->Name() +
                         " slot already contains: " + NumberText::Format(inSlot) + " items");
        return;
    }
    // The right hand fills first, then the left.
    if (item->slot == Equipment::Slot::hands) {
        if (!rightHandEquipment) {
            Wield(*item, true);
        } else if (!leftHandEquipment) {
            Wield(*item, false);
        } else {
            ErrorLogger::Log("couldn't wield, both handEquipments are non-null");
        }
    }
    equipment.push_back(item);
    if (auto* shown = item->GetComponent<EquipmentEffects>()) {
        shown->Enable();
    }
}

// The hand pointer is set before the model is looked at, so the item counts as wielded even when
// the model has no object for that hand.
void PlayerCharacter::Wield(Equipment& item, bool right) {
    (right ? rightHandEquipment : leftHandEquipment) = &item;
    engine::SceneObject* hand = right ? rightHandItem : leftHandItem;
    if (!hand) {
        return;
    }
    // Mesh and materials are copied separately, and each is left as it was when either side lacks
    // its part.
    auto* filter = hand->GetComponent<engine::MeshFilter>();
    if (filter && item.MF()) {
        filter->sharedMesh = item.MF()->sharedMesh;
    }
    auto* renderer = hand->GetComponent<engine::Renderer>();
    const auto* shown = item.GetComponentInChildren<engine::Renderer>(true);
    if (renderer && shown) {
        renderer->sharedMaterials = shown->sharedMaterials;
    }
    hand->SetActive(true);
    hand->transform.localPosition = right ? item.rightHandAttachLocation : item.leftHandAttachLocation;
    // Hand objects turn only about the vertical axis.
    hand->transform.yaw = (right ? item.rightHandAttachRotation : item.leftHandAttachRotation).y;
}

// The item has to be on the list, not merely exist. Its effects are turned off only after it has
// left the list and the hands.
void PlayerCharacter::Unequip(std::string_view itemId) {
    Equipment* item = FindItem(itemId, "Can't unequip ", ". ");
    if (!item) {
        return;
    }
    const auto found = std::ranges::find(equipment, item);
    if (found == equipment.end()) {
        ErrorLogger::Log("Can't unequip " + item->Name() + " - not equipped");
        return;
    }
    LeaveHands(*item);
    if (auto* shown = item->GetComponent<EquipmentEffects>()) {
        shown->Disable();
    }
}

// Compares addresses and never reads the item, and does nothing for an item the character does not
// have. The hand object is hidden, not removed, so Wield can show it again.
void PlayerCharacter::LeaveHands(const Equipment& item) {
    std::erase(equipment, &item);
    if (&item == rightHandEquipment) {
        if (rightHandItem) {
            rightHandItem->SetActive(false);
        }
        rightHandEquipment = nullptr;
    }
    if (&item == leftHandEquipment) {
        if (leftHandItem) {
            leftHandItem->SetActive(false);
        }
        leftHandEquipment = nullptr;
    }
}

// Goes through every living character, since this call does not know who has the item.
void PlayerCharacter::Forget(const Equipment& item) {
    for (PlayerCharacter* character : Live()) {
        character->LeaveHands(item);
    }
}

// Being local to the function, the list is created on first use and so exists before the first
// character registers.
std::vector<PlayerCharacter*>& PlayerCharacter::Live() {
    static std::vector<PlayerCharacter*> live;
    return live;
}

PlayerCharacter::~PlayerCharacter() {
    std::erase(Live(), this);
}

// The hand objects are looked up first, so that they are known to any wielding during the base
// step.
void PlayerCharacter::OnModelChange(Entity& old) {
    FindHandObjects();
    Character::OnModelChange(old);
}

void PlayerCharacter::FindHandObjects() {
    // The "item.l" and "item.r" names are tried first, and the longer names serve models without
    // them.
    for (auto [hand, first, second] : {std::tuple{&leftHandItem, "item.l", "LeftHandItem"},
                                       std::tuple{&rightHandItem, "item.r", "RightHandItem"}}) {
        engine::SceneObject* found = FindDescendant(first);
        if (!found) {
            found = FindDescendant(second);
        }
        if (found) {
            *hand = found;
        }
    }
}

bool PlayerCharacter::HasClass(const CharacterClass& characterClass) const {
    return GetClass(characterClass) != nullptr;
}

// The pointer leads into classLevels, so do not keep it across UpdateProperties, which may grow
// that vector.
const ClassLevel* PlayerCharacter::GetClass(const CharacterClass& characterClass) const {
    const auto found = std::ranges::find(classLevels, &characterClass, &ClassLevel::characterClass);
    return found == classLevels.end() ? nullptr : &*found;
}

int32_t PlayerCharacter::TotalLevels() const {
    int32_t total = 0;
    for (const ClassLevel& level : classLevels) {
        total += level.Level();
    }
    return total;
}

// Finds the first row above the points and steps back one level: 1000 points stop at the 2700 row
// of level 4, giving 3. From 355000 on no row is higher and the answer is 20.
int32_t PlayerCharacter::LevelForXp(int32_t points) {
    for (const LevelXp& row : levelXp) {
        if (row.xp > points) {
            return row.level - 1;
        }
    }
    return levelXp.back().level;
}

// Gives the total for the next level, not what is still missing: 2700 for a character of level 3.
// At level 20 there is no next row, so a fixed value stands in.
int32_t PlayerCharacter::XPNeededToLevelUp() const {
    const int32_t next = TotalLevels() + 1;
    if (next > levelXp.back().level) {
        return xpBeyondTopLevel;
    }
    const auto row = std::ranges::find(levelXp, next, &LevelXp::level);
    return row == levelXp.end() ? 0 : row->xp;
}

// A level 3 character with 1000 points still needs 1700. Points beyond the threshold give 0, not a
// negative number.
int32_t PlayerCharacter::XPNeededToLevelUpDiff() const {
    return std::max(XPNeededToLevelUp() - xp, 0);
}

Armor* PlayerCharacter::CurrentArmor() const {
    return FirstOf<Armor>(equipment);
}

Shield* PlayerCharacter::CurrentShield() const {
    return FirstOf<Shield>(equipment);
}

std::vector<Weapon*> PlayerCharacter::CurrentWeapons() const {
    std::vector<Weapon*> weapons;
    for (Equipment* item : equipment) {
        if (auto* weapon = dynamic_cast<Weapon*>(item)) {
            weapons.push_back(weapon);
        }
    }
    return weapons;
}

std::vector<Equipment*> PlayerCharacter::EquipmentInSlot(Equipment::Slot slot) const {
    std::vector<Equipment*> items;
    std::ranges::copy_if(equipment, std::back_inserter(items),
                         [slot](const Equipment* item) { return item->slot == slot; });
    return items;
}

// Null means that the item is not in a hand or that the model has no object for that hand.
engine::SceneObject* PlayerCharacter::GetSlot(const Equipment& item) const {
    if (&item == rightHandEquipment && rightHandItem) {
        return rightHandItem;
    }
    if (&item == leftHandEquipment && leftHandItem) {
        return leftHandItem;
    }
    return nullptr;
}

// Both sides are lowered before comparing, so the letter case of the record does not matter.
bool PlayerCharacter::Proficient(std::string_view thing) const {
    const std::string wanted = UnicodeCase::Lower(thing);
    return std::ranges::any_of(
        proficiencies, [&wanted](const std::string& each) { return UnicodeCase::Lower(each) == wanted; });
}

bool PlayerCharacter::Proficient(const Skill& skill) const {
    return Proficient(std::string_view(skill.name));
}

// A weapon passes by its type or by its own name, singular or plural: "dagger" and "daggers" both
// cover a dagger. Whatever is neither weapon, armor nor shield needs no proficiency, and a null
// item also gives true.
bool PlayerCharacter::Proficient(const Equipment* item, const std::vector<std::string>& list) {
    if (const auto* weapon = dynamic_cast<const Weapon*>(item)) {
        const std::string name = weapon->ProficiencyName();
        return Holds(list, EnumName(weapon->type) + " weapons") || Holds(list, name) ||
               Holds(list, name + "s");
    }
    if (const auto* armor = dynamic_cast<const Armor*>(item)) {
        return Holds(list, EnumName(armor->type) + " armor");
    }
    if (dynamic_cast<const Shield*>(item)) {
        return Holds(list, "shields");
    }
    return true;
}

// Looks through the choices of Expertise abilities only. Whether the character is proficient at
// all is for the caller to check.
bool PlayerCharacter::HasExpertise(std::string_view inThing) const {
    const std::string wanted = UnicodeCase::Lower(inThing);
    return HasAbility([&wanted](const Ability& ability) {
        const auto* expertise = dynamic_cast<const Expertise*>(&ability);
        return expertise && std::ranges::any_of(expertise->choices, [&wanted](const std::string& choice) {
                   return UnicodeCase::Lower(choice) == wanted;
               });
    });
}

int32_t PlayerCharacter::AC() const {
    const bool mageArmor = HasEffect<MageArmor>();
    int32_t ac = 0;
    if (const Armor* armor = CurrentArmor()) {
        ac = armor->ac;
        const int32_t dex = Modifier(AbilityType::Dexterity, false, false);
        // Dexterity counts in full for light armor, up to 2 for medium and not at all for heavy.
        // With a modifier of +4, medium armor of 14 gives 16. A negative modifier still lowers
        // medium armor, as only the upper end is capped.
        switch (armor->type) {
        case Armor::Type::light:
            ac += dex;
            break;
        case Armor::Type::medium:
            ac += std::min(dex, 2);
            break;
        case Armor::Type::heavy:
            break;
        default:
            ErrorLogger::Log("unexpected armor type: " + EnumName(armor->type));
        }
        // Stands inside the armor branch, so the style adds nothing without armor.
        if (FighterAbilities::HasFightingStyle(*this, "Defense")) {
            ++ac;
        }
    } else {
        // Mage armor and the barbarian's unarmored defense do not add up. With Dexterity +2 and
        // Constitution +3, the first gives 13 + 2 = 15 and the second 10 + 2 + 3 = 15.
        ac = (mageArmor ? 13 : 10) + Modifier(AbilityType::Dexterity, false, false);
        if (!mageArmor && HasAbility(BarbarianAbilities::unarmoredDefense)) {
            ac += Modifier(AbilityType::Constitution, false, false);
        }
    }
    // Shield and Shield of Faith apply on top of either branch.
    if (const Shield* shield = CurrentShield()) {
        ac += shield->ac;
    }
    if (HasEffect<ShieldOfFaithEffect>()) {
        ac += 2;
    }
    return ac;
}

std::vector<DamageType> PlayerCharacter::Resistances() const {
    std::vector<DamageType> types;
    if (HasAbility(DwarfAbilities::dwarvenResilience)) {
        types.push_back(DamageType::Poison);
    }
    // Rage protects only without heavy armor, the same condition RollSave sets for its advantage.
    if (HasEffect<RageEffect>() && !WearingHeavyArmor()) {
        types.insert(types.end(), {DamageType::Piercing, DamageType::Bludgeoning, DamageType::Slashing});
    }
    return types;
}

// One element per level, in the order of the classes: three levels with ten-sided dice and two
// with eight-sided ones give {10, 10, 10, 8, 8}. An entry without a class adds none.
std::vector<int32_t> PlayerCharacter::HitDice() const {
    std::vector<int32_t> dice;
    for (const ClassLevel& level : classLevels) {
        if (level.characterClass) {
            dice.insert(dice.end(), static_cast<std::size_t>(std::max(level.Level(), 0)),
                        level.characterClass->hitDiceSize);
        }
    }
    return dice;
}

// A shield does not count as armor here.
bool PlayerCharacter::Unarmored() const {
    return CurrentArmor() == nullptr;
}

// Expertise is asked for only when the skill is proficient, so an expertise choice alone adds
// nothing.
int32_t PlayerCharacter::GetSkillModifier(const Skill& skill) const {
    const bool proficient = Proficient(std::string_view(skill.name));
    return AbilityCheckModifier(skill.abilityType, proficient, proficient && HasExpertise(skill.name));
}

// Proficiency goes by the tool's ProficiencyName and expertise by its plain name, so the two texts
// may differ.
int32_t PlayerCharacter::GetToolModifier(const ToolType& tool, AbilityType type) const {
    const bool proficient = Proficient(std::string_view(tool.ProficiencyName()));
    return AbilityCheckModifier(type, proficient, proficient && HasExpertise(tool.name));
}

// One unfamiliar piece is enough. An empty armor or shield place never counts against the
// character.
bool PlayerCharacter::NonProficentArmor() const {
    const Armor* armor = CurrentArmor();
    const Shield* shield = CurrentShield();
    return (armor && !Proficient(armor)) || (shield && !Proficient(shield));
}

bool PlayerCharacter::WearingHeavyArmor() const {
    const Armor* armor = CurrentArmor();
    return armor && armor->type == Armor::Type::heavy;
}

bool PlayerCharacter::ArmorMovementPenalty() const {
    const Armor* armor = CurrentArmor();
    return armor && strength < armor->minStrength;
}

// Save proficiencies sit in the same text list as skills, as the ability's name followed by "
// save".
std::shared_ptr<D20Roll> PlayerCharacter::RollSave(AbilityType type) {
    auto roll = AbilityRoll(type, Proficient(std::string_view(EnumName(type) + " save")));
    if (type == AbilityType::Strength && HasEffect<RageEffect>() && !WearingHeavyArmor()) {
        roll->advantages.emplace_back("Rage");
    }
    if (type == AbilityType::Dexterity && HasAbility(BarbarianAbilities::dangerSense) &&
        !Has({Condition::blinded, Condition::deafened}) && !Has(turnSkippingConditions)) {
        roll->advantages.emplace_back("Danger Sense");
    }
    return roll;
}

// The half bonus is for Strength, Dexterity and Constitution only, and never joins a full
// proficiency bonus.
int32_t PlayerCharacter::Modifier(AbilityType type, bool proficient, bool expertise) const {
    int32_t modifier = Character::Modifier(type, proficient, expertise);
    if (Physical(type) && !proficient && HasAbility(FighterAbilities::remarkableAthlete)) {
        modifier += HalfProficiencyBonus();
    }
    return modifier;
}

// Jack of All Trades is added here and not in Modifier, so code that calls Modifier directly, such
// as AC, does not get it.
int32_t PlayerCharacter::AbilityCheckModifier(AbilityType type, bool proficient, bool expertise) const {
    int32_t modifier = Modifier(type, proficient, expertise);
    if (!proficient && HasAbility(BardAbilities::jackOfAllTrades)) {
        modifier += HalfProficiencyBonus();
    }
    return modifier;
}

int32_t PlayerCharacter::BaseSpeed() const {
    return race->speed;
}

// Whole-number division raises the bonus every four levels: levels 1 to 4 give 2, level 5 gives 4
// / 4 + 2 = 3, and level 20 gives 19 / 4 + 2 = 6. With no levels yet, -1 / 4 is cut to 0 and the
// result is still 2.
int32_t PlayerCharacter::ProficiencyBonus() const {
    return (TotalLevels() - 1) / 4 + 2;
}

// The list is built on the first call after a record and then handed out as a copy. Weapon attacks
// come first, then the basic actions, class features and racial traits.
Character::AbilityList PlayerCharacter::Abilities() const {
    if (abilities) {
        return *abilities;
    }
    auto* self = const_cast<PlayerCharacter*>(this);
    AbilityList list;
    for (Weapon* weapon : CurrentWeapons()) {
        const auto attacks = WeaponAttack::Of(*self, *weapon, false);
        list.insert(list.end(), attacks.begin(), attacks.end());
    }
    const AbilityList base = BaseAbilities();
    list.insert(list.end(), base.begin(), base.end());
    for (const ClassLevel& level : classLevels) {
        for (const AbilityData* feature : level.Abilities()) {
            // The feature is told which class level it comes from; racial traits below get null
            // instead.
            auto ability = feature->GetAbility(*self, &level);
            // The cast has to precede the move, which empties ability. Spells follow directly
            // after the entry that grants them.
            const auto spellcasting = std::dynamic_pointer_cast<Spellcasting>(ability);
            list.push_back(std::move(ability));
            if (spellcasting) {
                const AbilityList spells = spellcasting->SpellAbilities();
                list.insert(list.end(), spells.begin(), spells.end());
            }
        }
    }
    for (const AbilityData* trait : race->abilities) {
        list.push_back(trait->GetAbility(*self, nullptr));
    }
    abilities = list;
    return list;
}

// The base rest adds its records first, and those of the features follow.
void PlayerCharacter::ShortRest(std::vector<ChangeData>& changes) {
    Character::ShortRest(changes);
    FeatureRests(false, changes);
}

void PlayerCharacter::LongRest(std::vector<ChangeData>& changes) {
    Character::LongRest(changes);
    FeatureRests(true, changes);
}

// Features work on copies of the variables, so the character changes only when the resulting
// record is applied. What a feature adds to changes itself comes before the record gathered here.
void PlayerCharacter::FeatureRests(bool longRest, std::vector<ChangeData>& changes) {
    ChangeData change = ModifyChange();
    // One copy serves all classes and traits, so each feature sees what earlier ones did to it.
    StringMap characterVariables = variables;
    const auto rest = [&](const AbilityData& feature, StringMap* classVariables) {
        if (longRest) {
            feature.LongRest(*this, classVariables, characterVariables, changes);
        } else {
            feature.ShortRest(*this, classVariables, characterVariables, changes);
        }
    };
    for (const ClassLevel& level : classLevels) {
        // The copy's variables are compared with the original afterwards, so only classes that a
        // feature really changed are written.
        ClassLevel copy = level;
        for (const AbilityData* feature : copy.Abilities()) {
            rest(*feature, &copy.variables);
        }
        if (!(copy.variables == level.variables)) {
            change.Set(copy);
        }
    }
    // Racial traits belong to no class, so they get no class variables, only the character's.
    for (const AbilityData* trait : race->abilities) {
        rest(*trait, nullptr);
    }
    if (!(characterVariables == variables)) {
        change.Set("variables", characterVariables);
    }
    // The record is sent along even if neither comparison found a difference.
    changes.push_back(std::move(change));
}

// Having the feature is not enough: the immunities last only as long as the rage effect does.
std::vector<Condition> PlayerCharacter::ConditionImmunities() const {
    if (HasAbility(BarbarianAbilities::mindlessRage) && HasEffect<RageEffect>()) {
        return {Condition::frightened, Condition::charmed};
    }
    return {};
}

} // namespace talemoot
