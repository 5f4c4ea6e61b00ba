#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class APIWrapper;

// The web addresses the app is given at start (content/links.json): "productSite", the product's
// web site, which the invitation's share text names and which serves the tutorials; "makerSite",
// the maker's, which takes the contact form; and the pages the feedback dialog opens: "forum",
// "chatInvite" and "backlog". A missing or bad entry is reported and stays empty.
struct LinksContent {
    std::string productSite;
    std::string makerSite;
    std::string forum;
    std::string chatInvite;
    std::string backlog;
    // What was reported, in order.
    std::vector<std::string> problems;

    static LinksContent Read(std::string_view text);
    // A file that cannot be read is reported and gives no addresses.
    static LinksContent Load(const std::filesystem::path& path);

    // The addresses to the API; an empty one leaves the API's as it is.
    void ApplyTo(APIWrapper& api) const;
};

} // namespace talemoot
