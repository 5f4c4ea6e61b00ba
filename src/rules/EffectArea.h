#pragma once

#include "engine/Vector.h"
#include "rules/Entity.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

class Character;

// A lasting zone on the board that acts on creatures: when one steps into its squares during a
// move, and when one starts or ends its turn in it. Its hooks only add records to the action
// being built; what they decide travels in them.
class EffectArea : public Entity {
public:
    explicit EffectArea(std::string objectName = {});
    ~EffectArea() override;

    // The most d8 of a spell cast at a level a record may name.
    static constexpr int32_t maxLevel = 1000;

    // Every effect area in the board's registry, in the order they were made (the order they
    // were placed), for the moves and turns that look for the areas a creature meets. It costs
    // as much as there are areas, however many other things the board holds.
    static std::vector<EffectArea*> Registered();

    // "level" outside 0 to maxLevel is reported and ignored.
    void UpdateProperties(const ChangeData& data) override;
    ChangeData Save() override;

    // The creature stepped into the area at the square; true stops its movement there.
    virtual bool OnEnter(Character& /*character*/, engine::Vector2Int /*position*/,
                         std::vector<ChangeData>& /*changes*/) {
        return false;
    }
    virtual void OnStartTurnIn(Character& /*character*/, std::vector<ChangeData>& /*changes*/) {}
    virtual void OnEndTurnIn(Character& /*character*/, std::vector<ChangeData>& /*changes*/) {}

    // The DC of the area's saving throws.
    int32_t saveDc = 0;
    // The level its spell was cast at.
    int32_t level = 0;
};

} // namespace talemoot
