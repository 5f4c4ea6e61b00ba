#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class APIWrapper;

// The web addresses the app is given at start (content/links.json): "productSite", the product's
// web site, which the invitation's share text names. A missing or bad entry is reported and stays
// empty.
struct LinksContent {
    std::string productSite;
    // What was reported, in order.
    std::vector<std::string> problems;

    static LinksContent Read(std::string_view text);
    // A file that cannot be read is reported and gives no addresses.
    static LinksContent Load(const std::filesystem::path& path);

    // The addresses to the API; an empty one leaves the API's as it is.
    void ApplyTo(APIWrapper& api) const;
};

} // namespace talemoot
