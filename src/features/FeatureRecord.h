#pragma once

#include "play/AbilityData.h"

#include <memory>

namespace talemoot {

class Ability;
class Character;
class ClassLevel;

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
