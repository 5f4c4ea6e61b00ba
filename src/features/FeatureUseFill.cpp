#include "features/FeatureUseFill.h"

#include "features/MonsterAbilities.h"
#include "play/FeatureUses.h"
#include "rules/Character.h"

namespace talemoot {

void FillFeatureUses() {
    FeatureUses::SetCheck(MonsterAbilities::sunlightSensitivity,
                          [](const Character&) { return SunlightSensitivity::Sunlight(); });
}

} // namespace talemoot
