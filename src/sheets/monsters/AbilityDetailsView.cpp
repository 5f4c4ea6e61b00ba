#include "sheets/monsters/AbilityDetailsView.h"

#include "rules/Monster.h"

namespace talemoot {

void AbilityDetailsView::Initialize(const Monster& monster) {
    monsterId = monster.id;
    ++initializations;
}

} // namespace talemoot
