/*
 * Keeps the state of a thing on the board in step with change records and answers what the rules
 * ask of it. UpdateProperties applies the keys a record holds, Save writes the state out, and
 * OnModelChange joins the two to move the state to a replacement object. Things nest through
 * parent and children, which SetParent keeps matched, and a nested thing takes its map and
 * footprint from the thing that holds it. DeleteChanges, MessageChange and the effect hooks are
 * given or return records that describe what should happen.
 */
#include "rules/Entity.h"

#include "board/AnimationManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/HeldKeys.h"
#include "rules/RecordFields.h"
#include "rules/SaveableBehaviour.h"
#include "sync/ChatType.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"
#include "util/Rand.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace talemoot {
namespace {

using RecordFields::MapUpdated;
using RecordFields::Take;

constexpr int32_t largestInt = std::numeric_limits<int32_t>::max();

// The gap in squares between two spans along one axis, 0 when they overlap; the ends are
// exclusive and the arithmetic 64-bit, since a footprint may reach the ends of the int range.
int64_t Gap(int64_t aMin, int64_t aMax, int64_t bMin, int64_t bMax) {
    // Touching spans are 1 apart, not 0: 0 to 2 and 2 to 3 give 2 - 1 = 1. Spans 0 to 2 and 4 to 5
    // give 4 - 1 = 3, the steps from square 1 to square 4.
    return std::max<int64_t>({0, bMin - (aMax - 1), aMin - (bMax - 1)});
}

// The keys UpdateProperties reads from the record itself, the effects' among them.
constexpr std::string_view updatedKeyList[] = {
    "name",         "gm_name", "original_model",   "parent_id", "map_id",     "player_id", "hp",
    "weight",       "hpMax",   "position",         "angle",     "scale",      "value",     "count",
    "description",  "base_ac", "obstruction_type", "materials", "add_effect", "effects",   "update_effect",
    "remove_effect"};
// A key that UpdateProperties starts to read through its HeldKeys belongs in the list above as
// well.
constexpr RecordKeys updatedKeys(updatedKeyList);

bool Empty(const engine::RectInt& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

// The parts of the entity's object that keep keys of their own, in their order there.
std::vector<SaveableBehaviour*> Saveables(const engine::SceneObject& object) {
    std::vector<SaveableBehaviour*> parts;
    for (engine::SceneObject* child : object.Children()) {
        if (auto* part = dynamic_cast<SaveableBehaviour*>(child)) {
            parts.push_back(part);
        }
    }
    return parts;
}

} // namespace

// Either manager may be absent when a thing is destroyed, so both are tested. The effects are
// still there at this point, since members are destroyed after the destructor's body.
Entity::~Entity() {
    if (PlayManager::instance) {
        PlayManager::instance->EntityDestroyed(*this);
    }
    if (EffectManager::instance) {
        for (const auto& effect : effects) {
            EffectManager::instance->Forget(*effect);
        }
    }
}

// A key the record lacks leaves its field alone, so the same method serves a full save and a
// change of one value. The order matters in places: the name comes first, so that later reports
// use the new one, and the parent before the map.
void Entity::UpdateProperties(const ChangeData& data) {
    // Cleared before the parent and map are applied, because both can refresh the visibility,
    // which depends on this flag.
    viewing = false;
    const HeldKeys<updatedKeys> held(data);
    if (const auto newName = held.Get("name")) {
        SetName(*newName);
    }
    Take(held.Get("gm_name"), gmName);
    Take(held.Get("original_model"), originalModel);
    // Must come before "map_id": an unknown map is reported only for a thing without a parent, so
    // a carried thing needs its parent by then.
    if (const auto v = held.Get("parent_id")) {
        ApplyParent(*v);
    }
    if (const auto v = held.Get("map_id")) {
        ApplyMapId(*v);
    }
    if (const auto v = held.Get("player_id")) {
        ApplyPlayer(*v);
    }
    // The two hit point fields are brought level whenever a record sets "hp", and both stay as
    // they are when it does not.
    if (Take(held.GetInt("hp"), hp)) {
        newHp = hp;
    }
    Take(held.GetFloat("weight"), weight);
    Take(held.GetInt("hpMax"), hpMax);
    if (const auto v = held.GetVector2Int("position")) {
        SetPositionInt(*v);
        MapUpdated();
    }
    if (const auto v = held.GetInt("angle")) {
        SetAngle(*v);
        MapUpdated();
    }
    if (const auto v = held.GetFloat("scale")) {
        SetScale(*v);
    }
    Take(held.GetFloat("value"), value);
    Take(held.GetInt("count"), count);
    // A record that holds the key without a text to take clears the description; one that lacks
    // the key leaves it alone.
    if (!Take(held.Get("description"), description) && held.GetProp("description")) {
        description.clear();
    }
    Take(held.GetInt("base_ac"), baseAc);
    if (const auto text = held.Get("obstruction_type")) {
        ApplyObstructionType(*text);
    }
    if (const auto materials = held.GetMaterials("materials")) {
        SetMaterials(*materials);
        RecordMaterials();
    }
    // The effects' keys are read only by the effect registry, and most records hold none.
    if (held.Holds("add_effect") || held.Holds("effects") || held.Holds("update_effect") ||
        held.Holds("remove_effect")) {
        ApplyEffects(data);
    }
    // Most things have no such part: a tree that has gained nothing since a search found none
    // is not searched again.
    if (partsSoughtAt != Additions()) {
        const std::vector<SaveableBehaviour*> parts = Saveables(*this);
        if (parts.empty()) {
            partsSoughtAt = Additions();
        }
        // The parts get the whole record and pick their own keys from it. They come after the
        // entity's keys, so they meet an entity that is already up to date.
        for (SaveableBehaviour* part : parts) {
            part->UpdateProperties(data);
        }
    }
    // Comes last so that the location ResetLocationPlus returns to is the one this record left the
    // thing at.
    RecordLocation();
}

// Additions come before the update and the removal, so one record can add an effect and then
// change or remove it. Without an effect manager these keys are passed over.
void Entity::ApplyEffects(const ChangeData& data) {
    EffectManager* manager = EffectManager::instance;
    if (!manager) {
        return;
    }
    if (auto effect = data.GetEffect("add_effect")) {
        manager->AddEffect(*this, std::move(effect));
    }
    if (auto all = data.GetEffects("effects")) {
        for (auto& effect : *all) {
            manager->AddEffect(*this, std::move(effect));
        }
    }
    if (const auto map = data.GetStringMap("update_effect")) {
        manager->UpdateEffect(*map);
    }
    if (const auto effectId = data.Get("remove_effect")) {
        manager->RemoveEffect(*this, *effectId);
    }
}

void Entity::ApplyParent(const std::string& parentId) {
    // Save writes "none" for a thing that lies in nothing. An id that is not found is reported
    // instead, and the present parent stays.
    if (parentId == "none") {
        SetParent(nullptr);
        return;
    }
    Entity* found = ModelManager::instance ? ModelManager::instance->GetEntity(parentId) : nullptr;
    if (!found) {
        ErrorLogger::Log("parent could not be found: " + parentId);
        return;
    }
    SetParent(found);
}

void Entity::ApplyMapId(const std::string& newMapId) {
    if (MapManager::instance && MapManager::instance->Get(newMapId)) {
        mapId = newMapId;
        RefreshVisibility();
    } else if (!parent) {
        // A thing inside another takes its map from the outermost holder, so an unknown map of its
        // own does no harm and is not reported. In both cases the old map id stays.
        ErrorLogger::Log("invalid mapId: " + newMapId);
    }
}

void Entity::ApplyPlayer(const std::string& playerId) {
    PlayManager* play = PlayManager::instance;
    // Worked out before the owner changes below, because it asks whether the viewing player owned
    // the thing until now.
    const bool ownerViewed = play && player && play->viewPlayer && *player == *play->viewPlayer;
    if (playerId == "none") {
        // When the viewing player loses the active entity, another of that player's entities takes
        // over. This one still has its owner here and may be among them, so it is skipped; with no
        // other, none is active.
        if (ownerViewed && play->activeEntity == this) {
            Entity* next = nullptr;
            if (ModelManager::instance) {
                for (Entity* other : ModelManager::instance->EntitiesForCurrentPlayer()) {
                    if (other != this) {
                        next = other;
                        break;
                    }
                }
            }
            play->SetActiveEntity(next);
        }
        player.reset();
        return;
    }
    const Player* found = play && play->currentGame ? play->currentGame->GetPlayer(playerId) : nullptr;
    // An id that matches no player, or the lack of a game, leaves the thing without an owner.
    player = found ? std::optional<Player>(*found) : std::nullopt;
    // An owner can only have been found through play, so play needs no test of its own here. A
    // newly owned thing becomes active only when nothing else is.
    if (player && play->viewPlayer && *player == *play->viewPlayer && !play->activeEntity) {
        play->SetActiveEntity(this);
    }
}

void Entity::ApplyObstructionType(const std::string& text) {
    if (const auto number = NumberText::ParseInt(text)) {
        // Checked before the cast, which would turn any number into an ObstructionType without
        // complaint. A number out of range is refused here and not tried as a name.
        if (*number < 0 || *number > static_cast<int32_t>(ObstructionType::obstruct)) {
            ErrorLogger::Log("invalid value for obstruction_type: " + text);
            return;
        }
        obstructionType = static_cast<ObstructionType>(*number);
        return;
    }
    if (const auto member = EnumFromNameIgnoringCase<ObstructionType>(text)) {
        obstructionType = *member;
        return;
    }
    ErrorLogger::Log(Name() + ": Error parsing obstruction_type: " + text);
}

ChangeData Entity::Save() {
    // An unset original model is fixed at the first save, which is why Save is not const.
    if (originalModel.empty()) {
        originalModel = model;
    }
    ChangeData record;
    record.Set("model", model);
    record.Set("original_model", originalModel);
    record.Set("entity_id", id);
    record.Set("map_id", mapId.Get());
    record.Set("name", Name());
    record.Set("gm_name", gmName);
    // A parent without an id cannot be named in a record, so the thing is saved as lying in
    // nothing.
    record.Set("parent_id", parent && !parent->id.empty() ? std::string_view(parent->id) : "none");
    record.Set("player_id", player ? std::string_view(player->id) : "none");
    record.Set("position", PositionInt());
    record.Set("angle", Angle());
    record.Set("scale", Scale());
    record.Set("hp", hp);
    record.Set("hpMax", hpMax);
    record.Set("weight", weight);
    record.Set("count", count);
    record.Set("description", description, true);
    record.Set("value", value);
    record.Set("base_ac", baseAc);
    record.Set("obstruction_type", obstructionType);
    record.Set("materials", std::optional(Materials()));
    record.Set("effects", effects);
    // The parts add their keys to the same record after the entity's own, which makes it the full
    // set that UpdateProperties passes back to them.
    for (SaveableBehaviour* part : Saveables(*this)) {
        part->Save(record);
    }
    return record;
}

ChangeData Entity::ModifyChange() const {
    // A change is matched to its entity by id, so asking for one before the thing has an id is a
    // programming error.
    if (id.empty()) {
        throw std::logic_error("Entity has no id.");
    }
    ChangeData change;
    change.Set("entity_id", id);
    change.Set("type", "modify");
    return change;
}

// Works from the inside out: for a bag holding a coin, the coin's record comes first, then the
// removal of the bag's effects, then the bag's own record. Nothing is deleted here.
void Entity::DeleteChanges(std::vector<ChangeData>& changes) const {
    for (const Entity* child : children) {
        child->DeleteChanges(changes);
    }
    for (const auto& effect : effects) {
        effect->RemoveChanges(changes, true);
    }
    ChangeData change;
    change.Set("entity_id", id);
    change.Set("type", "delete");
    changes.push_back(std::move(change));
}

ChangeData Entity::MessageChange(std::string_view message, std::optional<std::string_view> rolls) const {
    ChangeData record;
    record.Set("type", "chat");
    record.Set("emote", true);
    record.Set("entity_id", id);
    record.Set("chattype", ChatType::characterAction);
    record.Set("subject", Name());
    record.Set("message", message);
    if (rolls) {
        record.Set("rolls", *rolls);
    }
    return record;
}

void Entity::OnModelChange(Entity& old) {
    // Saved before anything is moved, so that the record still names the old thing's parent.
    const ChangeData record = old.Save();
    // These fields are copied by hand because UpdateProperties does not restore them: the id and
    // model are in the record but are not read there, and Entity's Save does not write the others.
    id = old.id;
    model = old.model;
    pickup = old.pickup;
    container = old.container;
    defaultName = old.defaultName;
    // A copy, because each SetParent below erases the child from old.children, which would upset a
    // loop running over that list.
    const std::vector<Entity*> contents = old.children;
    for (Entity* child : contents) {
        child->SetParent(this);
    }
    // Remembered first, since detaching the old thing clears its parent. The old one leaves before
    // the new one enters, so the holder does not list both.
    Entity* holder = old.parent;
    old.SetParent(nullptr);
    SetParent(holder);
    UpdateProperties(record);
}

ChangeData Entity::TriggeredAnimationChange(std::string_view trigger, float delay, float delayAfter,
                                            bool wait, bool waitAfter) const {
    // The manager takes wait before delayAfter, unlike this method. Floats and bools convert to
    // each other silently, so a mix-up here would still compile.
    return AnimationManager::TriggeredChange(*this, trigger, delay, wait, delayAfter, waitAfter);
}

engine::Animator* Entity::Animator() {
    // A thing without one is not searched again until its tree gains a part.
    if (!animator && animatorSoughtAt != Additions()) {
        animator = GetComponentInChildren<engine::Animator>(true);
        animatorSoughtAt = Additions();
    }
    return animator;
}

void Entity::CheckMinCollider() {
    // The collider added by an earlier call goes first; otherwise the bounds below would include
    // it and hide that the thing itself is too small.
    if (minimumCollider) {
        RemoveComponent(*minimumCollider);
        minimumCollider = nullptr;
    }
    const engine::Vector3 size = ColliderBounds().size;
    if (size.x >= minColliderSize.x && size.y >= minColliderSize.y && size.z >= minColliderSize.z) {
        return;
    }
    minimumCollider = &AddComponent<engine::BoxCollider>();
    // The box is scaled along with the thing, so the size is divided by the scale: a minimum of 1
    // at scale 0.5 needs a box of 2. The centre sits at half the height, which puts the bottom at
    // the thing's origin.
    minimumCollider->size = minColliderSize / Scale();
    minimumCollider->center = {0, minimumCollider->size.y / 2, 0};
}

void Entity::OnPlace() {
    GenericEntity::OnPlace();
    if (arbiraryRotation) {
        SetAngle(Rand::R(0, 360));
    }
}

void Entity::SetId() {
    if (ModelManager::instance) {
        id = ModelManager::instance->GetNewId();
    }
}

// Drops digits wherever they stand and keeps everything else: "Goblin2" gives "Goblin", and "Crate
// 12" gives "Crate " with its space.
std::string Entity::BaseName() const {
    std::string base;
    for (const char c : defaultName) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for text beyond ASCII.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            base += c;
        }
    }
    return base;
}

