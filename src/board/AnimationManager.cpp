/*
 * Turns game events into ChangeData records and, when such a record is replayed, into things seen
 * in the scene. The static builders and GenericChange write only the fields that matter, and Play
 * reads them back, does the waiting and hands the record to PlayTrigger, PlayFireball or
 * PlayGeneric. Those start a routine that runs on beside Play, with an id in pendingRoutineIds
 * from before it starts until it ends. Wait watches that list, so an id left behind would hold the
 * log. The routines ask Fast again as they run, so that a switch to fast-forward ends them early.
 */
#include "board/AnimationManager.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace talemoot {
namespace {

// Undoes a routine's mark when the routine ends, also when it is stopped.
template <typename Undo> class OnExit {
public:
    explicit OnExit(Undo u)
        : undo(std::move(u)) {}
    ~OnExit() { undo(); }
    // A copy would run the undo a second time, for instance untracking an id twice, so the guard
    // stays in the scope that made it.
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Undo undo;
};

// Squares become metres on the ground plane, at a fixed height of 1: square (2, 3) gives (3.048,
// 1, 4.572). The second square coordinate becomes z, not y.
engine::Vector3 ScenePoint(engine::Vector2 squares) {
    return {squares.x * AnimationManager::squareMetres, 1, squares.y * AnimationManager::squareMetres};
}

// Does nothing when there is no camera manager, so the animations also play without one.
void FocusOn(engine::Vector3 point) {
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(CameraManager::instance->mainCamera, point);
    }
}

void FocusOn(const Entity& entity) {
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(CameraManager::instance->mainCamera, entity, false);
    }
}

// The result is null when there is no ModelManager, so callers test it before use.
Entity* Registered(std::string_view id) {
    return ModelManager::instance ? ModelManager::instance->GetEntity(id) : nullptr;
}

engine::ParticleSystem* ParticlesOf(const engine::SceneObject& object) {
    return object.GetComponentInChildren<engine::ParticleSystem>(true);
}

// Two colours or more start the particles between the first two; fewer change nothing.
void BlendStartColor(const engine::SceneObject& instance, const AnimationManager::Colors& colors) {
    engine::ParticleSystem* particles = ParticlesOf(instance);
    if (particles && colors && colors->size() >= 2) {
        particles->SetStartColor((*colors)[0], (*colors)[1]);
    }
}

// The deadlines in Pause and WaitForAnimation are both measured on this scene clock, so they move
// on only as its frame time does.
double Now(const engine::SceneObject& object) {
    return object.GetScene().GetClock().FrameTime();
}

float Delta(const engine::SceneObject& object) {
    return object.GetScene().GetClock().FrameDelta();
}

} // namespace

void AnimationManager::Awake() {
    // Without a template list the names set in the header stay valid. PlayGeneric then finds no
    // template for them and shows a bare object instead.
    if (genericAnimationTemplateList.empty()) {
        return;
    }
    genericTemplates.clear();
    for (const auto& each : genericAnimationTemplateList) {
        // The order of the list is kept, because GenericChange falls back to the first name.
        genericTemplates.push_back(each.name);
    }
}

ChangeData AnimationManager::Change() {
    ChangeData record;
    record.Set("type", "animation");
    return record;
}

ChangeData AnimationManager::TriggeredChange(const Entity& entity, std::string_view trigger, float delay,
                                             bool wait, float delayAfter, bool waitAfter) {
    ChangeData record = Change();
    record.Set("entity_id", entity.id);
    record.Set("trigger", trigger);
    // Waits and delays that are off leave no field in the record, and Play takes a missing field
    // as no wait.
    SetTiming(record, delay, wait, delayAfter, waitAfter);
    return record;
}

ChangeData AnimationManager::FireballChange(engine::Vector2 startPosInt, engine::Vector2 endPosInt,
                                            float size, float velocity, const Colors& colors, bool explosion,
                                            float delay, bool wait, float delayAfter, bool waitAfter) {
    ChangeData record = Change();
    record.Set("animation_type", "fireball");
    record.Set("start_position", startPosInt);
    record.Set("end_position", endPosInt);
    record.Set("size", size);
    record.Set("velocity", velocity);
    // Without colours the field is left out, and the projectile keeps the start colours of its
    // template.
    if (colors) {
        record.Set("colors", *colors);
    }
    record.Set("explosion", explosion);
    SetTiming(record, delay, wait, delayAfter, waitAfter);
    return record;
}

