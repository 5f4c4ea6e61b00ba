#include "screens/play/ActionPanel.h"

#include "rules/Entity.h"
#include "ui/Widget.h"

namespace talemoot {

ActionPanel::ActionPanel()
    : ScreenView("ActionPanel") {
    SetActive(false);
}

void ActionPanel::Display(Entity& entity) {
    shown = engine::ObjectHandle<Entity>(&entity);
    SetActive(true);
}

void ActionPanel::Hide() {
    shown = {};
    SetActive(false);
}

Entity* ActionPanel::Shown() const {
    return ActiveSelf() ? shown.Get() : nullptr;
}

void ActionPanel::BuildView(ui::Widget&) {}

} // namespace talemoot
