/*
 * Reads models.json into a catalogue of materials, material roles, meshes and model templates,
 * checking fields as it goes. The free functions at the top fetch one field each and throw
 * BadEntry when it has the wrong kind; Reader catches that for a single entry, notes the problem
 * and carries on with the next. Lists are read in a fixed order, since roles and models refer by
 * name to what was read before them. Load fetches the file and Read parses its text; both return a
 * catalogue even on failure, with the reasons in its problems.
 */
#include "board/ModelCatalogue.h"

#include "board/AnimatorTemplate.h"
#include "board/AutoAlign.h"
#include "board/ColorRandomizer.h"
#include "board/EntityClasses.h"
#include "board/ItemTemplate.h"
#include "board/LightSourceTemplate.h"
#include "board/MonsterTemplate.h"
#include "board/OpenableTemplate.h"
#include "board/TexturePatterns.h"
#include "engine/Collider.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "platform/ContentFolder.h"
#include "rules/FogCloudArea.h"
#include "rules/TrappedArea.h"
#include "sync/ErrorLogger.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace talemoot {
namespace {

using Json = nlohmann::json;

// A bad entry: what is wrong with it; the entry is left out.
struct BadEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A misspelt key refuses the entry instead of being passed over, so a mistake in the file shows up
// as a problem rather than as a missing value.
void AllowedKeys(const Json& entry, std::initializer_list<std::string_view> keys) {
    if (!entry.is_object()) {
        throw BadEntry("not an object");
    }
    for (const auto& [key, value] : entry.items()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            throw BadEntry("unknown field \"" + key + "\"");
        }
    }
}

// The pointer refers into the entry and is valid as long as that is. A key with the value null is
// found, not missing, so the typed readers below refuse it.
const Json* Field(const Json& entry, std::string_view key) {
    const auto found = entry.find(key);
    return found == entry.end() ? nullptr : &*found;
}

// Missing and empty both give an empty text; a caller that must tell them apart asks Field first.
// Required demands that the key is there, not that its text has content.
std::string Text(const Json& entry, std::string_view key, bool required = false) {
    const Json* value = Field(entry, key);
    if (!value) {
        if (required) {
            throw BadEntry("no \"" + std::string(key) + "\"");
        }
        return {};
    }
    if (!value->is_string()) {
        throw BadEntry("\"" + std::string(key) + "\" is not text");
    }
    return value->get<std::string>();
}

float Number(const Json& value, std::string_view key) {
    // Whole numbers pass as well as fractions.
    if (!value.is_number()) {
        throw BadEntry("\"" + std::string(key) + "\" is not a number");
    }
    return value.get<float>();
}

// Nothing stands for a missing key alone; a value of the wrong kind throws, so a default chosen by
// the caller never hides a bad value.
std::optional<float> OptionalNumber(const Json& entry, std::string_view key) {
    const Json* value = Field(entry, key);
    return value ? std::optional(Number(*value, key)) : std::nullopt;
}

std::optional<int32_t> OptionalInt(const Json& entry, std::string_view key) {
    const Json* value = Field(entry, key);
    if (!value) {
        return std::nullopt;
    }
    // The range is compared on the JSON value, before it is narrowed: 2147483648 is refused rather
    // than wrapped. A number written as 3.0 is a fraction to the parser and is refused as well.
    if (!value->is_number_integer() || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        throw BadEntry("\"" + std::string(key) + "\" is not a whole number");
    }
    return value->get<int32_t>();
}

std::optional<bool> OptionalBool(const Json& entry, std::string_view key) {
    const Json* value = Field(entry, key);
    if (!value) {
        return std::nullopt;
    }
    // The numbers 0 and 1 do not pass for false and true.
    if (!value->is_boolean()) {
        throw BadEntry("\"" + std::string(key) + "\" is not true or false");
    }
    return value->get<bool>();
}

// Gives either exactly count numbers or, for a missing key, none. Callers ask for two or more, so
// an empty result can stand for a missing key.
std::vector<float> Numbers(const Json& entry, std::string_view key, std::size_t count) {
    const Json* value = Field(entry, key);
    if (!value) {
        return {};
    }
    if (!value->is_array() || value->size() != count) {
        throw BadEntry("\"" + std::string(key) + "\" is not " +
                       NumberText::Format(static_cast<int32_t>(count)) + " numbers");
    }
    std::vector<float> numbers;
    for (const Json& each : *value) {
        numbers.push_back(Number(each, key));
    }
    return numbers;
}

