#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

#include <vector>

namespace talemoot {

class Entity;
struct ModelTemplate;

// Random people for generated maps, each a copy of one of the people templates with colours of
// its own.
class PersonGenerator : public engine::SceneObject, public engine::Singleton<PersonGenerator> {
public:
    explicit PersonGenerator(std::vector<const ModelTemplate*> templates);

    // A new person of a random template, recoloured by its colour randomiser when it has one,
    // named as the template names its things, its footprint at the square, on the map this device
    // shows. It is not registered: whoever asked keeps it. None, without a draw, when there are no
    // people.
    Entity* Generate(engine::Vector2Int square);

    std::vector<const ModelTemplate*> people;
};

} // namespace talemoot