void Entity::SetScale(float newScale) {
    // Zero, negative, infinite and NaN scales are refused and the old scale stays.
    // CheckMinCollider divides by the scale, so a zero must not get through.
    if (!std::isfinite(newScale) || newScale <= 0) {
        ErrorLogger::Log("invalid scale: " + NumberText::Format(newScale) + " for " + Name());
        return;
    }
    transform.scale = newScale;
    CheckMinCollider();
}

void Entity::RecordLocation() {
    GenericEntity::RecordLocation();
    oldParent = parent;
    oldMapId = mapId;
    oldScale = Scale();
}

void Entity::ResetLocationPlus() {
    GenericEntity::ResetLocationPlus();
    SetParent(oldParent);
    mapId = oldMapId;
    SetScale(oldScale);
    // Needed although SetParent refreshes too: it returns early when the parent has not changed,
    // and the map id is put back after it.
    RefreshVisibility();
}

void Entity::SetParent(Entity* newParent) {
    if (newParent == parent) {
        return;
    }
    // AncestorsIncludes starts with the thing itself, so this refuses both a thing as its own
    // parent and one placed somewhere within its contents. Such a loop would keep TopParent from
    // ever ending.
    if (newParent && newParent->AncestorsIncludes(*this)) {
        ErrorLogger::Log("Can't move an object inside of itself: " + Name());
        return;
    }
    if (parent) {
        std::erase(parent->children, this);
    }
    parent = newParent;
    // The board draws no thing inside another.
    engine::Edits::Note();
    if (parent) {
        parent->children.push_back(this);
    }
    // Comes after both sides are linked, because whether a thing shows depends on whether it has a
    // parent.
    RefreshVisibility();
}

