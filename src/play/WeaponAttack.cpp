#include "play/WeaponAttack.h"

#include "rules/Weapon.h"

namespace talemoot {

std::string WeaponAttack::Name() const {
    return weapon ? weapon->Name() : std::string();
}

} // namespace talemoot
