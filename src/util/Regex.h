#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// A compiled PCRE2 pattern over UTF-8 text. Compiled once when constructed; a pattern that
// does not compile is a programming error and throws std::invalid_argument.
class Regex {
public:
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // The text with every match replaced by the replacement, taken literally.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;
    // The first match anywhere in the text: the whole match, then each group by number (the
    // empty text for a group that took no part); none when nothing matches.
    std::optional<std::vector<std::string>> Search(std::string_view text) const;
    // The number of a named group; a name the pattern lacks is a programming error
    // (std::invalid_argument).
    std::size_t GroupNumber(std::string_view name) const;

private:
    struct Code;
    std::unique_ptr<Code> code;
};

} // namespace talemoot
