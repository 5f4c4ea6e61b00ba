#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <string>

namespace talemoot {

class Entity;

// Plays the board's animations and speech bubbles. Each is a routine that the caller
// waits for; the caller's routines own them, so stopping the caller stops them too. The
// board draws nothing yet: an animation takes a set number of frames.
class AnimationManager : public engine::SceneObject, public engine::Singleton<AnimationManager> {
public:
    AnimationManager()
        : SceneObject("AnimationManager") {}

    // The record that fires the trigger on the entity's animator when it is played; the waits and
    // delays only when set.
    static ChangeData TriggeredChange(const Entity& entity, std::string_view trigger, float delay, bool wait,
                                      float delayAfter, bool waitAfter);

    // One "animation" record: its waits and delays around the animation itself; a record of no
    // animation type fires its trigger on the entity's animator.
    engine::Routine Play(ChangeData record);
    // The bubble over the entity for a second, when the entity is on the shown map.
    engine::Routine PlaySpeechBubble(std::string entityId);
    // Until no animation started is still playing.
    engine::Routine Wait();

    bool Animating() const { return playing > 0; }
    // The entity whose speech bubble shows; empty while none does.
    const std::string& SpeechBubbleEntity() const { return speechBubbleEntity; }
    bool SpeechBubbleShown() const { return !speechBubbleEntity.empty(); }

    // Set in the scene.
    std::int32_t animationFrames = 30;
    double speechBubbleSeconds = 1.0;

private:
    static void FireTrigger(const ChangeData& record);

    std::int32_t playing = 0;
    std::string speechBubbleEntity;
};

} // namespace talemoot
