#include "engine/DrawList.h"

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <span>
#include <typeinfo>

namespace talemoot::engine {
namespace {

const Mesh* MeshOf(const SceneObject& object, const Renderer& renderer) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        return skinned->sharedMesh.get();
    }
    if (dynamic_cast<const MeshRenderer*>(&renderer)) {
        const auto* filter = object.GetComponent<MeshFilter>();
        return filter ? filter->sharedMesh.get() : nullptr;
    }
    return nullptr;
}

// A number from 0 up to 1 that stays the same for the same particle and salt.
float Scatter(std::uint32_t particle, std::uint32_t salt) {
    std::uint32_t h = particle * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// Each object under a posed animator's object is drawn as its pose moves that object: the
// correction that turns the object's world matrix into its posed one, by the posed object.
std::map<const SceneObject*, Matrix4> PoseCorrections(const std::vector<SceneObject*>& objects, double now) {
    std::map<const SceneObject*, Matrix4> corrections;
    for (const SceneObject* object : objects) {
        // By exact type: this runs over every component of the scene each frame.
        const Animator* animator = nullptr;
        for (const auto& component : object->Components()) {
            const Component& held = *component;
            if (typeid(held) == typeid(Animator)) {
                animator = static_cast<const Animator*>(component.get());
                break;
            }
        }
        const Animator::Pose* pose = animator && animator->enabled ? animator->PoseAt(now) : nullptr;
        if (!pose || !object->ActiveInHierarchy()) {
            continue;
        }
        const Matrix4 world = object->LocalToWorldMatrix();
        Matrix4 local = glm::translate(Matrix4(1.0f), pose->offset);
        local = glm::rotate(local, glm::radians(pose->pitch), Vector3{1, 0, 0});
        corrections.emplace(object, world * local * glm::inverse(world));
    }
    return corrections;
}

Matrix4 Posed(const SceneObject& object, const std::map<const SceneObject*, Matrix4>& corrections) {
    const Matrix4 world = object.LocalToWorldMatrix();
    if (corrections.empty()) {
        return world;
    }
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto found = corrections.find(at); found != corrections.end()) {
            return found->second * world;
        }
    }
    return world;
}

constexpr float particleSeconds = 1;
// Particles from a mesh stand on a shell a little outside its bounds, where they show around it.
constexpr float shellScale = 1.4f;
constexpr std::uint32_t mostParticles = 24;

// A playing emitter with a start colour as a few small spheres that rise and shrink over a second
// in its box, or around the bounds of the mesh it emits from, each in a colour between its start
// colours. Emitters without a start colour are their owners' to show.
void AddParticles(const SceneObject& object, const ParticleSystem& particles, double now,
                  std::vector<DrawItem>& items) {
    if (!particles.enabled || !particles.Playing() || !particles.startColor) {
        return;
    }
    Matrix4 space = object.LocalToWorldMatrix();
    Vector3 centre = particles.shapeOffset;
    Vector3 extent = particles.shapeScale;
    bool surface = false;
    if (particles.shape != EmissionShape::box) {
        const SceneObject* source = particles.shapeSource.Get();
        const Renderer* renderer = source ? source->GetComponent<Renderer>() : nullptr;
        const Mesh* mesh = renderer ? MeshOf(*source, *renderer) : nullptr;
        if (!mesh) {
            return;
        }
        space = source->LocalToWorldMatrix();
        centre = mesh->bounds.center;
        extent = mesh->bounds.size;
        surface = true;
    }
    const auto count = std::clamp<std::uint32_t>(
        static_cast<std::uint32_t>(std::lround(std::max(particles.emissionRate, 0.0f) * particleSeconds)), 1,
        mostParticles);
    const float worldScale = glm::length(Vector3(object.LocalToWorldMatrix()[0]));
    const Color from = *particles.startColor;
    const Color to = particles.startColorMax.value_or(from);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float age = static_cast<float>(std::fmod(now / particleSeconds + Scatter(i, 1), 1.0));
        Vector3 at{Scatter(i, 2) - 0.5f, Scatter(i, 3) - 0.5f, Scatter(i, 4) - 0.5f};
        if (surface && glm::length(at) > 0) {
            at = 0.5f * shellScale * glm::normalize(at);
        }
        const Vector3 world = Vector3(space * glm::vec4(centre + extent * at, 1)) + Vector3{0, 0.3f * age, 0};
        const float side = particles.particleSize * worldScale * (1 - 0.5f * age);
        const float t = Scatter(i, 5);
        Matrix4 m = glm::translate(Matrix4(1.0f), world);
        m = glm::scale(m, Vector3{side, side, side});
        items.push_back({PrimitiveShape::Sphere, m,
                         Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                               from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t}});
    }
}

} // namespace

