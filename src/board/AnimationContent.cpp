/*
 * Reads animations.json into node templates for the projectile, the burst, the speech bubble and a
 * list of named effects, and installs them in an AnimationManager. Load fetches the text, Read
 * parses it, and Recipe builds each template from its parts and particles. A bad entry throws
 * std::invalid_argument, which Read catches entry by entry, so one mistake costs one template and
 * the rest still load. Problems are both logged and kept in the content, and ApplyTo works with
 * whatever was read.
 */
#include "board/AnimationContent.h"

#include "board/AnimationManager.h"
#include "board/TemplateFields.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace talemoot {
namespace {

using TemplateFields::Bad;
using TemplateFields::Json;
using TemplateFields::OnlyKeys;
using TemplateFields::Read;

engine::Color ColorOf(const Json& value, std::string_view key) {
    const auto c = Read<std::vector<float>>(value, key);
    // The count comes first, so c[0] to c[3] exist below. Alpha is not optional: [1, 0.5, 0, 1]
    // passes, while [1, 0.5, 0] and [255, 0, 0, 255] are refused.
    if (c.size() != 4 || !std::ranges::all_of(c, [](float each) { return each >= 0 && each <= 1; })) {
        Bad(key, "is not 4 numbers from 0 to 1");
    }
    return {c[0], c[1], c[2], c[3]};
}

engine::Vector3 Positive(const Json& value, std::string_view key) {
    const auto v = Read<engine::Vector3>(value, key);
    // 0 is allowed. Asking for "not at least 0" rather than "below 0" also refuses a NaN, which
    // fails every comparison.
    if (!(v.x >= 0 && v.y >= 0 && v.z >= 0)) {
        Bad(key, "has a number below 0");
    }
    return v;
}

// Each part a primitive of its own colour: one mesh with a material slot for each part.
void Parts(engine::NodeTemplate& node, const Json& parts) {
    engine::Mesh mesh;
    mesh.name = node.name;
    auto renderer = std::make_shared<engine::MeshRenderer>();
    static constexpr std::pair<std::string_view, engine::PrimitiveShape> shapes[] = {
        {"box", engine::PrimitiveShape::Box},
        {"cylinder", engine::PrimitiveShape::Cylinder},
        {"sphere", engine::PrimitiveShape::Sphere},
        {"cone", engine::PrimitiveShape::Cone}};
    for (const Json& each : TemplateFields::List(parts, "parts")) {
        OnlyKeys(each, "a part", {"shape", "size", "offset", "yaw", "color"});
        engine::MeshPart part;
        // A missing shape becomes an empty text, which is in no row of the table, so it gets the
        // same refusal as an unknown one.
        const std::string shape = each.contains("shape") ? Read<std::string>(each["shape"], "shape") : "";
        const auto found =
            std::ranges::find(shapes, shape, &std::pair<std::string_view, engine::PrimitiveShape>::first);
        // Bad must leave by its exception here, as the next step reads through found.
        if (found == std::end(shapes)) {
            Bad("shape", "is not box, cylinder, sphere or cone");
        }
        part.shape = found->second;
        part.size = each.contains("size") ? Positive(each["size"], "size") : engine::Vector3{1, 1, 1};
        part.offset = each.contains("offset") ? Read<engine::Vector3>(each["offset"], "offset")
                                              : engine::Vector3{0, 0, 0};
        part.yaw = each.contains("yaw") ? Read<float>(each["yaw"], "yaw") : 0;
        // Taken before the part is added, so it equals the part's index. One material is added in
        // the same pass, which keeps slots and materials in step: the third part gets slot 2 and
        // the third material, whose name ends in " 2".
        part.materialSlot = static_cast<std::int32_t>(mesh.parts.size());
        if (!each.contains("color")) {
            Bad("a part", "has no \"color\"");
        }
        renderer->sharedMaterials.Edit().push_back(std::make_shared<const engine::Material>(engine::Material{
            node.name + " " + NumberText::Format(part.materialSlot), ColorOf(each["color"], "color")}));
        mesh.parts.push_back(part);
    }
    // An empty list leaves the node without filter and renderer rather than with an empty mesh.
    if (mesh.parts.empty()) {
        return;
    }
    mesh.subMeshCount = static_cast<std::int32_t>(mesh.parts.size());
    mesh.bounds = {{0, 0, 0}, {1, 1, 1}};
    auto filter = std::make_shared<engine::MeshFilter>();
    // The mesh is moved away and shared as const, so everything written to it must come before
    // this.
    filter->sharedMesh = std::make_shared<const engine::Mesh>(std::move(mesh));
    node.components.push_back(filter);
    node.components.push_back(renderer);
}

// The emitter: seconds of one run, particles a second, the box they start in (its size and its
// centre in the object's space, metres), the size of a particle and one start colour or two to draw between;
// "mesh" emits from the carrying entity's first renderer instead.
void Particles(engine::NodeTemplate& node, const Json& entry) {
    OnlyKeys(entry, "particles",
             {"duration", "emissionRate", "shapeScale", "shapeOffset", "size", "colors", "shape"});
    // Each field left out of the entry keeps the ParticleSystem's own default. A refusal throws
    // before the component is added to the node.
    auto particles = std::make_shared<engine::ParticleSystem>();
    if (entry.contains("duration")) {
        particles->duration = Read<float>(entry["duration"], "duration");
        // Seconds: 60 passes, 0 does not. The negated form refuses a NaN as well.
        if (!(particles->duration > 0 && particles->duration <= 60)) {
            Bad("duration", "is not above 0 and at most 60");
        }
    }
    if (entry.contains("emissionRate")) {
        particles->emissionRate = Read<float>(entry["emissionRate"], "emissionRate");
        if (!(particles->emissionRate >= 0)) {
            Bad("emissionRate", "is below 0");
        }
    }
    if (entry.contains("shapeScale")) {
        particles->shapeScale = Positive(entry["shapeScale"], "shapeScale");
    }
    if (entry.contains("size")) {
        particles->particleSize = Read<float>(entry["size"], "size");
        if (!(particles->particleSize > 0 && particles->particleSize <= 10)) {
            Bad("size", "is not above 0 and at most 10");
        }
    }
    if (entry.contains("shapeOffset")) {
        particles->shapeOffset = Read<engine::Vector3>(entry["shapeOffset"], "shapeOffset");
    }
    if (entry.contains("colors")) {
        const Json& colors = TemplateFields::List(entry["colors"], "colors");
        // One colour is used as it is, two are the ends to draw between; an empty list is refused
        // like one of three.
        if (colors.size() == 1) {
            particles->SetStartColor(ColorOf(colors[0], "colors"));
        } else if (colors.size() == 2) {
            particles->SetStartColor(ColorOf(colors[0], "colors"), ColorOf(colors[1], "colors"));
        } else {
            Bad("colors", "is not 1 or 2 colours");
        }
    }
    if (entry.contains("shape")) {
        const std::string shape = Read<std::string>(entry["shape"], "shape");
        if (shape == "mesh") {
            particles->shape = engine::EmissionShape::mesh;
        } else if (shape != "box") {
            Bad("shape", "is not box or mesh");
        }
    }
    node.components.push_back(particles);
}

// The name comes from the caller. "name" is allowed as a key because effects entries carry it, but
// it is not read here. The node is returned only when whole: if the particles are bad, the parts
// already built are dropped with it.
engine::NodeTemplate Recipe(const Json& entry, std::string name) {
    OnlyKeys(entry, "the entry", {"name", "parts", "particles"});
    engine::NodeTemplate node;
    node.name = std::move(name);
    if (entry.contains("parts")) {
        Parts(node, entry["parts"]);
    }
    if (entry.contains("particles")) {
        Particles(node, entry["particles"]);
    }
    return node;
}

} // namespace