ChangeData AnimationManager::GenericChange(std::string_view animationName, std::optional<engine::Vector2> pos,
                                           float angle, const Entity* entity, const Colors& colors,
                                           std::optional<engine::Color> color, float delay, bool wait,
                                           float delayAfter, bool waitAfter) const {
    std::string played(animationName);
    // A delay shows nothing, so it is exempt both from the template check and from the need for a
    // place.
    const bool isDelay = played == "delay";
    if (!isDelay && std::ranges::find(genericTemplates, played) == genericTemplates.end()) {
        ErrorLogger::Log("unknown animation name: " + played);
        // With no names at all the unknown one is kept in the record, and Play reports it when the
        // record is reached.
        if (!genericTemplates.empty()) {
            played = genericTemplates.front();
        }
    }
    if (!isDelay && !pos && !entity) {
        throw std::invalid_argument("Generic Animation needs either entity or position");
    }
    ChangeData record = Change();
    record.Set("animation_type", played);
    if (pos) {
        record.Set("position", *pos);
    }
    if (entity) {
        record.Set("entity_id", entity->id);
    }
    // An angle of 0 is left out, since PlayGeneric reads a missing angle as 0.
    if (angle != 0) {
        record.Set("angle", angle);
    }
    if (colors) {
        // The list wins over the single colour. A single colour is written as a list of one, so
        // that playback has one field to read: one entry sets a plain start colour, two set a
        // range.
        record.Set("colors", *colors);
    } else if (color) {
        record.Set("colors", std::vector<engine::Color>{*color});
    }
    SetTiming(record, delay, wait, delayAfter, waitAfter);
    return record;
}

ChangeData AnimationManager::DelayChange(float duration) {
    ChangeData record = Change();
    record.Set("animation_type", "delay");
    // The duration travels as the ordinary delay before the animation, so Play needs no special
    // code to wait for it. A duration of 0 or less writes no delay at all.
    SetTiming(record, duration, false, 0, false);
    return record;
}

void AnimationManager::SetTiming(ChangeData& record, float delay, bool wait, float delayAfter,
                                 bool waitAfter) {
    if (wait) {
        record.Set("wait", true);
    }
    // Only a delay above 0 is written. A negative one or a NaN fails the comparison and is dropped
    // here.
    if (delay > 0) {
        record.Set("delay", delay);
    }
    if (waitAfter) {
        record.Set("wait_after", true);
    }
    if (delayAfter > 0) {
        record.Set("delay_after", delayAfter);
    }
}

bool AnimationManager::Fast() {
    using Speed = LogManager::PlaybackSpeedValue;
    // Without a LogManager the speed counts as normal play, so animations run at full length.
    const Speed speed = LogManager::instance ? LogManager::instance->PlaybackSpeed() : Speed::play;
    return speed == Speed::ff || speed == Speed::skip;
}

// The delays come from peers: one that is not a number above 0 waits nothing, and a switch to
// fast-forward or skip ends any, so a huge one never holds the log for ever.
engine::Routine AnimationManager::Pause(float seconds) {
    // Rejects NaN and infinity as well as 0 and negatives. An infinite end time would never be
    // reached at normal speed.
    if (!std::isfinite(seconds) || seconds <= 0) {
        co_return;
    }
    const double until = Now(*this) + seconds;
    // Asked again on later frames, not just at the start, so a pause of 60 seconds ends soon after
    // the user switches to fast-forward. The end time is fixed once: begun at 100 with 2.5
    // seconds, it is over at 102.5.
    const auto over = [this, until] {
        return Fast() || Now(*this) >= until;
    };
    co_await engine::WaitUntil(over);
}

