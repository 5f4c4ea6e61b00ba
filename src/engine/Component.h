#pragma once

#include "engine/Edits.h"

#include <memory>
#include <string_view>

namespace talemoot::engine {

class SceneObject;

// A part of a scene object: a renderer, a collider, an animator. The object owns its components
// and keeps them in the order they were added.
class Component {
public:
    virtual ~Component() = default;

    SceneObject& Object() const;
    // The name of its kind, for reports.
    virtual std::string_view TypeName() const = 0;
    // The same component for another object, as a template's tree is copied.
    virtual std::unique_ptr<Component> Clone() const = 0;

    Watched<bool> enabled = true;

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    friend class SceneObject;
    SceneObject* object = nullptr;
};

// The copy and the kind's name of a component type.
template <typename Derived, typename Base = Component> class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace talemoot::engine
