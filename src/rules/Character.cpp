#include "rules/Character.h"

#include "sync/ErrorLogger.h"

namespace talemoot {

int32_t Character::GetAttribute(AbilityType type) const {
    switch (type) {
    case AbilityType::Strength:
        return strength;
    case AbilityType::Dexterity:
        return dexterity;
    case AbilityType::Constitution:
        return constitution;
    case AbilityType::Intelligence:
        return intelligence;
    case AbilityType::Wisdom:
        return wisdom;
    case AbilityType::Charisma:
        return charisma;
    }
    ErrorLogger::Log("unknown abilityType: " + EnumName(type));
    return 3;
}

} // namespace talemoot
