#include "board/AnimationManager.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"

#include <algorithm>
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
    SetTiming(record, delay, wait, delayAfter, waitAfter);
    return record;
}

ChangeData AnimationManager::GenericChange(std::string_view animationName, std::optional<engine::Vector2> pos,
                                           float angle, const Entity* entity,
                                           const std::optional<std::vector<engine::Color>>& colors,
                                           std::optional<engine::Color> color, float delay, bool wait,
                                           float delayAfter, bool waitAfter) const {
    std::string played(animationName);
    const bool isDelay = played == "delay";
    if (!isDelay && std::ranges::find(genericTemplates, played) == genericTemplates.end()) {
        ErrorLogger::Log("unknown animation name: " + played);
        if (!genericTemplates.empty()) {
            played = genericTemplates.front();
        }
    }
    if (!isDelay && !pos && !entity) {
        throw std::invalid_argument("Generic Animation needs either entity or position");
    }
    ChangeData record;
    record.Set("type", "animation");
    record.Set("animation_type", played);
    if (pos) {
        record.Set("position", *pos);
    }
    if (entity) {
        record.Set("entity_id", entity->id);
    }
    if (angle != 0) {
        record.Set("angle", angle);
    }
    if (colors) {
        record.Set("colors", *colors);
    } else if (color) {
        record.Set("colors", std::vector<engine::Color>{*color});
    }
    SetTiming(record, delay, wait, delayAfter, waitAfter);
    return record;
}

ChangeData AnimationManager::DelayChange(float duration) {
    ChangeData record;
    record.Set("type", "animation");
    record.Set("animation_type", "delay");
    SetTiming(record, duration, false, 0, false);
    return record;
}

void AnimationManager::SetTiming(ChangeData& record, float delay, bool wait, float delayAfter,
                                 bool waitAfter) {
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