// The fallback replaces a vector as a whole; a list of two numbers throws instead of being filled
// up.
engine::Vector3 Vector(const Json& entry, std::string_view key, engine::Vector3 otherwise) {
    const std::vector<float> v = Numbers(entry, key, 3);
    return v.empty() ? otherwise : engine::Vector3{v[0], v[1], v[2]};
}

// An empty text counts as not given, and a name the enum does not have refuses the entry.
template <NamedEnum E> std::optional<E> OptionalEnum(const Json& entry, std::string_view key) {
    const std::string text = Text(entry, key);
    if (text.empty()) {
        return std::nullopt;
    }
    const auto member = EnumFromName<E>(text);
    if (!member) {
        throw BadEntry("\"" + std::string(key) + "\" has no member \"" + text + "\"");
    }
    return member;
}

class Reader {
public:
    // Holds a reference, so the catalogue has to outlive the reader. Duplicate checks and name
    // lookups work on what has been put into it so far.
    explicit Reader(ModelCatalogue& c)
        : catalogue(c) {}

    void Read(const Json& root) {
        if (!root.is_object()) {
            Report("models.json: not an object");
            return;
        }
        // The order matters: roles look up materials, and models look up materials and meshes,
        // among those already read. A model naming a mesh that was refused is refused in turn.
        Each(root, "materials", [&](const Json& entry) { catalogue.materials.push_back(Material(entry)); });
        // Roles may be left out without a report. They have a catch of their own, so that a bad
        // role does not keep the meshes and models from being read.
        if (const Json* roles = Field(root, "materialRoles")) {
            try {
                Roles(*roles);
            } catch (const BadEntry& bad) {
                Report("models.json: materialRoles: " + std::string(bad.what()));
            }
        }
        Each(root, "meshes", [&](const Json& entry) { catalogue.meshes.push_back(Mesh(entry)); });
        Each(root, "models", [&](const Json& entry) { catalogue.models.push_back(Model(entry)); });
    }

    // The problem goes both into the catalogue, for whoever asked for it, and into the error log.
    void Report(const std::string& problem) {
        catalogue.problems.push_back(problem);
        ErrorLogger::Log(problem);
    }

private:
    // Hands each entry of a list to take. A missing list is reported but does not stop the others
    // from being read.
    template <typename Take> void Each(const Json& root, std::string_view list, Take take) {
        const Json* entries = Field(root, list);
        if (!entries || !entries->is_array()) {
            Report("models.json: no list \"" + std::string(list) + "\"");
            return;
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const Json& entry = (*entries)[i];
            try {
                // The callbacks add to the catalogue after the entry has been read in full, so one
                // that throws halfway leaves nothing behind.
                take(entry);
            } catch (const BadEntry& bad) {
                // Models carry their name under "model", the other lists under "name". The entry
                // may be bad in just this respect, so the label is added only when the name is
                // there and is text.
                const Json* name =
                    entry.is_object() ? Field(entry, list == "models" ? "model" : "name") : nullptr;
                const std::string label =
                    name && name->is_string() ? " \"" + name->get<std::string>() + "\"" : "";
                // Entries count from 0: a second mesh "a" at index 2 gives: models.json: meshes
                // entry 2 "a": named twice.
                Report("models.json: " + std::string(list) + " entry " +
                       NumberText::Format(static_cast<int32_t>(i)) + label + ": " + bad.what());
            }
        }
    }

