/*
 * Recolours a thing by building a new set of material arrays and handing it back whole.
 * GenerateList reads the thing's current materials, swaps the configured slots for coloured copies
 * and leaves the thing itself untouched; Generate then applies the result. Both work on the object
 * the component sits on, and each call draws afresh.
 */
#include "board/ColorRandomizer.h"

#include "board/generators/ColorGenerator.h"
#include "engine/SceneObject.h"
#include "rules/GenericEntity.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <memory>

namespace talemoot {
namespace {

GenericEntity* EntityOf(engine::SceneObject& object) {
    return dynamic_cast<GenericEntity*>(&object);
}

// Without a generator the slot still gets a colour, a fixed cyan, and the error is logged.
engine::Color Drawn(const std::string& generator) {
    if (!ColorGenerator::instance) {
        ErrorLogger::Log("Color generator not found: " + generator);
        return ColorGenerator::cyan;
    }
    return ColorGenerator::instance->Generate(generator);
}

} // namespace

std::vector<engine::Materials> ColorRandomizer::GenerateList() const {
    const GenericEntity* entity = EntityOf(Object());
    if (!entity) {
        ErrorLogger::Log(Object().Name() + " has no GenericEntity");
        return {};
    }
    // A list of its own, so slots can be replaced here without changing the thing.
    std::vector<engine::Materials> materials = entity->Materials();
    for (const RandomizedMaterial& entry : coloredMaterials) {
        if (entry.rendererIndex < 0 || static_cast<std::size_t>(entry.rendererIndex) >= materials.size()) {
            ErrorLogger::Log("rendererIndex out of range: " + NumberText::Format(entry.rendererIndex));
            continue;
        }
        engine::Materials& slots = materials[static_cast<std::size_t>(entry.rendererIndex)];
        if (entry.matIndex < 0 || static_cast<std::size_t>(entry.matIndex) >= slots.size()) {
            ErrorLogger::Log("matIndex out of range: " + NumberText::Format(entry.rendererIndex) + "-" +
                             NumberText::Format(entry.matIndex));
            continue;
        }
        engine::MaterialRef& slot = slots[static_cast<std::size_t>(entry.matIndex)];
        if (!slot || !slot->baseColor) {
            ErrorLogger::Log("material " + (slot ? slot->name : std::string("null")) + " has no _BaseColor");
            continue;
        }
        // The material is held by a shared pointer, so colouring it in place would also recolour
        // whatever else uses it.
        auto copy = std::make_shared<engine::Material>(*slot);
        copy->baseColor = Drawn(entry.generator);
        slot = std::move(copy);
    }
    return materials;
}

void ColorRandomizer::Generate() {
    std::vector<engine::Materials> materials = GenerateList();
    // When the object is no placed thing, GenerateList has already reported it, and nothing is
    // set.
    if (GenericEntity* entity = EntityOf(Object())) {
        entity->SetMaterials(materials);
    }
}

} // namespace talemoot
