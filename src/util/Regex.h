#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct RegexOptions {
    // \w, \d, \s and the POSIX classes by Unicode properties instead of ASCII alone.
    bool unicodeProperties = false;
    // The most steps one match may take (PCRE2's match limit); 0 keeps PCRE2's own. A pattern
    // read over peer text sets one so that a hostile text cannot hold the caller.
    std::uint32_t matchLimit = 0;
};

class Regex;

// One try of Regex::Match: whether it matched, found nothing, or stopped at a limit before it
// could tell; on a match, each group by number or name, none for a group that took no part.
class RegexMatch {
public:
    enum class Status { matched, noMatch, limitReached };

    // No match of the pattern, for a text the caller does not try.
    explicit RegexMatch(const Regex& pattern)
        : RegexMatch(pattern, Status::noMatch) {}

    Status GetStatus() const { return status; }
    bool Matched() const { return status == Status::matched; }
    bool LimitReached() const { return status == Status::limitReached; }
    // None for a group that took no part, for a number or name the pattern lacks and when
    // nothing matched.
    std::optional<std::string_view> Group(std::size_t number) const;
    std::optional<std::string_view> Group(std::string_view name) const;

private:
    friend class Regex;
    RegexMatch(const Regex& regex, Status status);

    const Regex* regex;
    Status status;
    std::vector<std::optional<std::string>> groups;
};

// A compiled PCRE2 pattern over UTF-8 text. Compiled once when constructed; a pattern that
// does not compile is a programming error and throws std::invalid_argument.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = {});
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // The text with every match replaced by the replacement, taken literally.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;
    // The first match anywhere in the text: the whole match, then each group by number (the
    // empty text for a group that took no part); none when nothing matches.
    std::optional<std::vector<std::string>> Search(std::string_view text) const;
    // The first match anywhere in the text, telling an absent group from an empty one. Hitting
    // the match, depth or heap limit is a status, never a throw; the match keeps a pointer to
    // this pattern, so it must not outlive it.
    RegexMatch Match(std::string_view text) const;
    // The number of a named group; a name the pattern lacks is a programming error
    // (std::invalid_argument).
    std::size_t GroupNumber(std::string_view name) const;

private:
    friend class RegexMatch;
    struct Code;
    std::unique_ptr<Code> code;
    std::optional<std::size_t> FindGroupNumber(std::string_view name) const;
};

} // namespace talemoot
