/*
 * Wraps a compiled PCRE2 pattern for replacing, searching and matching UTF-8 text. The constructor
 * compiles the pattern once into Code, which the const methods then only read; matching and
 * replacing each make their own match data, so no result state is shared between calls. Search is
 * built on Match and turns its outcome into plain strings, throwing where Match reports a limit. A
 * RegexMatch holds copies of the group texts but goes back to its Regex to resolve group names.
 */
#include "util/Regex.h"

// Must come before pcre2.h: it makes the unsuffixed pcre2_ names stand for the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <stdexcept>
#include <string>

namespace talemoot {

namespace {

// The units are not zero-terminated, so callers pass the size along with the pointer.
PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// Ill-formed UTF-8 in a subject never matches inside the bad bytes instead of failing the call.
constexpr uint32_t compileOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
// The literal option inserts a replacement such as "$1" as those two characters. Without the
// overflow length option, a buffer that is too small would fail without telling the size needed,
// and the second try in ReplaceAll could not work.
constexpr uint32_t replaceOptions =
    PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;

std::string ErrorText(int errorCode) {
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(errorCode, message, sizeof message);
    return length < 0 ? std::string("unknown error")
                      : std::string(reinterpret_cast<const char*>(message), static_cast<std::size_t>(length));
}

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

// Sized from the pattern, so there is a slot for the whole match and for each group, and
// pcre2_match cannot run short of them.
MatchData NewMatchData(const pcre2_code* compiled) {
    MatchData matchData(pcre2_match_data_create_from_pattern(compiled, nullptr), &pcre2_match_data_free);
    if (!matchData) {
        throw std::bad_alloc();
    }
    return matchData;
}

} // namespace

// Owns both PCRE2 objects in a destructor of its own, because the Regex constructor can throw
// after filling it: ~Regex does not run then, but the finished code member is still destroyed.
// Both free functions accept null.
struct Regex::Code {
    pcre2_code* compiled = nullptr;
    pcre2_match_context* matchContext = nullptr;
    ~Code() {
        pcre2_match_context_free(matchContext);
        pcre2_code_free(compiled);
    }
};

Regex::Regex(std::string_view pattern, RegexOptions options)
    : code(std::make_unique<Code>()) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const uint32_t flags = compileOptions | (options.unicodeProperties ? PCRE2_UCP : 0u);
    code->compiled = pcre2_compile(Units(pattern), pattern.size(), flags, &errorCode, &errorOffset, nullptr);
    if (code->compiled == nullptr) {
        throw std::invalid_argument("bad pattern \"" + std::string(pattern) + "\": " + ErrorText(errorCode));
    }
    // With a limit of 0 the context stays null, and pcre2_match then uses its defaults.
    if (options.matchLimit != 0) {
        code->matchContext = pcre2_match_context_create(nullptr);
        if (code->matchContext == nullptr) {
            throw std::bad_alloc();
        }
        pcre2_set_match_limit(code->matchContext, options.matchLimit);
    }
}

// Defaulted here and not in the header, because deleting Code through the unique_ptr needs its
// complete type.
Regex::~Regex() = default;

std::string Regex::ReplaceAll(std::string_view text, std::string_view replacement) const {
    const MatchData matchData = NewMatchData(code->compiled);
    // The first try gets room for the text itself; when that is too small PCRE2 says how much.
    std::string result(text.size() + replacement.size() + 1, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // In and out value: the room including the terminating zero goes in. On success the length
        // without that zero comes out, on overflow the size needed including it. Replacing "a" by
        // "xyz" in "aaa" starts with 3 + 3 + 1 = 7 units, is told 10, and succeeds on the second
        // try with length 9.
        PCRE2_SIZE length = result.size();
        const int rc = pcre2_substitute(code->compiled, Units(text), text.size(), 0, replaceOptions,
                                        matchData.get(), nullptr, Units(replacement), replacement.size(),
                                        reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
        if (rc >= 0) {
            result.resize(length);
            return result;
        }
        if (rc != PCRE2_ERROR_NOMEMORY) {
            throw std::runtime_error("regular expression replace failed: " + ErrorText(rc));
        }
        result.assign(length, '\0');
    }
    throw std::runtime_error("regular expression replace failed: result size changed");
}

std::optional<std::vector<std::string>> Regex::Search(std::string_view text) const {
    const RegexMatch match = Match(text);
    // An empty optional would claim that nothing matches, which is not known once a limit stopped
    // the match.
    if (match.LimitReached()) {
        throw std::runtime_error("regular expression match failed: a match limit was reached");
    }
    if (!match.Matched()) {
        return std::nullopt;
    }
    std::vector<std::string> groups;
    groups.reserve(match.groups.size());
    for (const auto& group : match.groups) {
        groups.push_back(group.value_or(std::string()));
    }
    return groups;
}

// A missing match and a reached limit return with groups left empty, so Group gives none for every
// number. Other negative codes throw.
RegexMatch Regex::Match(std::string_view text) const {
    const MatchData matchData = NewMatchData(code->compiled);
    const int rc =
        pcre2_match(code->compiled, Units(text), text.size(), 0, 0, matchData.get(), code->matchContext);
    if (rc == PCRE2_ERROR_NOMATCH) {
        return RegexMatch(*this, RegexMatch::Status::noMatch);
    }
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) {
        return RegexMatch(*this, RegexMatch::Status::limitReached);
    }
    if (rc < 0) {
        throw std::runtime_error("regular expression match failed: " + ErrorText(rc));
    }
    RegexMatch match(*this, RegexMatch::Status::matched);
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(matchData.get());
    // Takes the count from the match data, not from rc, which stops at the highest group that
    // matched. Later groups are then still present, as empty optionals.
    match.groups.resize(pcre2_get_ovector_count(matchData.get()));
    for (std::size_t group = 0; group < match.groups.size(); ++group) {
        const PCRE2_SIZE start = offsets[2 * group];
        if (start != PCRE2_UNSET) {
            // Copied out of the text, so the match stays usable after the caller's text is gone.
            match.groups[group] = std::string(text.substr(start, offsets[2 * group + 1] - start));
        }
    }
    return match;
}

std::optional<std::size_t> Regex::FindGroupNumber(std::string_view name) const {
    // The lookup wants a zero-terminated name, which a string_view does not promise. The temporary
    // string lives until the call returns. An unknown name, or one shared by several groups, gives
    // a negative code.
    const int number = pcre2_substring_number_from_name(code->compiled, Units(std::string(name)));
    if (number < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(number);
}

std::size_t Regex::GroupNumber(std::string_view name) const {
    const auto number = FindGroupNumber(name);
    if (!number) {
        throw std::invalid_argument("no group named " + std::string(name));
    }
    return *number;
}

RegexMatch::RegexMatch(const Regex& pattern, Status matchStatus)
    : regex(&pattern)
    , status(matchStatus) {}

// The view points into this match's own strings and is valid only as long as they are.
std::optional<std::string_view> RegexMatch::Group(std::size_t number) const {
    if (number >= groups.size() || !groups[number]) {
        return std::nullopt;
    }
    return std::string_view(*groups[number]);
}

std::optional<std::string_view> RegexMatch::Group(std::string_view name) const {
    const auto number = regex->FindGroupNumber(name);
    return number ? Group(*number) : std::nullopt;
}

} // namespace talemoot
