#pragma once

#include "engine/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class ActiveAbility;
class Character;
class Entity;

// What an ability may target. A new record has every field zero, false or none.
struct TargetOptions {
    enum class AreaType : int32_t { none = 0, box = 1, cone = 2, line = 3 };

    // The ability acts on its user.
    static const TargetOptions& Self();
    // One creature next to the user.
    static const TargetOptions& Melee();
    // A point on the board.
    static const TargetOptions& Point();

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
};

// What the user chose, handed to the ability.
struct TargetSelection {
    // The position floored to its square; none without a position.
    std::optional<engine::Vector2Int> PositionInt() const;

    std::vector<Entity*> entities;
    // Grid units.
    std::optional<engine::Vector2> position;
    int32_t areaSize = 0;
    int32_t areaSizeSecondary = 0;
    TargetOptions::AreaType areaType = TargetOptions::AreaType::none;
};

// Keeps the aim of the ability being used until the user completes or cancels it.
class TargetSelector {
public:
    static TargetSelector& Instance();

    // Starts aiming the ability with those options; one aim at a time, a new one replaces it.
    void Choose(std::shared_ptr<ActiveAbility> ability, std::string title, const TargetOptions& options,
                std::string verb);
    // Hands the selection to the kept ability and ends the aim; false without an aim.
    bool Complete(TargetSelection selection);
    void Cancel();
    bool Aiming() const { return ability != nullptr; }
    const ActiveAbility* Ability() const { return ability.get(); }
    const TargetOptions& Options() const { return options; }
    const std::string& Title() const { return title; }
    const std::string& Verb() const { return verb; }

private:
    std::shared_ptr<ActiveAbility> ability;
    std::string title;
    TargetOptions options;
    std::string verb;
};

} // namespace talemoot