// The record is taken by value because the routine is suspended between its reads, and a reference
// could outlive the caller's record.
engine::Routine AnimationManager::Play(ChangeData data) {
    const std::string type = data.Get("animation_type").value_or("");
    MapManager* maps = MapManager::instance;
    // A generator's preview or unsaved grid edits would be lost by the switch: those play where they are.
    if (maps && !maps->VisibleMapIsCurrent() && maps->CurrentMap() &&
        (!maps->VisibleMap() || maps->Get(maps->VisibleMap()->id) == maps->VisibleMap()) &&
        !maps->Changes()) {
        // The log's map is brought up before the waits and before anything is made, so that an
        // effect appears on the map its record belongs to.
        maps->Load(maps->CurrentMap()->id);
    }
    // Earlier animations are waited for first and the delay starts only then. With one that still
    // runs for 2 seconds and a delay of 0.5, this one starts after about 2.5 seconds.
    if (data.GetBool("wait") == true) {
        co_await Wait();
    }
    if (const auto delay = data.GetFloat("delay")) {
        co_await Pause(*delay);
    }
    // A record without an animation type is a trigger record, as TriggeredChange writes it. The
    // fixed names are tested before the templates, so a template called "fireball" or "delay" is
    // never reached here. The delay branch is empty because its pause has already run above; it
    // only keeps the name from being reported as unhandled.
    if (type.empty()) {
        PlayTrigger(data);
    } else if (type == "fireball") {
        PlayFireball(data);
    } else if (type == "delay") {
    } else if (std::ranges::find(genericTemplates, type) != genericTemplates.end()) {
        PlayGeneric(type, data);
    } else {
        ErrorLogger::Log("unhandled animation type: " + type +
                             ". This may be caused by using an outdated version of the client.",
                         false);
    }
    // By now the animation started above is in the pending list, so this waits for it too, along
    // with any other still running.
    if (data.GetBool("wait_after") == true) {
        co_await Wait();
    }
    if (const auto delay = data.GetFloat("delay_after")) {
        co_await Pause(*delay);
    }
}

void AnimationManager::PlayTrigger(const ChangeData& data) {
    const auto id = data.Get("entity_id");
    if (!id) {
        ErrorLogger::Log("entity_id was not passed in animation change");
        return;
    }
    Entity* entity = Registered(*id);
    if (!entity) {
        ErrorLogger::Log("Entity could not be found: " + *id);
        return;
    }
    const auto trigger = data.Get("trigger");
    if (!trigger) {
        ErrorLogger::Log("Don't know how to process animation change w/o trigger");
        return;
    }
    engine::Animator* animator = entity->Animator();
    if (!animator) {
        GetScene().GetLog().Log("no animator on: " + entity->Name());
        return;
    }
    // The animator is brought up to the present before its state is read. Otherwise the state
    // noted could be one it has already left, and WaitForAnimation would wait for a return to the
    // wrong one.
    animator->Advance(Now(*this));
    const std::string state = animator->CurrentState();
    animator->SetTrigger(*trigger);
    FocusOn(*entity);
    // Tracked before the routine starts, so that Wait and Animating count it from this moment. The
    // state handed over is the one from before the trigger.
    const std::int32_t tracked = TrackRoutine();
    StartRoutine(
        WaitForAnimation(tracked, engine::ObjectHandle<engine::SceneObject>(&animator->Object()), state));
}

// Ends once layer 0 is back in the state it left, when the animator is gone, or when no clip
// of it could still be playing, so that a trigger it has no clip for holds nothing for ever.
engine::Routine AnimationManager::WaitForAnimation(std::int32_t id,
                                                   engine::ObjectHandle<engine::SceneObject> owner,
                                                   std::string state) {
    // Every way out, whether by a return, by fast-forward or by being stopped, takes the id off
    // the list.
    const OnExit untrack([this, id] { Untrack(id); });
    double deadline = -1;
    bool left = false;
    while (!Fast()) {
        // The object is looked up again on each pass, because it may be destroyed while the
        // routine is suspended. A pointer kept across frames could dangle.
        engine::SceneObject* object = owner.Get();
        auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
        if (!animator) {
            co_return;
        }
        const double now = Now(*this);
        // The deadline is set on the first pass; -1 means not set yet. With a longest clip of 2
        // seconds and a start at 10, it falls at 13.
        if (deadline < 0) {
            deadline = now + animator->LongestClip() + 1;
        }
        animator->Advance(now);
        const bool same = animator->CurrentState() == state;
        // Being in the noted state counts only after it was left once, since the trigger may not
        // have taken effect on the first frame. With idle, attack, idle, the first idle is passed
        // over and the second ends the wait.
        if ((left && same) || now >= deadline) {
            co_return;
        }
        left = left || !same;
        co_await engine::NextFrame{};
    }
}

