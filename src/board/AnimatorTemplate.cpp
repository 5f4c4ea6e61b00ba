#include "board/AnimatorTemplate.h"

#include "board/EntityClasses.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "board/TemplateFields.h"
#include "board/WorldMapParty.h"
#include "engine/Animator.h"

#include <memory>

namespace talemoot {

using TemplateFields::Bad;
using TemplateFields::Json;
using TemplateFields::Read;

void ReadAnimatorValues(const Json& entry, ModelTemplate& model) {
    const auto clips = entry.find("clips");
    if (clips == entry.end()) {
        return;
    }
    std::shared_ptr<const engine::Component>* held = nullptr;
    for (auto& component : model.tree.components) {
        if (dynamic_cast<const engine::Animator*>(component.get())) {
            held = &component;
        }
    }
    auto animator = held ? std::make_shared<engine::Animator>(static_cast<const engine::Animator&>(**held))
                         : std::make_shared<engine::Animator>();
    for (const Json& clip : TemplateFields::List(*clips, "clips")) {
        TemplateFields::OnlyKeys(clip, "clips", {"state", "seconds", "offset", "pitch"});
        const auto state = clip.contains("state") ? Read<std::string>(clip["state"], "state") : std::string();
        const float seconds = clip.contains("seconds") ? Read<float>(clip["seconds"], "seconds") : 0;
        engine::Animator::Pose pose;
        if (clip.contains("offset")) {
            pose.offset = Read<engine::Vector3>(clip["offset"], "offset");
        }
        if (clip.contains("pitch")) {
            pose.pitch = Read<float>(clip["pitch"], "pitch");
        }
        if (state.empty() || state == engine::Animator::idleState || animator->clipLengths.contains(state)) {
            Bad("clips", "has a state that is empty, idle or named twice");
        }
        if (!(seconds > 0 && seconds <= 10)) {
            Bad("seconds", "is not above 0 and at most 10");
        }
        animator->clipLengths.emplace(state, seconds);
        animator->poses.emplace(state, pose);
    }
    if (held) {
        *held = animator;
    } else {
        model.tree.components.push_back(animator);
    }
}

void ReadPartyValues(const Json& entry, const ModelCatalogue& catalogue, ModelTemplate& model) {
    const auto found = entry.find("defaultCharacter");
    if (found == entry.end()) {
        return;
    }
    if (!model.entityClass || *model.entityClass->type != typeid(WorldMapParty)) {
        Bad("defaultCharacter", "is only for class WorldMapParty");
    }
    const std::string name = Read<std::string>(*found, "defaultCharacter");
    const ModelTemplate* look = catalogue.Find(name);
    if (!look) {
        Bad("defaultCharacter", "names no model before it");
    }
    model.setUp = [earlier = std::move(model.setUp), tree = look->tree](Entity& entity) {
        if (earlier) {
            earlier(entity);
        }
        if (auto* party = dynamic_cast<WorldMapParty*>(&entity)) {
            party->defaultCharacter = tree;
        }
    };
}

} // namespace talemoot
