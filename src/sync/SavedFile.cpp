#include "sync/SavedFile.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "sync/Game.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot::SavedFile {
namespace {

static_assert(platform::Files::readPadding >= simdjson::SIMDJSON_PADDING);

bool FileNameSafe(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void Warn(std::string_view line) {
    if (engine::Scene::current) {
        engine::Scene::current->GetLog().Warning(line);
    }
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
    if (!read.text && !read.error.empty()) {
        ReportLoadFailure(read.error);
    }
    return std::move(read.text);
}

bool Write(platform::Files& files, std::string_view name, std::span<const std::string_view> pieces) {
    std::string error;
    if (files.Write(name, pieces, error)) {
        return true;
    }
    ErrorLogger::Log("Error saving file: " + error);
    Warn("Error saving file: " + error);
    return false;
}

void ReportLoadFailure(std::string_view message) {
    const std::string text = "Error loading file: " + std::string(message);
    ErrorLogger::Log(text);
    Warn(text);
}

} // namespace talemoot::SavedFile
