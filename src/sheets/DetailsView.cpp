#include "sheets/DetailsView.h"

#include "rules/Entity.h"
#include "sync/ChangeData.h"

namespace talemoot {

void DetailsView::PositionChanged() {
    if (entity) {
        position = ChangeData::Stringify(entity->PositionInt());
    }
}

} // namespace talemoot
