#pragma once

#include "engine/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace talemoot {

class Entity;

// A kind of entity the catalogue can name: its name there, its C++ type, and how to make one.
struct EntityClass {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<Entity&(engine::Scene&, const std::string& objectName)> make;
    // Whether its entities may change model (the details editor offers only such templates).
    bool canChangeModel = true;
    // Whether its things are tiles of a map's grid.
    bool tile = false;

    template <typename T> static EntityClass Of(std::string className) {
        const T probe;
        return {std::move(className), &typeid(T),
                [](engine::Scene& scene, const std::string& objectName) -> Entity& {
                    return scene.Create<T>(objectName);
                },
                probe.CanChangeModel()};
    }
};

// Every entity class the catalogue may name. Entity, VariableMeshEntity, the player character and
// the item kinds are there from the start; the rules of later kinds (the other creatures among
// them) add theirs before the catalogue is read.
class EntityClasses {
public:
    static const EntityClass* Find(std::string_view name);
    // The class the entity was made as; null for a type never added.
    static const EntityClass* Of(const Entity& entity);
    // A name already there is replaced.
    static void Add(EntityClass entityClass);
    static const EntityClass& Plain();
};

} // namespace talemoot
