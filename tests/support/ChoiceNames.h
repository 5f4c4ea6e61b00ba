#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <string>
#include <vector>

namespace talemoot::testing {

// The names of the options, in order.
inline std::vector<std::string>
ChoiceNames(const std::vector<const CustomizedPassiveAbilityData::IChoice*>& options) {
    std::vector<std::string> names;
    for (const auto* option : options) {
        names.push_back(option->Name());
    }
    return names;
}

} // namespace talemoot::testing
