#include "board/ModelTemplate.h"

#include "board/EntityClasses.h"
#include "board/MapPiece.h"
#include "engine/Renderer.h"
#include "rules/RecordFields.h"
#include "rules/VariableMeshEntity.h"

namespace talemoot {

using RecordFields::Take;

Entity& ModelTemplate::Make(engine::Scene& scene, const EntityClass* asClass) const {
    const EntityClass& made = asClass ? *asClass : entityClass ? *entityClass : EntityClasses::Plain();
    const std::string& name = defaultName.empty() ? model : defaultName;
    Entity& entity = made.make(scene, name);
    entity.model = model;
    entity.defaultName = name;
    entity.category = category;
    entity.keywords = keywords;
    Take(pronoun, entity.pronoun);
    Take(sizeVector, entity.sizeVector);
    Take(obstructionType, entity.obstructionType);
    Take(visibilityObscuring, entity.visibilityObscuring);
    Take(hpMax, entity.hpMax);
    Take(baseAc, entity.baseAc);
    Take(weight, entity.weight);
    Take(value, entity.value);
    Take(container, entity.container);
    Take(pickup, entity.pickup);
    Take(arbiraryRotation, entity.arbiraryRotation);
    Take(freePlace, entity.freePlace);
    tree.CopyInto(entity);
    entity.renderers = entity.GetComponentsInChildren<engine::Renderer>(true);
    if (auto* variable = dynamic_cast<VariableMeshEntity*>(&entity)) {
        variable->meshes = meshes;
    }
    if (auto* piece = dynamic_cast<MapPiece*>(&entity)) {
        Take(sortOrder, piece->sortOrder);
        if (auto* smart = dynamic_cast<SmartMapPiece*>(piece)) {
            smart->meshes = meshes;
        }
    }
    if (setUp) {
        setUp(entity);
    }
    return entity;
}

} // namespace talemoot
