#pragma once

#include "sync/ErrorLogger.h"

#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>

namespace talemoot::platform {
class Files;
}

namespace talemoot {

struct Game;

// A game's saved files in the app's data folder: their names, reading them whole and deleting
// them. Failures are reported as "Error loading file: " or "Error deleting file: " with the
// failure's message; a missing file is normal and silent. SavedFileWriter writes them.
namespace SavedFile {

// The prefix, the game's id and ".json". A game id is used only when it is letters a to z and
// A to Z, digits, "_" and "-": any other id is reported and gives none, so no outside text
// reaches a path. Asking without a game is a programming error.
std::optional<std::string> Name(std::string_view prefix, const Game* game);

// The whole file; none when it is missing or cannot be read.
std::optional<std::string> ReadText(platform::Files& files, std::string_view name);

// Deletes every file whose name begins with the prefix; a failure is reported.
void DeleteAll(platform::Files& files, std::string_view prefix);
void Delete(platform::Files& files, std::string_view name);

// Reports a file that could not be read or parsed.
void ReportLoadFailure(std::string_view message);

// What read(root, problem) makes of a file's text (read by ReadText, so padded).
template <typename Read> auto Parse(const std::string& text, Read read) {
    static thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::string problem;
    const bool padded = text.capacity() >= text.size() + simdjson::SIMDJSON_PADDING;
    if (const auto error = parser.parse(text.data(), text.size(), !padded).get(root)) {
        problem = simdjson::error_message(error);
    } else if (auto record = read(root, problem)) {
        return record;
    }
    ReportLoadFailure(problem);
    return decltype(read(root, problem))();
}

} // namespace SavedFile
} // namespace talemoot