Entity* Entity::TopParent() {
    Entity* top = this;
    while (top->parent) {
        top = top->parent;
    }
    return top;
}

const Entity* Entity::TopParent() const {
    return const_cast<Entity*>(this)->TopParent();
}

bool Entity::AncestorsIncludes(const Entity& entity) const {
    for (const Entity* up = this; up; up = up->parent) {
        if (up == &entity) {
            return true;
        }
    }
    return false;
}

// Lists the direct children first, then everything below each in turn: with b and c inside, and d
// inside b, the result is b, c, d. The thing itself is not in it.
std::vector<Entity*> Entity::ChildrenRecursive() const {
    std::vector<Entity*> all(children.begin(), children.end());
    for (const Entity* child : children) {
        const std::vector<Entity*> below = child->ChildrenRecursive();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

const std::string& Entity::MapId() const {
    // A contained thing's own map id may be out of date, since moving its holder does not have to
    // touch it; the outermost holder's is the one that counts.
    return TopParent()->mapId;
}

bool Entity::InCurrentMap() const {
    const MapManager* maps = MapManager::instance;
    return maps && maps->currentMap && maps->currentMap->id == MapId();
}

bool Entity::InVisibleMap() const {
    const MapManager* maps = MapManager::instance;
    return maps && maps->visibleMap && maps->visibleMap->id == MapId();
}

float Entity::TotalWeight() const {
    // The count multiplies the thing's own weight but not its contents: 3 of weight 2 holding 5
    // weigh 11.
    return weight * static_cast<float>(count) + ChildrenWeight();
}

float Entity::ChildrenWeight() const {
    float sum = 0;
    for (const Entity* child : children) {
        sum += child->TotalWeight();
    }
    return sum;
}

// No value means that the other thing fits. The first failing test decides the message, and only
// putting a thing directly into itself is tested here; SetParent refuses deeper loops.
std::optional<std::string> Entity::CantInsertReason(const Entity& other) const {
    if (&other == this) {
        return "Can't insert " + Name() + " in self.";
    }
    if (!container) {
        return StringExtensions::Capitalize(Name()) + " is not a container.";
    }
    if (other.Pickup()) {
        if (count < 2) {
            return std::nullopt;
        }
        return "Cannot insert into a stack of " + Name() + ".";
    }
    return StringExtensions::Capitalize(other.Name()) + " cannot placed inside of " + Name() + ".";
}

bool Entity::CanStack(Entity& other) {
    if (!Pickup()) {
        return false;
    }
    // Comes before the records are compared, as it spares two full saves for most pairs that
    // differ. Things with contents do not stack.
    if (Name() != other.Name() || !children.empty() || !other.children.empty()) {
        return false;
    }
    const ChangeData mine = StackableProperties();
    const ChangeData theirs = other.StackableProperties();
    if (!(mine == theirs)) {
        GetScene().GetLog().Log("this: " + mine.ToString() + "\nother: " + theirs.ToString());
        return false;
    }
    if (!parent) {
        return true;
    }
    // Joining a stack that a creature carries adds to what it carries, so the creature must be
    // able to take the other thing too.
    if (const auto* creature = dynamic_cast<const Character*>(TopParent())) {
        return !creature->CantInsertReason(other).has_value();
    }
    return true;
}

// Compares by exclusion: what Save writes must match except for the keys listed below. Two things
// that differ in hp or effects stay apart, and a key newly added to Save counts as a difference
// unless it is listed there.
ChangeData Entity::StackableProperties() {
    ChangeData record = Save();
    record.RemoveKeys(StackablePropertyDifferences());
    return record;
}

const std::vector<std::string>& Entity::StackablePropertyDifferences() const {
    static const std::vector<std::string> keys{"position",  "angle",     "count",
                                               "entity_id", "parent_id", "map_id"};
    return keys;
}

// A thing inside another shows only while it is being viewed. One on its own needs its visible
// flag and the visible map, though one without a map id passes the map test.
bool Entity::IsVisible() const {
    if (parent) {
        return viewing;
    }
    if (!visible) {
        return false;
    }
    return mapId.empty() || InVisibleMap();
}

void Entity::RefreshVisibility() {
    const bool shown = IsVisible();
    SetActive(shown);
    if (shown) {
        // Only a thing with an id that is not being viewed goes on the board's layer. The layer of
        // a hidden thing is left as it was.
        SetLayerRecursively(!viewing && !id.empty() ? "Entities" : "offScreenEntities");
    }
}

engine::RectInt Entity::RectInt() const {
    return parent ? parent->RectInt() : GenericEntity::RectInt();
}

bool Entity::Overlaps(const GenericEntity& other) const {
    // Tested first because a contained thing reports its holder's footprint and would seem to
    // overlap whatever the holder does. The other thing is held to the same rule below.
    if (parent) {
        return false;
    }
    if (const auto* entity = dynamic_cast<const Entity*>(&other)) {
        if (entity->mapId != mapId || entity->parent) {
            return false;
        }
    }
    return GenericEntity::Overlaps(other);
}

void Entity::OnMoveEffectChanges(engine::Vector2Int newPos, const std::string& newMapId,
                                 std::vector<ChangeData>& changes) {
    // Runs by index and reads the size anew at each step, here and in the two hooks below, because
    // a hook that changed the list would leave the iterators of a range loop invalid.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        effects[i]->OnMove(newPos, newMapId, changes);
    }
    // Contents move along with their holder, so their effects hear of the move too.
    for (Entity* child : children) {
        child->OnMoveEffectChanges(newPos, newMapId, changes);
    }
}

void Entity::OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        effects[i]->OnDamageReceived(attacker, damage, changes);
    }
}

