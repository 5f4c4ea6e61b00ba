#pragma once

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/ColorExtension.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class Files;
}

// Colours drawn from named colour sets, each a few base colours and how far hue, saturation and
// value may stray from them, so that things of one kind look alike but not the same.
class ColorGenerator : public engine::SceneObject, public engine::Singleton<ColorGenerator> {
public:
    struct ColorGeneratorParams {
        std::string name;
        std::vector<engine::Color> colors;
        // The largest change either way, each on its 0 to 1 scale.
        float hueVariance = 0;
        float satVariance = 0;
        float valVariance = 0;

        // A random base colour, then hue, saturation and value drawn in that order around it:
        // the hue wraps around 1, saturation and value are held between 0 and 1.
        ColorExtension::Hsv DrawHsv() const;
        // The drawn colour, alpha 1.
        engine::Color Generate() const;
    };

    // What an unknown set gives.
    static constexpr engine::Color cyan{0, 1, 1, 1};

    explicit ColorGenerator(std::vector<ColorGeneratorParams> sets);

    // The sets of colors.json in the folder; a missing or unreadable file is reported and gives none.
    static std::vector<ColorGeneratorParams> Read(const platform::Files& folder);
    // The sets of the text: {"colors": [{"name", "colors": [[r, g, b, a] ...], "hueVariance",
    // "satVariance", "valVariance"} ...]}. A set that is not so, or has no colours, or a number
    // outside 0 to 1, is reported and left out.
    static std::vector<ColorGeneratorParams> Parse(std::string_view text);

    // A colour of the first set of that name; cyan, reported, when there is none.
    engine::Color Generate(std::string_view generatorName) const;

    std::vector<ColorGeneratorParams> colors;
};

} // namespace talemoot
