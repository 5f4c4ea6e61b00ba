#pragma once

#include "engine/Scene.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace talemoot {

class Entity;
class GenericEntity;

// A kind of thing the catalogue can name: its name there, its C++ type, and how to make one. Most
// make entities; the tile classes make the tiles of a map's grid, which are placed things but no
// entities, so that nothing that asks for entities ever meets a tile.
struct EntityClass {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<GenericEntity&(engine::Scene&, const std::string& objectName)> make;
    // Whether its entities may change model (the details editor offers only such templates).
    bool canChangeModel = true;
    // Whether its things are tiles of a map's grid.
    bool tile = false;

    template <std::derived_from<GenericEntity> T> static EntityClass Of(std::string className) {
        bool canChange = false;
        if constexpr (std::derived_from<T, Entity>) {
            const T probe;
            canChange = probe.CanChangeModel();
        }
        return {std::move(className), &typeid(T),
                [](engine::Scene& scene, const std::string& objectName) -> GenericEntity& {
                    return scene.Create<T>(objectName);
                },
                canChange, !std::derived_from<T, Entity>};
    }
};

// Every entity class the catalogue may name. Entity, VariableMeshEntity, the player character and
// the item kinds are there from the start; the rules of later kinds (the other creatures among
// them) add theirs before the catalogue is read.
class EntityClasses {
public:
    static const EntityClass* Find(std::string_view name);
    // The class the thing was made as; null for a type never added.
    static const EntityClass* Of(const GenericEntity& thing);
    // A name already there is replaced.
    static void Add(EntityClass entityClass);
    static const EntityClass& Plain();
};

} // namespace talemoot
