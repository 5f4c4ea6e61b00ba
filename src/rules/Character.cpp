/*
 * Keeps a creature's state in step with its records and answers questions about its abilities,
 * initiative and carrying capacity. UpdateProperties applies a record to the committed fields and
 * refreshes their pending twins, while Save writes the committed fields back under the same keys.
 * Methods such as InteractWithItemChange and DeleteChanges do not alter the creature but produce
 * records. Ability queries go through Abilities, which builds new objects, so a match rests on
 * type or on the feature record behind an ability, not on the ability object itself.
 */
#include "rules/Character.h"

#include "board/ModelManager.h"
#include "platform/StoredSettings.h"
#include "play/Ability.h"
#include "play/BasicActions.h"
#include "play/Initiative.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "play/UnarmedStrike.h"
#include "rules/HeldKeys.h"
#include "rules/RecordFields.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <string_view>

namespace talemoot {
namespace {

using RecordFields::MapUpdated;
using RecordFields::Take;

// The keys a creature's UpdateProperties reads beside an entity's.
constexpr std::string_view creatureKeyList[] = {"squeezed",
                                                "size",
                                                "strength",
                                                "dexterity",
                                                "constitution",
                                                "intelligence",
                                                "wisdom",
                                                "charisma",
                                                "dead",
                                                "hit_dice_used",
                                                "friendly",
                                                "moves_used",
                                                "additional_moves",
                                                "action_used",
                                                "bonus_used",
                                                "reaction_used",
                                                "item_action_used",
                                                "alignment",
                                                "conditions",
                                                "add_conditions",
                                                "remove_conditions",
                                                "variables",
                                                "languages"};
// Used as a template argument of HeldKeys, so it has to be a compile-time constant.
constexpr RecordKeys creatureKeys(creatureKeyList);

// Null until an APIWrapper exists, so callers have to check.
platform::StoredSettings* Settings() {
    return APIWrapper::instance ? &APIWrapper::instance->Settings() : nullptr;
}

// Keyed by model, so creatures sharing a model share one recent list.
std::string RecentAbilitiesKey(const Character& creature) {
    return creature.model + "-recent-abilities";
}

// Multiplies carrying capacity: small and medium count the same, and from medium upwards each size
// doubles the one before.
float SizeFactor(Size size) {
    switch (size) {
    case Size::tiny:
        return 0.5f;
    case Size::small:
    case Size::medium:
        return 1;
    case Size::large:
        return 2;
    case Size::huge:
        return 4;
    case Size::gargantuan:
        return 8;
    }
    // An enum can hold a number that none of the cases names; such a size is logged and carries
    // like a medium one.
    ErrorLogger::Log("unknown size: " + std::to_string(static_cast<int>(size)));
    return 1;
}

} // namespace

Character::Character(std::string objectName)
    : Entity(std::move(objectName)) {
    // A virtual call inside a constructor runs this class's Reset, not an override. A derived
    // class that wants its own starting values has to call Reset from its own constructor.
    Reset();
}

void Character::Reset() {
    obstructionType = ObstructionType::character;
    container = true;
    pickup = true;
    weight = 150;
}

// Applies a record that may hold only some of the keys. The order matters in places: footprint
// fields come before the entity's part, whole sets before additions and removals, and the pose
// after the state it shows.
void Character::UpdateProperties(const ChangeData& data) {
    const HeldKeys<creatureKeys> held(data);
    // Squeezing and size are set before the entity's own update, so whatever runs there already
    // sees the new footprint.
    if (Take(held.GetBool("squeezed"), squeezed)) {
        MapUpdated();
    }
    if (Take(held.GetEnum<Size>("size"), size)) {
        MapUpdated();
    }
    Entity::UpdateProperties(data);
    Take(held.GetInt("strength"), strength);
    Take(held.GetInt("dexterity"), dexterity);
    Take(held.GetInt("constitution"), constitution);
    Take(held.GetInt("intelligence"), intelligence);
    Take(held.GetInt("wisdom"), wisdom);
    Take(held.GetInt("charisma"), charisma);
    if (Take(held.GetBool("dead"), dead)) {
        // Brings the pending twin along with the committed value; otherwise rule code would go on
        // reading the old one.
        newDead = dead;
    }
    Take(held.GetIntList("hit_dice_used"), hitDiceUsed);
    Take(held.GetBool("friendly"), friendly);
    Take(held.GetInt("moves_used"), movesUsed);
    Take(held.GetInt("additional_moves"), additionalMoves);
    Take(held.GetBool("action_used"), actionUsed);
    Take(held.GetBool("bonus_used"), bonusUsed);
    Take(held.GetBool("reaction_used"), reactionUsed);
    Take(held.GetBool("item_action_used"), itemActionUsed);
    Take(held.Get("alignment"), alignment);
    Take(held.GetConditions("conditions"), conditions);
    // Additions and removals work on top of a full set from the same record. With prone held,
    // adding stunned and removing prone leaves stunned alone; a condition both added and removed
    // ends up absent.
    if (const auto added = held.GetConditions("add_conditions")) {
        for (const Condition condition : *added) {
            conditions.Insert(condition);
        }
    }
    if (const auto removed = held.GetConditions("remove_conditions")) {
        for (const Condition condition : *removed) {
            conditions.Erase(condition);
        }
    }
    // Most records name no condition, and the copy would write what the set already holds.
    if (!std::ranges::equal(newConditions, conditions)) {
        newConditions = conditions;
    }
    Take(held.GetStringMap("variables"), variables);
    // A languages key that is present but yields no value empties the text; a record without the
    // key leaves it as it was.
    if (!Take(held.Get("languages"), languages) && held.GetProp("languages")) {
        languages.clear();
    }
    ShowPose();
    SetWalking(false);
    RestoreMaterials();
}

// Writes the committed values; the pending newDead and newConditions are left out.
ChangeData Character::Save() {
    ChangeData record = Entity::Save();
    record.Set("squeezed", squeezed);
    record.Set("size", size);
    record.Set("strength", strength);
    record.Set("dexterity", dexterity);
    record.Set("constitution", constitution);
    record.Set("intelligence", intelligence);
    record.Set("wisdom", wisdom);
    record.Set("charisma", charisma);
    record.Set("dead", dead);
    record.Set("hit_dice_used", hitDiceUsed);
    record.Set("friendly", friendly);
    record.Set("moves_used", movesUsed);
    record.Set("additional_moves", additionalMoves);
    record.Set("action_used", actionUsed);
    record.Set("bonus_used", bonusUsed);
    record.Set("reaction_used", reactionUsed);
    record.Set("item_action_used", itemActionUsed);
    // An empty alignment is saved as this text, so loading the record gives "not specified" rather
    // than an empty string.
    record.Set("alignment",
               alignment.empty() ? std::string_view("not specified") : std::string_view(alignment));
    record.Set("conditions", conditions);
    record.Set("languages", languages, true);
    record.Set("variables", variables);
    return record;
}

// The entity's own objections come first, then the weight. With capacity 150 and 100 already
// carried, an item of 50 still fits and one of 51 is refused.
std::optional<std::string> Character::CantInsertReason(const Entity& other) const {
    if (auto reason = Entity::CantInsertReason(other)) {
        return reason;
    }
    if (other.TotalWeight() > CarryingCapacity() - ChildrenWeight()) {
        return StringExtensions::Capitalize(other.Name()) + " is too heavy for " + Name() + ".";
    }
    return std::nullopt;
}

void Character::ResetNewVals() {
    Entity::ResetNewVals();
    // Drops a pending death that no applied record has confirmed.
    newDead = dead;
}

void Character::DeleteChanges(std::vector<ChangeData>& changes) const {
    // The record for leaving initiative goes in ahead of those for the deletion.
    if (InInitiative()) {
        TurnManager::RemoveFromInitiativeChange(*this, changes);
    }
    Entity::DeleteChanges(changes);
}

void Character::OnModelChange(Entity& old) {
    Entity::OnModelChange(old);
    if (const auto* creature = dynamic_cast<const Character*>(&old)) {
        size = creature->size;
    } else {
        // Anything but a creature has no size to hand over, so this one keeps its own.
        ErrorLogger::Log("OnModelChange from a noncharacter to a character");
    }
}

// The default ignores the tool and grants neither proficiency nor expertise; kinds of creature
// that know tools override it.
int32_t Character::GetToolModifier(const ToolType&, AbilityType type) const {
    return AbilityCheckModifier(type, false, false);
}

bool Character::InInitiative() const {
    // Ends the method before the game's order is read. Even while initiative runs, a creature
    // counts only if its id has an entry there.
    if (!TurnManager::InInitiative()) {
        return false;
    }
    const auto& order = PlayManager::instance->currentGame->initiatives;
    return std::ranges::any_of(order, [this](const Initiative& entry) { return entry.entity_id == id; });
}

ChangeData Character::InteractWithItemChange() const {
    ChangeData change = ModifyChange();
    // The first interaction of a turn marks item_action_used; with that already set, the next
    // marks action_used. Only the returned record carries this, so the fields stay as they are
    // until it is applied.
    change.Set(itemActionUsed ? "action_used" : "item_action_used", true);
    return change;
}

Character::AbilityList Character::BaseAbilities() const {
    // Abilities act for the creature, so they hold it as their user. The actions are named in
    // full, since an entity has a Hide of its own.
    auto* self = const_cast<Character*>(this);
    AbilityList abilities{std::make_shared<talemoot::UnarmedStrike>(self),
                          std::make_shared<talemoot::Hide>(self), std::make_shared<talemoot::Dodge>(self),
                          std::make_shared<talemoot::Disengage>(self),
                          std::make_shared<talemoot::Indicate>(self)};
    // Has reads the pending conditions, so a creature knocked prone earlier in the same action is
    // already offered Stand. Exactly one of the two is listed.
    if (Has({Condition::prone})) {
        abilities.push_back(std::make_shared<talemoot::Stand>(self));
    } else {
        abilities.push_back(std::make_shared<talemoot::DropProne>(self));
    }
    // Effects are asked on each call, so a granted ability disappears as soon as its effect stops
    // offering it. The off-hand attack of LightWeaponAttackEffect comes in this way.
    for (const Effect* effect : EffectsOf<Effect>()) {
        const AbilityList granted = effect->AdditionalAbilities();
        abilities.insert(abilities.end(), granted.begin(), granted.end());
    }
    return abilities;
}

// Compares the address of the feature record, so a copy with equal contents does not match. An
// ability of neither class below never matches.
bool Character::HasAbility(const AbilityData& abilityData) const {
    return HasAbility([&abilityData](const Ability& ability) {
        if (const auto* passive = dynamic_cast<const BasicPassiveAbility*>(&ability)) {
            return passive->data == &abilityData;
        }
        if (const auto* custom = dynamic_cast<const CustomActiveAbility*>(&ability)) {
            return custom->data == &abilityData;
        }
        return false;
    });
}

bool Character::HasAbility(const std::function<bool(const Ability&)>& filter) const {
    return GetAbility(filter) != nullptr;
}

// Returns the first match in list order, or null. The shared pointer keeps that ability alive
// after the rest of the freshly built list is gone. Each call builds the whole list, so repeated
// queries are better served by one list kept by the caller.
std::shared_ptr<Ability> Character::GetAbility(const std::function<bool(const Ability&)>& filter) const {
    for (const auto& ability : Abilities()) {
        if (filter(*ability)) {
            return ability;
        }
    }
    return nullptr;
}

void Character::OnAbilityUsed(const ActiveAbility& ability, std::vector<ChangeData>& changes) {
    // EffectsOf hands back a separate list of pointers, so an effect that joins the creature
    // during the loop is not called in this round.
    for (Effect* effect : EffectsOf<Effect>()) {
        effect->OnAction(ability, changes);
    }
}

void Character::MarkRecent(const ActiveAbility& ability) {
    platform::StoredSettings* settings = Settings();
    if (!settings) {
        return;
    }
    std::vector<std::string> recent = RecentAbilities();
    const std::string used = ability.Name();
    // Removing the name before putting it in front keeps it from appearing twice: using Hide with
    // "Dodge,Hide" stored gives "Hide,Dodge".
    std::erase(recent, used);
    recent.insert(recent.begin(), used);
    // The minimum matters because a plain resize to the limit would pad a shorter list with empty
    // names. At 20 names, a new one pushes out the oldest.
    recent.resize(std::min<std::size_t>(recent.size(), recentAbilitiesLimit));
    std::string joined;
    for (const std::string& each : recent) {
        joined += (joined.empty() ? "" : ",") + each;
    }
    settings->SetString(RecentAbilitiesKey(*this), joined);
}

std::vector<std::string> Character::RecentAbilities() const {
    const platform::StoredSettings* settings = Settings();
    const std::string stored = settings ? settings->GetString(RecentAbilitiesKey(*this)) : std::string();
    // Nothing stored, or no settings at all, means an empty list rather than a list holding one
    // empty name.
    if (stored.empty()) {
        return {};
    }
    return StringExtensions::Split(stored, ",");
}

float Character::CarryingCapacity() const {
    // Strength 10 gives 150 for a medium creature, 300 for a large one and 75 for a tiny one.
    return static_cast<float>(strength) * 15 * SizeFactor(size);
}

float Character::RemainingCarryCapacity() const {
    // Falls below zero when the load exceeds the capacity, for example after a loss of Strength.
    return CarryingCapacity() - ChildrenWeight();
}

float Character::PushDragLift() const {
    // Twice the full capacity, with no deduction for what is already carried: 300 for a medium
    // creature with Strength 10.
    return CarryingCapacity() * 2;
}

} // namespace talemoot
