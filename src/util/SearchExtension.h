#pragma once

#include "util/ISearchable.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <numeric>
#include <string_view>
#include <vector>

namespace talemoot::SearchExtension {

// How well the item matches the search, case ignored: 10 the title is the search, 9 it
// starts with it, 8 it contains it; then over the title and the search string together:
// 3 every word of the search is one of their words, 2 they contain the whole search, 1 they
// contain every word of it; 0 otherwise. Words are cut at every single blank.
float SearchRelevancy(const ISearchable& item, std::string_view search);

// A pointer-like handle to a searchable item (a raw or smart pointer).
template <typename P>
concept SearchableHandle = requires(const P& item) {
    { *item } -> std::convertible_to<const ISearchable&>;
};

// The items that score above 0, highest score first, equal scores in input order. Each item
// is scored once; the input is not changed.
template <SearchableHandle P> std::vector<P> Search(const std::vector<P>& items, std::string_view search) {
    std::vector<float> scores;
    scores.reserve(items.size());
    for (const P& item : items) {
        scores.push_back(SearchRelevancy(*item, search));
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    std::vector<P> found;
    for (std::size_t index : order) {
        if (scores[index] > 0) {
            found.push_back(items[index]);
        }
    }
    return found;
}

} // namespace talemoot::SearchExtension