    // The catalogue's materials that other parts use by their role.
    void Roles(const Json& entry) {
        AllowedKeys(entry, {"defaultMaterial", "invisible", "backface", "featuredTextures"});
        MaterialRoles& roles = catalogue.roles;
        // The pairs hold pointers into the catalogue's roles, so one loop reads and checks all
        // three texts.
        for (auto [key, role] : {std::pair{"defaultMaterial", &roles.defaultMaterial},
                                 {"invisible", &roles.invisible},
                                 {"backface", &roles.backface}}) {
            *role = Text(entry, key);
            // An empty role is allowed and means the file names none; a name given must be a
            // material already read.
            if (!role->empty() && !FindMaterial(*role)) {
                throw BadEntry("no material \"" + *role + "\" for \"" + key + "\"");
            }
        }
        if (const Json* featured = Field(entry, "featuredTextures")) {
            for (const Json& name : List(*featured, "featuredTextures")) {
                // The kind is tested first because get would throw the JSON library's own
                // exception for a value that is not text, and the callers catch BadEntry.
                if (!name.is_string() || !FindMaterial(name.get<std::string>())) {
                    throw BadEntry("no material " + name.dump());
                }
                roles.featuredTextures.push_back(name.get<std::string>());
            }
        }
    }

    engine::MaterialRef Material(const Json& entry) {
        AllowedKeys(entry, {"name", "color", "texture"});
        const std::string name = Text(entry, "name", true);
        // The first of two entries with the same name stays; the later one is refused.
        if (FindMaterial(name)) {
            throw BadEntry("named twice");
        }
        const std::vector<float> c = Numbers(entry, "color", 4);
        engine::Material material{name, std::nullopt};
        // Without a colour the base colour stays unset, which differs from an explicit white. A
        // colour needs all four numbers, opacity included.
        if (!c.empty()) {
            material.baseColor = engine::Color{c[0], c[1], c[2], c[3]};
        }
        if (const std::string pattern = Text(entry, "texture"); !pattern.empty()) {
            material.mainTexture = TexturePatterns::Make(pattern);
            // A texture name that yields no texture refuses the material, instead of leaving it
            // plain without notice.
            if (!material.mainTexture) {
                throw BadEntry("no texture \"" + pattern + "\"");
            }
        }
        return std::make_shared<const engine::Material>(std::move(material));
    }

    // Builds a mesh from a primitive, its bounds, a number of material slots and, optionally,
    // parts. The bounds default to a unit cube around the origin.
    engine::MeshRef Mesh(const Json& entry) {
        AllowedKeys(entry, {"name", "primitive", "center", "size", "subMeshes", "parts"});
        engine::Mesh mesh;
        mesh.name = Text(entry, "name", true);
        if (FindMesh(mesh.name)) {
            throw BadEntry("named twice");
        }
        mesh.primitive = Text(entry, "primitive", true);
        static constexpr std::string_view primitives[] = {"#Cube", "#Cylinder", "#Sphere", "#Cone",
                                                          "#Rectangle"};
        if (std::ranges::find(primitives, mesh.primitive) == std::end(primitives)) {
            throw BadEntry("no primitive \"" + mesh.primitive + "\"");
        }
        mesh.bounds = {Vector(entry, "center", {0, 0, 0}), Vector(entry, "size", {1, 1, 1})};
        mesh.subMeshCount = OptionalInt(entry, "subMeshes").value_or(1);
        // Checked before the parts are read, because Part measures their slots against this count.
        // Renderer also relies on at least 1.
        if (mesh.subMeshCount < 1 || mesh.subMeshCount > 16) {
            throw BadEntry("\"subMeshes\" is not 1 to 16");
        }
        if (const Json* parts = Field(entry, "parts")) {
            for (const Json& part : List(*parts, "parts")) {
                mesh.parts.push_back(Part(part, mesh.subMeshCount));
            }
        }
        return std::make_shared<const engine::Mesh>(std::move(mesh));
    }

