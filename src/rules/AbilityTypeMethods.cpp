/*
 * Abbreviates an ability by cutting its EnumNames entry to three letters.
 */
#include "rules/AbilityTypeMethods.h"

namespace talemoot::AbilityTypeMethods {

std::string Short(AbilityType a) {
    return EnumName(a).substr(0, 3);
}

} // namespace talemoot::AbilityTypeMethods
