#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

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
    // The latest time at which a clip of any animator started so far ends: before it some pose
    // may show, from it none does.
    static double ClipsPlayUntil() { return clipsPlayUntil; }
    // Seconds of its longest clip; 0 without clips.
    float LongestClip() const;

    // How a state holds the object while its clip plays: moved by an offset in its own space
    // (metres, +z ahead) and leant forward by a pitch in degrees about its own x axis (negative
    // leans back). The board draws it; nothing else moves.
    struct Pose {
        Vector3 offset{0, 0, 0};
        float pitch = 0;

        friend bool operator==(const Pose&, const Pose&) = default;
    };
    // The pose of the state whose clip plays at that time; none in idle, in a state without one
    // or once the clip's time is over, also before Advance brings idle back.
    const Pose* PoseAt(double now) const;

    static constexpr std::string_view idleState = "idle";
    // Seconds of each state's clip, by the trigger that starts it.
    std::map<std::string, float, std::less<>> clipLengths;
    std::map<std::string, Pose, std::less<>> poses;

    // A named flag or trigger. An animator holds a handful, and its object's updates set them
    // each time: a short list finds one sooner than a tree.
    struct Flag {
        std::string name;
        bool value = false;
    };

private:
    std::vector<Flag> bools;
    std::vector<Flag> triggers;
    std::string state{idleState};
    double stateEndsAt = 0;
    static inline double clipsPlayUntil = 0;
};

} // namespace talemoot::engine
