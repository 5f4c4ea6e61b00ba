#include "sheets/inventory/ItemView.h"

#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {

Entity* ItemView::Selected() const {
    return selectedEntity.Get();
}

std::vector<Entity*> ItemView::Contents() const {
    const Entity* holder = container.Get();
    return holder != nullptr ? holder->Children() : std::vector<Entity*>{};
}

std::vector<engine::Vector3> ItemView::ComponentPositions() const {
    std::vector<engine::Vector3> positions;
    for (const Entity* item : Contents()) {
        positions.push_back(item->Position());
    }
    return positions;
}

void ItemView::ShowContents() {
    UnselectedCallBack();
    const std::vector<Entity*> contents = Contents();
    emptyShown = container.Get() != nullptr && contents.empty();
    for (Entity* item : contents) {
        item->viewing = true;
        item->RefreshVisibility();
    }
}

void ItemView::HideContents() {
    for (Entity* item : Contents()) {
        item->viewing = false;
        item->RefreshVisibility();
    }
}

std::string ItemView::NameLine(const Entity& item, bool gmMode) {
    // Names from outside: literal text, cut by UTF-16 units.
    std::string line = StringExtensions::Truncate(item.defaultName, 32, "...");
    if (gmMode && !item.gmName.empty()) {
        line += " (" + item.gmName + ")";
    }
    if (item.count > 1) {
        line += " (" + NumberText::Format(item.count) + ")";
    }
    return line;
}

void ItemView::SelectedCallBack(Entity& entity) {
    if (!Shown() || container.Get() == nullptr || entity.Parent() != container.Get()) {
        return;
    }
    selectedEntity = engine::ObjectHandle<Entity>(&entity);
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    selectedItemName = NameLine(entity, gmMode);
    EntitySelected();
}

void ItemView::UnselectedCallBack() {
    if (!Shown()) {
        return;
    }
    selectedEntity = {};
    selectedItemName.clear();
    EntityUnselected();
}

} // namespace talemoot
