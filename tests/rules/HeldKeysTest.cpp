/*
 * Checks a fixed table of record keys and the view that reads a record through it. The table turns
 * a key's text into its place in the list or npos. The view is built over one record, and its
 * readings must agree with those of the record itself in value, in missing results and in reports,
 * for a record of a few entries as well as one with forty more.
 */
#include "rules/HeldKeys.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

// Keys alike in length and in their first and last letters, a one-letter key and a prefix of
// another: each must still be told from the others and from texts close to them.
constexpr std::string_view listed[] = {"parent_id", "player_id", "hp", "hpMax", "x", "position"};
// A constant because it serves as the template argument of HeldKeys below; a key's position is its
// index in the list above.
constexpr RecordKeys keys(listed);

TEST(HeldKeysTest, TheTableFindsEachListedKeyAtItsPlaceAndNoOtherText) {
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        EXPECT_EQ(keys.Position(listed[i]), i) << listed[i];
    }
    // Near misses for a lookup that compares only part of a text: "pxxxxx_id" and "paxxxr_id"
    // share length and outer letters with "parent_id", "hpzzx" with "hpMax", and others differ by
    // case or one character.
    for (const std::string_view other :
         {"", "h", "hP", "hpmax", "hpMax ", "hpzzx", "pxxxxx_id", "paxxxr_id", "parent_i", "parent_idd",
          "Parent_id", "y", "xx", "positions", "entity_id"}) {
        EXPECT_EQ(keys.Position(other), keys.npos) << other;
    }
}

ChangeData Record(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    ChangeData record;
    for (const auto& [key, value] : pairs) {
        record.Set(key, value);
    }
    return record;
}

TEST(HeldKeysTest, AShortRecordHoldsJustItsListedKeysAndReadsThemFromTheRecord) {
    ChangeData record = Record({{"type", "modify"}, {"player_id", "7"}, {"hp", "12"}, {"hpMax", "oops"}});
    // Creates the entry and then clears its value, so "x" is present in the record yet has no
    // text.
    record.GetOrCreateProp("x").value.reset();
    const HeldKeys<keys> held(record);

    EXPECT_TRUE(held.Holds("player_id"));
    EXPECT_FALSE(held.Holds("parent_id")) << "its twin in length and letters";
    EXPECT_EQ(held.Get("player_id"), "7");
    EXPECT_EQ(held.Get("parent_id"), std::nullopt);
    EXPECT_EQ(held.GetInt("hp"), 12);
    EXPECT_EQ(held.GetInt("hpMax"), std::nullopt) << "held, but not a number";
    EXPECT_TRUE(held.Holds("x"));
    ASSERT_NE(held.GetProp("x"), nullptr) << "a key without a value is still there";
    EXPECT_EQ(held.Get("x"), std::nullopt);
    EXPECT_FALSE(held.Holds("position"));
    EXPECT_EQ(held.GetVector2Int("position"), std::nullopt);
}

TEST(HeldKeysTest, ALongRecordIsReadThroughItsOwnIndexForEveryKey) {
    ChangeData record;
    for (int i = 0; i < 40; ++i) {
        record.Set("other_" + std::to_string(i), "x");
    }
    // Set after forty unlisted entries, so the listed key has to be found behind all of them.
    record.Set("position", "3,4");
    const HeldKeys<keys> held(record);

    EXPECT_EQ(held.GetVector2Int("position"), glm::ivec2(3, 4));
    EXPECT_EQ(held.Get("parent_id"), std::nullopt);
    EXPECT_EQ(held.GetProp("hp"), nullptr);
}

// Reads one listed key both ways, each reading's value and reports against the record's own.
template <std::size_t I>
void ExpectTheRecordsReadings(const ChangeData& record, testing::TestEnvironment& env) {
    constexpr std::string_view key = listed[I];
    // The key object is a compile-time constant, which is why the index comes in as a template
    // parameter and not as a function argument.
    constexpr HeldKeys<keys>::Key listedKey(key.data());
    const HeldKeys<keys> held(record);
    const auto same = [&](auto heldReading, auto recordReading) {
        // Three copies of the growing report list separate the two readings: with 2, 3 and 4
        // reports, the third came from the held keys and the fourth from the record, and those two
        // must match.
        const std::vector<std::string> before = env.Reports();
        const auto fromHeld = heldReading();
        const std::vector<std::string> between = env.Reports();
        const auto fromRecord = recordReading();
        const std::vector<std::string> after = env.Reports();
        EXPECT_EQ(fromHeld, fromRecord) << key;
        EXPECT_EQ(std::vector<std::string>(between.begin() + std::ssize(before), between.end()),
                  std::vector<std::string>(after.begin() + std::ssize(between), after.end()))
            << key;
    };
    same([&] { return held.Get(listedKey); }, [&] { return record.Get(key); });
    // These results are pointers, so equality means that both lead to the same entry, not merely
    // to equal contents.
    same([&] { return held.GetProp(listedKey); }, [&] { return record.GetProp(key); });
    same([&] { return held.GetInt(listedKey); }, [&] { return record.GetInt(key); });
    same([&] { return held.GetFloat(listedKey); }, [&] { return record.GetFloat(key); });
    same([&] { return held.GetBool(listedKey); }, [&] { return record.GetBool(key); });
    same([&] { return held.GetVector2Int(listedKey); }, [&] { return record.GetVector2Int(key); });
    same([&] { return held.GetConditions(listedKey); }, [&] { return record.GetConditions(key); });
}

TEST(HeldKeysTest, EveryReadingAndEveryReportOfAShortOrLongRecordIsTheRecordsOwn) {
    testing::TestEnvironment env;
    for (const bool longRecord : {false, true}) {
        // Each text is read as every type in turn, so a value that suits one reading, such as
        // "-4,5" as a pair, is also tried where it does not fit.
        ChangeData record = Record({{"hp", " 12"},
                                    {"hpMax", "2.5x"},
                                    {"position", "3,bad"},
                                    {"player_id", "True"},
                                    {"parent_id", "-4,5"}});
        record.GetOrCreateProp("x").value.reset();
        // Filler is added only in the second pass; the listed keys and their values are the same
        // in both.
        for (int i = 0; longRecord && i < 40; ++i) {
            record.Set("other_" + std::to_string(i), "x");
        }
        // Expands to one call per listed key, in list order, since each index must be a template
        // argument.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (ExpectTheRecordsReadings<I>(record, env), ...);
        }
        (std::make_index_sequence<std::size(listed)>());
    }
    // Without a report somewhere, the comparisons of reports would have passed on empty lists
    // alone.
    EXPECT_FALSE(env.Reports().empty()) << "the texts that do not read were reported";
}

} // namespace
} // namespace talemoot
