/*
 * Builds armour for the armour slot and words its armour class.
 */
#include "rules/Armor.h"

#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <utility>

namespace talemoot {

Armor::Armor(std::string objectName)
    : Equipment(std::move(objectName)) {
    slot = Slot::armor;
}

std::string Armor::ACString() const {
    const std::string base = NumberText::Format(ac);
    switch (type) {
    case Type::light:
        return base + " + Dex Mod";
    case Type::medium:
        return base + " + Dex Mod (max 2)";
    case Type::heavy:
        return base;
    }
    // Reached only when type holds a value outside the enum; the bare number is still returned.
    ErrorLogger::Log("unexpected armor type: " + EnumName(type));
    return base;
}

} // namespace talemoot