// Throws nothing for bad content: it gives back what could be read, with the reasons in problems.
// The three single templates have their names from the start, so even a failed one is a named node
// without components.
AnimationContent AnimationContent::Read(std::string_view text) {
    AnimationContent content;
    content.projectile.name = "projectile";
    content.burst.name = "burst";
    content.speechBubble.name = "speech bubble";
    // Logs first, because the text is then moved into the list.
    const auto report = [&content](std::string problem) {
        problem = "animations.json: " + problem;
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    };
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report("not a JSON object");
        return content;
    }
    for (const auto& [key, value] : root.items()) {
        // An unknown field is reported but does not stop the reading.
        if (key != "projectile" && key != "burst" && key != "speechBubble" && key != "effects") {
            report("unknown field \"" + key + "\"");
        }
    }
    for (auto [key, made] : {std::pair{"projectile", &content.projectile},
                             {"burst", &content.burst},
                             {"speechBubble", &content.speechBubble}}) {
        // Must come before root[key]: root is const, and looking up a missing key that way is
        // undefined in the JSON library.
        if (!root.contains(key)) {
            report(std::string("no \"") + key + "\"");
            continue;
        }
        try {
            *made = Recipe(root[key], made->name);
        } catch (const std::invalid_argument& bad) {
            report(std::string(key) + ": " + bad.what());
        }
    }
    const auto effects = root.find("effects");
    // The single templates are already in the content and stay there when the list is missing.
    if (effects == root.end() || !effects->is_array()) {
        report("\"effects\" is not a list");
        return content;
    }
    for (std::size_t i = 0; i < effects->size(); ++i) {
        const Json& entry = (*effects)[i];
        // Counts from 0, so "effects entry 2" is the third.
        const std::string label = "effects entry " + NumberText::Format(static_cast<std::int32_t>(i));
        try {
            if (!entry.is_object() || !entry.contains("name")) {
                Bad("the entry", "has no \"name\"");
            }
            std::string name = TemplateFields::Read<std::string>(entry["name"], "name");
            // Compares with the entries accepted so far. One whose recipe failed was never added,
            // so a later entry may still use its name.
            if (name.empty() || std::ranges::find(content.effects, name, &engine::NodeTemplate::name) !=
                                    content.effects.end()) {
                Bad("name", "is empty or named twice");
            }
            content.effects.push_back(Recipe(entry, std::move(name)));
        } catch (const std::invalid_argument& bad) {
            report(label + ": " + bad.what());
        }
    }
    return content;
}

