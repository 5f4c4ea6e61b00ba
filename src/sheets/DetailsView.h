#pragma once

#include "play/EntityDetails.h"

#include <string>

namespace talemoot {

class Entity;

// The details of the selected entity; so far its position and angle rows.
class DetailsView : public EntityDetails {
public:
    void Show(Entity& shown) override;
    void Clear() override;
    // Writes the shown entity's square as "x,y" into the position row.
    void PositionChanged() override;
    // Turns the shown entity a quarter, writes its angle into the angle row and marks the panel
    // changed; nothing is saved until the panel is.
    void Rotate() override;

    Entity* entity = nullptr;
    std::string position;
    std::string angle;
    bool changed = false;
};

} // namespace talemoot
