#include "rules/Race.h"

#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"

#include <algorithm>
#include <optional>

namespace talemoot {
namespace {

std::optional<const Race*> RaceNamed(std::string_view name) {
    const auto race =
        std::ranges::find_if(Race::all, [name](const Race* each) { return each->name == name; });
    return race == Race::all.end() ? std::nullopt : std::optional<const Race*>(*race);
}

} // namespace

// Races in change records: by name, read back by an exact match.

void ChangeData::Set(std::string_view key, const Race& race) {
    StoreText(key, race.name);
}

const Race* ChangeData::GetRace(std::string_view key) const {
    return ReadOrReport(key, RaceNamed, ChangeDataCodec::TextReport("Race not found: ")).value_or(nullptr);
}

} // namespace talemoot
