/*
 * Turns the item-only values of a catalogue entry into two kinds of result on a ModelTemplate:
 * components added to its node tree, and set-up functions to run on an entity. ReadItemValues
 * drives the work. The exact type of the template's entity class decides which field table "item"
 * is read against and whether "stackMeshes" is allowed. Mesh and material names are looked up
 * while the entry is read, so a wrong name throws then and not when an entity is made. "pack" and
 * "effects" become components, while the rest is gathered into one model.setUp.
 */
#include "board/ItemTemplate.h"

#include "board/EntityClasses.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "board/TemplateFields.h"
#include "engine/Renderer.h"
#include "rules/Armor.h"
#include "rules/EquipmentEffects.h"
#include "rules/EquipmentPack.h"
#include "rules/PlayerCharacter.h"
#include "rules/Shield.h"
#include "rules/StackableItem.h"
#include "rules/Weapon.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using TemplateFields::Bad;
using TemplateFields::Field;
using TemplateFields::Json;
using TemplateFields::List;
using TemplateFields::Of;
using TemplateFields::Read;
using TemplateFields::SetUp;

// The base table. The weapon, armour and shield tables start from a copy of it, so a key added
// here is accepted for all four classes. Each key is tied to a member pointer, which fixes the
// type its value is read as.
std::vector<Field> EquipmentFields() {
    return {Of("slot", &Equipment::slot), Of("rightHandAttachLocation", &Equipment::rightHandAttachLocation),
            Of("leftHandAttachLocation", &Equipment::leftHandAttachLocation),
            Of("rightHandAttachRotation", &Equipment::rightHandAttachRotation),
            Of("leftHandAttachRotation", &Equipment::leftHandAttachRotation)};
}

std::vector<Field> WeaponFields() {
    std::vector<Field> fields = EquipmentFields();
    fields.insert(fields.end(),
                  {Of("numDamageDice", &Weapon::numDamageDice), Of("damageDiceSize", &Weapon::damageDiceSize),
                   Of("damageType", &Weapon::damageType), Of("type", &Weapon::type),
                   Of("range", &Weapon::range), Of("longRange", &Weapon::longRange),
                   Of("finesse", &Weapon::finesse), Of("heavy", &Weapon::heavy), Of("light", &Weapon::light),
                   Of("loading", &Weapon::loading), Of("reach", &Weapon::reach),
                   Of("thrown", &Weapon::thrown), Of("twoHanded", &Weapon::twoHanded),
                   Of("versatile", &Weapon::versatile), Of("versatileDiceSize", &Weapon::versatileDiceSize),
                   Of("proficencyName", &Weapon::proficencyName)});
    return fields;
}

std::vector<Field> ArmorFields() {
    std::vector<Field> fields = EquipmentFields();
    fields.insert(fields.end(), {Of("ac", &Armor::ac), Of("minStrength", &Armor::minStrength),
                                 Of("type", &Armor::type), Of("stealthy", &Armor::stealthy)});
    return fields;
}

std::vector<Field> ShieldFields() {
    std::vector<Field> fields = EquipmentFields();
    fields.push_back(Of("ac", &Shield::ac));
    return fields;
}

// The keys "item" may hold for the class; none for a class that is no equipment.
std::vector<Field> FieldsOf(const EntityClass& entityClass) {
    // Compares exact types, so a class derived from Weapon would not count as a Weapon here and
    // would need a test of its own. For the same reason the order of the tests does not matter,
    // although the three special classes share the Equipment fields.
    const std::type_info& type = *entityClass.type;
    if (type == typeid(Weapon)) {
        return WeaponFields();
    }
    if (type == typeid(Armor)) {
        return ArmorFields();
    }
    if (type == typeid(Shield)) {
        return ShieldFields();
    }
    if (type == typeid(Equipment)) {
        return EquipmentFields();
    }
    // StackableItem and PlayerCharacter also end here, so "item" on either of them is read against
    // an empty table.
    return {};
}

std::vector<SetUp> ItemFields(const Json& item, const EntityClass& entityClass) {
    return TemplateFields::ReadFields(item, "item", FieldsOf(entityClass), " for class " + entityClass.name);
}

// Searches the catalogue from the front, so of two meshes with the same name the first is used.
// The lookup is exact, upper and lower case included. Bad has to throw, because the line after the
// check dereferences the search result.
engine::MeshRef MeshNamed(const ModelCatalogue& catalogue, const Json& name, std::string_view key) {
    const std::string text = Read<std::string>(name, key);
    const auto found = std::ranges::find(catalogue.meshes, text, &engine::Mesh::name);
    if (found == catalogue.meshes.end()) {
        Bad(key, "names no mesh \"" + text + "\"");
    }
    return *found;
}

