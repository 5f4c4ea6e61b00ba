/*
 * Checks how a list of conditions is read from text: names parted by commas, in any case, with
 * "none" for the empty set. One bad piece spoils the whole list, which then gives no value and one
 * report.
 */
#include "rules/Condition.h"

#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

using Conditions = std::vector<Condition>;

// An empty optional in read means that the text must be refused, which differs from an empty list
// of conditions.
struct ListCase {
    std::string_view text;
    std::optional<Conditions> read;
    const char* what;
};

TEST(ConditionTest, ListsReadEveryPieceBetweenCommasInOrder) {
    testing::TestEnvironment env;
    const ListCase cases[] = {
        {"none", Conditions{}, "the empty set"},
        {"prone", Conditions{Condition::prone}, "one name"},
        {"Poisoned,PRONE", Conditions{Condition::poisoned, Condition::prone}, "names ignore case"},
        {"prone,blinded,prone,blinded,stunned",
         Conditions{Condition::prone, Condition::blinded, Condition::stunned},
         "a repeat keeps the first place"},
        {"exhaustion3,invisible,unconscious",
         Conditions{Condition::exhaustion3, Condition::invisible, Condition::unconscious}, "long names"},
        {"", std::nullopt, "the empty text is one empty piece"},
        {"prone,", std::nullopt, "an empty piece at the end"},
        {",prone", std::nullopt, "an empty piece at the start"},
        {"prone,,blinded", std::nullopt, "an empty piece between"},
        {"prone,none", std::nullopt, "none is no name inside a list"},
        {"prone;blinded", std::nullopt, "another separator"},
        {"pron", std::nullopt, "a cut name"},
        {"pronee", std::nullopt, "a longer name"},
    };
    std::vector<std::string> reports;
    for (const auto& c : cases) {
        const auto read = ChangeData::ParseConditions(c.text);
        // Has to stop the test on a mismatch, since the expected list is dereferenced below.
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.what;
        if (read) {
            EXPECT_EQ(Conditions(read->begin(), read->end()), *c.read) << c.what;
        } else {
            // Reports are gathered in the order of the cases and compared at the end, which also
            // shows that the accepted texts reported nothing.
            reports.push_back("parsing condition list failed: " + std::string(c.text));
        }
    }
    EXPECT_EQ(env.Reports(), reports);
}

} // namespace
} // namespace talemoot
