#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class PlayerCharacter;

// A feature whose picks are spells of the catalogue, offered by their names. The class level of
// the offers and of Validate is the one before the level-up; that of Modify and LateValidate the
// new one, whose variables already hold this level's picks and carry the spell lists written.
class SpellChoiceData : public CustomizedPassiveAbilityData {
public:
    using Choices = std::vector<const IChoice*>;
    using CustomizedPassiveAbilityData::CustomizedPassiveAbilityData;

protected:
    // The first numChoices picks stored on the class level: this grant's.
    std::vector<std::string> NewPicks(const ClassLevel* classLevel) const;
};

} // namespace talemoot
