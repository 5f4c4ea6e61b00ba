#pragma once

#include "engine/Material.h"

#include <string>

namespace talemoot {

class MaterialExtensions {
public:
    // The name without any " (Instance)" mark, then "," and r "," g "," b of the base colour
    // in the shared float form; alpha is not written.
    static std::string Save(const engine::Material& material);
};

} // namespace talemoot
