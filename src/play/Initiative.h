#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace simdjson::dom {
class element;
}

namespace talemoot {

class Character;
class D20Roll;

// One entry of the initiative order. A creature with Thief's Reflexes has a second entry,
// flagged, for its second turn.
struct Initiative {
    // Why a text is no entry: a field that is no integer or flag (format), or too few
    // fields or a number beyond 32 bits (not format).
    struct ParseFailure {
        bool format = false;
        std::string description;
    };

    Initiative() = default;
    Initiative(int32_t rolled, int32_t total, std::string entityId, bool secondTurn = false)
        : roll{rolled}
        , value{total}
        , entity_id{std::move(entityId)}
        , thievesReflexes{secondTurn} {}
    // The entry of the creature for its roll.
    Initiative(const Character& creature, std::shared_ptr<D20Roll> d20);

    // The d20 as rolled, and the roll's total.
    int32_t roll = 0;
    int32_t value = 0;
    std::string entity_id;
    bool thievesReflexes = false;
    // Kept only on the device that rolled it, for the chat; never stored.
    std::shared_ptr<D20Roll> rawRoll;
    const Character* character = nullptr;

    // roll "," value "," entity id "," "True" or "False".
    std::string ToString() const;
    // Three fields, or four with the flag in any capitals.
    static std::variant<Initiative, ParseFailure> Parse(std::string_view text);

    // The entity id, with "-1" for the second entry: how "current_initiative" names the turn.
    std::string Id() const;
    // The chat line of the roll: the creature's name and the roll's text, or for the second entry
    // its name and total.
    std::string RollString() const;
    // The second entry of the same creature: ten lower in roll and total, and flagged.
    Initiative ThiefsReflexesInitiative() const;

    // Negative when this entry acts first: higher value first, then higher roll.
    int32_t CompareTo(const Initiative& other) const;
    // By entity id, roll, value and flag.
    bool operator==(const Initiative& other) const;

    // {"roll":…,"value":…,"entity_id":…,"thievesReflexes":…}
    nlohmann::ordered_json ToJsonValue() const;
    static std::optional<Initiative> ReadJson(const simdjson::dom::element& element, std::string& problem);
};

} // namespace talemoot

// Entries hash by entity id alone, so the entries of one creature fall together.
template <> struct std::hash<talemoot::Initiative> {
    std::size_t operator()(const talemoot::Initiative& entry) const noexcept {
        return std::hash<std::string>{}(entry.entity_id);
    }
};
