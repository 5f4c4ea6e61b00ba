#pragma once

#include "engine/Color.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The record that plays a named effect at a square position or on an entity. A name that is
    // neither a template nor "delay" is reported and the first template plays instead; a record
    // with neither position nor entity is a programming error (std::invalid_argument), except a
    // delay. The colours are the list when given, else the one colour when given.
    ChangeData GenericChange(std::string_view animationName, std::optional<engine::Vector2> pos, float angle,
                             const Entity* entity, const std::optional<std::vector<engine::Color>>& colors,
                             std::optional<engine::Color> color, float delay, bool wait, float delayAfter,
                             bool waitAfter) const;
    // A pause of that many seconds on replay, and nothing else. It needs no template, so no
    // animation player either.
    static ChangeData DelayChange(float duration);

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

    // The named effects it can play, the first standing in for an unknown name. The breath
    // weapons' effects, named after their damage type and size, join them with their content.
    std::vector<std::string> genericTemplates{
        "aura",        "bubbleShrink",  "burningHands",      "charm",       "colorSpray",
        "condense",    "explosion",     "fireballExplosion", "healingAura", "hypnoticPattern",
        "indicate",    "inflictWounds", "lightningBolt",     "poisonSpray", "radiantDamage",
        "sacredFlame", "shatter",       "speech_bubble",     "thunderwave"};
    // Set in the scene.
    std::int32_t animationFrames = 30;
    double speechBubbleSeconds = 1.0;

private:
    static void SetTiming(ChangeData& record, float delay, bool wait, float delayAfter, bool waitAfter);
    static void FireTrigger(const ChangeData& record);

    std::int32_t playing = 0;
    std::string speechBubbleEntity;
};

} // namespace talemoot
