/*
 * Keeps named flags and triggers and turns triggers into timed states. SetTrigger only marks a
 * name; the next Advance consumes it and starts the clip of that name, and PoseAt then looks up
 * the pose for the running state. The caller supplies the time, so Advance and PoseAt must be
 * given the same clock.
 */
#include "engine/Animator.h"

#include <algorithm>

namespace talemoot::engine {
namespace {

bool Read(const std::vector<Animator::Flag>& values, std::string_view name) {
    const auto found = std::ranges::find(values, name, &Animator::Flag::name);
    // A name that was never set reads as false.
    return found != values.end() && found->value;
}

void Write(std::vector<Animator::Flag>& values, std::string_view name, bool value) {
    if (const auto found = std::ranges::find(values, name, &Animator::Flag::name); found != values.end()) {
        found->value = value;
    } else {
        values.push_back({std::string(name), value});
    }
}

} // namespace

bool Animator::GetBool(std::string_view name) const {
    return Read(bools, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(bools, name, value);
}

void Animator::SetTrigger(std::string_view name) {
    Write(triggers, name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    Write(triggers, name, false);
}

bool Animator::TriggerSet(std::string_view name) const {
    return Read(triggers, name);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const bool set = TriggerSet(name);
    ResetTrigger(name);
    return set;
}

void Animator::Advance(double now) {
    // Expiry comes before the triggers, so a clip can start in the same call that ends the
    // previous one.
    if (state != idleState && now >= stateEndsAt) {
        state = idleState;
    }
    for (const auto& [name, length] : clipLengths) {
        // Names are tried in the map's sorted order and one clip starts per call; other set
        // triggers wait for the next. A trigger also replaces a clip that is still playing.
        if (ConsumeTrigger(name)) {
            state = name;
            stateEndsAt = now + length;
            // Shared by all animators, so a short clip must not pull back the end of a longer one
            // elsewhere.
            clipsPlayUntil = std::max(clipsPlayUntil, stateEndsAt);
            return;
        }
    }
}

const Animator::Pose* Animator::PoseAt(double now) const {
    if (state == idleState || now >= stateEndsAt) {
        return nullptr;
    }
    const auto found = poses.find(state);
    // Points into poses, so it is valid only while that entry exists.
    return found == poses.end() ? nullptr : &found->second;
}

float Animator::LongestClip() const {
    float longest = 0;
    for (const auto& entry : clipLengths) {
        longest = std::max(longest, entry.second);
    }
    return longest;
}

} // namespace talemoot::engine