AnimationContent AnimationContent::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Reading an empty object gives the named, empty templates. It also reports each of them
        // as missing; those reports are taken off the list, though already logged, so that the
        // unreadable file is the one problem listed.
        AnimationContent content = Read("{}");
        content.problems.clear();
        const std::string problem = "animations.json: cannot read " + path.string();
        ErrorLogger::Log(problem);
        content.problems.push_back(problem);
        return content;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str());
}

void AnimationContent::ApplyTo(AnimationManager& animations) const {
    animations.fireballTemplate = projectile;
    animations.explosionTemplate = burst;
    // Without any effects the manager keeps the list it has. Otherwise both lists are replaced
    // together, in the same order, so that index i means the same effect in each.
    if (!effects.empty()) {
        animations.genericAnimationTemplateList = effects;
        animations.genericTemplates.clear();
        for (const auto& each : effects) {
            animations.genericTemplates.push_back(each.name);
        }
    }
    // Unlike the other templates, the bubble becomes a real object in the scene, placed under the
    // manager and switched off, and the manager keeps a pointer to it. Each call creates another
    // one.
    auto& bubble = animations.GetScene().Create<engine::SceneObject>(speechBubble.name);
    speechBubble.CopyInto(bubble);
    bubble.SetParent(&animations);
    bubble.SetActive(false);
    animations.speechBubble = &bubble;
}

} // namespace talemoot