void Entity::OnTargetted(ActiveAbility& ability, std::vector<ChangeData>& changes) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        effects[i]->OnTargetted(ability, changes);
    }
}

std::string Entity::SearchString() const {
    return GenericEntity::SearchString() + " " + gmName;
}

int32_t Entity::Distance(const engine::RectInt& otherRect) const {
    const engine::RectInt own = RectInt();
    if (Empty(own) || Empty(otherRect)) {
        // An empty footprint has no distance, and the largest number puts it out of reach of
        // ordinary ranges.
        return largestInt;
    }
    const auto end = [](int32_t start, int32_t size) {
        return int64_t{start} + size;
    };
    const int64_t dx = Gap(own.x, end(own.x, own.width), otherRect.x, end(otherRect.x, otherRect.width));
    const int64_t dy = Gap(own.y, end(own.y, own.height), otherRect.y, end(otherRect.y, otherRect.height));
    // The larger of the two gaps counts, so diagonal steps cost the same as straight ones: 3
    // across and 2 up is 3. The cap is needed because a 64-bit gap can exceed what the result
    // holds.
    return static_cast<int32_t>(std::min<int64_t>(std::max(dx, dy), largestInt));
}

bool Entity::InRange(const Entity& entity, int32_t range) const {
    // Positions on different maps cannot be compared, so the maps must match before the distance
    // means anything.
    return mapId == entity.mapId && Distance(entity) <= range;
}

