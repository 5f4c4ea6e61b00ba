/*
 * Reads the spell list from JSON into Spell records, strictly: wrong values and clashing names are
 * reported, not passed over. The small readers give up on an entry through Bad, and
 * SpellContent::Read catches the exception for each entry, so one bad spell is left out while the
 * others still load. Load only fetches the text and hands it on. A file that fails gives an empty
 * list rather than an exception, so the problems list is what tells it from a file with no spells.
 */
#include "spells/SpellContent.h"

#include "board/TemplateFields.h"
#include "platform/Files.h"
#include "rules/Size.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"
#include "util/TextHash.h"

#include <stdexcept>

namespace talemoot {
namespace {

using TemplateFields::Bad;
using TemplateFields::Json;
using TemplateFields::OnlyKeys;
using TemplateFields::Read;
using TemplateFields::Take;

// Turns a text into the enum member that EnumNames lists under it: "evocation" gives
// School::evocation. A text without a member goes to Bad, so the dereference is reached only with
// a value.
template <typename E> E Member(const Json& value, std::string_view key, std::string_view kind) {
    const std::string text = Read<std::string>(value, key);
    const auto member = EnumFromName<E>(text);
    if (!member) {
        Bad(key, "names no " + std::string(kind) + " \"" + text + "\"");
    }
    return *member;
}

// Compares with AreaTypeName, so this reader holds no second spelling of the names. A new area
// type must join the loop before content can use it.
TargetOptions::AreaType AreaType(const Json& value) {
    const std::string text = Read<std::string>(value, "areaType");
    for (const auto type : {TargetOptions::AreaType::none, TargetOptions::AreaType::box,
                            TargetOptions::AreaType::cone, TargetOptions::AreaType::line}) {
        if (AreaTypeName(type) == text) {
            return type;
        }
    }
    Bad("areaType", "is not none, box, cone or line");
}

TargetOptions::EntityFilter Filter(const Json& value) {
    OnlyKeys(value, "entityFilter",
             {"creature", "onlyItems", "beast", "undead", "notUndeadConstruct", "willing", "humanoid",
              "canSee", "canHearTargeter", "notSelf", "minSize", "maxSize"});
    TargetOptions::EntityFilter filter;
    // Each key is paired with the address of its flag, so one loop fills them all. A new flag
    // needs its key both here and in the OnlyKeys list above.
    for (auto [key, flag] : {std::pair{"creature", &filter.creature},
                             {"onlyItems", &filter.onlyItems},
                             {"beast", &filter.beast},
                             {"undead", &filter.undead},
                             {"notUndeadConstruct", &filter.notUndeadConstruct},
                             {"willing", &filter.willing},
                             {"humanoid", &filter.humanoid},
                             {"canSee", &filter.canSee},
                             {"canHearTargeter", &filter.canHearTargeter},
                             {"notSelf", &filter.notSelf}}) {
        Take(value, key, *flag);
    }
    // A bound that is left out keeps the filter's default.
    for (auto [key, size] : {std::pair{"minSize", &filter.minSize}, {"maxSize", &filter.maxSize}}) {
        if (value.contains(key)) {
            *size = Member<Size>(value[key], key, "size");
        }
    }
    return filter;
}

// In squares: 5 ft each.
TargetOptions Targeting(const Json& value) {
    OnlyKeys(value, "targetingOptions",
             {"chooseLocation", "areaOrEntity", "shortRange", "range", "numTargets", "areaSize",
              "areaSizeSecondary", "areaType", "entityFilter"});
    TargetOptions options;
    Take(value, "chooseLocation", options.chooseLocation);
    Take(value, "areaOrEntity", options.areaOrEntity);
    for (auto [key, number] : {std::pair{"shortRange", &options.shortRange},
                               {"range", &options.range},
                               {"numTargets", &options.numTargets},
                               {"areaSize", &options.areaSize},
                               {"areaSizeSecondary", &options.areaSizeSecondary}}) {
        Take(value, key, *number);
        // Tested after Take, so the value is checked whether it was read or is the default; 0 is
        // allowed.
        if (*number < 0) {
            Bad(key, "is below 0");
        }
    }
    if (value.contains("areaType")) {
        options.areaType = AreaType(value["areaType"]);
    }
    // Even an empty object sets a filter, one with its defaults; leaving the key out sets none.
    if (value.contains("entityFilter")) {
        options.entityFilter = Filter(value["entityFilter"]);
    }
    return options;
}

std::string Name(const Json& entry) {
    if (!entry.is_object() || !entry.contains("name")) {
        Bad("the entry", "has no \"name\"");
    }
    std::string name = Read<std::string>(entry["name"], "name");
    // A name such as "Ward, Greater" would come back from a comma-joined list as two names.
    if (name.find_first_of(",:;") != std::string::npos) {
        Bad("name", "holds \",\", \":\" or \";\", which join stored spell lists");
    }
    // A name such as "42" has an empty lookup form, and all names without letters would share it.
    if (StringExtensions::LookupString(name).empty()) {
        Bad("name", "has no letter to be looked up by");
    }
    return name;
}

// Name, level and school are required; any other field left out keeps the default that Spell gives
// it. The name arrives already checked, yet stays in the key list because OnlyKeys is given the
// whole entry.
Spell Entry(const Json& entry, std::string name) {
    OnlyKeys(entry, "the entry",
             {"name", "importLocked", "targetingOptions", "level", "castingTime", "duration", "concentration",
              "ritual", "additionalComponents", "shortDescription", "longDescription", "castingTime_s",
              "duration_s", "higher_level", "components", "school", "klassNames"});
    Spell spell;
    spell.name = std::move(name);
    if (!entry.contains("level") || !entry.contains("school")) {
        Bad("the entry", "has no \"level\" or no \"school\"");
    }
    spell.level = Read<int32_t>(entry["level"], "level");
    if (spell.level < 0 || spell.level > 9) {
        Bad("level", "is not from 0 to 9");
    }
    spell.school = Member<Spell::School>(entry["school"], "school", "school");
    if (entry.contains("components")) {
        // Order and repeats are kept as the content has them.
        for (const Json& each : TemplateFields::List(entry["components"], "components")) {
            spell.components.push_back(Member<Spell::Component>(each, "components", "component"));
        }
    }
    if (entry.contains("targetingOptions")) {
        spell.targetingOptions = Targeting(entry["targetingOptions"]);
    }
    Take(entry, "importLocked", spell.importLocked);
    Take(entry, "castingTime", spell.castingTime);
    Take(entry, "duration", spell.duration);
    if (spell.duration < 0) {
        Bad("duration", "is below 0");
    }
    Take(entry, "concentration", spell.concentration);
    Take(entry, "ritual", spell.ritual);
    for (auto [key, text] : {std::pair{"additionalComponents", &spell.additionalComponents},
                             {"shortDescription", &spell.shortDescription},
                             {"longDescription", &spell.longDescription},
                             {"castingTime_s", &spell.castingTime_s},
                             {"duration_s", &spell.duration_s},
                             {"higher_level", &spell.higher_level}}) {
        Take(entry, key, *text);
    }
    // The names are not matched with classes here; Spell::Klasses does that on demand and leaves
    // out those it cannot find.
    Take(entry, "klassNames", spell.klassNames);
    return spell;
}

} // namespace

SpellContent SpellContent::Read(std::string_view text) {
    SpellContent content;
    const auto report = [&content](std::string problem) {
        problem = "spells.json: " + problem;
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    };
    // The last argument turns parse exceptions off: broken text yields a discarded value, which
    // the next test catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("spells") || !root["spells"].is_array()) {
        report("not a JSON object with a list \"spells\"");
        return content;
    }
    // An unknown field at this level is reported but costs no spell, as the entries are still
    // read.
    for (const auto& [key, value] : root.items()) {
        if (key != "spells") {
            report("unknown field \"" + key + "\"");
        }
    }
    // Which spell took each lookup form: a second one could never be found.
    TextMap<std::string> taken;
    const Json& entries = root["spells"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries are counted from 0, so the first spell is entry 0. The name joins the label once
        // it has been read, and problems found after that carry both.
        std::string label = "spells entry " + NumberText::Format(static_cast<int32_t>(i));
        try {
            std::string name = Name(entries[i]);
            label += " (" + name + ")";
            Spell spell = Entry(entries[i], std::move(name));
            // When the form is taken, emplace leaves the map as it was, so the first spell keeps
            // it and the later one is dropped: "Fire Bolt" and "Firebolt" both become "firebolt".
            // This comes after Entry, so an entry that failed there does not hold on to its name.
            const auto [earlier, added] = taken.emplace(spell.LookupName(), spell.name);
            if (!added) {
                Bad("name", "is looked up as \"" + earlier->second + "\" is");
            }
            content.spells.push_back(std::move(spell));
        } catch (const std::invalid_argument& bad) {
            report(label + ": " + bad.what());
        }
    }
    return content;
}

SpellContent SpellContent::Load(const std::filesystem::path& path) {
    const platform::Files::ReadResult read =
        platform::Files(path.parent_path()).Read(path.filename().string());
    // An unreadable file is reported in the same two places as a bad entry, the log and the
    // problems list, and leaves the spells empty.
    if (!read.text) {
        SpellContent content;
        content.problems.push_back("spells.json: cannot read " + path.string());
        ErrorLogger::Log(content.problems.back());
        return content;
    }
    return Read(*read.text);
}

} // namespace talemoot
