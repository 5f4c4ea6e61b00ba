#include "sheets/inventory/ItemView.h"

#include "board/CameraManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/ItemArea.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {

ItemView::~ItemView() {
    if (LogManager::instance != nullptr) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (PlayManager* play = PlayManager::instance) {
        play->activeEntityChangedCallbacks.Remove(activeToken);
        play->selectedCallbacks.Remove(selectedToken);
        play->unselectedCallbacks.Remove(unselectedToken);
    }
}

void ItemView::Start() {
    MakeStrip();
    if (LogManager::instance != nullptr) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { refreshDue = true; });
    }
    if (PlayManager* play = PlayManager::instance) {
        activeToken = play->activeEntityChangedCallbacks.Add([this] { refreshDue = true; });
        selectedToken = play->selectedCallbacks.Add([this](Entity& entity) { SelectedCallBack(entity); });
        unselectedToken = play->unselectedCallbacks.Add([this](Entity&) { UnselectedCallBack(); });
    }
}

void ItemView::Update() {
    if (refreshDue) {
        Refresh();
    }
}

void ItemView::Refresh() {
    if (Shown()) {
        RefreshContents();
        ShowContents();
    } else {
        refreshDue = false;
    }
}

void ItemView::RefreshContents() {
    refreshDue = false;
    ++refreshes;
    HideContents();
}

void ItemView::MakeStrip() {
    // A window that starts hidden is first shown before its first frame.
    if (itemArea != nullptr) {
        return;
    }
    CameraManager* cameras = CameraManager::instance;
    engine::Camera* camera = cameras != nullptr ? WindowCamera(*cameras) : nullptr;
    if (camera == nullptr) {
        return;
    }
    itemArea = &GetScene().Create<ItemArea>();
    itemArea->engine::SceneObject::SetParent(this);
    itemArea->camera = camera;
    const engine::Vector3 start = cameras->startPositions[camera];
    itemArea->rowStart = engine::Vector3{start.x, cameras->GroundHeight(*camera), 0};
    // The window may go before the camera manager does.
    cameras->SetThings(*camera, [view = engine::ObjectHandle<ItemView>(this)] {
        const ItemView* alive = view.Get();
        return alive != nullptr ? alive->ComponentPositions() : std::vector<engine::Vector3>{};
    });
}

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
    MakeStrip();
    UnselectedCallBack();
    const std::vector<Entity*> contents = Contents();
    emptyShown = container.Get() != nullptr && contents.empty();
    std::vector<GenericEntity*> laid;
    for (Entity* item : contents) {
        item->viewing = true;
        item->RefreshVisibility();
        laid.push_back(item);
    }
    if (itemArea != nullptr && !laid.empty()) {
        itemArea->Layout(laid);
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
