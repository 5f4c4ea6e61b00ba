#include "features/Overchannel.h"

#include "rules/ClassLevel.h"

#include <algorithm>

namespace talemoot {

std::shared_ptr<Ability> Overchannel::Data::GetAbility(Character& character,
                                                       const ClassLevel* classLevel) const {
    return std::make_shared<Overchannel>(&character, *this, classLevel);
}

int32_t Overchannel::TimesUsed() const {
    if (!classLevel) {
        return 0;
    }
    return std::clamp(classLevel->variables.GetIntDefault(Name(), 0), 0, maxTimesUsed);
}

} // namespace talemoot
