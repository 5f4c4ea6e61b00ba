/*
 * Passes each request from the pointer handler to the screen that can serve it. When that screen
 * is absent, actions do nothing and questions answer false or null.
 */
#include "screens/play/BoardScreens.h"

#include "engine/Scene.h"
#include "rules/Entity.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/editor/PaletteView.h"
#include "screens/play/ActionPanel.h"
#include "sheets/inventory/ContainerView.h"

namespace talemoot {

BoardScreens::BoardScreens()
    : SceneObject("BoardScreens") {
    installed = this;
}

BoardScreens::~BoardScreens() {
    // Another instance may have installed itself since; clearing without this check would
    // uninstall that one.
    if (installed == this) {
        installed = nullptr;
    }
}

void BoardScreens::DisplayActionPanel(Entity& entity) {
    if (ActionPanel* panel = GetScene().FindFirst<ActionPanel>()) {
        panel->Display(entity);
    }
}

bool BoardScreens::ActionBarShown() const {
    return ConfirmedActionView::instance != nullptr && ConfirmedActionView::instance->Shown();
}

void BoardScreens::PaletteSelect(Entity& model) {
    if (PaletteView::instance) {
        PaletteView::instance->Select(model);
    }
}

void BoardScreens::PaletteUnselect() {
    if (PaletteView::instance) {
        PaletteView::instance->Unselect();
    }
}

// Null means either no container window or a window whose container reference yields nothing.
Entity* BoardScreens::OpenContainer() const {
    const ContainerView* view = ContainerView::Instance();
    return view != nullptr ? view->container.Get() : nullptr;
}

} // namespace talemoot
