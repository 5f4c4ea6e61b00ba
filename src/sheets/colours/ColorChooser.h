#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>
#include <vector>

namespace talemoot {

class Entity;

// The colour chooser. So far it keeps the ids of the entities it was opened for.
class ColorChooser : public engine::SceneObject, public engine::Singleton<ColorChooser> {
public:
    ColorChooser()
        : SceneObject("ColorChooser") {}
    // The scene's chooser, or none.
    static ColorChooser* Instance() { return instance; }
    void ChooseColorsFor(const Entity& entity);

    std::vector<std::string> shownFor;
};

} // namespace talemoot
