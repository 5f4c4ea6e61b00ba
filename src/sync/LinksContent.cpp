/*
 * Reads the app's web addresses from JSON text, noting each problem both in the error log and in
 * the result, and hands two of them to the API. Load fetches the file's text and leaves the rest
 * to Read.
 */
#include "sync/LinksContent.h"

#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace talemoot {

LinksContent LinksContent::Read(std::string_view text) {
    LinksContent content;
    const auto report = [&content](std::string problem) {
        problem = "links.json: " + problem;
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    };
    // The false turns exceptions off: malformed text gives a discarded value, and the caller still
    // gets a LinksContent, with its addresses empty.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report("not a JSON object");
        return content;
    }
    const auto read = [&](const char* key, std::string& into) {
        const auto found = root.find(key);
        // Each key is judged alone: a number under "forum" is reported while the other addresses
        // are still taken.
        if (found == root.end() || !found->is_string()) {
            report("no \"" + std::string(key) + "\" text");
        } else {
            into = found->get<std::string>();
        }
    };
    read("productSite", content.productSite);
    read("makerSite", content.makerSite);
    read("forum", content.forum);
    read("chatInvite", content.chatInvite);
    read("backlog", content.backlog);
    return content;
}

LinksContent LinksContent::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LinksContent content;
        content.problems.push_back("links.json: cannot read " + path.string());
        ErrorLogger::Log(content.problems.back());
        return content;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str());
}

void LinksContent::ApplyTo(APIWrapper& api) const {
    if (!productSite.empty()) {
        api.SetProductSiteUrl(productSite);
    }
    if (!makerSite.empty()) {
        api.SetMakerSiteUrl(makerSite);
    }
}

} // namespace talemoot
