#pragma once

#include "engine/ObjectHandle.h"
#include "sheets/inventory/ItemView.h"

namespace talemoot {

class Entity;

// The window of an open container.
class ContainerView : public ItemView {
public:
    ContainerView()
        : ItemView("ContainerView") {}

    // The window, kept once found, else the first one in the scene, hidden ones included; none
    // when there is none.
    static ContainerView* Instance();

    // Opens the window on the container: the board's drops go into it, and the action bar says
    // "Opened: " and its name until its cancel closes the window.
    void Show(Entity& entity);

    // The container it shows; none once that is gone.
    engine::ObjectHandle<Entity> container;
};

// The window of the active creature's inventory.
class InventoryView : public ItemView {
public:
    InventoryView()
        : ItemView("InventoryView") {}

    // As ContainerView::Instance.
    static InventoryView* Instance();
};

} // namespace talemoot
