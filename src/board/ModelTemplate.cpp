/*
 * Builds scene objects from catalogue templates. MakeThing does the work for both Make, which
 * promises an entity, and MakeTile, which promises a map piece. It creates the object through its
 * class, copies over the values the template sets, hangs a copy of the node tree on it and lets
 * setUp finish it.
 */
#include "board/ModelTemplate.h"

#include "board/EntityClasses.h"
#include "board/MapPiece.h"
#include "engine/Renderer.h"
#include "rules/RecordFields.h"
#include "rules/VariableMeshEntity.h"
#include "sync/ErrorLogger.h"

#include <stdexcept>

namespace talemoot {

using RecordFields::Take;

namespace {

// The class asked for wins over the template's own, and a template with neither makes plain
// entities.
const EntityClass& ClassToMake(const ModelTemplate& modelTemplate, const EntityClass* asClass) {
    return asClass                     ? *asClass
           : modelTemplate.entityClass ? *modelTemplate.entityClass
                                       : EntityClasses::Plain();
}

// Values that only an Entity has, kept apart from those of GenericEntity because tiles lack them.
void TakeEntityValues(const ModelTemplate& from, Entity& entity) {
    Take(from.pronoun, entity.pronoun);
    Take(from.hpMax, entity.hpMax);
    Take(from.baseAc, entity.baseAc);
    Take(from.weight, entity.weight);
    Take(from.value, entity.value);
    Take(from.container, entity.container);
    Take(from.pickup, entity.pickup);
    Take(from.arbiraryRotation, entity.arbiraryRotation);
    Take(from.freePlace, entity.freePlace);
}

} // namespace

bool ModelTemplate::MakesTiles() const {
    return ClassToMake(*this, nullptr).tile;
}

GenericEntity& ModelTemplate::MakeThing(engine::Scene& scene, const EntityClass* asClass) const {
    const std::string& name = defaultName.empty() ? model : defaultName;
    GenericEntity& thing = ClassToMake(*this, asClass).make(scene, name);
    thing.model = model;
    thing.category = category;
    thing.keywords = keywords;
    Take(sizeVector, thing.sizeVector);
    Take(obstructionType, thing.obstructionType);
    Take(visibilityObscuring, thing.visibilityObscuring);
    auto* entity = dynamic_cast<Entity*>(&thing);
    if (entity) {
        entity->defaultName = name;
        TakeEntityValues(*this, *entity);
    }
    // The renderers are collected on the next line, so the tree must be in place by then or its
    // nodes would be missed.
    tree.CopyInto(thing);
    thing.renderers = thing.GetComponentsInChildren<engine::Renderer>(true);
    if (auto* variable = dynamic_cast<VariableMeshEntity*>(&thing)) {
        variable->meshes = meshes;
    }
    if (auto* piece = dynamic_cast<MapPiece*>(&thing)) {
        Take(sortOrder, piece->sortOrder);
        if (auto* smart = dynamic_cast<SmartMapPiece*>(piece)) {
            smart->meshes = meshes;
        }
    }
    // Last on purpose: set-ups look up nodes and the animator that came with the tree, and start
    // hit points from the hpMax taken above.
    if (setUp && entity) {
        setUp(*entity);
    }
    return thing;
}

Entity& ModelTemplate::Make(engine::Scene& scene, const EntityClass* asClass) const {
    // Checked before anything is made, so the throw leaves no half-built object in the scene.
    if (ClassToMake(*this, asClass).tile) {
        throw std::logic_error("an entity asked of the tile template " + model);
    }
    return dynamic_cast<Entity&>(MakeThing(scene, asClass));
}

MapPiece* ModelTemplate::MakeTile(engine::Scene& scene) const {
    if (MakesTiles()) {
        GenericEntity& made = MakeThing(scene);
        if (auto* piece = dynamic_cast<MapPiece*>(&made)) {
            return piece;
        }
        // The class calls itself a tile class but made something else; the object is removed so
        // that the failed call leaves nothing in the scene.
        made.Destroy();
    }
    ErrorLogger::Log("tile template is not a map piece: " + model);
    return nullptr;
}

} // namespace talemoot
