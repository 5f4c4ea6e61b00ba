/*
 * Holds the position and angle rows as text made from the shown entity, so a change of the entity
 * reaches them only when they are written again.
 */
#include "sheets/DetailsView.h"

#include "rules/Entity.h"
#include "sync/ChangeData.h"
#include "util/NumberText.h"

namespace talemoot {

void DetailsView::Show(Entity& shown) {
    entity = &shown;
    changed = false;
    // Reads entity, which must therefore be set before.
    PositionChanged();
    angle = NumberText::Format(shown.Angle());
}

void DetailsView::Clear() {
    entity = nullptr;
    position.clear();
    angle.clear();
    changed = false;
}

void DetailsView::PositionChanged() {
    if (entity) {
        position = ChangeData::Stringify(entity->PositionInt());
    }
}

void DetailsView::Rotate() {
    if (!entity) {
        return;
    }
    entity->Rotate();
    angle = NumberText::Format(entity->Angle());
    changed = true;
}

} // namespace talemoot