Matrix4 DrawList::PartMatrix(const Matrix4& objectWorld, const MeshPart& part) {
    Matrix4 local = Transform::YawMatrix(part.yaw);
    local[3] = local * glm::vec4(part.offset, 1);
    local[0] *= part.size.x;
    local[1] *= part.size.y;
    local[2] *= part.size.z;
    return objectWorld * local;
}

void DrawList::Update(const Scene& scene, const Grouping& grouping) {
    const double now = scene.GetClock().FrameTime();
    // Most frames no clip plays anywhere, and the walk for poses is left out.
    const bool posing = now < Animator::ClipsPlayUntil();
    if (&scene == gatheredScene && Edits::Count() == gatheredEdits && !posing && !timed) {
        MirrorLights();
        return;
    }
    gatheredScene = &scene;
    gatheredEdits = Edits::Count();
    ++gathers;
    timed = false;
    lightSources.clear();
    for (Group& group : groups) {
        group.gathered.clear();
    }
    const std::vector<SceneObject*> objects = scene.FindAll<SceneObject>();
    const std::map<const SceneObject*, Matrix4> corrections =
        posing ? PoseCorrections(objects, now) : std::map<const SceneObject*, Matrix4>{};
    // The last frame of a clip puts the pose back on the next.
    timed = !corrections.empty();
    bool lookFound = false;
    for (const SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        std::optional<std::size_t> groupIndex;
        bool grouped = false;
        const auto group = [&]() -> std::vector<DrawItem>* {
            if (!grouped) {
                groupIndex = grouping ? grouping(*object) : std::optional<std::size_t>(0);
                grouped = true;
            }
            return groupIndex && *groupIndex < groups.size() ? &groups[*groupIndex].gathered : nullptr;
        };
        for (const auto& component : object->Components()) {
            const Component& held = *component;
            // By exact type: this runs over every component of the scene.
            if (typeid(held) == typeid(ParticleSystem)) {
                const auto* particles = static_cast<const ParticleSystem*>(component.get());
                if (particles->startColor && particles->Playing()) {
                    if (std::vector<DrawItem>* gathered = group()) {
                        timed = true;
                        AddParticles(*object, *particles, now, *gathered);
                    }
                }
                continue;
            }
            // Lights shine whatever group their object is in; the first environment sets the look.
            if (typeid(held) == typeid(Light) || (typeid(held) == typeid(Environment) && !lookFound)) {
                lookFound = lookFound || typeid(held) == typeid(Environment);
                lightSources.emplace_back(object, component.get());
                continue;
            }
            const auto* renderer = dynamic_cast<const Renderer*>(component.get());
            const Mesh* mesh = renderer && renderer->enabled ? MeshOf(*object, *renderer) : nullptr;
            std::vector<DrawItem>* found = mesh ? group() : nullptr;
            if (!found) {
                continue;
            }
            std::vector<DrawItem>& gathered = *found;
            const Matrix4 world = Posed(*object, corrections);
            const MeshPart whole = mesh->parts.empty() ? mesh->WholePart() : MeshPart{};
            const std::span<const MeshPart> parts = mesh->parts.empty()
                                                        ? std::span<const MeshPart>(&whole, 1)
                                                        : std::span<const MeshPart>(mesh->parts);
            const Materials& materials = renderer->sharedMaterials;
            for (const MeshPart& part : parts) {
                const auto slot = static_cast<std::size_t>(part.materialSlot);
                if (slot >= materials.size() || !materials[slot]) {
                    continue;
                }
                gathered.push_back({part.shape, PartMatrix(world, part), materials[slot]->BaseColor(),
                                    materials[slot]->mainTexture});
            }
        }
    }
    for (Group& group : groups) {
        if (group.gathered != group.items) {
            group.items.swap(group.gathered);
            ++group.revision;
        }
    }
    MirrorLights();
}

// Lights are few, and a flickering one changes its fields every frame: they are read every frame.
void DrawList::MirrorLights() {
    std::vector<LightItem> gathered;
    SceneLook newLook;
    for (const auto& [object, component] : lightSources) {
        const Component& held = *component;
        if (typeid(held) == typeid(Light)) {
            const auto& light = static_cast<const Light&>(held);
            if (!light.enabled) {
                continue;
            }
            gathered.push_back({light.kind == Light::Kind::directional, object->WorldPosition(),
                                Vector3{light.rotationX, light.rotationY, light.rotationZ}, light.color,
                                light.intensity, light.innerAngle, light.outerAngle});
        } else {
            const auto& environment = static_cast<const Environment&>(held);
            newLook = SceneLook{environment.ambientIntensity, environment.reflectionIntensity,
                                environment.sky, environment.skyColor};
        }
    }
    if (gathered != lights || newLook != look) {
        lights.swap(gathered);
        look = newLook;
        ++lightsRevision;
    }
}

} // namespace talemoot::engine
