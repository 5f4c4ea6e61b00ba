#include "screens/editor/PaletteView.h"

#include "board/MapManager.h"
#include "rules/Monster.h"
#include "util/NumberText.h"

namespace talemoot {

bool PaletteView::Editing() {
    return PaletteEditing::editing;
}

void PaletteView::SetEditing(bool open) {
    PaletteEditing::editing = open;
}

void PaletteView::Select(const Entity& entity) {
    selectedName = entity.Name();
    if (!entity.gmName.empty()) {
        selectedName += " (" + entity.gmName + ")";
    }
    if (const auto* monster = dynamic_cast<const Monster*>(&entity)) {
        selectedName += " (cr " + NumberText::Format(monster->cr) + ")";
    }
}

void PaletteView::Unselect() {
    selectedName.clear();
}

} // namespace talemoot
