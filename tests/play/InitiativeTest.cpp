/*
 * Checks the text form, order and failure handling of initiative entries, alone and as a list
 * inside a record. An entry is two numbers, an entity id and a flag for a second turn; ChangeData
 * joins entries with semicolons and reads them back through the same parser. Which kind of failure
 * the parser reports decides where a bad list is made known.
 */
#include "play/Initiative.h"

#include "support/Records.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace talemoot {
namespace {

using testing::WithText;
using Strings = std::vector<std::string>;
using Entries = std::vector<Initiative>;

class InitiativeTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(InitiativeTest, TextFormReadsBack) {
    const Initiative rogue{15, 18, "123456789", false};
    const Initiative reflexes{5, 8, "123456789", true};
    EXPECT_EQ(rogue.ToString(), "15,18,123456789,False");
    EXPECT_EQ(reflexes.ToString(), "5,8,123456789,True");
    EXPECT_EQ(std::get<Initiative>(Initiative::Parse(reflexes.ToString())), reflexes);
    // The flag may be left out and then counts as false; when given, its case does not matter.
    EXPECT_EQ(std::get<Initiative>(Initiative::Parse("-2,-1,x")), (Initiative{-2, -1, "x", false}));
    EXPECT_EQ(std::get<Initiative>(Initiative::Parse("1,2,x,tRUE")), (Initiative{1, 2, "x", true}));
    EXPECT_EQ(rogue.Id(), "123456789");
    EXPECT_EQ(reflexes.Id(), "123456789-1");
}

TEST_F(InitiativeTest, TheSecondTurnOfAThiefIsTenLowerAndHashesWithTheFirst) {
    const Initiative rogue{15, 18, "123456789", false};
    const Initiative second = rogue.ThiefsReflexesInitiative();
    EXPECT_EQ(second, (Initiative{5, 8, "123456789", true}));
    EXPECT_EQ(second.Id(), "123456789-1");
    // The two entries are unequal but share a hash, which a hash allows: it must agree for equal
    // values and may agree for others.
    EXPECT_EQ(std::hash<Initiative>{}(second), std::hash<Initiative>{}(rogue));
    EXPECT_EQ(second.RollString(), "123456789(Thief's Reflexes) : 8") << "named by id off the rolling device";
    EXPECT_EQ(rogue.RollString(), "123456789: 18");
}

// Text that is no number or flag is a format failure; too few fields or a number outside 32 bits
// is not. The fields are read in turn, so "abc" fails on its first number before the missing ones
// are noticed.
TEST_F(InitiativeTest, ParseTellsFormatFailuresFromOthers) {
    const struct {
        std::string text;
        bool format;
    } cases[] = {
        {"x,18,e", true}, {"15,,e", true},  {"15,18,e,yes", true},
        {"15", false},    {"15,18", false}, {"2147483648,18,e", false},
        {"abc", true},    {"", true},       {"15,-99999999999,e", false},
    };
    for (const auto& c : cases) {
        const auto parsed = Initiative::Parse(c.text);
        const auto* failure = std::get_if<Initiative::ParseFailure>(&parsed);
        ASSERT_NE(failure, nullptr) << c.text;
        EXPECT_EQ(failure->format, c.format) << c.text;
    }
}

// Entries a and c both have 12 as second number, and a comes first in the input. That c ends up
// ahead is due to its 8 against 3, not to the stable sort.
TEST_F(InitiativeTest, OrderIsHigherValueThenHigherRoll) {
    Entries order{{3, 12, "a"}, {10, 15, "b"}, {8, 12, "c"}, {20, 20, "d"}};
    std::ranges::stable_sort(order,
                             [](const Initiative& x, const Initiative& y) { return x.CompareTo(y) < 0; });
    Strings ids;
    for (const auto& entry : order) {
        ids.push_back(entry.entity_id);
    }
    EXPECT_EQ(ids, (Strings{"d", "b", "c", "a"}));
    // CompareTo looks at neither id nor flag, so a result of 0 means a tie and not equality.
    EXPECT_EQ((Initiative{4, 9, "a"}).CompareTo(Initiative{4, 9, "b", true}), 0);
    EXPECT_NE((Initiative{4, 9, "a"}), (Initiative{4, 9, "a", true}));
}

TEST_F(InitiativeTest, RecordsJoinEntriesBySemicolons) {
    ChangeData record;
    record.Set("initiatives", Entries{{15, 18, "1", false}, {5, 8, "1", true}});
    record.Set("empty", Entries{});
    EXPECT_EQ(record.Get("initiatives"), "15,18,1,False;5,8,1,True");
    EXPECT_EQ(record.GetInitiatives("initiatives"), (Entries{{15, 18, "1", false}, {5, 8, "1", true}}));
    // An empty list is written as a word, so it can be told from a missing key: the first reads
    // back as an empty list, the second as no value.
    EXPECT_EQ(record.Get("empty"), "none");
    EXPECT_EQ(record.GetInitiatives("empty"), Entries{});
    EXPECT_EQ(record.GetInitiatives("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

// No partial order is returned, even though the first entry is good. A format failure is just
// reported, while the other kind also goes to the crash reporter, with the failing entry on a
// second line.
TEST_F(InitiativeTest, OneBadEntryMakesTheWholeOrderAbsent) {
    EXPECT_EQ(WithText("initiatives", "15,18,1,False;d20,8,2,False").GetInitiatives("initiatives"),
              std::nullopt);
    EXPECT_EQ(env.Reports(), Strings{"FormatException on GetInitiatives: 15,18,1,False;d20,8,2,False"});
    EXPECT_TRUE(env.crashReporter.Messages().empty());

    EXPECT_EQ(WithText("initiatives", "15,18,1,False;5,8").GetInitiatives("initiatives"), std::nullopt);
    const std::string sent =
        "ujnknown error parsing for initatives list: 15,18,1,False;5,8\nfewer than three fields: 5,8";
    EXPECT_EQ(env.Reports().back(), sent);
    EXPECT_EQ(env.crashReporter.Messages(), Strings{sent});
}

} // namespace
} // namespace talemoot
