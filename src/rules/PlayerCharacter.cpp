#include "rules/PlayerCharacter.h"

#include "rules/Equipment.h"

namespace talemoot {

engine::SceneObject* PlayerCharacter::GetSlot(const Equipment& item) const {
    if (&item == rightHandEquipment && rightHandItem) {
        return rightHandItem;
    }
    if (&item == leftHandEquipment && leftHandItem) {
        return leftHandItem;
    }
    return nullptr;
}

} // namespace talemoot
