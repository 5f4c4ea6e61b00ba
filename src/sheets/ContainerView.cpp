#include "sheets/ContainerView.h"

#include "engine/Scene.h"
#include "rules/Entity.h"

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

InventoryView* InventoryView::Instance() {
    static engine::ObjectHandle<InventoryView> kept;
    return Kept(kept);
}

} // namespace talemoot