    // slots is the subMeshes count of the mesh the part belongs to; a part that breaks a rule
    // refuses that whole mesh.
    static engine::MeshPart Part(const Json& entry, int32_t slots) {
        AllowedKeys(entry, {"shape", "size", "offset", "yaw", "material"});
        static constexpr std::pair<std::string_view, engine::PrimitiveShape> shapes[] = {
            {"box", engine::PrimitiveShape::Box},
            {"cylinder", engine::PrimitiveShape::Cylinder},
            {"sphere", engine::PrimitiveShape::Sphere},
            {"cone", engine::PrimitiveShape::Cone}};
        const std::string shape = Text(entry, "shape", true);
        const auto found =
            std::ranges::find(shapes, shape, &std::pair<std::string_view, engine::PrimitiveShape>::first);
        if (found == std::end(shapes)) {
            throw BadEntry("no part shape \"" + shape + "\"");
        }
        engine::MeshPart part;
        part.shape = found->second;
        part.size = Vector(entry, "size", {1, 1, 1});
        // All three sides must be above 0, so a flat part needs a small thickness rather than 0.
        if (!(part.size.x > 0 && part.size.y > 0 && part.size.z > 0)) {
            throw BadEntry("a part's \"size\" is not above 0");
        }
        part.offset = Vector(entry, "offset", {0, 0, 0});
        part.yaw = OptionalNumber(entry, "yaw").value_or(0);
        part.materialSlot = OptionalInt(entry, "material").value_or(0);
        // Slots count from 0: with two sub-meshes, 0 and 1 are allowed and 2 is refused. A part
        // that names none uses slot 0.
        if (part.materialSlot < 0 || part.materialSlot >= slots) {
            throw BadEntry("a part's \"material\" is not a slot from 0 to " + NumberText::Format(slots - 1));
        }
        return part;
    }

    // Builds one template from its entry. Whatever fails on the way throws, and since the template
    // is returned only at the end, no half-built one reaches the catalogue.
    std::shared_ptr<const ModelTemplate> Model(const Json& entry) {
        // The Read...Values functions below are given this same entry, so the keys they take have
        // to stand here too; a new key missing from this list makes its entry an unknown-field
        // error.
        AllowedKeys(entry, {"model",
                            "class",
                            "defaultName",
                            "category",
                            "keywords",
                            "pronoun",
                            "sizeVector",
                            "obstructionType",
                            "visibilityObscuring",
                            "hpMax",
                            "baseAc",
                            "weight",
                            "value",
                            "container",
                            "pickup",
                            "arbiraryRotation",
                            "freePlace",
                            "placeable",
                            "nodes",
                            "renderers",
                            "colliders",
                            "meshes",
                            "sortOrder",
                            "autoAlign",
                            "item",
                            "pack",
                            "effects",
                            "stackMeshes",
                            "coloredMaterials",
                            "animator",
                            "openable",
                            "trap",
                            "trapDisplay",
                            "monster",
                            "particles",
                            "area",
                            "lightSource",
                            "clips",
                            "defaultCharacter",
                            "figureScale",
                            "figureLift"});
        auto made = std::make_shared<ModelTemplate>();
        ModelTemplate& model = *made;
        model.model = Text(entry, "model", true);
        if (catalogue.Find(model.model)) {
            throw BadEntry("named twice");
        }
        const std::string className = Text(entry, "class");
        // An entry without a class is a plain Entity. The class is settled early because the tile
        // check and Area below depend on it.
        model.entityClass = EntityClasses::Find(className.empty() ? "Entity" : className);
        if (!model.entityClass) {
            throw BadEntry("no entity class \"" + className + "\"");
        }
        model.defaultName = Text(entry, "defaultName");
        model.category = Text(entry, "category");
        model.keywords = Text(entry, "keywords");
        // Asked for through Field so that an empty pronoun in the file is set as empty, while a
        // missing one leaves the template's own value.
        if (Field(entry, "pronoun")) {
            model.pronoun = Text(entry, "pronoun");
        }
        if (const std::vector<float> size = Numbers(entry, "sizeVector", 2); !size.empty()) {
            model.sizeVector =
                engine::Vector2Int{static_cast<int32_t>(size[0]), static_cast<int32_t>(size[1])};
            // The numbers arrive as floats, so each is converted to a whole number and compared
            // with what was read: 2.5 becomes 2, differs and is refused. Both must lie from 1 to
            // 64.
            if (size[0] < 1 || size[1] < 1 || size[0] > 64 || size[1] > 64 ||
                static_cast<float>(model.sizeVector->x) != size[0] ||
                static_cast<float>(model.sizeVector->y) != size[1]) {
                throw BadEntry("\"sizeVector\" is not two whole numbers from 1 to 64");
            }
        }
        // These stay unset when the entry does not give them, so a value of 0 or false in the file
        // can be told from no value at all.
        model.obstructionType = OptionalEnum<ObstructionType>(entry, "obstructionType");
        model.visibilityObscuring = OptionalEnum<VisiblityObscured>(entry, "visibilityObscuring");
        model.hpMax = OptionalInt(entry, "hpMax");
        model.baseAc = OptionalInt(entry, "baseAc");
        model.weight = OptionalNumber(entry, "weight");
        model.value = OptionalNumber(entry, "value");
        model.container = OptionalBool(entry, "container");
        model.pickup = OptionalBool(entry, "pickup");
        model.arbiraryRotation = OptionalBool(entry, "arbiraryRotation");
        model.freePlace = OptionalBool(entry, "freePlace");
        // Unlike its neighbours this one gets its default here: a model can be placed unless the
        // entry says otherwise.
        model.placeable = OptionalBool(entry, "placeable").value_or(true);
        model.sortOrder = OptionalInt(entry, "sortOrder");
        // Refused on the mere presence of the key, before the aligner is read, so a class that is
        // no tile never gets one.
        if ((model.sortOrder || Field(entry, "autoAlign")) && !model.entityClass->tile) {
            throw BadEntry("\"sortOrder\" and \"autoAlign\" are for tiles");
        }
        model.tree.name = model.model;
        // Names of meshes already in the catalogue; a single unknown name refuses the model.
        if (const Json* variants = Field(entry, "meshes")) {
            for (const Json& name : List(*variants, "meshes")) {
                model.meshes.push_back(MeshNamed(name));
            }
        }
        // Nodes come before renderers, colliders and particles, because those name the node they
        // sit on.
        if (const Json* nodes = Field(entry, "nodes")) {
            for (const Json& node : List(*nodes, "nodes")) {
                Node(model, node);
            }
        }
        if (const Json* renderers = Field(entry, "renderers")) {
            for (const Json& renderer : List(*renderers, "renderers")) {
                Renderer(model, renderer);
            }
        }
        if (const Json* colliders = Field(entry, "colliders")) {
            for (const Json& collider : List(*colliders, "colliders")) {
                Collider(model, collider);
            }
        }
        if (const Json* align = Field(entry, "autoAlign")) {
            model.tree.components.push_back(AutoAlignOf(*align));
        }
        if (const Json* colored = Field(entry, "coloredMaterials")) {
            model.tree.components.push_back(RandomizerOf(*colored));
        }
        if (const Json* particles = Field(entry, "particles")) {
            Particles(model, *particles);
        }
        // The functions called here report bad values as invalid_argument, which Each does not
        // catch. Turned into BadEntry, it costs this one model instead of ending the whole read.
        try {
            ReadItemValues(entry, catalogue, model);
            ReadOpenableValues(entry, model);
            ReadMonsterValues(entry, model);
            ReadLightSourceValues(entry, model);
            ReadAnimatorValues(entry, model);
            ReadPartyValues(entry, catalogue, model);
        } catch (const std::invalid_argument& bad) {
            throw BadEntry(bad.what());
        }
        // Read after the calls above, so that its set-up step is appended to one they may have
        // left in the template.
        if (const Json* area = Field(entry, "area")) {
            Area(model, *area);
        }
        return made;
    }

