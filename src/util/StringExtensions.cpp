#include "util/StringExtensions.h"

#include "util/Units.h"
#include "util/Utf16.h"

#include <stdexcept>

namespace talemoot::StringExtensions {

namespace {

constexpr std::string_view ending = "...";

} // namespace

const Regex& nonAlphaCharacters() {
    static const Regex pattern("[^a-z]");
    return pattern;
}

std::vector<std::string> Split(std::optional<std::string_view> text, std::string_view by) {
    if (!text) {
        return {};
    }
    if (by.empty()) {
        return {std::string(*text)};
    }
    std::vector<std::string> parts;
    std::string_view rest = *text;
    for (std::size_t at = rest.find(by); at != std::string_view::npos; at = rest.find(by)) {
        parts.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + by.size());
    }
    parts.emplace_back(rest);
    return parts;
}

std::string ToTitleCase(std::optional<std::string_view> text) {
    return text ? UnicodeCase::Title(*text) : std::string();
}

std::string LookupString(std::string_view text) {
    // Stored names are nearly always plain ASCII, whose lower case needs no Unicode tables; any
    // other byte can lower-case into a letter (the Kelvin sign into "k"), so such a text takes
    // the whole way.
    std::string form;
    form.reserve(text.size());
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0x80U) != 0) {
            return nonAlphaCharacters().ReplaceAll(UnicodeCase::Lower(text), "");
        }
        if (c >= 'a' && c <= 'z') {
            form.push_back(c);
        } else if (c >= 'A' && c <= 'Z') {
            form.push_back(static_cast<char>(c - 'A' + 'a'));
        }
    }
    return form;
}

std::string Truncate(std::optional<std::string_view> text, int32_t limit, std::string_view add) {
    if (!text) {
        return "";
    }
    if (limit <= 0) {
        throw std::invalid_argument("limit must be > 0");
    }
    const auto units = static_cast<std::size_t>(limit);
    // No character takes fewer bytes than UTF-16 units: a text of no more bytes than the limit
    // fits without being counted.
    if (text->size() <= units || Utf16::Length(*text) <= units) {
        return std::string(*text);
    }
    std::string cut(Utf16::Prefix(*text, units));
    cut += add;
    return cut;
}

std::string TruncateName(std::optional<std::string_view> text) {
    return Truncate(text, Units::textCharacterNameLimit, ending);
}

std::string TruncateGeneral(std::optional<std::string_view> text) {
    return Truncate(text, Units::textCharacterLimit, ending);
}

} // namespace talemoot::StringExtensions
