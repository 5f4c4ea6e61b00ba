#include "engine/DrawList.h"

#include "engine/Light.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <span>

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
    for (Group& group : groups) {
        group.gathered.clear();
    }
    for (const SceneObject* object : scene.FindAll<SceneObject>()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        std::optional<std::size_t> groupIndex;
        bool grouped = false;
        for (const auto& component : object->Components()) {
            const auto* renderer = dynamic_cast<const Renderer*>(component.get());
            const Mesh* mesh = renderer && renderer->enabled ? MeshOf(*object, *renderer) : nullptr;
            if (!mesh) {
                continue;
            }
            if (!grouped) {
                groupIndex = grouping ? grouping(*object) : std::optional<std::size_t>(0);
                grouped = true;
            }
            if (!groupIndex || *groupIndex >= groups.size()) {
                break;
            }
            std::vector<DrawItem>& gathered = groups[*groupIndex].gathered;
            const Matrix4 world = object->LocalToWorldMatrix();
            const MeshPart whole = mesh->parts.empty() ? mesh->WholePart() : MeshPart{};
            const std::span<const MeshPart> parts = mesh->parts.empty()
                                                        ? std::span<const MeshPart>(&whole, 1)
                                                        : std::span<const MeshPart>(mesh->parts);
            for (const MeshPart& part : parts) {
                const auto slot = static_cast<std::size_t>(part.materialSlot);
                if (slot >= renderer->sharedMaterials.size() || !renderer->sharedMaterials[slot]) {
                    continue;
                }
                gathered.push_back(
                    {part.shape, PartMatrix(world, part), renderer->sharedMaterials[slot]->BaseColor()});
            }
        }
    }
    for (Group& group : groups) {
        if (group.gathered != group.items) {
            group.items.swap(group.gathered);
            ++group.revision;
        }
    }
    GatherLights(scene);
}

void DrawList::GatherLights(const Scene& scene) {
    std::vector<LightItem> gathered;
    std::optional<SceneLook> gatheredLook;
    for (const SceneObject* object : scene.FindAll<SceneObject>()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            if (const auto* light = dynamic_cast<const Light*>(component.get()); light && light->enabled) {
                gathered.push_back({light->kind == Light::Kind::directional, object->WorldPosition(),
                                    Vector3{light->rotationX, light->rotationY, light->rotationZ},
                                    light->color, light->intensity, light->innerAngle, light->outerAngle});
            } else if (const auto* environment = dynamic_cast<const Environment*>(component.get());
                       environment && !gatheredLook) {
                gatheredLook = SceneLook{environment->ambientIntensity, environment->reflectionIntensity,
                                         environment->sky, environment->skyColor};
            }
        }
    }
    const SceneLook newLook = gatheredLook.value_or(SceneLook{});
    if (gathered != lights || newLook != look) {
        lights.swap(gathered);
        look = newLook;
        ++lightsRevision;
    }
}

} // namespace talemoot::engine