std::vector<Entity*> Entity::Adjacent() const {
    return ModelManager::instance ? ModelManager::instance->EntitiesInRange(*this, 1)
                                  : std::vector<Entity*>{};
}

bool Entity::Adjacent(engine::Vector2Int pos, engine::Vector2Int otherSize) const {
    // Below 2 means overlapping (0) or touching (1), corners included.
    return Distance(engine::RectInt{pos.x, pos.y, otherSize.x, otherSize.y}) < 2;
}

// Turns rolled damage into what this thing takes, part by part, leaving the given damage
// unchanged. For 7 Fire, immunity gives 0, resistance 3 and vulnerability 14.
TrueDamage Entity::GetTrueDamage(const Damage& damage) const {
    const std::vector<DamageType> resistances = Resistances();
    const std::vector<DamageType> immunities = Immunities();
    const std::vector<DamageType> vulnerabilities = Vulnerabilities();
    const auto has = [](const std::vector<DamageType>& types, DamageType type) {
        return std::ranges::find(types, type) != types.end();
    };
    TrueDamage result;
    for (const auto& part : damage) {
        const DamageType type = part->Type();
        const bool ignore = damage.ignoreResistanceImmunity;
        if (has(immunities, type) && !ignore) {
            // The part stays in the list with an amount of 0, so its roll and the reason can still
            // be shown.
            result.push_back(part->TrueDamagePart(0, "immune"));
        } else if (has(resistances, type) && !has(vulnerabilities, type) && !ignore) {
            result.push_back(part->TrueDamagePart(0.5f, "resistance"));
        } else if (has(vulnerabilities, type)) {
            result.push_back(part->TrueDamagePart(2, "vulnerable"));
        } else {
            // An unaffected part is shared with the given damage and not copied, so a later change
            // to it shows in both.
            result.push_back(part);
        }
    }
    return result;
}

} // namespace talemoot
