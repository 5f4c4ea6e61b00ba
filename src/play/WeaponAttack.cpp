#include "play/WeaponAttack.h"

#include "rules/Weapon.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

std::string WeaponAttack::Name() const {
    return weapon ? weapon->Name() : std::string();
}

void WeaponAttack::TargetSelected(const TargetSelection* /*selection*/) {
    ErrorLogger::Log(Name() + " cannot be used yet", false);
}

} // namespace talemoot
