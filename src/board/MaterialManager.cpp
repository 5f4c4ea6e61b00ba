/*
 * Turns materials texts into shared materials, looked up by name in a catalogue that is filled
 * once by the constructor. LoadMaterials splits a text into groups and parts, Get finds or makes
 * the material of one part, and Read does the work for a part not met before. Both levels keep
 * results under the full text, so a repeated text costs one lookup.
 */
#include "board/MaterialManager.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <memory>
#include <string>

namespace talemoot {
namespace {

constexpr std::string_view invisibleName = "Invisible";
constexpr std::string_view defaultName = "Default";

float ColorPart(std::string_view text) {
    // A part that is not a number becomes 1 and the others still count: parts "0.5", "x", "0" give
    // 0.5, 1, 0.
    if (const auto value = NumberText::ParseFloat(text)) {
        return *value;
    }
    ErrorLogger::Log("mat string error parsing float: " + std::string(text));
    return 1;
}

} // namespace

MaterialManager::MaterialManager(const std::vector<engine::MaterialRef>& catalogue,
                                 const MaterialRoles& roles)
    : SceneObject("MaterialManager") {
    for (const engine::MaterialRef& material : catalogue) {
        // The emplace stands left of the && so that it runs for each material; the other way
        // round, the first duplicate would keep all later ones out of the table.
        uniqueNames = byName.emplace(material->name, material).second && uniqueNames;
    }
    // A role the catalogue cannot fill gets a plain material of that name and colour, so
    // defaultMaterial and invisible are never null after construction.
    const auto named = [&](std::string_view materialName, engine::Color color) {
        const auto found = byName.find(materialName);
        return found != byName.end() ? found->second
                                     : std::make_shared<const engine::Material>(
                                           engine::Material{std::string(materialName), color});
    };
    const auto roleOr = [](const std::string& role, std::string_view otherwise) {
        return role.empty() ? otherwise : std::string_view(role);
    };
    defaultMaterial = named(roleOr(roles.defaultMaterial, defaultName), engine::Color::White());
    invisible = named(roleOr(roles.invisible, invisibleName), engine::Color{1, 1, 1, 0.3f});
    if (const auto found = byName.find(roles.backface); found != byName.end()) {
        backface = found->second;
    }
    for (const std::string& featured : roles.featuredTextures) {
        if (const auto found = byName.find(featured); found != byName.end()) {
            featuredTextures.push_back(found->second);
        }
    }
}

const std::vector<engine::Materials>& MaterialManager::LoadMaterials(std::string_view text) {
    if (const auto found = groupsCache.find(text); found != groupsCache.end()) {
        return found->second;
    }
    std::vector<engine::Materials> groups;
    for (const std::string& group : StringExtensions::Split(text, ";;")) {
        engine::Materials materials;
        // An empty group stays in the list as an empty entry, so the groups after it keep their
        // index.
        if (!group.empty()) {
            // A name with three colour parts holds three commas, so fewer mean bare names: "a,b"
            // is two materials, "a,1,0,0" a single one.
            const bool olderForm = std::ranges::count(group, ',') < 3;
            for (const std::string& part : StringExtensions::Split(group, olderForm ? "," : ";")) {
                materials.push_back(Get(part));
            }
        }
        groups.push_back(std::move(materials));
    }
    return groupsCache.emplace(std::string(text), std::move(groups)).first->second;
}

void MaterialManager::Awake() {
    if (!uniqueNames) {
        GetScene().GetLog().Warning("Textures don't have unique names");
    }
}

engine::MaterialRef MaterialManager::Get(std::string_view text) {
    if (const auto found = cache.find(text); found != cache.end()) {
        return found->second;
    }
    engine::MaterialRef material = Read(text);
    // Null for an unknown name is kept too, so the failure is logged once per text.
    cache.emplace(std::string(text), material);
    return material;
}

engine::MaterialRef MaterialManager::Read(std::string_view text) const {
    // Without a comma the catalogue's own material is shared, not copied.
    if (text.find(',') == std::string_view::npos) {
        const auto found = byName.find(text);
        if (found == byName.end()) {
            ErrorLogger::Log("texture not found: " + std::string(text));
            return nullptr;
        }
        return found->second;
    }
    const std::vector<std::string> parts = StringExtensions::Split(text, ",");
    const auto found = byName.find(parts[0]);
    const engine::Material& base = found != byName.end() ? *found->second : *defaultMaterial;
    // The copy keeps what the named material draws besides its colour (its texture).
    engine::Material copy = base;
    // The copy bears the name asked for, even where the default material stood in for it, so that
    // name is not lost.
    copy.name = parts[0];
    if (parts.size() < 4) {
        ErrorLogger::Log("mat string did not include colors: " + std::string(text));
        copy.baseColor = engine::Color{1, 1, 1, base.BaseColor().a};
    } else {
        // The opacity comes from the base material; parts after the fourth are not read.
        copy.baseColor =
            engine::Color{ColorPart(parts[1]), ColorPart(parts[2]), ColorPart(parts[3]), base.BaseColor().a};
    }
    return std::make_shared<const engine::Material>(std::move(copy));
}

} // namespace talemoot
