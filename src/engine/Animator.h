#pragma once

#include "engine/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace talemoot::engine {

// An object's animation controller: named flags that hold a pose, and triggers that start a
// clip once. Layer 0 plays one state at a time: a trigger naming a state with a clip plays it
// for the clip's length, then idle returns. A trigger it has no clip for stays set.
class Animator : public ComponentOf<Animator> {
public:
    std::string_view TypeName() const override { return "Animator"; }

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool TriggerSet(std::string_view name) const;
    // Takes a set trigger, as a clip starts on it; false when it was not set.
    bool ConsumeTrigger(std::string_view name);

    // Brings layer 0 to the time now: an ended clip returns to idle, a set trigger with a clip starts.
    void Advance(double now);
    const std::string& CurrentState() const { return state; }
    // Seconds of its longest clip; 0 without clips.
    float LongestClip() const;

    static constexpr std::string_view idleState = "idle";
    // Seconds of each state's clip, by the trigger that starts it.
    std::map<std::string, float, std::less<>> clipLengths;

private:
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;
    std::string state{idleState};
    double stateEndsAt = 0;
};

} // namespace talemoot::engine
