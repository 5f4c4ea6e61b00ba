#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>

namespace talemoot {

class Entity;

// The GM's add tab: the models to place, with the name of the picked one. Only whether it is
// open and the picked name are built so far; board code reads the first through PaletteEditing,
// which this keeps in step.
class PaletteView : public engine::SceneObject, public engine::Singleton<PaletteView> {
public:
    PaletteView()
        : SceneObject("PaletteView") {}

    static bool Editing();
    static void SetEditing(bool open);

    // Shows the picked model's name, with its GM name and a monster's challenge rating.
    void Select(const Entity& entity);
    void Unselect();

    const std::string& SelectedName() const { return selectedName; }

private:
    std::string selectedName;
};

} // namespace talemoot
