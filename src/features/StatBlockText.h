#pragma once

#include "util/Regex.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace talemoot {

class Character;
struct MonsterAbility;

// How the stat-block readers meet an entry's text, which comes from peers: a bounded text, a
// bounded match and numbers that fit what the rules can roll.
namespace StatBlockText {

// Longer descriptions meet no pattern.
constexpr std::size_t maxDescriptionUnits = 3000;
// The wordings the readers know take a few hundred steps; a hostile text of the longest length
// stops here well within a millisecond.
constexpr std::uint32_t matchLimit = 10000;
constexpr int32_t maxDiceCount = 100;
constexpr int32_t maxDieSize = 100;
constexpr int32_t maxFeet = 1000;

// Unicode classes and the match limit, for every pattern read over an entry.
constexpr RegexOptions patternOptions{.unicodeProperties = true, .matchLimit = matchLimit};

// The pattern over the entry's description for the creature: no match for a description over
// the limit; a match stopped at the match limit is no match and is reported once.
RegexMatch Match(const Regex& pattern, const MonsterAbility& entry, const Character& creature);

// The whole group as a 32-bit number; none when it is absent, is not digits throughout or does
// not fit.
std::optional<int32_t> Number(const RegexMatch& match, std::string_view group);
// The same within [least, most].
std::optional<int32_t> NumberWithin(const RegexMatch& match, std::string_view group, int32_t least,
                                    int32_t most);
// A distance in feet within the limit, as whole squares; none when absent or unusable.
std::optional<int32_t> Squares(const RegexMatch& match, std::string_view group);

// Which reports of peer texts went out, each once, up to a number of them in all: past that the
// log has plenty, and memory stays bounded.
class ReportedOnce {
public:
    explicit ReportedOnce(std::size_t most)
        : limit{most} {}

    // True the first time for the creature and text, while fewer than the limit went out.
    bool First(const Character& creature, std::string_view text);

private:
    std::size_t limit;
    std::mutex guard;
    std::set<std::pair<std::string, std::string>> reported;
};

constexpr std::size_t maxReports = 4096;
// Reports the text the first time it comes for that creature in this run, up to maxReports texts
// in all; true when it went out.
bool ReportOnce(const Character& creature, std::string_view text, bool notify = true);

} // namespace StatBlockText

} // namespace talemoot
