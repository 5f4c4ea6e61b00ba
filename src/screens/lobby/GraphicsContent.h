#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// One way of drawing the board: how many samples smooth its edges (0, 2 or 4) and whether the sun
// casts shadows.
struct QualityProfile {
    std::string name;
    int32_t antialiasing = 0;
    bool sunShadows = false;

    friend bool operator==(const QualityProfile&, const QualityProfile&) = default;
};

// The quality profiles the app offers (content/graphics.json), in the order shown, and the one each
// platform uses when none is chosen. A bad profile is reported and left out; a default naming no
// profile is reported and falls to the first profile. With no profile at all one plain profile
// ("Low", no smoothing, no shadows) stands in, so there is always one to use.
struct GraphicsContent {
    std::vector<QualityProfile> profiles;
    std::size_t androidDefault = 0;
    std::size_t otherDefault = 0;
    // What was reported, in order.
    std::vector<std::string> problems;

    static GraphicsContent Read(std::string_view text);
    // A file that cannot be read is reported and gives the stand-in profile.
    static GraphicsContent Load(const std::filesystem::path& path);
};

} // namespace talemoot
