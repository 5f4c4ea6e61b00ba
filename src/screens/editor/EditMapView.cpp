#include "screens/editor/EditMapView.h"

#include "board/MapManager.h"

namespace talemoot {

bool EditMapView::Editing() {
    return MapEditing::editing;
}

void EditMapView::SetEditing(bool open) {
    MapEditing::editing = open;
}

} // namespace talemoot
