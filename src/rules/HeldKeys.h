#pragma once

#include "engine/Material.h"
#include "features/MonsterAbility.h"
#include "rules/MultiattackOption.h"
#include "sync/ChangeData.h"
#include "sync/StringMap.h"
#include "util/KeyIndex.h"
#include "util/NumberText.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace talemoot {

// The keys one entity class reads from a record, at most 64, with a table that names the one
// key of them a text can be from its length and its first, second and last letters: a record's
// own key is matched against the list with one compare.
template <std::size_t N> class RecordKeys {
public:
    static_assert(N > 0 && N <= 64, "a record's summary is one 64-bit word");
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t size = N;

    consteval explicit RecordKeys(const std::string_view (&list)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            keys[i] = list[i];
            for (std::size_t j = 0; j < i; ++j) {
                if (keys[j] == keys[i]) {
                    throw std::logic_error("a key listed twice");
                }
            }
        }
        // The first multiplier that gives every key a slot of its own.
        for (multiplier = 0x9E3779B1u; !Fill(); multiplier += 2) {
            if (multiplier > 0x9E3779B1u + 20000) {
                throw std::logic_error("no table without collisions");
            }
        }
    }

    // The key's place in the list, or npos.
    constexpr std::size_t Position(std::string_view key) const {
        const std::uint8_t entry = slots[Slot(key)];
        return entry != 0 && SameShortText(keys[entry - 1], key) ? entry - 1 : npos;
    }

    // The bit of a listed key; an unlisted one does not compile.
    consteval std::uint64_t Bit(std::string_view key) const {
        const std::size_t position = Position(key);
        if (position == npos) {
            throw std::logic_error("not a listed key");
        }
        return std::uint64_t{1} << position;
    }

private:
    static constexpr std::size_t tableBits = 8;

    constexpr std::size_t Slot(std::string_view key) const {
        const auto letter = [key](std::size_t at) -> std::uint32_t {
            return at < key.size() ? static_cast<unsigned char>(key[at]) : 0;
        };
        const std::uint32_t letters = letter(0) << 24 | letter(1) << 16 | letter(key.size() - 1) << 8;
        return ((letters | static_cast<std::uint8_t>(key.size())) * multiplier) >> (32 - tableBits);
    }

    constexpr bool Fill() {
        slots = {};
        for (std::size_t i = 0; i < N; ++i) {
            std::uint8_t& entry = slots[Slot(keys[i])];
            if (entry != 0) {
                return false;
            }
            entry = static_cast<std::uint8_t>(i + 1);
        }
        return true;
    }

    std::array<std::string_view, N> keys{};
    // One more than the position of the key a slot holds; 0 for none.
    std::array<std::uint8_t, std::size_t{1} << tableBits> slots{};
    std::uint32_t multiplier = 0;
};

// A record as one entity class reads it. Most records name a few of the many keys it looks for:
// one pass over a short record's own keys finds those it holds and keeps where each pair is, so
// a key it lacks then costs nothing and one it holds is not sought again. A long record's index
// finds each key at once.
template <const auto& Keys> class HeldKeys {
public:
    // A listed key, with its bit, found as the program is compiled.
    struct Key {
        consteval Key(const char* key)
            : text(key)
            , bit(Keys.Bit(key)) {}
        std::string_view text;
        std::uint64_t bit;
    };

    explicit HeldKeys(const ChangeData& record)
        : data(record) {
        constexpr std::size_t shortRecord = 32;
        if (data.GetProperties().size() > shortRecord) {
            held = ~std::uint64_t{0};
            whole = true;
            return;
        }
        for (const ChangeData::Prop& prop : data.GetProperties()) {
            if (const std::size_t position = Keys.Position(prop.key); position != Keys.npos) {
                held |= std::uint64_t{1} << position;
                pairs[position] = &prop;
            }
        }
    }

    bool Holds(Key key) const { return (held & key.bit) != 0; }

    // The readings below are the record's own: the same values, and the same reports of texts
    // that do not read, which the record's getter makes when the quick reading fails.
    const ChangeData::Prop* GetProp(Key key) const {
        if (whole) {
            return data.GetProp(key.text);
        }
        return Holds(key) ? pairs[static_cast<std::size_t>(std::countr_zero(key.bit))] : nullptr;
    }
    std::optional<std::string> Get(Key key) const {
        const std::string* text = Text(key);
        return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
    }
    std::optional<int32_t> GetInt(Key key) const {
        return Number(key, NumberText::ParseInt, [this](std::string_view text) { return data.GetInt(text); });
    }
    std::optional<float> GetFloat(Key key) const {
        return Number(key, NumberText::ParseFloat,
                      [this](std::string_view text) { return data.GetFloat(text); });
    }
    std::optional<bool> GetBool(Key key) const { return ChangeData::BoolOf(Text(key)); }
    template <typename T> std::optional<T> GetEnum(Key key) const {
        return Holds(key) ? data.GetEnum<T>(key.text) : std::nullopt;
    }
    std::optional<glm::ivec2> GetVector2Int(Key key) const {
        const std::string* text = Text(key);
        return text == nullptr ? std::nullopt : ChangeData::DestringifyVector2Int(*text);
    }
    std::optional<std::vector<std::string>> GetList(Key key) const {
        return Holds(key) ? data.GetList(key.text) : std::nullopt;
    }
    std::optional<std::vector<int32_t>> GetIntList(Key key) const {
        return Holds(key) ? data.GetIntList(key.text) : std::nullopt;
    }
    std::optional<OrderedSet<Condition>> GetConditions(Key key) const {
        const std::string* text = Text(key);
        return text == nullptr ? std::nullopt : ChangeData::ParseConditions(*text);
    }
    std::optional<StringMap> GetStringMap(Key key) const {
        return Holds(key) ? data.GetStringMap(key.text) : std::nullopt;
    }
    std::optional<std::vector<MonsterAbility>> GetMonsterAbilities(Key key) const {
        return Holds(key) ? data.GetMonsterAbilities(key.text) : std::nullopt;
    }
    std::optional<std::vector<MultiattackOption>> GetMultiattacks(Key key) const {
        return Holds(key) ? data.GetMultiattacks(key.text) : std::nullopt;
    }
    std::optional<std::vector<engine::Materials>> GetMaterials(Key key) const {
        return Holds(key) ? data.GetMaterials(key.text) : std::nullopt;
    }

private:
    // The number the key's text reads as; a text that does not read is left to the record's
    // getter, which reports it.
    template <typename Parse, typename RecordGetter>
    auto Number(Key key, Parse parse, RecordGetter recordGetter) const
        -> decltype(parse(std::string_view())) {
        const std::string* text = Text(key);
        if (text == nullptr) {
            return std::nullopt;
        }
        const auto number = parse(*text);
        return number ? number : recordGetter(key.text);
    }
    // The key's text; none when the key is not there or has no value.
    const std::string* Text(Key key) const {
        const ChangeData::Prop* prop = GetProp(key);
        return prop == nullptr || !prop->value ? nullptr : &*prop->value;
    }

    const ChangeData& data;
    std::uint64_t held = 0;
    // Read through the record's own index, not the pairs found here.
    bool whole = false;
    // The pair of each key held, by its place in the list; left unset for the others, as
    // clearing them all cost more than the rest of a short record's pass.
    std::array<const ChangeData::Prop*, std::remove_cvref_t<decltype(Keys)>::size> pairs;
};

} // namespace talemoot
