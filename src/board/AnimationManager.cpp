#include "board/AnimationManager.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "rules/Entity.h"

#include <utility>

namespace talemoot {
namespace {

// Undoes a routine's mark when the routine ends, also when it is stopped.
template <typename Undo> class OnExit {
public:
    explicit OnExit(Undo u)
        : undo(std::move(u)) {}
    ~OnExit() { undo(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Undo undo;
};

bool OnShownMap(const Entity& entity) {
    if (!ModelManager::instance || !MapManager::instance || !MapManager::instance->visibleMap) {
        return false;
    }
    const auto mapId = ModelManager::instance->Save(entity).Get("map_id");
    return mapId == MapManager::instance->visibleMap->id;
}

} // namespace

ChangeData AnimationManager::TriggeredChange(const Entity& entity, std::string_view trigger, float delay,
                                             bool wait, float delayAfter, bool waitAfter) {
    ChangeData record;
    record.Set("type", "animation");
    record.Set("entity_id", entity.id);
    record.Set("trigger", trigger);
    if (wait) {
        record.Set("wait", true);
    }
    if (delay > 0) {
        record.Set("delay", delay);
    }
    if (waitAfter) {
        record.Set("wait_after", true);
    }
    if (delayAfter > 0) {
        record.Set("delay_after", delayAfter);
    }
    return record;
}

engine::Routine AnimationManager::Play(ChangeData record) {
    if (record.GetBool("wait") == true) {
        co_await Wait();
    }
    if (const auto delay = record.GetFloat("delay"); delay && *delay > 0) {
        co_await engine::WaitSeconds(*delay);
    }
    if (!record.GetProp("animation_type")) {
        FireTrigger(record);
    }
    if (record.Get("animation_type") != "delay") {
        ++playing;
        const OnExit done([this] { --playing; });
        for (std::int32_t frame = 0; frame < animationFrames; ++frame) {
            co_await engine::NextFrame{};
        }
    }
    if (record.GetBool("wait_after") == true) {
        co_await Wait();
    }
    if (const auto delay = record.GetFloat("delay_after"); delay && *delay > 0) {
        co_await engine::WaitSeconds(*delay);
    }
}

void AnimationManager::FireTrigger(const ChangeData& record) {
    const auto id = record.Get("entity_id");
    const auto trigger = record.Get("trigger");
    Entity* entity = id && ModelManager::instance ? ModelManager::instance->GetEntity(*id) : nullptr;
    if (entity && trigger) {
        if (engine::Animator* animator = entity->Animator()) {
            animator->SetTrigger(*trigger);
        }
    }
}

engine::Routine AnimationManager::PlaySpeechBubble(std::string entityId) {
    const Entity* entity = ModelManager::instance ? ModelManager::instance->GetEntity(entityId) : nullptr;
    if (!entity || !OnShownMap(*entity)) {
        co_return;
    }
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(CameraManager::instance->mainCamera, *entity, false);
    }
    speechBubbleEntity = entityId;
    const OnExit hide([this] { speechBubbleEntity.clear(); });
    co_await engine::WaitSeconds(speechBubbleSeconds);
}

engine::Routine AnimationManager::Wait() {
    while (playing > 0) {
        co_await engine::NextFrame{};
    }
}

} // namespace talemoot
