/*
 * Runs patterns over monster ability descriptions and turns the captured groups into bounded
 * numbers. Match caps the text length and logs a match that hit its limit; Number, NumberWithin
 * and Squares build on one another and return nothing for unusable input.
 */
#include "features/StatBlockText.h"

#include "features/MonsterAbility.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"
#include "util/Utf16.h"

#include <charconv>
#include <string>
#include <utility>

namespace talemoot::StatBlockText {

RegexMatch Match(const Regex& pattern, const MonsterAbility& entry, const Character& creature) {
    if (Utf16::Length(entry.desc) > maxDescriptionUnits) {
        return RegexMatch(pattern);
    }
    RegexMatch match = pattern.Match(entry.desc);
    if (match.LimitReached()) {
        ReportOnce(creature, "match limit reached reading monsterAbility: " + entry.name);
    }
    return match;
}

std::optional<int32_t> Number(const RegexMatch& match, std::string_view group) {
    const auto digits = match.Group(group);
    if (!digits || digits->empty()) {
        return std::nullopt;
    }
    int32_t value = 0;
    const char* end = digits->data() + digits->size();
    // Overflow sets the error, and trailing characters leave stop short of the end: "12x" stops
    // after 12 and is refused.
    const auto [stop, error] = std::from_chars(digits->data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> NumberWithin(const RegexMatch& match, std::string_view group, int32_t least,
                                    int32_t most) {
    const auto value = Number(match, group);
    return value && *value >= least && *value <= most ? value : std::nullopt;
}

std::optional<int32_t> Squares(const RegexMatch& match, std::string_view group) {
    const auto feet = NumberWithin(match, group, 0, maxFeet);
    // Integer division drops a partial square: 30 and 32 feet both give 6.
    return feet ? std::optional(*feet / 5) : std::nullopt;
}

bool ReportedOnce::First(const Character& creature, std::string_view text) {
    const std::lock_guard lock(guard);
    // The size is tested first, so a full set takes no more entries. One lock covers the test and
    // the insertion.
    return reported.size() < limit && reported.emplace(creature.id, std::string(text)).second;
}

bool ReportOnce(const Character& creature, std::string_view text, bool notify) {
    // One instance serves all callers, so the cap is shared between creatures.
    static ReportedOnce reports(maxReports);
    if (!reports.First(creature, text)) {
        return false;
    }
    ErrorLogger::Log(text, notify);
    return true;
}

} // namespace talemoot::StatBlockText
