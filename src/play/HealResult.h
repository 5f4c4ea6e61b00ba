#pragma once

#include "sync/ChangeData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class Entity;
class Roll;

// What one healing does to its target. It works out the healing that applies as it is made, from
// the target's pending hit points, and raises them only as it appends its records, so that later
// outcomes of the same use read them. Nothing is sent here.
class HealResult {
public:
    HealResult(Entity& target, int32_t healing, std::string healingName);
    // The roll's value heals; the roll is shown with the message.
    HealResult(Entity& target, std::shared_ptr<Roll> healing, std::string healingName);

    // Nothing for the dead, nothing beyond the maximum, and a character at 0 wakes up.
    void CalculateImpact();
    // "regained 5 hp from Cure Wounds." and the like.
    std::string Message() const;
    // The target's chat record, then, when it heals, the records of waking and its hit points.
    void AddChanges(std::vector<ChangeData>& changes);

    Entity* target = nullptr;
    std::string healingName;
    int32_t rawHealing = 0;
    int32_t actualHealing = 0;
    std::shared_ptr<Roll> roll;
    bool regainedConsciousness = false;
    bool dead = false;
    bool wasFull = false;
};

} // namespace talemoot
