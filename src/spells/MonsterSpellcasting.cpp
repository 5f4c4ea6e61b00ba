#include "spells/MonsterSpellcasting.h"

#include "engine/Scene.h"
#include "features/MonsterAbility.h"
#include "features/StatBlockText.h"
#include "platform/DiagnosticLog.h"
#include "rules/Character.h"
#include "rules/CharacterClassManager.h"
#include "util/EnumParse.h"
#include "util/Regex.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <optional>

namespace talemoot {

namespace {

// The bounds of every stat-block reader, with "^" and "$" at each line and the spell groups
// repeated by name.
constexpr RegexOptions options = [] {
    RegexOptions each = StatBlockText::patternOptions;
    each.multiLine = true;
    each.duplicateNames = true;
    return each;
}();

const Regex& Pattern() {
    static const Regex pattern(MonsterSpellcasting::regexpBaseString, options);
    return pattern;
}

// More names for the last name of a spell line: the pattern's names take white space, line
// breaks included, so a line without a label goes on the name before it.
const Regex& NamesGoOn() {
    static const Regex pattern(R"(^[\w\s']*(, [\w\s']+)*$)", StatBlockText::patternOptions);
    return pattern;
}

bool LineBreak(char c) {
    return c == '\n' || c == '\r';
}

// The names of the spell lines the pattern took, in text order. The pattern keeps only the last
// capture of its repeated name groups, so the lines are read again here: a line with a label
// gives the names after its ": "; a line without one goes on the names before it or, when it
// cannot be names, on the next line's label.
std::vector<std::string> SpellNames(std::string_view lines) {
    std::vector<std::string> names;
    std::string current;
    bool inNames = false;
    const auto endNames = [&] {
        if (inNames) {
            for (std::string& name : StringExtensions::Split(current, ", ")) {
                names.push_back(std::move(name));
            }
        }
        current.clear();
        inNames = false;
    };
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t lineStart = at;
        while (lineStart < lines.size() && LineBreak(lines[lineStart])) {
            ++lineStart;
        }
        std::size_t lineEnd = lineStart;
        while (lineEnd < lines.size() && !LineBreak(lines[lineEnd])) {
            ++lineEnd;
        }
        const std::string_view breaks = lines.substr(at, lineStart - at);
        const std::string_view line = lines.substr(lineStart, lineEnd - lineStart);
        at = lineEnd;
        if (line.empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            endNames();
            current = line.substr(std::min(colon + 2, line.size()));
            inNames = true;
        } else if (inNames && NamesGoOn().Match(line).Matched()) {
            current.append(breaks).append(line);
        } else {
            endNames();
        }
    }
    endNames();
    return names;
}

// Held to the slot table, so that any text gives a row of it and no report.
std::optional<int32_t> Level(const RegexMatch& match) {
    const std::optional<int32_t> level = StatBlockText::Number(match, "level");
    if (!level) {
        return std::nullopt;
    }
    return std::clamp(*level, 0, Spellcasting::maxCasterLevel);
}

} // namespace

const std::string MonsterSpellcasting::regexpBaseString =
    R"(^The .* is an? (?<level>\d+)..-level spellcaster. Its spell ?casting ability is (?<ability>\w+) .* has )"
    R"((the )?following (?<class>\w+) spells prepared:([\n\r]+(?<spellLevel>[^:]+): (?<spell>[\w\s']+)(, )"
    R"((?<spell>[\w\s']+))*)([\n\r]+(?<spellLevel>[^:]+): (?<spell>[\w\s']+)(, (?<spell>[\w\s']+))*)*$)";

MonsterSpellcasting::MonsterSpellcasting(Character& owner, std::shared_ptr<const AbilityData> record)
    : Spellcasting(&owner, *record)
    , ownRecord{std::move(record)} {}

std::shared_ptr<MonsterSpellcasting> MonsterSpellcasting::Matches(const MonsterAbility& data,
                                                                  Character& character) {
    const RegexMatch match = StatBlockText::Match(Pattern(), data, character);
    std::optional<int32_t> level;
    AbilityType ability{};
    // A level of no int or an ability word of no ability is no paragraph either.
    if (match.Matched()) {
        level = Level(match);
    }
    if (!level || !EnumParse::TryParseIgnoreCase(match.Group("ability").value_or(""), ability)) {
        if (data.name == "Spellcasting") {
            character.GetScene().GetLog().Log("desc no match: " + data.desc);
        }
        return nullptr;
    }
    auto record = std::make_shared<AbilityData>(data.name, data.desc);
    record->shortDescription = "can cast spells";
    auto spellcasting = std::make_shared<MonsterSpellcasting>(character, std::move(record));
    spellcasting->spellcastingLevel = *level;
    spellcasting->spellcastingAbility = ability;
    if (CharacterClassManager::instance != nullptr) {
        spellcasting->klass = CharacterClassManager::Get(match.Group("class").value_or(""));
    }
    // The header is one line: the spell lines start at its first line break.
    const std::string_view whole = match.Group(0).value_or("");
    const std::size_t body = std::min(whole.find_first_of("\n\r"), whole.size());
    spellcasting->spells = SpellNames(whole.substr(body));
    return spellcasting;
}

int32_t MonsterSpellcasting::MaxSpellLevel() const {
    return Spellcasting::MaxSpellLevel(CharacterClassManager::wizard(), spellcastingLevel);
}

} // namespace talemoot
