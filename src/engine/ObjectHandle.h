#pragma once

#include "engine/SceneObject.h"

#include <memory>

namespace talemoot::engine {

// A reference to a scene object that sees its end: Get gives null once the object is marked
// destroyed or deleted, so a holder never reaches it through a stale pointer.
template <typename T> class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(T* target)
        : object{target}
        , life{target != nullptr ? target->Life() : std::weak_ptr<const bool>{}} {}

    T* Get() const { return !life.expired() && !object->Destroyed() ? object : nullptr; }

private:
    T* object = nullptr;
    std::weak_ptr<const bool> life;
};

} // namespace talemoot::engine