void AnimationManager::PlayFireball(const ChangeData& data) {
    const auto start = data.GetVector2("start_position");
    if (!start) {
        ErrorLogger::Log("start_position was not passed in fireball animation change");
        return;
    }
    const auto end = data.GetVector2("end_position");
    if (!end) {
        ErrorLogger::Log("end_position was not passed in fireball animation change");
        return;
    }
    float velocity = data.GetFloat("velocity").value_or(defaultVelocity);
    // The flight ends when the distance left fits in one step. A velocity of 0, a negative one or
    // NaN would never bring that about, so the default replaces it.
    if (!std::isfinite(velocity) || velocity <= 0) {
        ErrorLogger::Log("invalid velocity in fireball animation change: " +
                         data.Get("velocity").value_or(""));
        velocity = defaultVelocity;
    }
    const float size = data.GetFloat("size").value_or(1);
    // Only the exact text "True" asks for a burst; a missing field or any other text means none.
    const bool explosion = data.Get("explosion") == "True";
    const std::int32_t tracked = TrackRoutine();
    StartRoutine(DoFireball(tracked, *start, *end, size, velocity, data.GetColors("colors"), explosion));
}

engine::Routine AnimationManager::DoFireball(std::int32_t id, engine::Vector2 startPosInt,
                                             engine::Vector2 endPosInt, float size, float velocity,
                                             Colors colors, bool explosion) {
    // Held for the whole flight and for the burst awaited at the end, so Wait does not return
    // between the two.
    const OnExit untrack([this, id] { Untrack(id); });
    const engine::Vector3 from = ScenePoint(startPosInt);
    const engine::Vector3 to = ScenePoint(endPosInt);
    float remaining = glm::length(to - from);
    // Equal start and end points would divide by zero and fill the direction with NaN. They get a
    // zero direction instead, and the loop ends on its first check.
    const engine::Vector3 direction = remaining > 0 ? (to - from) / remaining : engine::Vector3{0, 0, 0};
    engine::SceneObject& projectile = Instantiate(fireballTemplate, from, 0, size);
    if (remaining > 0) {
        projectile.transform.LookAt(to);
    }
    BlendStartColor(projectile, colors);
    if (engine::ParticleSystem* particles = ParticlesOf(projectile)) {
        particles->Stop();
        particles->Play();
    }
    const engine::ObjectHandle<engine::SceneObject> shown(&projectile);
    // Removes the projectile if the routine is stopped in mid-flight. It goes through the handle,
    // so an object already gone is left alone.
    const OnExit gone([shown] {
        if (auto* object = shown.Get()) {
            object->Destroy();
        }
    });
    // The handle is tested before the projectile reference is used, as the object may have been
    // destroyed during the last frame. Keep that order when adding code to the loop.
    while (!Fast() && shown.Get()) {
        const float step = velocity * Delta(*this);
        // The last step is not taken, so the projectile vanishes up to one step short of its
        // target. With 0.3 metres left and a step of 0.5 it stops here, and the burst is placed at
        // the exact end point.
        if (remaining <= step) {
            break;
        }
        projectile.transform.localPosition += direction * step;
        remaining -= step;
        FocusOn(projectile.transform.localPosition);
        co_await engine::NextFrame{};
    }
    // Destroyed now and not left to the guard, which would run only after the burst and keep the
    // projectile visible through it.
    if (auto* object = shown.Get()) {
        object->Destroy();
    }
    if (explosion && !Fast()) {
        co_await DoExplosion(endPosInt, size, std::move(colors));
    }
}

