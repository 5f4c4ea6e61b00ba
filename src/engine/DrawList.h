#pragma once

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::engine {

class Component;
class Scene;
class SceneObject;

// One solid to draw: its shape filling the unit box around the origin, placed by its matrix.
struct DrawItem {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4 world{1.0f};
    Color color;
    // Drawn tinted by the colour; none draws the colour alone.
    TextureRef texture{};

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// One light to draw: a directional light by its Euler angles in degrees, or a spot light at its
// position pointing down with full inner and outer cone angles in degrees.
struct LightItem {
    bool directional = false;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Color color;
    float intensity = 0;
    float innerAngle = 0;
    float outerAngle = 0;

    friend bool operator==(const LightItem&, const LightItem&) = default;
};

// How the scene is lit besides its lights.
struct SceneLook {
    float ambientIntensity = 1;
    float reflectionIntensity = 1;
    std::string sky;
    Color skyColor;

    friend bool operator==(const SceneLook&, const SceneLook&) = default;
};

// What the scene shows: every part of every enabled renderer of an active object, in the
// scene's order, with the colour of its material slot (a part whose slot holds no material is
// not drawn). The parts may be sorted into groups, so that a view rebuilds only the group that
// changed: each group's revision moves on whenever anything on its list changes. The scene is
// walked again only when it was edited (see Edits) or something on it moves with time (a
// playing clip, particles): an unchanged frame only reads its few lights again.
class DrawList {
public:
    // The group of an object's parts; none leaves them out. It answers from what edits count.
    using Grouping = std::function<std::optional<std::size_t>(const SceneObject&)>;

    explicit DrawList(std::size_t groupCount = 1)
        : groups(groupCount) {}

    // Gathers the scene again; without a grouping every part goes to the first group.
    void Update(const Scene& scene, const Grouping& grouping = {});

    const std::vector<DrawItem>& Items(std::size_t group = 0) const { return groups[group].items; }
    // Every enabled light of an active object, and the look of the first environment; their
    // revision moves on whenever either changes (a flickering light every frame).
    const std::vector<LightItem>& Lights() const { return lights; }
    const SceneLook& Look() const { return look; }
    std::uint64_t LightsRevision() const { return lightsRevision; }
    std::uint64_t Revision(std::size_t group = 0) const { return groups[group].revision; }
    std::size_t GroupCount() const { return groups.size(); }
    // How many times the scene was walked.
    std::uint64_t Gathers() const { return gathers; }

    // The world matrix of a part on an object placed by objectWorld.
    static Matrix4 PartMatrix(const Matrix4& objectWorld, const MeshPart& part);

private:
    // The lights and the look from the light sources found by the last walk.
    void MirrorLights();

    const Scene* gatheredScene = nullptr;
    std::uint64_t gatheredEdits = 0;
    std::uint64_t gathers = 0;
    // Whether the last walk drew something that moves with time.
    bool timed = false;
    std::vector<std::pair<const SceneObject*, const Component*>> lightSources;
    std::vector<LightItem> lights;
    SceneLook look;
    std::uint64_t lightsRevision = 0;
    struct Group {
        std::vector<DrawItem> items;
        std::vector<DrawItem> gathered;
        std::uint64_t revision = 0;
    };
    std::vector<Group> groups;
};

} // namespace talemoot::engine
