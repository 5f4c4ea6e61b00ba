#pragma once

#include "engine/Vector.h"
#include "screens/common/ItemArea.h"
#include "util/CallbackList.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

struct ModelTemplate;

// A palette: one copy of each template it offers, standing under the area, of which the shown
// ones are laid out in display order.
class PaletteArea : public ItemArea {
public:
    using ItemArea::ItemArea;
    ~PaletteArea() override;

    // The templates to copy, in the order the copies are made.
    virtual std::vector<const ModelTemplate*> Models() = 0;
    // Makes the copies afresh; a creature's copy is at full hit points, so it looks unhurt.
    void GenerateModels();
    // Lays out the shown copies of models.
    void Refresh();
    // Where every offered copy stands; the palette's camera is kept within reach of them.
    std::vector<engine::Vector3> ComponentPositions() const;

    // The copies offered now, in display order, and every copy, in the order they were made.
    std::vector<GenericEntity*> models;
    std::vector<GenericEntity*> originalModels;

protected:
    void Start() override;
    // The row starts where the camera first looks, and the camera keeps to the copies.
    void WatchCamera();
    // From then on MapSwitched runs after every switch of the shown map.
    void FollowMapSwitches();
    virtual void MapSwitched() {}

private:
    std::optional<CallbackList<>::Token> switched;
};

} // namespace talemoot
