#include "util/StringExtensions.h"

#include "util/Units.h"
#include "util/Utf16.h"

#include <stdexcept>

namespace talemoot::StringExtensions {

namespace {

constexpr std::string_view ending = "...";

} // namespace

std::string Truncate(std::optional<std::string_view> text, int32_t limit, std::string_view add) {
    if (!text) {
        return "";
    }
    if (limit <= 0) {
        throw std::invalid_argument("limit must be > 0");
    }
    const auto units = static_cast<std::size_t>(limit);
    if (Utf16::Length(*text) <= units) {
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
