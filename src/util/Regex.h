#pragma once

#include <memory>
#include <string>
#include <string_view>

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

private:
    struct Code;
    std::unique_ptr<Code> code;
};

} // namespace talemoot
