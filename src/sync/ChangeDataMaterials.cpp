/*
 * Turns a model's material groups into one text and back; writing needs only the materials, while
 * reading goes through the MaterialManager instance.
 */
#include "board/MaterialManager.h"
#include "sync/ChangeData.h"
#include "sync/MaterialExtensions.h"

namespace talemoot {

void ChangeData::Set(std::string_view key, const std::optional<std::vector<engine::Materials>>& materials) {
    if (!materials) {
        // An empty text without hard removes the key, which keeps no list apart from an empty one.
        Set(key, std::string_view());
        return;
    }
    if (materials->empty()) {
        Set(key, "none");
        return;
    }
    std::string text;
    for (std::size_t group = 0; group < materials->size(); ++group) {
        // The separator precedes every group but the first, even an empty one, so groups keep
        // their positions: {a, b}, {}, {c} gives "a;b;;;;c".
        if (group > 0) {
            text += ";;";
        }
        bool first = true;
        // An empty slot has no text form; the slots after it move up.
        for (const engine::MaterialRef& material : (*materials)[group]) {
            if (material) {
                text += first ? "" : ";";
                text += MaterialExtensions::Save(*material);
                first = false;
            }
        }
    }
    // Kept when empty: one renderer without materials.
    Set(key, std::string_view(text), true);
}

std::optional<std::vector<engine::Materials>> ChangeData::GetMaterials(std::string_view key) const {
    const auto text = Get(key);
    if (!text) {
        return std::nullopt;
    }
    // Answered before the manager is needed, so an empty list reads even without one.
    if (*text == "none") {
        return std::vector<engine::Materials>{};
    }
    if (!MaterialManager::instance) {
        return std::nullopt;
    }
    return MaterialManager::instance->LoadMaterials(*text);
}

} // namespace talemoot
