/*
 * Ties a widget tree's visibility to the object's active state and folds two sources, activation
 * and the tree's own visibility, into one OnShown per showing.
 */
#include "screens/common/ScreenView.h"

#include "ui/Canvas.h"
#include "ui/Widget.h"

#include <utility>

namespace talemoot {

ScreenView::ScreenView(std::string objectName)
    : SceneObject(std::move(objectName)) {}

ScreenView::~ScreenView() {
    if (viewRoot != nullptr) {
        viewRoot->onDestroyed.Remove(destroyedToken);
    }
}

ui::Widget& ScreenView::AttachView(ui::Widget& host) {
    if (viewRoot != nullptr) {
        return *viewRoot;
    }
    viewRoot = &host.AddChild(Name());
    destroyedToken = viewRoot->onDestroyed.Add([this] { viewRoot = nullptr; });
    // The object may have been switched on or off before it had a tree.
    viewRoot->SetActive(ActiveSelf());
    BuildView(*viewRoot);
    // The frame update tells of the tree's own visibility: hidden with an ancestor, or shown again.
    viewRoot->onBecameHidden.Add([this] { shownNow = false; });
    // After an activation ActiveChanged has already run Shown; shownNow stops a second run here.
    viewRoot->onBecameVisible.Add([this] {
        if (ActiveSelf() && !shownNow) {
            Shown();
        }
    });
    return *viewRoot;
}

const ui::Canvas* ScreenView::GetCanvas() const {
    return viewRoot != nullptr ? ui::CanvasOf(*viewRoot) : nullptr;
}

void ScreenView::ActiveChanged() {
    if (viewRoot != nullptr) {
        viewRoot->SetActive(ActiveSelf());
    }
    if (ActiveSelf()) {
        Shown();
    } else {
        shownNow = false;
    }
}

void ScreenView::Shown() {
    // Set first: if OnShown deactivates the object, the false from ActiveChanged must stand.
    shownNow = true;
    OnShown();
}

} // namespace talemoot
