#include "sheets/DetailsView.h"

#include "rules/Entity.h"
#include "sync/ChangeData.h"

namespace talemoot {

void DetailsView::Show(const Entity& shown) {
    entity = &shown;
    PositionChanged();
}

void DetailsView::Clear() {
    entity = nullptr;
    position.clear();
}

void DetailsView::PositionChanged() {
    if (entity) {
        position = ChangeData::Stringify(entity->PositionInt());
    }
}

} // namespace talemoot
