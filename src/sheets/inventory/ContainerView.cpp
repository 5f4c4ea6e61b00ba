#include "sheets/inventory/ContainerView.h"

#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Armor.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"

#include <algorithm>

namespace talemoot {
namespace {

// The kept window, or the first one of the current scene once it is gone. Held by a handle: a
// scene may end, and its windows with it, while the kept one is remembered.
template <typename T> T* Kept(engine::ObjectHandle<T>& kept) {
    if (kept.Get() == nullptr && engine::Scene::current != nullptr) {
        kept = engine::ObjectHandle<T>(engine::Scene::current->FindFirst<T>());
    }
    return kept.Get();
}

} // namespace

ContainerView* ContainerView::Instance() {
    static engine::ObjectHandle<ContainerView> kept;
    return Kept(kept);
}

void ContainerView::Show(Entity& entity) {
    if (!entity.container) {
        ErrorLogger::Log("container is not a container", true);
        return;
    }
    if (entity.count > 1) {
        FlashView::Flash("Can't open a stack of containers.  Split first.");
        return;
    }
    if (Shown()) {
        ScreenPort::Get().HideActionBar();
        HideContents();
    }
    if (destroyedToken == 0 && ModelManager::instance != nullptr) {
        destroyedToken = ModelManager::instance->onEntityDestroyed.Add([this](const std::string& id) {
            // The registry has already let the deleted holder go.
            const Entity* holder = container.Get();
            if (Shown() && (holder == nullptr || holder->id == id)) {
                Close();
            }
        });
    }
    container = engine::ObjectHandle<Entity>(&entity);
    SetActive(true);
    ShowContents();
    DisplayPickupAll();
    // The bar may outlive the window.
    ScreenPort::Get().ShowActionBar("Opened: " + entity.Name(),
                                    [self = engine::ObjectHandle<ContainerView>(this)] {
                                        if (ContainerView* view = self.Get()) {
                                            view->Close();
                                        }
                                    });
}

ContainerView::~ContainerView() {
    if (ModelManager::instance != nullptr) {
        ModelManager::instance->onEntityDestroyed.Remove(destroyedToken);
    }
}

void ContainerView::Close() {
    if (Shown()) {
        ScreenPort::Get().HideActionBar();
    }
    HideContents();
    if (Selected() != nullptr && PlayManager::instance != nullptr) {
        PlayManager::instance->Unselect();
    }
    container = {};
    pickupAllShown = dropShown = false;
    SetActive(false);
}

engine::Camera* ContainerView::WindowCamera(CameraManager& cameras) const {
    return &cameras.containerCamera;
}

void ContainerView::Refresh() {
    if (Shown() && container.Get() == nullptr) {
        Close();
        return;
    }
    ItemView::Refresh();
    if (Shown()) {
        DisplayPickupAll();
    }
}

void ContainerView::DisplayPickupAll() {
    const Entity* holder = container.Get();
    const Entity* creature = PlayManager::instance != nullptr ? PlayManager::instance->activeEntity : nullptr;
    pickupAllShown = holder != nullptr && creature != nullptr && creature != holder &&
                     creature->Adjacent(*holder) && !holder->Children().empty();
}

void ContainerView::EntitySelected() {
    pickupAllShown = false;
    const Entity* holder = container.Get();
    const auto* top = holder != nullptr ? dynamic_cast<const Character*>(holder->TopParent()) : nullptr;
    dropText = top != nullptr && top->hp > 0 ? "Drop" : "Remove";
    dropShown = true;
}

void ContainerView::EntityUnselected() {
    DisplayPickupAll();
    dropShown = false;
}

void ContainerView::PickupAll() {
    if (Entity* holder = container.Get(); holder != nullptr && ModelManager::instance != nullptr) {
        ModelManager::instance->PickupAll(*holder);
    }
    Close();
}

void ContainerView::Drop() {
    if (Entity* item = Selected(); item != nullptr && ModelManager::instance != nullptr) {
        ModelManager::instance->Drop(*item, std::nullopt);
    }
    dropShown = false;
}

InventoryView* InventoryView::Instance() {
    static engine::ObjectHandle<InventoryView> kept;
    return Kept(kept);
}

engine::Camera* InventoryView::WindowCamera(CameraManager& cameras) const {
    return &cameras.inventoryCamera;
}

void InventoryView::ActiveChanged() {
    if (!ActiveSelf()) {
        if (!PlayManager::appShutdown) {
            HideContents();
        }
        return;
    }
    // The container window on the creature itself shows the same models: it gives way.
    if (ContainerView* other = ContainerView::Instance();
        other != nullptr && other->Shown() && PlayManager::instance != nullptr &&
        other->container.Get() == PlayManager::instance->activeEntity) {
        other->Close();
    }
    Refresh();
    EntityUnselected();
}

void InventoryView::Refresh() {
    if (!Shown()) {
        ItemView::Refresh();
        return;
    }
    RefreshContents();
    Entity* creature = PlayManager::instance != nullptr ? PlayManager::instance->activeEntity : nullptr;
    noActiveCharacter = creature == nullptr;
    container = engine::ObjectHandle<Entity>(creature);
    if (creature != nullptr) {
        ShowContents();
    }
}

void InventoryView::EntitySelected() {
    const auto* character =
        PlayManager::instance != nullptr
            ? dynamic_cast<const PlayerCharacter*>(PlayManager::instance->ActiveCharacter())
            : nullptr;
    const auto* item = dynamic_cast<const Equipment*>(Selected());
    const bool worn = character != nullptr && item != nullptr &&
                      std::ranges::find(character->equipment, item) != character->equipment.end();
    equipShown = character != nullptr && item != nullptr && !worn;
    unequipShown = worn;
}

void InventoryView::EntityUnselected() {
    equipShown = unequipShown = false;
}

void InventoryView::Equip() {
    const auto* item = dynamic_cast<const Equipment*>(Selected());
    if (item == nullptr) {
        ErrorLogger::Log("selectedEntity is not equipment", true);
        return;
    }
    const auto* character =
        PlayManager::instance != nullptr
            ? dynamic_cast<const PlayerCharacter*>(PlayManager::instance->ActiveCharacter())
            : nullptr;
    if (character == nullptr) {
        ErrorLogger::Log("ActiveCharacter is not a player character", true);
        return;
    }
    auto equip = [self = engine::ObjectHandle<InventoryView>(this)] {
        if (InventoryView* view = self.Get()) {
            view->DoEquip();
        }
    };
    const auto* armour = dynamic_cast<const Armor*>(item);
    if (!character->Proficient(item)) {
        DialogView::Confirm(
            "You are not proficient in using " + item->Name() + ".  Are you sure you want to equip?", equip);
    } else if (armour != nullptr && armour->minStrength > character->strength) {
        DialogView::Confirm("You are not strong enough to move freely in " + item->Name() +
                                ".  Are you sure you want to equip?",
                            equip);
    } else {
        equip();
    }
}

void InventoryView::DoEquip() {
    if (Entity* item = Selected(); item != nullptr && ModelManager::instance != nullptr) {
        ModelManager::instance->Equip(*item);
    }
    equipShown = false;
}

void InventoryView::Unequip() {
    if (Entity* item = Selected(); item != nullptr && ModelManager::instance != nullptr) {
        ModelManager::instance->Unequip(*item);
    }
    unequipShown = false;
}

} // namespace talemoot
