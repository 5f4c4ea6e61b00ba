#pragma once

#include "engine/Mesh.h"
#include "rules/Entity.h"

#include <cstdint>
#include <vector>

namespace talemoot {

// A thing with interchangeable meshes, such as a prop with variants; its record says which
// one it shows.
class VariableMeshEntity : public Entity {
public:
    using Entity::Entity;

    // The index of the shown mesh; 0, reported, when it is not one of the template's.
    int32_t GetMeshIndex();
    // An index outside the template's meshes is reported and changes nothing.
    void SetMesh(int32_t index);
    bool MeshChanged() { return GetMeshIndex() != oldMesh; }

    void OnPlace() override;
    ChangeData Save() override;
    void UpdateProperties(const ChangeData& data) override;
    void RecordLocation() override;
    void ResetLocationPlus() override;
    bool CanChangeModel() const override { return false; }

    // Set by the template.
    std::vector<engine::MeshRef> meshes;

private:
    int32_t oldMesh = 0;
};

} // namespace talemoot
