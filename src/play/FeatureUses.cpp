#include "play/FeatureUses.h"

#include "features/FeatureUseFill.h"
#include "play/AbilityData.h"

#include <map>
#include <utility>

namespace talemoot::FeatureUses {
namespace {

// The features fill their uses in once, at the first use of any table; the fill itself finds
// the tables already made and the fill under way.
void FillOnce() {
    static bool filled = false;
    if (!filled) {
        filled = true;
        FillFeatureUses();
    }
}

// By the record's address: the record object is the feature's identity. One table for each kind
// of use.
template <typename F> std::map<const AbilityData*, F>& Table() {
    static std::map<const AbilityData*, F> uses;
    FillOnce();
    return uses;
}

template <typename F> const F* Lookup(const AbilityData& feature) {
    const auto found = Table<F>().find(&feature);
    return found == Table<F>().end() ? nullptr : &found->second;
}

template <typename F> void Fill(const AbilityData& feature, F use) {
    if (use) {
        Table<F>()[&feature] = std::move(use);
    } else {
        Table<F>().erase(&feature);
    }
}

// Copied before it is called: a use may fill in or clear uses itself.
template <typename F> std::optional<F> Copy(const AbilityData& feature) {
    const F* use = Lookup<F>(feature);
    return use ? std::optional<F>(*use) : std::nullopt;
}

} // namespace

const Use* Find(const AbilityData& feature) {
    return Lookup<Use>(feature);
}

void Set(const AbilityData& feature, Use use) {
    Fill(feature, std::move(use));
}

void SetNumber(const AbilityData& feature, Number number) {
    Fill(feature, std::move(number));
}

void SetCheck(const AbilityData& feature, Check check) {
    Fill(feature, std::move(check));
}

void SetHit(const AbilityData& feature, HitUse use) {
    Fill(feature, std::move(use));
}

bool Apply(const AbilityData& feature, Character& user, std::vector<ChangeData>& changes) {
    const auto use = Copy<Use>(feature);
    return use && (*use)(user, changes);
}

std::optional<int32_t> NumberOf(const AbilityData& feature, const Character& user, const ClassLevel* level) {
    const auto number = Copy<Number>(feature);
    return number ? std::optional<int32_t>((*number)(user, level)) : std::nullopt;
}

bool Holds(const AbilityData& feature, const Character& user) {
    const auto check = Copy<Check>(feature);
    return check && (*check)(user);
}

bool ApplyToHit(const AbilityData& feature, Character& user, const Hit& hit,
                std::vector<ChangeData>& changes) {
    const auto use = Copy<HitUse>(feature);
    return use && (*use)(user, hit, changes);
}

} // namespace talemoot::FeatureUses
