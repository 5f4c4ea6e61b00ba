#pragma once

#include "engine/Mesh.h"
#include "engine/NodeTemplate.h"
#include "engine/Vector.h"
#include "rules/GenericEntity.h"
#include "rules/ObstructionType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

namespace engine {
class Scene;
}
class Entity;
class MapPiece;
struct EntityClass;

// What the catalogue says of one model: its entity class, the values its entities start with,
// and the tree of nodes, renderers and colliders that draws it. A value left out keeps the
// class's own default.
struct ModelTemplate {
    std::string model;
    // Plain entities when none.
    const EntityClass* entityClass = nullptr;
    // The name new things get; the model's when empty.
    std::string defaultName;
    std::string category;
    std::string keywords;
    std::optional<std::string> pronoun;
    std::optional<engine::Vector2Int> sizeVector;
    std::optional<ObstructionType> obstructionType;
    std::optional<VisiblityObscured> visibilityObscuring;
    std::optional<int32_t> hpMax;
    std::optional<int32_t> baseAc;
    std::optional<float> weight;
    std::optional<float> value;
    std::optional<bool> container;
    std::optional<bool> pickup;
    std::optional<bool> arbiraryRotation;
    std::optional<bool> freePlace;
    // False for the board's own looks (markers, the compass), which the palette does not offer.
    bool placeable = true;
    // A tile's place in the map palette.
    std::optional<int32_t> sortOrder;
    engine::NodeTemplate tree;
    // The meshes a thing of variable mesh may show, the first shown at the start.
    std::vector<engine::MeshRef> meshes;
    // Sets the values that only the template's own class has, such as a weapon's dice; none
    // when it sets nothing.
    std::function<void(Entity&)> setUp;

    // Whether its class makes the tiles of a map's grid, which are no entities.
    bool MakesTiles() const;
    // A new object of the template's class, or of the class given (a change of model keeps the
    // entity's class), with the template's values and a copy of its tree.
    GenericEntity& MakeThing(engine::Scene& scene, const EntityClass* asClass = nullptr) const;
    // The same for a class that makes entities; a tile class is a programming error
    // (std::logic_error), so callers that may meet tiles ask MakesTiles first.
    Entity& Make(engine::Scene& scene, const EntityClass* asClass = nullptr) const;
    // A tile of a tile template; null, with a report, for a template that makes entities.
    MapPiece* MakeTile(engine::Scene& scene) const;
};

} // namespace talemoot
