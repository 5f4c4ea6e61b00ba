#pragma once

#include "sync/ChangeData.h"

#include <functional>
#include <vector>

namespace talemoot {

class AbilityData;
class Character;

// What the rules do when they use a feature whose use brings records of its own (a save to keep
// on raging, an inspiration regained as a fight starts). A feature is absent until its code
// fills its use in; the rules then go on as if the use did nothing.
namespace FeatureUses {

// Appends the use's records; true when it took effect.
using Use = std::function<bool(Character& user, std::vector<ChangeData>& changes)>;

// The use filled in for the feature, or null while it is absent.
const Use* Find(const AbilityData& feature);
// Fills in or replaces the feature's use; an empty use makes it absent again.
void Set(const AbilityData& feature, Use use);
// The use, or false without records when it is absent.
bool Apply(const AbilityData& feature, Character& user, std::vector<ChangeData>& changes);

} // namespace FeatureUses
} // namespace talemoot
