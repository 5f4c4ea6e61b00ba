/*
 * Passes each starting item text to the ModelManager in list order, with the container's id and
 * the caller's change list; without a manager nothing is added or reported.
 */
#include "rules/EquipmentPack.h"

#include "board/ModelManager.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

void EquipmentPack::AddContents(bool onContainer, const std::string& id,
                                std::vector<ChangeData>& changes) const {
    if (!onContainer) {
        ErrorLogger::Log("EquipmentPack is on a non container!");
        return;
    }
    if (!ModelManager::instance) {
        return;
    }
    for (const std::string& item : startContents) {
        ModelManager::instance->AddItem(item, id, changes);
    }
}

} // namespace talemoot