    // Returns the value it was given, so that a loop can check and walk it in one expression; the
    // value must outlive the loop.
    static const Json& List(const Json& value, std::string_view key) {
        if (!value.is_array()) {
            throw BadEntry("\"" + std::string(key) + "\" is not a list");
        }
        return value;
    }

    // A named child node of the tree, under the root or an earlier node.
    static void Node(ModelTemplate& model, const Json& entry) {
        AllowedKeys(entry, {"name", "parent", "position", "angle", "scale", "active"});
        const std::string name = Text(entry, "name", true);
        // Names have to be unique within a model, since parents, renderers, colliders and
        // particles find their node by name.
        if (model.tree.Find(name)) {
            throw BadEntry("node \"" + name + "\" named twice");
        }
        // Looked up before the new node is added, so a node cannot be its own parent, and a parent
        // has to stand earlier in the list than its children.
        engine::NodeTemplate& parent = NodeOf(model, entry, "parent");
        engine::NodeTemplate node;
        node.name = name;
        node.transform.localPosition = Vector(entry, "position", {0, 0, 0});
        node.transform.yaw = OptionalNumber(entry, "angle").value_or(0);
        node.transform.scale = OptionalNumber(entry, "scale").value_or(1);
        // A scale left out has just become 1; 0 and negative numbers are refused.
        if (!(node.transform.scale > 0)) {
            throw BadEntry("node \"" + name + "\" has a scale not above 0");
        }
        node.active = OptionalBool(entry, "active").value_or(true);
        parent.children.push_back(std::move(node));
    }

