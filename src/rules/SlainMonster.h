#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simdjson::dom {
class element;
}

namespace talemoot {

class Monster;

// A monster killed since the last experience award, kept by the game for that award.
struct SlainMonster {
    SlainMonster() = default;
    SlainMonster(std::string monsterName, int32_t experience)
        : name{std::move(monsterName)}
        , xp{experience} {}
    // Its name and the experience it is worth.
    explicit SlainMonster(const Monster& monster);

    std::string name;
    int32_t xp = 0;

    // name "," xp
    std::string ToString() const;
    // The experience follows the last ",", so a name may hold one. Never fails: a text
    // without "," is reported and gives "unknown" with 0, an experience that is no integer
    // is reported and gives 0.
    static SlainMonster Parse(std::string_view text);
    // Entries joined by ";", each read by Parse.
    static std::vector<SlainMonster> ParseList(std::string_view text);

    // {"name":…,"xp":…}
    nlohmann::ordered_json ToJsonValue() const;
    static std::optional<SlainMonster> ReadJson(const simdjson::dom::element& element, std::string& problem);

    bool operator==(const SlainMonster&) const = default;
};

} // namespace talemoot
