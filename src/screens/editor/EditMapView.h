#pragma once

namespace talemoot {

// The map editor. Only whether it is open is built so far; board code reads that through
// MapEditing, which this keeps in step.
class EditMapView {
public:
    static bool Editing();
    static void SetEditing(bool open);
};

} // namespace talemoot