engine::Routine AnimationManager::DoExplosion(engine::Vector2 endPosInt, float size, Colors colors) {
    const engine::Vector3 at = ScenePoint(endPosInt);
    engine::SceneObject& burst = Instantiate(explosionTemplate, at, 0, size);
    BlendStartColor(burst, colors);
    FocusOn(at);
    const engine::ParticleSystem* particles = ParticlesOf(burst);
    // Passes 0 since the projectile's id already covers the burst. DoGeneric takes over the burst
    // object and destroys it when the time is up.
    co_await DoGeneric(0, particles ? particles->duration : explosionSeconds,
                       engine::ObjectHandle<engine::SceneObject>(&burst));
}

void AnimationManager::PlayGeneric(const std::string& templateName, const ChangeData& data) {
    const auto id = data.Get("entity_id");
    auto position = data.GetVector2("position");
    if (!position && !id) {
        ErrorLogger::Log("neither position nor entity_id were passed to generic animation change");
        return;
    }
    // Having both is reported but not fatal: the entity's centre replaces the position below.
    if (position && id) {
        ErrorLogger::Log("both position and entity_id were passed to generic animation change");
    }
    Entity* entity = nullptr;
    if (id) {
        entity = Registered(*id);
        // An entity that is not found ends the animation even when the record has a position as
        // well.
        if (!entity) {
            GetScene().GetLog().Log("entity was not found: " + *id);
            return;
        }
        position = entity->Center();
    }
    const engine::Vector3 at = ScenePoint(*position);
    const float yaw = data.GetFloat("angle").value_or(0);
    // Stands in for a name that has no template in the list. The result is an object without
    // particles that lives for genericSeconds.
    static const engine::NodeTemplate none;
    const engine::NodeTemplate* found = Template(templateName);
    engine::SceneObject& effect = Instantiate(found ? *found : none, at, yaw, 1);
    engine::ParticleSystem* particles = ParticlesOf(effect);
    // One colour sets a single start colour and two set a range. Any other number is reported, and
    // the effect still plays in its template's colours.
    if (const auto colors = data.GetColors("colors")) {
        if (!particles) {
            ErrorLogger::Log("setting colors for " + templateName + " is not supported.");
        } else if (colors->size() == 1) {
            particles->SetStartColor(colors->front());
        } else if (colors->size() == 2) {
            particles->SetStartColor((*colors)[0], (*colors)[1]);
        } else {
            ErrorLogger::Log("unsupported number of colors: " +
                             NumberText::Format(static_cast<std::int32_t>(colors->size())));
        }
    }
    const float duration = particles ? particles->duration : genericSeconds;
    // These shapes emit from the surface of a model, so they need an entity with a renderer. No
    // routine owns the effect yet, so each early return has to destroy it itself.
    if (particles && (particles->shape == engine::EmissionShape::mesh ||
                      particles->shape == engine::EmissionShape::skinnedMesh)) {
        if (!entity) {
            ErrorLogger::Log("entity is required for particle system");
            effect.Destroy();
            return;
        }
        const auto renderers = entity->GetComponentsInChildren<engine::Renderer>(true);
        if (renderers.empty()) {
            effect.Destroy();
            return;
        }
        // Only the first renderer found is used, even when the entity has several. Its type
        // decides the shape, which may turn a template's mesh shape into a skinned one or the
        // reverse.
        const engine::Renderer& first = *renderers.front();
        if (dynamic_cast<const engine::MeshRenderer*>(&first)) {
            particles->shape = engine::EmissionShape::mesh;
            particles->shapeSource = engine::ObjectHandle<engine::SceneObject>(&first.Object());
        } else if (dynamic_cast<const engine::SkinnedMeshRenderer*>(&first)) {
            particles->shape = engine::EmissionShape::skinnedMesh;
            particles->shapeSource = engine::ObjectHandle<engine::SceneObject>(&first.Object());
        } else {
            // With another kind of renderer the effect still plays, with its shape and source left
            // as the template set them.
            GetScene().GetLog().Warning("Unhandled type of renderer: " + std::string(first.TypeName()) +
                                        " on " + entity->Name());
        }
    }
    FocusOn(at);
    const std::int32_t tracked = TrackRoutine();
    // From here the routine owns the effect and destroys it when it ends.
    StartRoutine(DoGeneric(tracked, duration, engine::ObjectHandle<engine::SceneObject>(&effect)));
}

