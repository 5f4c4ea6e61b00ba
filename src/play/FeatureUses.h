#pragma once

#include "sync/ChangeData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace talemoot {

class AbilityData;
class ActiveAbility;
class Character;
class ClassLevel;
class D20Roll;
class Damage;
class Entity;

// What the rules do when they use a feature whose use brings records of its own (a save to keep
// on raging, an inspiration regained as a fight starts), ask it for a number (the attacks of
// Extra Attack) or a state (standing in sunlight), or let it add to an attack's hit. A feature
// is absent until its code fills its use in (FillFeatureUses, run as the tables are first used);
// the rules then go on as if the use did nothing.
namespace FeatureUses {

// Appends the use's records; true when it took effect.
using Use = std::function<bool(Character& user, std::vector<ChangeData>& changes)>;
// The feature's number for the creature, from the class level that grants it (none for a
// feature no class grants).
using Number = std::function<int32_t(const Character& user, const ClassLevel* level)>;
// Whether the feature's state holds for the creature now.
using Check = std::function<bool(const Character& user)>;

// What a hit offers the features that add to its damage.
struct Hit {
    const ActiveAbility& attack;
    D20Roll& roll;
    bool critical;
    Entity& target;
    Damage& damage;
};
// Adds to the hit's damage and appends the use's records; true when it took effect.
using HitUse = std::function<bool(Character& user, const Hit& hit, std::vector<ChangeData>& changes)>;

// The use filled in for the feature, or null while it is absent.
const Use* Find(const AbilityData& feature);
// Fills in or replaces the feature's use; an empty use makes it absent again. The same for the
// other kinds of use below, each kept apart.
void Set(const AbilityData& feature, Use use);
void SetNumber(const AbilityData& feature, Number number);
void SetCheck(const AbilityData& feature, Check check);
void SetHit(const AbilityData& feature, HitUse use);
// The use, or false without records when it is absent.
bool Apply(const AbilityData& feature, Character& user, std::vector<ChangeData>& changes);
// None while the feature's number is absent.
std::optional<int32_t> NumberOf(const AbilityData& feature, const Character& user, const ClassLevel* level);
// False while the feature's check is absent.
bool Holds(const AbilityData& feature, const Character& user);
// False without records or damage while the feature's hit use is absent.
bool ApplyToHit(const AbilityData& feature, Character& user, const Hit& hit,
                std::vector<ChangeData>& changes);

} // namespace FeatureUses
} // namespace talemoot
