#pragma once

#include "engine/ObjectHandle.h"
#include "sheets/inventory/ItemView.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <string>

namespace talemoot {

class BottomPanelTab;
class Entity;

// The window of an open container, with "PickupAll" and "Drop" among its controls; its tree lies
// under "Background".
class ContainerView : public ItemView {
public:
    ContainerView()
        : ItemView("ContainerView") {
        SetActive(false);
    }
    ~ContainerView() override;

    // The window, kept once found, else the first one in the scene, hidden ones included; none
    // when there is none.
    static ContainerView* Instance();

    // Opens the window on the container: the board's drops go into it, and the action bar says
    // "Opened: " and its name until its cancel closes the window. A stack of containers is refused.
    void Show(Entity& entity);
    // Closes the window, its contents and its action bar.
    void Close();
    void Hide() override { Close(); }
    // Closes the window once its container is gone or has moved away: into other hands or another
    // container, or onto another map.
    void Refresh() override;

    // Pick-up-all is offered to the active creature next to a container with something in it,
    // other than itself.
    void DisplayPickupAll();
    void PickupAll();
    void Drop();

    bool PickupAllShown() const { return Offers("PickupAll"); }
    bool DropShown() const { return Offers("Drop"); }
    // "Drop" out of a living creature's things, "Remove" otherwise.
    const std::string& DropText() const { return dropText; }

    ui::Button* pickupAllButton = nullptr;
    ui::Button* dropButton = nullptr;

protected:
    engine::Camera* WindowCamera(CameraManager& cameras) const override;
    void ActiveChanged() override;
    void AddControls(ui::Widget& row) override;
    void BuildView(ui::Widget& root) override;
    void EntitySelected() override;
    void EntityUnselected() override;

private:
    // Where the container was when it opened: its holder's id ("" on the map) and its map.
    static std::string HolderId(const Entity& entity);
    bool MovedAway(const Entity& entity) const;

    std::string dropText;
    std::string openedHolder;
    std::string openedMap;
    CallbackList<const std::string&>::Token destroyedToken = 0;
};

// The window of the active creature's inventory, with "Equip" and "Unequip" among its controls and
// "NoActiveCharacter" over its strip. It follows the game's logs and the active creature, drawing
// again at most once a frame however many logs the frame applied.
class InventoryView : public ItemView {
public:
    InventoryView()
        : ItemView("InventoryView") {
        SetActive(false);
    }

    // As ContainerView::Instance.
    static InventoryView* Instance();

    // Puts the window into the tab's panel and shows its button: the window shows while the panel
    // does.
    void AttachTo(BottomPanelTab& tab);

    // Shows the active creature's things now; without one, says so.
    void Refresh() override;
    // Asks first when the character is not proficient with the item, or, for armour, not strong
    // enough for it.
    void Equip();
    void DoEquip();
    void Unequip();

    bool NoActiveCharacterShown() const { return noActiveCharacter; }
    bool EquipShown() const { return Offers("Equip"); }
    bool UnequipShown() const { return Offers("Unequip"); }

    ui::Label* noActiveCharacterText = nullptr;

protected:
    engine::Camera* WindowCamera(CameraManager& cameras) const override;
    void ActiveChanged() override;
    void AddControls(ui::Widget& row) override;
    void BuildView(ui::Widget& root) override;
    void EntitySelected() override;
    void EntityUnselected() override;

private:
    void SetNoActiveCharacter(bool on);

    bool noActiveCharacter = false;
};

} // namespace talemoot
