#include "play/FeatureUses.h"

#include "play/AbilityData.h"

#include <map>
#include <utility>

namespace talemoot::FeatureUses {
namespace {

// By the record's address: the record object is the feature's identity.
std::map<const AbilityData*, Use>& Uses() {
    static std::map<const AbilityData*, Use> uses;
    return uses;
}

} // namespace

const Use* Find(const AbilityData& feature) {
    const auto found = Uses().find(&feature);
    return found == Uses().end() ? nullptr : &found->second;
}

void Set(const AbilityData& feature, Use use) {
    if (use) {
        Uses()[&feature] = std::move(use);
    } else {
        Uses().erase(&feature);
    }
}

bool Apply(const AbilityData& feature, Character& user, std::vector<ChangeData>& changes) {
    // Copied first: a use may fill in or clear uses itself.
    const Use* use = Find(feature);
    return use != nullptr && Use(*use)(user, changes);
}

} // namespace talemoot::FeatureUses
