/*
 * Turns the text of graphics.json into a list of quality profiles and two default indexes,
 * carrying on past bad input: each problem is logged, collected and worked around. Load reads the
 * file and hands its text to Read, which parses it, adds the usable profiles through Reader and
 * then looks up the defaults by name. The defaults are positions in the finished list, so they are
 * resolved last.
 */
#include "screens/lobby/GraphicsContent.h"

#include "sync/ErrorLogger.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace talemoot {

namespace {

// Holds a reference to the content it fills, so that content must outlive the reader.
class Reader {
public:
    explicit Reader(GraphicsContent& into)
        : content(into) {}

    void Report(std::string problem) {
        problem = "graphics.json: " + problem;
        // Logged before the move below, which may leave the string without its text.
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    }

    // Appends one complete profile or reports and appends nothing, so positions count usable
    // entries only: from a good, a bad and a good entry, the last gets index 1.
    void ReadProfile(const nlohmann::json& entry) {
        if (!entry.is_object()) {
            Report("a profile that is not an object");
            return;
        }
        const auto name = entry.find("name");
        const auto samples = entry.find("antialiasing");
        const auto shadows = entry.find("sunShadows");
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            Report("a profile without a name");
            return;
        }
        // Compared as 64-bit before the narrowing below: 4294967298 would turn into 2 as an
        // int32_t, but is refused here. A value written as 2.0 is refused too, as the parser does
        // not hold it as an integer.
        if (samples == entry.end() || !samples->is_number_integer() ||
            std::ranges::find(allowedSamples, samples->get<int64_t>()) == std::end(allowedSamples)) {
            Report("profile \"" + name->get<std::string>() + "\": \"antialiasing\" is not 0, 2 or 4");
            return;
        }
        // "sunShadows" may be left out: missing or not a boolean, it counts as false and nothing
        // is reported.
        content.profiles.push_back({name->get<std::string>(), static_cast<int32_t>(samples->get<int64_t>()),
                                    shadows != entry.end() && shadows->is_boolean() && shadows->get<bool>()});
    }

    // Gives a position in the profiles read so far, the first one if a name occurs twice. The
    // fallback of 0 is a valid position because Read calls this only when there is at least one
    // profile.
    std::size_t DefaultNamed(const nlohmann::json& root, const char* key) {
        const auto name = root.find(key);
        if (name != root.end() && name->is_string()) {
            const auto found =
                std::ranges::find(content.profiles, name->get<std::string>(), &QualityProfile::name);
            if (found != content.profiles.end()) {
                return static_cast<std::size_t>(found - content.profiles.begin());
            }
        }
        Report(std::string("\"") + key + "\" names no profile");
        return 0;
    }

private:
    static constexpr int64_t allowedSamples[] = {0, 2, 4};
    GraphicsContent& content;
};

// Keeps the rule that the list is not empty, so both defaults refer to a real entry.
void EnsureAProfile(GraphicsContent& content) {
    if (content.profiles.empty()) {
        content.profiles.push_back({"Low", 0, false});
        content.androidDefault = 0;
        content.otherDefault = 0;
    }
}

} // namespace

GraphicsContent GraphicsContent::Read(std::string_view text) {
    GraphicsContent content;
    Reader reader(content);
    // The false turns parse exceptions off: malformed text gives a discarded value, which the test
    // below catches.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto profiles = root.is_object() ? root.find("profiles") : root.end();
    if (root.is_discarded() || !root.is_object() || profiles == root.end() || !profiles->is_array()) {
        reader.Report("no \"profiles\" list");
        EnsureAProfile(content);
        return content;
    }
    for (const nlohmann::json& entry : *profiles) {
        reader.ReadProfile(entry);
    }
    // Reached by an empty list as well as by one whose entries were all refused.
    if (content.profiles.empty()) {
        reader.Report("no usable profile");
        EnsureAProfile(content);
        return content;
    }
    content.androidDefault = reader.DefaultNamed(root, "androidDefault");
    content.otherDefault = reader.DefaultNamed(root, "otherDefault");
    return content;
}

GraphicsContent GraphicsContent::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        GraphicsContent content;
        content.problems.push_back("graphics.json: cannot read " + path.string());
        ErrorLogger::Log(content.problems.back());
        EnsureAProfile(content);
        return content;
    }
    std::ostringstream text;
    // An empty file gives empty text, which Read reports as having no "profiles" list.
    text << file.rdbuf();
    return Read(text.str());
}

} // namespace talemoot
