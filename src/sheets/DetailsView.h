#pragma once

#include "play/EntityDetails.h"

#include <string>

namespace talemoot {

class Entity;

// The details of the selected entity; so far only its position row.
class DetailsView : public EntityDetails {
public:
    void Show(const Entity& shown) override;
    void Clear() override;
    // Writes the shown entity's square as "x,y" into the position row.
    void PositionChanged() override;

    const Entity* entity = nullptr;
    std::string position;
};

} // namespace talemoot
