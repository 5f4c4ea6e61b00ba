/*
 * Guards the way from a game id to a file: Name builds a name only from an id of plain characters,
 * while reading and deleting take the name as given. Failures that Files returns go to the error
 * log, and the caller goes on.
 */
#include "sync/SavedFile.h"

#include "platform/Files.h"
#include "sync/Game.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot::SavedFile {
namespace {

// Parse can hand the text to the parser without a copy, and simdjson may read that many bytes past
// its end.
static_assert(platform::Files::readPadding >= simdjson::SIMDJSON_PADDING);

bool FileNameSafe(std::string_view id) {
    // Ids such as "a/7" or "a.b" fail. The empty id needs its own check, since all_of accepts an
    // empty range.
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

std::optional<std::string> Name(std::string_view prefix, const Game* game) {
    if (game == nullptr) {
        throw std::invalid_argument("Game was null");
    }
    if (!FileNameSafe(game->id)) {
        ErrorLogger::Log("game id not usable in a file name, nothing saved or loaded: " + game->id);
        return std::nullopt;
    }
    return std::string(prefix) + game->id + ".json";
}

std::optional<std::string> ReadText(platform::Files& files, std::string_view name) {
    auto read = files.Read(name);
    // Neither text nor error means a missing file.
    if (!read.text && !read.error.empty()) {
        ReportLoadFailure(read.error);
    }
    return std::move(read.text);
}

void DeleteAll(platform::Files& files, std::string_view prefix) {
    for (const std::string& name : files.List(std::string(prefix) + "*")) {
        Delete(files, name);
    }
}

void Delete(platform::Files& files, std::string_view name) {
    std::string error;
    if (!files.Delete(name, error)) {
        ErrorLogger::Log("Error deleting file: " + error);
    }
}

void ReportLoadFailure(std::string_view message) {
    // The report is written as a warning line too.
    ErrorLogger::Log("Error loading file: " + std::string(message));
}

} // namespace talemoot::SavedFile