    // A missing or empty name means the root, so a renderer or collider without "node" sits on the
    // model itself. The reference lets the caller add to the node in place.
    static engine::NodeTemplate& NodeOf(ModelTemplate& model, const Json& entry, std::string_view key) {
        const std::string name = Text(entry, key);
        engine::NodeTemplate* node = name.empty() ? &model.tree : model.tree.Find(name);
        if (!node) {
            throw BadEntry("no node \"" + name + "\"");
        }
        return *node;
    }

    void Renderer(ModelTemplate& model, const Json& entry) {
        AllowedKeys(entry, {"node", "kind", "mesh", "materials"});
        engine::NodeTemplate& node = NodeOf(model, entry, "node");
        const std::string kind = Text(entry, "kind", true);
        // A missing mesh is passed on as a JSON null, which MeshNamed refuses, so the mesh is
        // never null from here on.
        const engine::MeshRef mesh = MeshNamed(Field(entry, "mesh") ? *Field(entry, "mesh") : Json());
        std::shared_ptr<engine::Renderer> renderer;
        if (kind == "mesh") {
            // A mesh renderer takes its mesh from a filter beside it on the node, so this kind
            // adds two components; the skinned kind below holds the mesh itself.
            auto filter = std::make_shared<engine::MeshFilter>();
            filter->sharedMesh = mesh;
            node.components.push_back(filter);
            renderer = std::make_shared<engine::MeshRenderer>();
        } else if (kind == "skinned") {
            auto skinned = std::make_shared<engine::SkinnedMeshRenderer>();
            skinned->sharedMesh = mesh;
            renderer = skinned;
        } else {
            throw BadEntry("no renderer kind \"" + kind + "\"");
        }
        const Json* materials = Field(entry, "materials");
        if (materials) {
            for (const Json& name : List(*materials, "materials")) {
                if (!name.is_string() || !FindMaterial(name.get<std::string>())) {
                    throw BadEntry("no material " + name.dump());
                }
                // The order in the file is kept, so the first material belongs to the first
                // sub-mesh.
                renderer->sharedMaterials.Edit().push_back(FindMaterial(name.get<std::string>()));
            }
        }
        // One material for each sub-mesh, no more and no fewer: a mesh with two needs exactly two.
        // As the count is at least 1, leaving the list out is refused here as well.
        if (renderer->sharedMaterials.size() != static_cast<std::size_t>(mesh->subMeshCount)) {
            throw BadEntry("mesh \"" + mesh->name + "\" takes " + NumberText::Format(mesh->subMeshCount) +
                           " materials");
        }
        node.components.push_back(renderer);
    }

    // A box is given by its own centre and size, by default a unit cube at the node; the other
    // kind takes its form from a catalogue mesh, which must be named.
    void Collider(ModelTemplate& model, const Json& entry) {
        AllowedKeys(entry, {"node", "kind", "center", "size", "mesh"});
        engine::NodeTemplate& node = NodeOf(model, entry, "node");
        const std::string kind = Text(entry, "kind", true);
        if (kind == "box") {
            auto box = std::make_shared<engine::BoxCollider>();
            box->center = Vector(entry, "center", {0, 0, 0});
            box->size = Vector(entry, "size", {1, 1, 1});
            node.components.push_back(box);
        } else if (kind == "mesh") {
            auto shape = std::make_shared<engine::MeshCollider>();
            shape->sharedMesh = MeshNamed(Field(entry, "mesh") ? *Field(entry, "mesh") : Json());
            node.components.push_back(shape);
        } else {
            throw BadEntry("no collider kind \"" + kind + "\"");
        }
    }

