#include "sheets/inventory/ContainerView.h"

#include "engine/Scene.h"
#include "rules/Entity.h"
#include "sync/ScreenPort.h"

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
    container = engine::ObjectHandle<Entity>(&entity);
    // The bar may outlive the window.
    ScreenPort::Get().ShowActionBar("Opened: " + entity.Name(),
                                    [self = engine::ObjectHandle<ContainerView>(this)] {
                                        if (ContainerView* view = self.Get()) {
                                            view->container = {};
                                        }
                                    });
}

InventoryView* InventoryView::Instance() {
    static engine::ObjectHandle<InventoryView> kept;
    return Kept(kept);
}

} // namespace talemoot
