#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The tutorials document of the product's web site, in the sections the tutorials list shows.
struct TutorialsResponse {
    struct Tutorial {
        std::string title;
        std::string description;
        std::string url;
    };
    struct Section {
        std::string title;
        std::vector<Tutorial> tutorials;
    };

    std::vector<Section> sections;

    // Members that are missing or null stay empty. No document, and a report, for text that
    // is not one; never throws.
    static std::optional<TutorialsResponse> FromJson(std::string_view text);
};

} // namespace talemoot
