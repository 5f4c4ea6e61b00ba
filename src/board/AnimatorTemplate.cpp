/*
 * Fills two optional parts of a model template from its JSON entry: an animator's clips and poses,
 * and the figures of a world-map party. Both functions check the values they read before they
 * change the template, so a refused value leaves it as it was. ReadPartyValues needs entityClass
 * to be set already, and its result is a setUp function that writes the values into an entity
 * later.
 */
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
    // Points at the slot in the list, so the animator can be replaced in place. With several
    // animators the last one is taken, since the loop runs on.
    std::shared_ptr<const engine::Component>* held = nullptr;
    for (auto& component : model.tree.components) {
        if (dynamic_cast<const engine::Animator*>(component.get())) {
            held = &component;
        }
    }
    // Works on a copy: the component in the tree is held as const and may be shared, so other
    // holders must not see the new clips.
    auto animator = held ? std::make_shared<engine::Animator>(static_cast<const engine::Animator&>(**held))
                         : std::make_shared<engine::Animator>();
    for (const Json& clip : TemplateFields::List(*clips, "clips")) {
        TemplateFields::OnlyKeys(clip, "clips", {"state", "seconds", "offset", "pitch"});
        const auto state = clip.contains("state") ? Read<std::string>(clip["state"], "state") : std::string();
        // A missing length becomes 0, which the range test below refuses, so "seconds" is in
        // effect required.
        const float seconds = clip.contains("seconds") ? Read<float>(clip["seconds"], "seconds") : 0;
        engine::Animator::Pose pose;
        if (clip.contains("offset")) {
            pose.offset = Read<engine::Vector3>(clip["offset"], "offset");
        }
        if (clip.contains("pitch")) {
            pose.pitch = Read<float>(clip["pitch"], "pitch");
        }
        // The copied animator's own clips count too, so an entry can add states but not redefine
        // one already there.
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
    // Compares the exact type: a class derived from WorldMapParty would not count as a party here.
    const bool party = model.entityClass && *model.entityClass->type == typeid(WorldMapParty);
    for (const char* key : {"defaultCharacter", "figureScale", "figureLift"}) {
        if (entry.contains(key) && !party) {
            Bad(key, "is only for class WorldMapParty");
        }
    }
    if (!party) {
        return;
    }
    engine::NodeTemplate look;
    if (entry.contains("defaultCharacter")) {
        const ModelTemplate* found =
            catalogue.Find(Read<std::string>(entry["defaultCharacter"], "defaultCharacter"));
        if (!found) {
            Bad("defaultCharacter", "names no model before it");
        }
        // Copies the tree, so the setUp function below does not depend on the catalogue entry
        // staying in place.
        look = found->tree;
    }
    const float scale =
        entry.contains("figureScale") ? Read<float>(entry["figureScale"], "figureScale") : 0.2f;
    const float lift = entry.contains("figureLift") ? Read<float>(entry["figureLift"], "figureLift") : 0;
    if (!(scale > 0 && scale <= 2)) {
        Bad("figureScale", "is not above 0 and at most 2");
    }
    if (!(lift >= 0 && lift <= 1)) {
        Bad("figureLift", "is not from 0 to 1");
    }
    // Chains instead of replacing: the old setUp is moved into the capture before the new one is
    // assigned, and runs first, so the party's values are written last.
    model.setUp = [earlier = std::move(model.setUp), look = std::move(look), scale, lift](Entity& entity) {
        if (earlier) {
            earlier(entity);
        }
        if (auto* marker = dynamic_cast<WorldMapParty*>(&entity)) {
            marker->defaultCharacter = look;
            marker->scale = scale;
            marker->figureLift = lift;
        }
    };
}

} // namespace talemoot
