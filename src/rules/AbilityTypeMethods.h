#pragma once

#include "rules/AbilityType.h"

#include <string>

namespace talemoot::AbilityTypeMethods {

// The first three letters of the ability's name: "Str", "Dex", "Con", "Int", "Wis", "Cha".
std::string Short(AbilityType a);

} // namespace talemoot::AbilityTypeMethods
