#pragma once

#include "engine/RectInt.h"
#include "engine/Vector.h"
#include "rules/Size.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Entity;

// What an ability may target. A new record has every field zero, false or none.
struct TargetOptions {
    enum class AreaType : int32_t { none = 0, box = 1, cone = 2, line = 3 };

    // Which entities are valid targets. A new record has every flag false, no size bounds and no
    // custom test, and matches everything.
    struct EntityFilter {
        // Every condition that is set holds, tested in the order of the fields below; the first
        // failure decides. Without a targeter, the conditions that compare with it fail.
        bool Matches(const Entity& entity, const Character* targeter) const;

        bool creature = false;
        bool onlyItems = false;
        bool beast = false;
        bool undead = false;
        bool notUndeadConstruct = false;
        // A creature on the targeter's side.
        bool willing = false;
        bool humanoid = false;
        bool canSee = false;
        bool canHearTargeter = false;
        bool notSelf = false;
        std::optional<Size> minSize = std::nullopt;
        std::optional<Size> maxSize = std::nullopt;
        std::function<bool(const Entity&, const Character*)> custom = {};
    };

    // The ability acts on its user.
    static const TargetOptions& Self();
    // One creature next to the user.
    static const TargetOptions& Melee();
    // A point on the board.
    static const TargetOptions& Point();

    // True without a filter, else the filter's verdict.
    bool Matches(const Entity& entity, const Character* targeter) const;

    bool chooseLocation = false;
    // Either a point or entities; picking one clears the other.
    bool areaOrEntity = false;
    // Squares; farther squares within range are long range.
    int32_t shortRange = 0;
    int32_t range = 0;
    // Entities picked by tapping; 0 picks none.
    int32_t numTargets = 0;
    // The side of a box, or the length of a cone or line.
    int32_t areaSize = 0;
    // The width of a line.
    int32_t areaSizeSecondary = 0;
    AreaType areaType = AreaType::none;
    std::optional<EntityFilter> entityFilter = std::nullopt;
};

// The area type's name: "none", "box", "cone" or "line".
std::string AreaTypeName(TargetOptions::AreaType type);

// What the user chose, handed to the ability.
struct TargetSelection {
    // The position floored to its square; none without a position.
    std::optional<engine::Vector2Int> PositionInt() const;
    // The squares of a box selection: areaSize by areaSize centred on the chosen square. Any
    // other area type, or a box without a position, is reported and gives the empty rectangle
    // at (0, 0).
    engine::RectInt AreaOfEffect() const;

    std::vector<Entity*> entities;
    // Grid units.
    std::optional<engine::Vector2> position;
    int32_t areaSize = 0;
    int32_t areaSizeSecondary = 0;
    TargetOptions::AreaType areaType = TargetOptions::AreaType::none;
};

} // namespace talemoot
