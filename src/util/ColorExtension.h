#pragma once

#include "engine/Color.h"

#include <string>
#include <string_view>

namespace talemoot {

// The text form of a colour: r "," g "," b "," a in the shared float form.
class ColorExtension {
public:
    static std::string Serialize(engine::Color color);
    // Never fails: a text without exactly four parts is reported and gives white; a part
    // that does not read is reported and gives 0 for its component.
    static engine::Color Deserialize(std::string_view text);
    // Hue, saturation and value each drawn between the two colours' own; alpha 1.
    static engine::Color Random(engine::Color min, engine::Color max);
};

} // namespace talemoot
