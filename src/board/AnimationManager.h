#pragma once

#include "engine/Color.h"
#include "engine/NodeTemplate.h"
#include "engine/ObjectHandle.h"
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

namespace engine {
class Animator;
}

// Builds the "animation" records of the rules and plays them as the log reaches them:
// triggers on an entity's animator, projectiles, named effects and pauses, and the speech
// bubble of an in-character line. The animations a record starts run on beside the log and
// are gathered by Wait.
class AnimationManager : public engine::SceneObject, public engine::Singleton<AnimationManager> {
public:
    using Colors = std::optional<std::vector<engine::Color>>;

    AnimationManager()
        : SceneObject("AnimationManager") {}

    static ChangeData Change();
    // Fires the trigger on the entity's animator; the waits and delays only when set.
    static ChangeData TriggeredChange(const Entity& entity, std::string_view trigger, float delay, bool wait,
                                      float delayAfter, bool waitAfter);
    // A projectile between two points in fractional squares, ending in a burst when asked.
    static ChangeData FireballChange(engine::Vector2 startPosInt, engine::Vector2 endPosInt, float size,
                                     float velocity, const Colors& colors, bool explosion, float delay,
                                     bool wait, float delayAfter, bool waitAfter);
    // A named effect at a square position or on an entity. A name that is neither a template nor
    // "delay" is reported and the first template plays instead; a record with neither position
    // nor entity is a programming error (std::invalid_argument), except a delay. The colours are
    // the list when given, else the one colour when given.
    ChangeData GenericChange(std::string_view animationName, std::optional<engine::Vector2> pos, float angle,
                             const Entity* entity, const Colors& colors, std::optional<engine::Color> color,
                             float delay, bool wait, float delayAfter, bool waitAfter) const;
    // A pause of that many seconds on replay, and nothing else. It needs no template.
    static ChangeData DelayChange(float duration);

    // One "animation" record: its waits and delays around the animation it starts.
    engine::Routine Play(ChangeData data);
    // The bubble over the entity for a second, when the entity is on the shown map.
    engine::Routine PlaySpeechBubble(std::string entityId);
    // Until no animation started is still playing.
    engine::Routine Wait();

    bool Animating() const { return !pendingRoutineIds.empty(); }
    const std::vector<std::int32_t>& PendingRoutineIds() const { return pendingRoutineIds; }
    // The entity whose speech bubble shows; empty while none does.
    const std::string& SpeechBubbleEntity() const { return speechBubbleEntity; }
    bool SpeechBubbleShown() const { return !speechBubbleEntity.empty(); }

    // Set in the scene. A template without a particle system shows for a fixed time.
    engine::NodeTemplate fireballTemplate;
    engine::NodeTemplate explosionTemplate;
    std::vector<engine::NodeTemplate> genericAnimationTemplateList;
    engine::SceneObject* speechBubble = nullptr;
    // The named effects it can play, the first standing in for an unknown name: the list's
    // names once the scene has set its list.
    std::vector<std::string> genericTemplates{
        "aura",        "bubbleShrink",  "burningHands",      "charm",       "colorSpray",
        "condense",    "explosion",     "fireballExplosion", "healingAura", "hypnoticPattern",
        "indicate",    "inflictWounds", "lightningBolt",     "poisonSpray", "radiantDamage",
        "sacredFlame", "shatter",       "speech_bubble",     "thunderwave"};
    double speechBubbleSeconds = 1.0;

    static constexpr float squareMetres = 1.524f;
    static constexpr float defaultVelocity = 5;
    static constexpr float genericSeconds = 5;
    static constexpr float explosionSeconds = 1;

protected:
    void Awake() override;

private:
    static void SetTiming(ChangeData& record, float delay, bool wait, float delayAfter, bool waitAfter);
    // True at fast-forward and skip, where nothing is shown and no wait holds the log.
    static bool Fast();
    engine::Routine Pause(float seconds);

    void PlayTrigger(const ChangeData& data);
    void PlayFireball(const ChangeData& data);
    void PlayGeneric(const std::string& templateName, const ChangeData& data);
    const engine::NodeTemplate* Template(std::string_view templateName) const;
    engine::SceneObject& Instantiate(const engine::NodeTemplate& from, engine::Vector3 at, float yaw,
                                     float size);

    std::int32_t TrackRoutine();
    void Untrack(std::int32_t id);
    engine::Routine WaitForAnimation(std::int32_t id, engine::ObjectHandle<engine::SceneObject> owner,
                                     std::string state);
    engine::Routine DoFireball(std::int32_t id, engine::Vector2 startPosInt, engine::Vector2 endPosInt,
                               float size, float velocity, Colors colors, bool explosion);
    engine::Routine DoExplosion(engine::Vector2 endPosInt, float size, Colors colors);
    engine::Routine DoGeneric(std::int32_t id, float duration,
                              engine::ObjectHandle<engine::SceneObject> effect);

    std::vector<std::int32_t> pendingRoutineIds;
    std::string speechBubbleEntity;
};

} // namespace talemoot
