#pragma once

#include "engine/SceneObject.h"
#include "sync/ChangeData.h"

#include <string>

namespace talemoot {

class Entity;

// A part of an entity's object that keeps keys of its own in the entity's record: doors,
// traps, lights. It sits directly under the entity's object; the entity saves and applies
// its parts in their order there, after its own keys.
class SaveableBehaviour : public engine::SceneObject {
public:
    using SceneObject::SceneObject;

    // The first part of that class directly under the object; null when it has none.
    template <typename T> static T* PartOf(const engine::SceneObject& object) {
        for (engine::SceneObject* child : object.Children()) {
            if (auto* part = dynamic_cast<T*>(child)) {
                return part;
            }
        }
        return nullptr;
    }

    virtual void Save(ChangeData& record) = 0;
    virtual void UpdateProperties(const ChangeData& data) = 0;

    // The entity whose object this is part of; a part outside any entity is a programming
    // error (std::logic_error).
    Entity& MyEntity();
    // The same, or null for a part outside any entity.
    Entity* FindEntity() const;
    // The part is named after its entity as the entity is named now (a record may rename it);
    // a part outside any entity goes by its own name.
    std::string EntityName() const;

private:
    Entity* entity = nullptr;
};

} // namespace talemoot
