#pragma once

#include "rules/Equipment.h"

#include <cstdint>
#include <string>

namespace talemoot {

// A suit of armour: its base armour class and how much of the wearer's Dexterity it lets count.
class Armor : public Equipment {
public:
    enum class Type { light = 0, medium = 1, heavy = 2 };

    explicit Armor(std::string objectName = {});

    // "12 + Dex Mod", "14 + Dex Mod (max 2)" or "18".
    std::string ACString() const;

    int32_t ac = 0;
    // Below this Strength the armour slows its wearer.
    int32_t minStrength = 0;
    Type type = Type::light;
    // False when it gives disadvantage on stealth.
    bool stealthy = false;
};

template <> struct EnumNames<Armor::Type> {
    static constexpr std::array entries{
        EnumEntry<Armor::Type>{Armor::Type::light, "light"},
        EnumEntry<Armor::Type>{Armor::Type::medium, "medium"},
        EnumEntry<Armor::Type>{Armor::Type::heavy, "heavy"},
    };
};

} // namespace talemoot
