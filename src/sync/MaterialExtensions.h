#pragma once

#include "engine/Material.h"

#include <string>
#include <vector>

namespace talemoot {

class MaterialExtensions {
public:
    // The name without any " (Instance)" mark, then "," and r "," g "," b of the base colour
    // in the shared float form; alpha is not written.
    static std::string Save(const engine::Material& material);
    // One group per renderer joined by ";;", its materials joined by ";"; an empty slot has no
    // text form, so the slots after it move up.
    static std::string SaveGroups(const std::vector<engine::Materials>& groups);
};

} // namespace talemoot