    // A particle emitter on a node: its particles a second and the box they start in.
    static void Particles(ModelTemplate& model, const Json& entry) {
        AllowedKeys(entry, {"node", "emissionRate", "shapeScale"});
        auto particles = std::make_shared<engine::ParticleSystem>();
        // Falls back to the component's own starting value, so the default is kept in one place;
        // the shape below does the same.
        particles->emissionRate = OptionalNumber(entry, "emissionRate").value_or(particles->emissionRate);
        particles->shapeScale = Vector(entry, "shapeScale", particles->shapeScale);
        NodeOf(model, entry, "node").components.push_back(particles);
    }

    // What only the template of an effect area sets: a fog cloud's particles for each square,
    // when a trapped area springs.
    static void Area(ModelTemplate& model, const Json& entry) {
        // The type must match exactly, so a class derived from one of the two would be refused.
        const std::type_info& type = *model.entityClass->type;
        if (type == typeid(FogCloudArea)) {
            AllowedKeys(entry, {"particlesPerSize"});
            const float perSize = OptionalNumber(entry, "particlesPerSize").value_or(1);
            // The lambda copies the number, because it runs when an entity is set up, after the
            // JSON has gone. The cast inside skips an entity of another class.
            AddSetUp(model, [perSize](Entity& entity) {
                if (auto* cloud = dynamic_cast<FogCloudArea*>(&entity)) {
                    cloud->particlesPerSize = perSize;
                }
            });
        } else if (type == typeid(TrappedArea)) {
            // The keys are checked in each branch, so a cloud cannot carry the triggers of a trap.
            // Without any of them the trap springs on entering alone.
            AllowedKeys(entry, {"triggeredOnEnter", "triggeredOnStartTurn", "triggeredOnEndTurn"});
            const bool onEnter = OptionalBool(entry, "triggeredOnEnter").value_or(true);
            const bool onStartTurn = OptionalBool(entry, "triggeredOnStartTurn").value_or(false);
            const bool onEndTurn = OptionalBool(entry, "triggeredOnEndTurn").value_or(false);
            AddSetUp(model, [onEnter, onStartTurn, onEndTurn](Entity& entity) {
                if (auto* area = dynamic_cast<TrappedArea*>(&entity)) {
                    area->triggeredOnEnter = onEnter;
                    area->triggeredOnStartTurn = onStartTurn;
                    area->triggeredOnEndTurn = onEndTurn;
                }
            });
        } else {
            throw BadEntry("\"area\" is only for classes FogCloudArea and TrappedArea");
        }
    }

    // Runs after what the template already sets up.
    static void AddSetUp(ModelTemplate& model, std::function<void(Entity&)> more) {
        // Calling an empty std::function throws, so the first step is stored as it is instead of
        // being chained.
        if (!model.setUp) {
            model.setUp = std::move(more);
            return;
        }
        // The right side is built first and takes the earlier function over, so the new one owns
        // both and does not call itself. Adding a, b and c in turn runs them in that order.
        model.setUp = [first = std::move(model.setUp), more = std::move(more)](Entity& entity) {
            first(entity);
            more(entity);
        };
    }

    // The aligner of a tile: how neighbours count ("any" or "exact") and its rules in order, each
    // a mesh and, for any of the eight directions, "either", "match" or "doesntMatch".
    std::shared_ptr<AutoAlign> AutoAlignOf(const Json& entry) const {
        AllowedKeys(entry, {"adjacency", "rules"});
        auto align = std::make_shared<AutoAlign>();
        align->adjacencyType = OptionalEnum<AutoAlign::AdjacencyType>(entry, "adjacency")
                                   .value_or(AutoAlign::AdjacencyType::any);
        const Json* rules = Field(entry, "rules");
        // An aligner without rules is refused, though an empty list passes.
        if (!rules) {
            throw BadEntry("\"autoAlign\" has no \"rules\"");
        }
        using Option = AutoAlign::AutoTileRule::TileRuleOption;
        for (const Json& each : List(*rules, "rules")) {
            AllowedKeys(each, {"mesh", "ul", "l", "dl", "d", "dr", "r", "ur", "u"});
            AutoAlign::AutoTileRule rule;
            rule.mesh = MeshNamed(Field(each, "mesh") ? *Field(each, "mesh") : Json());
            // The pairs point into the rule, so one loop fills all eight directions. A direction
            // the file leaves out becomes either, so a rule need name just those that matter to
            // it.
            for (auto [key, option] : {std::pair{"ul", &rule.ul},
                                       {"l", &rule.l},
                                       {"dl", &rule.dl},
                                       {"d", &rule.d},
                                       {"dr", &rule.dr},
                                       {"r", &rule.r},
                                       {"ur", &rule.ur},
                                       {"u", &rule.u}}) {
                *option = OptionalEnum<Option>(each, key).value_or(Option::either);
            }
            align->rules.push_back(std::move(rule));
        }
        return align;
    }

