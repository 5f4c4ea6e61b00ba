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
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report("not a JSON object");
        return content;
    }
    const auto site = root.find("productSite");
    if (site == root.end() || !site->is_string()) {
        report("no \"productSite\" text");
    } else {
        content.productSite = site->get<std::string>();
    }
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
}

} // namespace talemoot
