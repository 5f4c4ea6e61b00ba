#pragma once

#include "engine/Mesh.h"
#include "rules/Entity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

// A thing whose look follows the size of its stack, such as coins: one coin, a pile, a heap.
class StackableItem : public Entity {
public:
    // The mesh shown for stacks of min to max things.
    struct StackMesh {
        int32_t min = 0;
        int32_t max = 0;
        engine::MeshRef mesh;
    };

    explicit StackableItem(std::string objectName = {});

    // The keys of an entity, then the mesh for the stack's size.
    void UpdateProperties(const ChangeData& data) override;
    bool CanChangeModel() const override { return false; }
    // The first entry that holds the stack's size gives the mesh, the last one when none does;
    // without entries the mesh stays.
    void UpdateMesh();

    // In template order.
    std::vector<StackMesh> meshes;
};

} // namespace talemoot
