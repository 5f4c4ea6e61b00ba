#include "sheets/monsters/CrEstimator.h"

#include "rules/Monster.h"

namespace talemoot {

void CrEstimator::Show(const Monster& monster) {
    if (instance) {
        instance->shownFor.push_back(monster.id);
    }
}

} // namespace talemoot