    // The materials a new thing of the model takes drawn colours for: each a colour set's name
    // and the mesh and material it colours, counted from 0.
    static std::shared_ptr<ColorRandomizer> RandomizerOf(const Json& entries) {
        auto randomizer = std::make_shared<ColorRandomizer>();
        for (const Json& each : List(entries, "coloredMaterials")) {
            AllowedKeys(each, {"generator", "rendererIndex", "matIndex"});
            ColorRandomizer::RandomizedMaterial material;
            material.generator = Text(each, "generator", true);
            material.rendererIndex = OptionalInt(each, "rendererIndex").value_or(0);
            material.matIndex = OptionalInt(each, "matIndex").value_or(0);
            // Both indices are 0 when left out, so an entry with a generator alone colours the
            // first material of the first renderer.
            if (material.rendererIndex < 0 || material.matIndex < 0) {
                throw BadEntry("\"coloredMaterials\" has an index below 0");
            }
            randomizer->coloredMaterials.push_back(std::move(material));
        }
        return randomizer;
    }

    // Turns a missing, non-text or unknown name into the same error, so callers can use the result
    // without a test for null.
    engine::MeshRef MeshNamed(const Json& name) const {
        engine::MeshRef mesh = name.is_string() ? FindMesh(name.get<std::string>()) : nullptr;
        if (!mesh) {
            throw BadEntry("no mesh " + name.dump());
        }
        return mesh;
    }

    engine::MaterialRef FindMaterial(std::string_view name) const {
        // The projection reads the name through the shared pointer, which std::invoke permits.
        // Null for an unknown name lets one function serve both the duplicate check and the
        // lookups.
        const auto found = std::ranges::find(catalogue.materials, name, &engine::Material::name);
        return found == catalogue.materials.end() ? nullptr : *found;
    }

    engine::MeshRef FindMesh(std::string_view name) const {
        // Sees the meshes read so far, so while a mesh is being read it finds earlier ones but not
        // that mesh itself.
        const auto found = std::ranges::find(catalogue.meshes, name, &engine::Mesh::name);
        return found == catalogue.meshes.end() ? nullptr : *found;
    }

    ModelCatalogue& catalogue;
};

} // namespace

// Always gives a catalogue: text that is not JSON yields an empty one with a single problem, and
// bad entries merely shorten its lists.
ModelCatalogue ModelCatalogue::Read(std::string_view text) {
    ModelCatalogue catalogue;
    Reader reader(catalogue);
    // No callback, and exceptions are off, so a syntax error comes back as a discarded value to be
    // tested instead of as a throw.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        reader.Report("models.json: not JSON");
        return catalogue;
    }
    reader.Read(root);
    return catalogue;
}

ModelCatalogue ModelCatalogue::Load(const std::filesystem::path& path) {
    // Opened as binary so that the bytes reach the parser unchanged on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ModelCatalogue catalogue;
        // A short-lived reader is enough here, as the report is written into the catalogue it
        // refers to.
        Reader(catalogue).Report("models.json: cannot read " + path.string());
        return catalogue;
    }
    std::ostringstream text;
    // Copies the whole file at once. An empty file gives an empty text, which Read then reports as
    // not JSON.
    text << file.rdbuf();
    return Read(text.str());
}

std::filesystem::path ModelCatalogue::BesideProgram() {
    return platform::ContentFolder() / "models.json";
}

// The pointer does not own the template and is valid while the catalogue or someone else holds it.
// Null means no such model, which is also how the reader recognises a name that is still free.
const ModelTemplate* ModelCatalogue::Find(std::string_view model) const {
    const auto found = std::ranges::find_if(
        models, [&](const std::shared_ptr<const ModelTemplate>& each) { return each->model == model; });
    return found == models.end() ? nullptr : found->get();
}

} // namespace talemoot
