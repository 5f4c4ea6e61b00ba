/*
 * Turns materials into one line of text, group by group, with the engine's instance marks taken
 * out of the names.
 */
#include "sync/MaterialExtensions.h"

#include "util/NumberText.h"

#include <string_view>

namespace talemoot {
namespace {

// The engine marks every material copied for one object this way; the catalogue knows the
// material by its plain name.
constexpr std::string_view instanceMark = " (Instance)";

std::string WithoutInstanceMarks(std::string_view name) {
    std::string plain;
    for (std::size_t start = 0;;) {
        const std::size_t found = name.find(instanceMark, start);
        // When no mark is left, found is npos and substr cuts the huge count down to the rest of
        // the name.
        plain += name.substr(start, found - start);
        if (found == std::string_view::npos) {
            return plain;
        }
        start = found + instanceMark.size();
    }
}

} // namespace

std::string MaterialExtensions::Save(const engine::Material& material) {
    const engine::Color color = material.BaseColor();
    return WithoutInstanceMarks(material.name) + "," + NumberText::Format(color.r) + "," +
           NumberText::Format(color.g) + "," + NumberText::Format(color.b);
}

std::string MaterialExtensions::SaveGroups(const std::vector<engine::Materials>& groups) {
    std::string text;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        // Separators go by group index, so an empty group keeps its place: A, nothing, B gives
        // "A;;;;B".
        text += group > 0 ? ";;" : "";
        bool first = true;
        for (const engine::MaterialRef& material : groups[group]) {
            if (material) {
                // A flag, not the slot index, decides the ";", since a leading empty slot must not
                // leave one behind.
                text += (first ? "" : ";") + Save(*material);
                first = false;
            }
        }
    }
    return text;
}

} // namespace talemoot
