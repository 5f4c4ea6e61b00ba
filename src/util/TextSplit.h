#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace talemoot {

// Every piece of the text between separators, empty pieces included: "a,,b" gives three
// pieces, "a," two, and the empty text one empty piece. The pieces point into the text.
// Walked with a range for, each piece is found as it is reached, and no list is made.
class PiecesAt {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;

        // The end of the walk.
        iterator() = default;
        iterator(std::string_view whole, char between)
            : text(whole)
            , separator(between)
            , start(0)
            , end(whole.find(between)) {}

        std::string_view operator*() const {
            return text.substr(start, end == std::string_view::npos ? end : end - start);
        }
        iterator& operator++() {
            if (end == std::string_view::npos) {
                start = std::string_view::npos;
            } else {
                start = end + 1;
                end = text.find(separator, start);
            }
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        // Two places in one walk are equal where their pieces start; the end starts nowhere.
        bool operator==(const iterator& other) const { return start == other.start; }

    private:
        std::string_view text;
        char separator = 0;
        std::size_t start = std::string_view::npos;
        std::size_t end = std::string_view::npos;
    };

    PiecesAt(std::string_view whole, char between)
        : text(whole)
        , separator(between) {}

    iterator begin() const { return {text, separator}; }
    iterator end() const { return {}; }

private:
    std::string_view text;
    char separator;
};

// The same pieces as a list.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

} // namespace talemoot
