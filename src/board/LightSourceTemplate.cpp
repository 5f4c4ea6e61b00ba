/*
 * Reads the "lightSource" of a catalogue entry into a LightValues and chains a step to model.setUp
 * that builds a LightSource under each entity made. Everything is checked before the model is
 * changed, so a bad value throws and leaves the existing set-up as it was.
 */
#include "board/LightSourceTemplate.h"

#include "board/EntityClasses.h"
#include "board/LightSource.h"
#include "board/ModelTemplate.h"
#include "board/TemplateFields.h"
#include "engine/Scene.h"
#include "rules/Entity.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using TemplateFields::Bad;
using TemplateFields::Json;
using TemplateFields::Read;

// Held by value inside the set-up function, so it does not depend on the JSON after reading.
// MakeOn is const and can run for any number of entities.
struct LightValues {
    int32_t bright = 0;
    int32_t dim = 0;
    engine::Color color = engine::Color::White();
    bool lightable = false;
    bool flickering = false;
    std::vector<std::string> toggleable;

    void MakeOn(Entity& entity) const {
        // Its texts take the entity's name, so its own name stays the plain one.
        LightSource& source = entity.GetScene().Create<LightSource>();
        source.SetParent(&entity);
        source.brightLightRange = bright;
        source.dimLightRange = dim;
        source.color = color;
        source.lightable = lightable;
        source.flickering = flickering;
        for (const std::string& name : toggleable) {
            if (engine::SceneObject* part = entity.FindDescendant(name)) {
                source.toggleableComponents.push_back(part);
                // The new source is not lit yet, so the parts of a lightable one start hidden and
                // those of one that cannot be switched start shown.
                part->SetActive(source.on || !lightable);
            }
        }
    }
};

// A missing key means 0, so either range may be left out. Both ends are allowed: 1000 passes, 1001
// and -1 throw.
int32_t Range(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return 0;
    }
    const int32_t range = Read<int32_t>(*found, key);
    if (range < 0 || range > 1000) {
        Bad(key, "is not from 0 to 1000");
    }
    return range;
}

} // namespace

void ReadLightSourceValues(const Json& entry, ModelTemplate& model) {
    const auto found = entry.find("lightSource");
    if (found == entry.end()) {
        return;
    }
    const Json& object = *found;
    if (!object.is_object()) {
        Bad("lightSource", "is not an object");
    }
    if (model.entityClass == nullptr || model.entityClass->tile) {
        Bad("lightSource", "is on a template that makes no entity");
    }
    // Unknown keys are refused, so a misspelt name is reported instead of quietly leaving its
    // default in place.
    for (const auto& [key, value] : object.items()) {
        if (key != "bright" && key != "dim" && key != "color" && key != "lightable" && key != "flickering" &&
            key != "toggleable") {
            Bad("lightSource", "has an unknown field \"" + key + "\"");
        }
    }
    LightValues values;
    values.bright = Range(object, "bright");
    values.dim = Range(object, "dim");
    if (const auto color = object.find("color"); color != object.end()) {
        const engine::Vector3 rgb = Read<engine::Vector3>(*color, "color");
        values.color = {rgb.x, rgb.y, rgb.z, 1};
    }
    if (const auto lightable = object.find("lightable"); lightable != object.end()) {
        values.lightable = Read<bool>(*lightable, "lightable");
    }
    if (const auto flickering = object.find("flickering"); flickering != object.end()) {
        values.flickering = Read<bool>(*flickering, "flickering");
    }
    if (const auto toggleable = object.find("toggleable"); toggleable != object.end()) {
        values.toggleable = Read<std::vector<std::string>>(*toggleable, "toggleable");
        for (const std::string& name : values.toggleable) {
            // Each name must be in the template's tree, because MakeOn passes over a name it
            // cannot find. The root is refused, since only nodes below it can be switched.
            if (!model.tree.Find(name) || name == model.tree.name) {
                Bad("toggleable", "names no node");
            }
        }
    }
    // The earlier function is moved out before model.setUp is overwritten, and it runs first, so
    // the light is added to an entity that has its other values. It may be empty, hence the test
    // inside.
    std::function<void(Entity&)> before = std::move(model.setUp);
    model.setUp = [before = std::move(before), values = std::move(values)](Entity& entity) {
        if (before) {
            before(entity);
        }
        values.MakeOn(entity);
    };
}

} // namespace talemoot