// Tracked when id is not 0; a burst runs inside its projectile's animation and is not.
engine::Routine AnimationManager::DoGeneric(std::int32_t id, float duration,
                                            engine::ObjectHandle<engine::SceneObject> effect) {
    // One guard does both jobs, so a stopped effect neither stays in the scene nor remains on the
    // pending list. At fast-forward Pause returns at once and the effect is removed straight away.
    const OnExit done([this, id, effect] {
        if (id != 0) {
            Untrack(id);
        }
        if (auto* object = effect.Get()) {
            object->Destroy();
        }
    });
    co_await Pause(duration);
}

const engine::NodeTemplate* AnimationManager::Template(std::string_view templateName) const {
    const auto found =
        std::ranges::find(genericAnimationTemplateList, templateName, &engine::NodeTemplate::name);
    // The pointer leads into genericAnimationTemplateList and holds only until that list is
    // changed, so use it at once and do not keep it.
    return found == genericAnimationTemplateList.end() ? nullptr : &*found;
}

engine::SceneObject& AnimationManager::Instantiate(const engine::NodeTemplate& from, engine::Vector3 at,
                                                   float yaw, float size) {
    auto& made = GetScene().Create<engine::SceneObject>(from.name);
    from.CopyInto(made);
    // Under the manager, so that the board knows what it shows from the map's own things.
    made.SetParent(this);
    made.transform.localPosition = at;
    made.transform.yaw = yaw;
    made.transform.scale = size;
    return made;
}

std::int32_t AnimationManager::TrackRoutine() {
    std::int32_t id = Rand::I();
    // 0 marks an untracked burst.
    while (id == 0) {
        id = Rand::I();
    }
    // Ids are random and could repeat. That does no harm, because Untrack removes one entry per
    // call and the list still empties only when every routine has ended.
    pendingRoutineIds.push_back(id);
    return id;
}

void AnimationManager::Untrack(std::int32_t id) {
    // An id that is no longer listed is ignored.
    if (const auto found = std::ranges::find(pendingRoutineIds, id); found != pendingRoutineIds.end()) {
        pendingRoutineIds.erase(found);
    }
}

engine::Routine AnimationManager::PlaySpeechBubble(std::string entityId) {
    const Entity* entity = Registered(entityId);
    // Returns without any pause when there is nobody to show the bubble over, so such a line does
    // not slow the log.
    if (!entity || !entity->InVisibleMap()) {
        co_return;
    }
    FocusOn(*entity);
    if (speechBubble) {
        const engine::Vector3 ground = entity->Position();
        speechBubble->transform.localPosition = {ground.x, entity->EyeLevel(), ground.z};
        // Facing the viewer.
        const float cameraYaw =
            CameraManager::instance ? engine::EulerAngles(CameraManager::instance->mainCamera.rotation).y : 0;
        // Turned half round from the camera's own yaw: a camera at 30 gives a bubble at 210. The
        // yaw is taken once, so the bubble does not follow a camera that turns while it shows.
        speechBubble->transform.yaw = cameraYaw + 180;
        speechBubble->SetActive(true);
    }
    // Set even when the scene has no bubble object, so SpeechBubbleShown answers the same either
    // way.
    speechBubbleEntity = entityId;
    // Clears the name and hides the bubble together, also when the routine is stopped before its
    // time.
    const OnExit hide([this] {
        speechBubbleEntity.clear();
        if (speechBubble) {
            speechBubble->SetActive(false);
        }
    });
    co_await engine::WaitSeconds(speechBubbleSeconds);
}

// Looks at the list once per frame and returns at once if it is empty. It has no check for
// fast-forward of its own and relies on the tracked routines ending early. A tracked routine must
// not await this, as its own id would keep the list from emptying.
engine::Routine AnimationManager::Wait() {
    while (!pendingRoutineIds.empty()) {
        co_await engine::NextFrame{};
    }
}

} // namespace talemoot
