#pragma once

#include "engine/Color.h"

#include <string>
#include <string_view>

namespace talemoot {

// The text form of a colour: r "," g "," b "," a in the shared float form.
class ColorExtension {
public:
    // Hue, saturation and value, each 0 to 1.
    struct Hsv {
        float h = 0;
        float s = 0;
        float v = 0;
    };

    static std::string Serialize(engine::Color color);
    // Never fails: a text without exactly four parts is reported and gives white; a part
    // that does not read is reported and gives 0 for its component.
    static engine::Color Deserialize(std::string_view text);
    // Hue, saturation and value each drawn between the two colours' own; alpha 1.
    static engine::Color Random(engine::Color min, engine::Color max);
    // Hue 0 for greys.
    static Hsv ToHsv(engine::Color color);
    // The colour of the hue (its whole part ignored), saturation and value; alpha 1.
    static engine::Color FromHsv(Hsv hsv);
};

} // namespace talemoot
