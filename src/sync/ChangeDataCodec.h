#pragma once

#include "util/ListAndArrayExtensions.h"
#include "util/TextSplit.h"

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The pieces that ChangeData's typed setters and getters share, wherever their value types
// live. Only the files that define ChangeData members include this.
namespace talemoot::ChangeDataCodec {

// The text of an empty list.
inline constexpr std::string_view emptyList = "none";

template <typename Items, typename ToText>
std::string JoinOrNone(const Items& items, std::string_view separator, ToText toText) {
    return std::ranges::empty(items)
               ? std::string(emptyList)
               : ListAndArrayExtensions::Join(std::views::transform(items, toText), separator);
}

// A report of the text after a fixed start.
inline auto TextReport(std::string_view start) {
    return [start](std::string_view text) {
        return std::string(start) + std::string(text);
    };
}

// A report of the text after a fixed start, naming the key.
inline auto KeyReport(std::string_view start, std::string_view key) {
    return [start, key](std::string_view text) {
        return std::string(start) + std::string(text) + " for key: " + std::string(key);
    };
}

// "none" or elements joined by the separator, each read by parse (which gives an optional);
// no list when any of them does not read.
template <typename Parse> auto ReadEvery(std::string_view text, char separator, Parse parse) {
    using Element = typename decltype(parse(text))::value_type;
    std::vector<Element> elements;
    if (text == emptyList) {
        return std::optional<std::vector<Element>>(std::move(elements));
    }
    for (const std::string_view part : SplitAt(text, separator)) {
        auto element = parse(part);
        if (!element) {
            return std::optional<std::vector<Element>>();
        }
        elements.push_back(std::move(*element));
    }
    return std::optional<std::vector<Element>>(std::move(elements));
}

} // namespace talemoot::ChangeDataCodec
