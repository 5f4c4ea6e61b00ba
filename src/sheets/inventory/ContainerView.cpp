/*
 * Runs two windows onto the things an entity holds: one for an opened container, one for the
 * active creature's inventory. Both build on ItemView, which they extend with their own buttons,
 * and which buttons are offered depends on the selection. The two windows never keep showing the
 * same holder: whichever opens makes the other give way. A container window remembers who held the
 * container and on which map, and a refresh closes it once either has changed. The buttons pass
 * the actual work to ModelManager.
 */
#include "sheets/inventory/ContainerView.h"

#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Armor.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "util/MarkupText.h"

#include <algorithm>

namespace talemoot {
namespace {

constexpr float windowBottom = 88;
constexpr float windowHeight = 220;

// The kept window, or the first one of the current scene once it is gone. Held by a handle: a
// scene may end, and its windows with it, while the kept one is remembered.
template <typename T> T* Kept(engine::ObjectHandle<T>& kept) {
    // The scene is searched only while the handle yields nothing. A search that finds no window
    // leaves the handle empty, so the next call searches again.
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

// Opens the window on a container, or switches an open window to another one. Something that is no
// container is logged, and a stack is refused with a message to the player; in both cases a window
// already open stays as it was.
void ContainerView::Show(Entity& entity) {
    if (!entity.container) {
        ErrorLogger::Log("container is not a container", true);
        return;
    }
    if (entity.count > 1) {
        FlashView::Flash("Can't open a stack of containers.  Split first.");
        return;
    }
    // When switching, the bar and the contents of the previous container are taken down before the
    // handle below is replaced.
    if (Shown()) {
        ScreenPort::Get().HideActionBar();
        HideContents();
    }
    // The inventory gives way before this window shows the same things.
    if (InventoryView* inventory = InventoryView::Instance();
        inventory != nullptr && inventory->Shown() && inventory->container.Get() == &entity) {
        if (BottomPanel* panel = engine::FindCached(BottomPanel::instance);
            panel != nullptr && panel->detailsTab != nullptr) {
            panel->detailsTab->Select();
        }
        // Runs whether or not there was a details tab to switch to, so the inventory gives way in
        // either case.
        inventory->SetActive(false);
    }
    // A token of 0 means not yet subscribed. The subscription outlasts a Close, so the handler
    // tests Shown itself and later openings add no second one.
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
    // Parent and map are noted at opening; MovedAway compares later states with them.
    openedHolder = HolderId(entity);
    openedMap = entity.MapId();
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

// Takes the window down in order: bar, contents, selection, handle, buttons. PickupAll calls this
// without asking whether the window is still open, so the bar is hidden only if it is; another
// holder's bar might be up otherwise.
void ContainerView::Close() {
    if (Shown()) {
        ScreenPort::Get().HideActionBar();
    }
    HideContents();
    if (Selected() != nullptr && PlayManager::instance != nullptr) {
        PlayManager::instance->Unselect();
    }
    container = {};
    // Withdrawn after the unselecting, because EntityUnselected works out anew whether to offer
    // "PickupAll".
    Offer("PickupAll", false);
    Offer("Drop", false);
    SetActive(false);
}

void ContainerView::ActiveChanged() {
    ItemView::ActiveChanged();
    // A window hidden by other means than Close must not leave one of its things selected either.
    // During shutdown the play manager is left alone.
    if (!ActiveSelf() && !PlayManager::appShutdown && Selected() != nullptr &&
        PlayManager::instance != nullptr) {
        PlayManager::instance->Unselect();
    }
}

engine::Camera* ContainerView::WindowCamera(CameraManager& cameras) const {
    return &cameras.containerCamera;
}

// An entity without a parent gives an empty id, so lying free compares like any other holder.
std::string ContainerView::HolderId(const Entity& entity) {
    return entity.Parent() != nullptr ? entity.Parent()->id : std::string();
}

// A bag passed from one creature to another has a new parent id and counts as moved. A chest
// without a parent that is pushed across the same map does not.
bool ContainerView::MovedAway(const Entity& entity) const {
    return HolderId(entity) != openedHolder || entity.MapId() != openedMap;
}

void ContainerView::Refresh() {
    // The check comes before the base refresh, so the contents of a container that was deleted or
    // carried off are not built again.
    if (const Entity* holder = container.Get(); Shown() && (holder == nullptr || MovedAway(*holder))) {
        Close();
    }
    // Hidden, this only marks the refresh done, so that the next log asks for one again.
    ItemView::Refresh();
    // Asked again because the check above may just have closed the window.
    if (Shown()) {
        DisplayPickupAll();
    }
}

void ContainerView::BuildView(ui::Widget& root) {
    // A band along the bottom of the board, above the bottom panel, whose top the board runs into.
    root.placement = {{0, 1}, {1, 1}, {8, -windowBottom - windowHeight}, {-8, -windowBottom}};
    // The window's controls and strip lie on its background, which lets presses on the strip
    // through to the camera's things.
    auto& background = root.AddChild<ui::Image>("Background");
    background.color = engine::Color{0.93f, 0.94f, 0.96f, 1};
    ItemView::BuildView(background);
}

void ContainerView::AddControls(ui::Widget&) {
    pickupAllButton = &AddControl("PickupAll", "Pick up all", [this] { PickupAll(); });
    dropButton = &AddControl("Drop", "Drop", [this] { Drop(); });
}

// Offered only if the active creature stands adjacent to the container, is not itself the
// container and there is something inside. Distance and contents can change while the window is
// open, so Refresh calls this as well as Show and EntityUnselected.
void ContainerView::DisplayPickupAll() {
    const Entity* holder = container.Get();
    const Entity* creature = PlayManager::instance != nullptr ? PlayManager::instance->activeEntity : nullptr;
    Offer("PickupAll", holder != nullptr && creature != nullptr && creature != holder &&
                           creature->Adjacent(*holder) && !holder->Children().empty());
}

// "PickupAll" and "Drop" take turns: a selected thing offers "Drop", no selection brings
// "PickupAll" back if its conditions hold.
void ContainerView::EntitySelected() {
    ItemView::EntitySelected();
    Offer("PickupAll", false);
    const Entity* holder = container.Get();
    const auto* top = holder != nullptr ? dynamic_cast<const Character*>(holder->TopParent()) : nullptr;
    // The outermost holder decides the word. With a character above 0 hp it is "Drop"; a character
    // at 0 hp, a holder that is no character or no holder at all gives "Remove". Either word runs
    // the same Drop.
    dropText = top != nullptr && top->hp > 0 ? "Drop" : "Remove";
    if (dropButton != nullptr) {
        dropButton->GetLabel().SetText(dropText);
    }
    Offer("Drop", true);
}

void ContainerView::EntityUnselected() {
    ItemView::EntityUnselected();
    DisplayPickupAll();
    Offer("Drop", false);
}

// The window closes even when the container is already gone and nothing could be picked up.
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
    // Withdrawn at once, without waiting for the item to leave the container.
    Offer("Drop", false);
}

InventoryView* InventoryView::Instance() {
    static engine::ObjectHandle<InventoryView> kept;
    return Kept(kept);
}

engine::Camera* InventoryView::WindowCamera(CameraManager& cameras) const {
    return &cameras.inventoryCamera;
}

// Ties the view's active state to the tab's panel, so that opening the tab runs ActiveChanged and
// with it the refresh.
void InventoryView::AttachTo(BottomPanelTab& tab) {
    AttachView(tab.panel);
    tab.filled = true;
    tab.background.SetActive(true);
    // The panel keeps these callbacks and may outlive the view, hence a handle and not a bare
    // pointer.
    auto self = engine::ObjectHandle<InventoryView>(this);
    tab.panel.onBecameVisible.Add([self] {
        if (InventoryView* view = self.Get()) {
            view->SetActive(true);
        }
    });
    tab.panel.onBecameHidden.Add([self] {
        if (InventoryView* view = self.Get()) {
            view->SetActive(false);
        }
    });
}

void InventoryView::BuildView(ui::Widget& root) {
    // The base has to build first, as the text below is added to its strip.
    ItemView::BuildView(root);
    noActiveCharacterText = &Controls::AddText(*strip, "NoActiveCharacter");
    noActiveCharacterText->SetText("No active character");
    noActiveCharacterText->alignment = ui::Alignment::middleCenter;
    // SetNoActiveCharacter may have run before the text existed; the remembered flag is applied
    // here.
    noActiveCharacterText->SetActive(noActiveCharacter);
}

void InventoryView::AddControls(ui::Widget&) {
    AddControl("Equip", "Equip", [this] { Equip(); });
    AddControl("Unequip", "Unequip", [this] { Unequip(); });
}

void InventoryView::SetNoActiveCharacter(bool on) {
    noActiveCharacter = on;
    if (noActiveCharacterText != nullptr) {
        noActiveCharacterText->SetActive(on);
    }
}

void InventoryView::ActiveChanged() {
    ItemView::ActiveChanged();
    if (!ActiveSelf()) {
        return;
    }
    // The container window on the creature itself shows the same models: it gives way.
    if (ContainerView* other = ContainerView::Instance();
        other != nullptr && other->Shown() && PlayManager::instance != nullptr &&
        other->container.Get() == PlayManager::instance->activeEntity) {
        // Closed before the refresh below, which shows these models in this window.
        // ContainerView::Show does the same in the other direction.
        other->Close();
    }
    Refresh();
    // Puts the buttons into the state for no selection each time the window opens.
    EntityUnselected();
}

// Follows the active creature: each visible refresh sets the container anew, so a change of
// creature needs no separate call. Without one the handle is emptied, the notice appears and no
// contents are shown. While hidden, only the base refresh runs.
void InventoryView::Refresh() {
    if (!Shown()) {
        ItemView::Refresh();
        return;
    }
    RefreshContents();
    Entity* creature = PlayManager::instance != nullptr ? PlayManager::instance->activeEntity : nullptr;
    SetNoActiveCharacter(creature == nullptr);
    container = engine::ObjectHandle<Entity>(creature);
    if (creature != nullptr) {
        ShowContents();
    }
}

void InventoryView::EntitySelected() {
    ItemView::EntitySelected();
    const auto* character =
        PlayManager::instance != nullptr
            ? dynamic_cast<const PlayerCharacter*>(PlayManager::instance->ActiveCharacter())
            : nullptr;
    const auto* item = dynamic_cast<const Equipment*>(Selected());
    // At most one of the two buttons is offered. If the active character is no player character,
    // or the thing is no equipment, neither is.
    const bool worn = character != nullptr && item != nullptr &&
                      std::ranges::find(character->equipment, item) != character->equipment.end();
    Offer("Equip", character != nullptr && item != nullptr && !worn);
    Offer("Unequip", worn);
}

void InventoryView::EntityUnselected() {
    ItemView::EntityUnselected();
    Offer("Equip", false);
    Offer("Unequip", false);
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
    // The answer to a confirmation comes later, when the view may be gone, so the callback holds a
    // handle. The path without a question uses the same callback.
    auto equip = [self = engine::ObjectHandle<InventoryView>(this)] {
        if (InventoryView* view = self.Get()) {
            view->DoEquip();
        }
    };
    const auto* armour = dynamic_cast<const Armor*>(item);
    // One question at most: an item the character is both unproficient with and too weak for asks
    // only about proficiency.
    if (!character->Proficient(item)) {
        DialogView::Confirm("You are not proficient in using " + LiteralMarkup(item->Name()) +
                                ".  Are you sure you want to equip?",
                            equip);
    } else if (armour != nullptr && armour->minStrength > character->strength) {
        DialogView::Confirm("You are not strong enough to move freely in " + LiteralMarkup(item->Name()) +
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
    // Withdrawn straight away, so one selection does not offer the same request twice; selecting
    // again works out both buttons anew.
    Offer("Equip", false);
}

void InventoryView::Unequip() {
    if (Entity* item = Selected(); item != nullptr && ModelManager::instance != nullptr) {
        ModelManager::instance->Unequip(*item);
    }
    Offer("Unequip", false);
}

} // namespace talemoot
