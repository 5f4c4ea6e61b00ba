#include "util/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <stdexcept>
#include <string>

namespace talemoot {

namespace {

PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// Ill-formed UTF-8 in a subject never matches inside the bad bytes instead of failing the call.
constexpr uint32_t compileOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
constexpr uint32_t replaceOptions =
    PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;

std::string ErrorText(int errorCode) {
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(errorCode, message, sizeof message);
    return length < 0 ? std::string("unknown error")
                      : std::string(reinterpret_cast<const char*>(message), static_cast<std::size_t>(length));
}

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

MatchData NewMatchData(const pcre2_code* compiled) {
    MatchData matchData(pcre2_match_data_create_from_pattern(compiled, nullptr), &pcre2_match_data_free);
    if (!matchData) {
        throw std::bad_alloc();
    }
    return matchData;
}

} // namespace

struct Regex::Code {
    pcre2_code* compiled = nullptr;
    ~Code() { pcre2_code_free(compiled); }
};

Regex::Regex(std::string_view pattern)
    : code(std::make_unique<Code>()) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code->compiled =
        pcre2_compile(Units(pattern), pattern.size(), compileOptions, &errorCode, &errorOffset, nullptr);
    if (code->compiled == nullptr) {
        throw std::invalid_argument("bad pattern \"" + std::string(pattern) + "\": " + ErrorText(errorCode));
    }
}

Regex::~Regex() = default;

std::string Regex::ReplaceAll(std::string_view text, std::string_view replacement) const {
    const MatchData matchData = NewMatchData(code->compiled);
    // The first try gets room for the text itself; when that is too small PCRE2 says how much.
    std::string result(text.size() + replacement.size() + 1, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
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
    const MatchData matchData = NewMatchData(code->compiled);
    const int rc = pcre2_match(code->compiled, Units(text), text.size(), 0, 0, matchData.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    if (rc < 0) {
        throw std::runtime_error("regular expression match failed: " + ErrorText(rc));
    }
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(matchData.get());
    std::vector<std::string> groups(pcre2_get_ovector_count(matchData.get()));
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const PCRE2_SIZE start = offsets[2 * group];
        if (start != PCRE2_UNSET) {
            groups[group] = std::string(text.substr(start, offsets[2 * group + 1] - start));
        }
    }
    return groups;
}

std::size_t Regex::GroupNumber(std::string_view name) const {
    const int number = pcre2_substring_number_from_name(code->compiled, Units(std::string(name)));
    if (number < 0) {
        throw std::invalid_argument("no group named " + std::string(name));
    }
    return static_cast<std::size_t>(number);
}

} // namespace talemoot
