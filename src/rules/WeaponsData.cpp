/*
 * Turns a JSON weapons table into typed values for weapon templates. Load fetches the text, Read
 * keeps the records with usable dice as raw strings, and For hands out a view of one record. The
 * view parses its strings anew on each call, so trouble with a price, a weight or a damage type is
 * logged when that value is asked for, not when the table loads.
 */
#include "rules/WeaponsData.h"

#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/TextSplit.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace talemoot {
namespace {

using Raw = WeaponsData::WeaponDataRaw;

// A missing key and a value of another type, such as a bare number, both give an empty string, so
// a flawed record raises no exception here.
std::string Text(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Raw ReadRecord(const nlohmann::json& record) {
    Raw raw{Text(record, "name"),
            Text(record, "category"),
            Text(record, "cost"),
            Text(record, "damage_dice"),
            Text(record, "damage_type"),
            Text(record, "weight"),
            {}};
    if (const auto found = record.find("properties"); found != record.end() && found->is_array()) {
        for (const auto& property : *found) {
            if (property.is_string()) {
                raw.properties.push_back(property.get<std::string>());
            }
        }
    }
    return raw;
}

struct DiceCount {
    int32_t count = 0;
    int32_t sides = 0;
};

// "2d6": the first and the last piece between the "d"s; none unless both read and make dice.
std::optional<DiceCount> ReadDice(std::string_view text) {
    // Text without a "d" is a single piece that serves as both numbers: "1" gives a count of 1 and
    // 1 side, which is a flat 1 damage.
    const std::vector<std::string_view> pieces = SplitAt(text, 'd');
    const auto count = NumberText::ParseInt(pieces.front());
    const auto sides = NumberText::ParseInt(pieces.back());
    if (!count || !sides || *count < 0 || *sides < 1) {
        return std::nullopt;
    }
    return DiceCount{*count, *sides};
}

// The lookup form of a weapon's name: lower case without blanks.
std::string Key(std::string_view name) {
    // "Light Crossbow" and "lightcrossbow" both become "lightcrossbow".
    std::string key = UnicodeCase::Lower(name);
    std::erase(key, ' ');
    return key;
}

// The number the pattern's first group finds in the text.
std::optional<int32_t> FirstNumber(const Regex& pattern, std::string_view text) {
    const auto found = pattern.Search(text);
    return found ? NumberText::ParseInt((*found)[1]) : std::nullopt;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

WeaponsData WeaponsData::Read(std::string_view text, platform::DiagnosticLog& log) {
    WeaponsData data(log);
    // The table is a bare array; the reader takes it as the one field of an object.
    const auto wrapped = nlohmann::json::parse("{\"weapons\":" + std::string(text) + "}", nullptr, false);
    // The parse runs with exceptions off, so malformed text arrives as a discarded value. That has
    // to be ruled out before the lookup by key, which needs an object.
    if (wrapped.is_discarded() || !wrapped["weapons"].is_array()) {
        log.Log("could not read the weapons table");
        return data;
    }
    for (const auto& record : wrapped["weapons"]) {
        // An entry that is no object becomes an empty record and leaves by the same way as one
        // whose dice do not read.
        Raw raw = record.is_object() ? ReadRecord(record) : Raw{};
        if (!ReadDice(raw.damage_dice)) {
            log.Log("could not parse damage dice of " + raw.name + ": " + raw.damage_dice);
            continue;
        }
        data.weapons.push_back(std::move(raw));
    }
    return data;
}

WeaponsData WeaponsData::Load(const std::filesystem::path& dataFolder, platform::DiagnosticLog& log) {
    const platform::Files::ReadResult file = platform::Files(dataFolder / "Data").Read("weapons.json");
    if (!file.text) {
        // A result with neither text nor error gives an empty table without a line in the log.
        if (!file.error.empty()) {
            log.Log(file.error);
        }
        return WeaponsData(log);
    }
    return Read(*file.text, log);
}

std::optional<WeaponsData::WeaponData> WeaponsData::For(std::string_view name) const {
    const std::string key = Key(name);
    const auto found = std::ranges::find_if(weapons, [&](const Raw& raw) { return Key(raw.name) == key; });
    // The view refers to the element inside weapons and does not copy it, so it must not be used
    // once this table is destroyed or its vector changed.
    return found == weapons.end() ? std::nullopt : std::optional<WeaponData>(std::in_place, *found, *log);
}

Weapon::Type WeaponsData::WeaponData::Type() const {
    // A category that does not mention "martial" counts as simple, an empty one included.
    return Contains(UnicodeCase::Lower(raw.category), "martial") ? Weapon::Type::martial
                                                                 : Weapon::Type::simple;
}

int32_t WeaponsData::WeaponData::NumDamageDice() const {
    return ReadDice(raw.damage_dice).value_or(DiceCount{}).count;
}

int32_t WeaponsData::WeaponData::DamageDiceSize() const {
    return ReadDice(raw.damage_dice).value_or(DiceCount{}).sides;
}

DamageType WeaponsData::WeaponData::DamageType() const {
    for (const auto& entry : EnumNames<talemoot::DamageType>::entries) {
        // Only the enum's name is lowered; the table's text has to be lower case already, as in
        // "slashing".
        if (UnicodeCase::Lower(entry.name) == raw.damage_type) {
            return entry.value;
        }
    }
    log.Log("could not parse damage type: " + raw.damage_type);
    return talemoot::DamageType::Bludgeoning;
}

bool WeaponsData::WeaponData::Has(std::string_view property) const {
    // Compares the whole property, so "versatile (1d10)" is not found under "versatile"; Mentions
    // serves the properties that carry details.
    return std::ranges::find(raw.properties, property) != raw.properties.end();
}

bool WeaponsData::WeaponData::Mentions(std::string_view word) const {
    return std::ranges::any_of(raw.properties,
                               [word](const std::string& each) { return Contains(each, word); });
}

float WeaponsData::WeaponData::Value() const {
    static const Regex price("(\\d+) (.)p");
    const auto found = price.Search(raw.cost);
    const auto number = found ? NumberText::ParseInt((*found)[1]) : std::nullopt;
    if (!number) {
        log.Log("error parsing value: " + raw.cost);
        return 0;
    }
    const std::string& unit = (*found)[2];
    // Converted before the division so that silver and copper keep their fractions: "5 sp" gives
    // 0.5 and "2 cp" gives 0.02.
    const auto amount = static_cast<float>(*number);
    if (unit == "g") {
        return amount;
    }
    if (unit == "s") {
        return amount / 10;
    }
    if (unit == "c") {
        return amount / 100;
    }
    log.Log("error2 parsing value: " + raw.cost);
    return 0;
}

float WeaponsData::WeaponData::Weight() const {
    static const Regex pounds("(\\d+) lb.");
    if (const auto number = FirstNumber(pounds, raw.weight)) {
        return static_cast<float>(*number);
    }
    log.Log("error parsing weight: " + raw.weight);
    return 0;
}

int32_t WeaponsData::WeaponData::VersatileDamageDiceSize() const {
    static const Regex die("d(\\d+)");
    const auto property = std::ranges::find_if(
        raw.properties, [](const std::string& each) { return Contains(each, "versatile"); });
    if (property == raw.properties.end()) {
        // A weapon that is not versatile gets 6 as well, so the size means something only together
        // with Versatile(). From "versatile (1d10)" the pattern takes 10.
        return 6;
    }
    return FirstNumber(die, *property).value_or(6);
}

const std::string* WeaponsData::WeaponData::RangeProperty() const {
    const auto property = std::ranges::find_if(raw.properties, [](const std::string& each) {
        return Contains(each, "thrown") || Contains(each, "ammunition");
    });
    return property == raw.properties.end() ? nullptr : &*property;
}

int32_t WeaponsData::WeaponData::Range() const {
    static const Regex normal("range (\\d+)");
    const std::string* property = RangeProperty();
    if (!property) {
        return Reach() ? 2 : 1;
    }
    if (const auto feet = FirstNumber(normal, *property)) {
        // Five feet make a square, and the integer division drops any rest: "thrown (range 20/60)"
        // gives 4 here and 12 from LongRange.
        return *feet / 5;
    }
    log.Log("range parse error on " + raw.name);
    return 0;
}

int32_t WeaponsData::WeaponData::LongRange() const {
    static const Regex longest("range \\d+\\/(\\d+)");
    const std::string* property = RangeProperty();
    const auto feet = property ? FirstNumber(longest, *property) : std::nullopt;
    // A property without a second number gives 0 and no log line; Weapon takes a long range of 0
    // as not ranged.
    return feet ? *feet / 5 : 0;
}

} // namespace talemoot
