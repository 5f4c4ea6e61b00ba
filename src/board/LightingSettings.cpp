/*
 * Turns lighting settings into one comma-separated line of text and back, and stores that line in
 * change records. Writing and reading share one layout, level then hour then overcast, so a change
 * to one side needs the same change to the other. Reading stops at the first part that fails, and
 * the failure ends in the error log rather than with the caller.
 */
#include "board/LightingSettings.h"

#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace talemoot {
namespace {

std::optional<LightLevel> ReadLevel(std::string_view text) {
    if (const auto named = EnumFromName<LightLevel>(text)) {
        return named;
    }
    // Reached only when the text is no level's name; the number is cast to the enum as it is.
    if (const auto number = NumberText::ParseInt(text)) {
        return static_cast<LightLevel>(*number);
    }
    return std::nullopt;
}

// "True" or "False" in any capitals.
std::optional<bool> ReadFlag(std::string_view text) {
    const auto is = [text](std::string_view word) {
        // Setting bit 0x20 lowers an ASCII capital, as 'T' (0x54) becomes 't' (0x74). Only the
        // text is folded, so the words compared with must be lower case.
        return std::ranges::equal(text, word, [](char a, char b) { return (a | 0x20) == b; });
    };
    return is("true") ? std::optional(true) : is("false") ? std::optional(false) : std::nullopt;
}

// The settings, or the report of the first part that does not read.
std::optional<LightingSettings> Read(std::string_view text, std::string& problem) {
    const std::vector<std::string_view> parts = SplitAt(text, ',');
    if (parts.size() != 3) {
        problem = "error parsing lightingSettings: " + std::string(text);
        return std::nullopt;
    }
    const auto level = ReadLevel(parts[0]);
    if (!level) {
        problem = "error parsing LightLevel: " + std::string(parts[0]);
        return std::nullopt;
    }
    const auto hour = NumberText::ParseInt(parts[1]);
    if (!hour) {
        problem = "error parsing timeOfDay: " + std::string(parts[1]);
        return std::nullopt;
    }
    const auto overcast = ReadFlag(parts[2]);
    if (!overcast) {
        problem = "error parsing overcast: " + std::string(parts[2]);
        return std::nullopt;
    }
    return LightingSettings{*level, *hour, *overcast};
}

} // namespace

std::string LightingSettings::ToString() const {
    return EnumName(lightLevel) + "," + NumberText::Format(hourOfDay) + "," + (overcast ? "True" : "False");
}

LightingSettings LightingSettings::FromString(std::string_view text) {
    std::string problem;
    if (auto settings = Read(text, problem)) {
        return *settings;
    }
    // Text that does not read gives default settings, never a partly filled value.
    ErrorLogger::Log(problem);
    return {};
}

// Lighting settings in change records.

void ChangeData::Set(std::string_view key, const LightingSettings& settings) {
    StoreText(key, settings.ToString());
}

std::optional<LightingSettings> ChangeData::GetLightingSettings(std::string_view key) const {
    const std::string* text = Value(key);
    // Empty means no value under the key; a malformed value still comes back as default settings.
    if (text == nullptr) {
        return std::nullopt;
    }
    return LightingSettings::FromString(*text);
}

} // namespace talemoot
