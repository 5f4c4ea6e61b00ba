#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "rules/CharacterClassAbility.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

// A subclass of a class, offered as the pick of the class's choose-path feature.
class CharacterClassPath final : public CustomizedPassiveAbilityData::IChoice {
public:
    CharacterClassPath(std::string pathName, std::string pathDescription,
                       std::vector<CharacterClassAbility> features)
        : name{std::move(pathName)}
        , description{std::move(pathDescription)}
        , abilities{std::move(features)} {}

    std::string Name() const override { return name; }
    std::optional<std::string> Description() const override { return description; }

    std::string name;
    std::string description;
    // The path's features, in table order.
    std::vector<CharacterClassAbility> abilities;
};

} // namespace talemoot
