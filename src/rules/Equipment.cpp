/*
 * Whether an item is equipped is worked out from its wearer's equipment list on each call, and
 * both stacking and deletion depend on that answer.
 */
#include "rules/Equipment.h"

#include "board/ModelManager.h"
#include "rules/PlayerCharacter.h"

#include <algorithm>

namespace talemoot {

Equipment::Equipment(std::string objectName)
    : Entity(std::move(objectName)) {
    obstructionType = ObstructionType::never;
    container = false;
    pickup = true;
}

Equipment::~Equipment() {
    PlayerCharacter::Forget(*this);
}

bool Equipment::Equipped() const {
    // An item in a bag resolves to the character carrying the bag, while one lying loose yields no
    // character and so false.
    const auto* top = dynamic_cast<const PlayerCharacter*>(TopParent());
    return top && std::ranges::find(top->equipment, this) != top->equipment.end();
}

bool Equipment::CanStack(Entity& other) {
    auto* item = dynamic_cast<Equipment*>(&other);
    return item && Entity::CanStack(other) && !Equipped() && !item->Equipped();
}

void Equipment::DeleteChanges(std::vector<ChangeData>& changes) const {
    // Without a ModelManager instance only the delete records are added.
    if (Equipped() && ModelManager::instance) {
        ModelManager::instance->UnequipChanges(*this, changes);
    }
    Entity::DeleteChanges(changes);
}

} // namespace talemoot