// Each entry: min, max and a mesh.
SetUp StackMeshes(const Json& list, const ModelCatalogue& catalogue) {
    std::vector<StackableItem::StackMesh> meshes;
    for (const Json& entry : List(list, "stackMeshes")) {
        // The three keys must be present before they are read below, because operator[] on a
        // constant json object requires the key to exist. With all three there, a size of 3 also
        // rules out extra keys: min, max, mesh and a fourth key give a size of 4 and are refused.
        if (!entry.is_object() || !entry.contains("min") || !entry.contains("max") ||
            !entry.contains("mesh") || entry.size() != 3) {
            Bad("stackMeshes", "entries are not min, max and mesh");
        }
        meshes.push_back({Read<int32_t>(entry["min"], "min"), Read<int32_t>(entry["max"], "max"),
                          MeshNamed(catalogue, entry["mesh"], "mesh")});
    }
    // The list is moved into the function, which then needs neither the JSON nor the catalogue.
    // Each run copies the list into the entity, so one template can set up many entities. An
    // entity that is not a StackableItem is left as it was.
    return [meshes = std::move(meshes)](Entity& entity) {
        if (auto* stackable = dynamic_cast<StackableItem*>(&entity)) {
            stackable->meshes = meshes;
        }
    };
}

// Each effect: a name, a place on the hand, and a mesh drawn with catalogue materials.
std::shared_ptr<EquipmentEffects> Effects(const Json& list, const ModelCatalogue& catalogue) {
    auto effects = std::make_shared<EquipmentEffects>();
    for (const Json& entry : List(list, "effects")) {
        // Only the name and the mesh are required, and both are read with operator[] further on,
        // which needs them to exist. Other keys are not refused here, unlike in "stackMeshes".
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("mesh")) {
            Bad("effects", "entries need a name and a mesh");
        }
        // A fresh node for each effect, so that an entry without a position keeps the default
        // place instead of taking over that of the effect before it.
        engine::NodeTemplate node;
        node.name = Read<std::string>(entry["name"], "name");
        if (entry.contains("position")) {
            node.transform.localPosition = Read<engine::Vector3>(entry["position"], "position");
        }
        auto filter = std::make_shared<engine::MeshFilter>();
        filter->sharedMesh = MeshNamed(catalogue, entry["mesh"], "mesh");
        auto renderer = std::make_shared<engine::MeshRenderer>();
        // A missing "materials" counts as an empty list, which passes the count check below only
        // for a mesh with no parts.
        const Json materials = entry.value("materials", Json::array());
        for (const Json& name : List(materials, "materials")) {
            const std::string text = Read<std::string>(name, "materials");
            const auto found = std::ranges::find(catalogue.materials, text, &engine::Material::name);
            if (found == catalogue.materials.end()) {
                Bad("materials", "names no material \"" + text + "\"");
            }
            renderer->sharedMaterials.Edit().push_back(*found);
        }
        // Checked after the loop, when the list is complete. A mesh with 2 parts needs exactly 2
        // names, and a material used for both parts has to be named twice.
        if (renderer->sharedMaterials.size() != static_cast<std::size_t>(filter->sharedMesh->subMeshCount)) {
            Bad("materials", "are not one for each part of mesh \"" + filter->sharedMesh->name + "\"");
        }
        node.components = {filter, renderer};
        effects->effects.push_back(std::move(node));
    }
    return effects;
}

// Keeps the texts in their order, duplicates included, without looking into them. An empty list
// still gives a component, with no contents.
std::shared_ptr<EquipmentPack> Pack(const Json& list) {
    auto pack = std::make_shared<EquipmentPack>();
    for (const Json& text : List(list, "pack")) {
        pack->startContents.push_back(Read<std::string>(text, "pack"));
    }
    return pack;
}

} // namespace

void ReadItemValues(const Json& entry, const ModelCatalogue& catalogue, ModelTemplate& model) {
    // A template without an entity class is judged as the plain one, so the type tests below have
    // a class to look at.
    const EntityClass& entityClass = model.entityClass ? *model.entityClass : EntityClasses::Plain();
    std::vector<SetUp> setUps;
    if (const auto item = entry.find("item"); item != entry.end()) {
        setUps = ItemFields(*item, entityClass);
    }
    if (const auto stack = entry.find("stackMeshes"); stack != entry.end()) {
        // Tests the exact type, as FieldsOf does. The cast inside the set-up function would
        // otherwise skip another class silently, and the entry's meshes would be lost without a
        // word.
        if (*entityClass.type != typeid(StackableItem)) {
            Bad("stackMeshes", "is only for class StackableItem");
        }
        setUps.push_back(StackMeshes(*stack, catalogue));
    }
    // "pack" and "effects" are accepted for any class. They go straight into the tree, pack first,
    // and need no set-up function.
    if (const auto pack = entry.find("pack"); pack != entry.end()) {
        model.tree.components.push_back(Pack(*pack));
    }
    if (const auto effects = entry.find("effects"); effects != entry.end()) {
        model.tree.components.push_back(Effects(*effects, catalogue));
    }
    // Added for each player character template, even when the entry holds no item values. The
    // static_cast relies on this exact type test, so the set-up must be run only on entities made
    // from this template's class. It is added last and so runs after the other set-ups.
    if (*entityClass.type == typeid(PlayerCharacter)) {
        setUps.emplace_back([](Entity& entity) { static_cast<PlayerCharacter&>(entity).FindHandObjects(); });
    }
    // With nothing to do, model.setUp stays untouched. Otherwise it is replaced, and a function
    // already stored there is lost. ReadLightSourceValues wraps the stored function instead, so
    // for one model it has to run after this reader for both to take effect.
    if (!setUps.empty()) {
        model.setUp = [setUps = std::move(setUps)](Entity& entity) {
            for (const SetUp& each : setUps) {
                each(entity);
            }
        };
    }
}

} // namespace talemoot
