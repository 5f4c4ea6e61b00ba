#pragma once

#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

// A feature record that only holds, with the one line shown under its name.
class SummarizedRecord final : public AbilityData {
public:
    SummarizedRecord(std::string recordName, std::string summary, std::string rulesText)
        : AbilityData(std::move(recordName), std::move(rulesText)) {
        shortDescription = std::move(summary);
    }
};

// The record of a class feature the creature uses on itself, harming no one.
class SelfFeatureData : public ActiveAbilityData {
public:
    SelfFeatureData(std::string recordName, std::string summary, std::string rulesText, int32_t cost)
        : ActiveAbilityData(std::move(recordName), std::move(rulesText), cost, TargetOptions::Self(), false) {
        shortDescription = std::move(summary);
    }
};

// Such a record whose use counter, kept under its name, any rest clears.
class RestedFeatureData : public SelfFeatureData {
public:
    using SelfFeatureData::SelfFeatureData;

    void ShortRest(Character&, StringMap* classVariables, StringMap&,
                   std::vector<ChangeData>&) const override;
    void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                  std::vector<ChangeData>& changes) const override {
        ShortRest(character, classVariables, characterVariables, changes);
    }
};

// A feature record whose live ability is one Made for the creature and class level; Made is
// built from the record (its constructor takes the creature, the record and the class level).
template <typename Made, typename Base = AbilityData> class FeatureRecord : public Base {
public:
    using Base::Base;

    std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel* classLevel) const override {
        return std::make_shared<Made>(&character, *this, classLevel);
    }
};

} // namespace talemoot
