/*
 * Checks reading enum members from text, ignoring case: one form throws on failure, the other
 * returns false.
 */
#include "util/EnumParse.h"

#include "rules/AbilityType.h"
#include "rules/Condition.h"
#include "rules/DamageType.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(EnumParseTest, ParseIgnoreCaseMatchesWholeNamesInAnyCase) {
    EXPECT_EQ(EnumParse::ParseIgnoreCase<Condition>("Blinded"), Condition::blinded);
    EXPECT_EQ(EnumParse::ParseIgnoreCase<Condition>("BLINDED"), Condition::blinded);
    EXPECT_EQ(EnumParse::ParseIgnoreCase<AbilityType>("wisdom"), AbilityType::Wisdom);
    // Nothing is trimmed, shortened or split: surrounding blanks, numbers, part of a name and
    // comma lists are refused.
    for (const char* text : {" blinded", "blinded ", "0", "blind", "blinded,prone", ""}) {
        EXPECT_THROW(EnumParse::ParseIgnoreCase<Condition>(text), std::invalid_argument)
            << '"' << text << '"';
    }
}

TEST(EnumParseTest, TryParseIgnoreCaseGivesMemberZeroOnFailure) {
    // Starts as Fire so that the reset is visible: a failed parse overwrites the variable with
    // Acid, the member of value 0.
    DamageType type = DamageType::Fire;
    EXPECT_FALSE(EnumParse::TryParseIgnoreCase("laser", type));
    EXPECT_EQ(type, DamageType::Acid);
    EXPECT_TRUE(EnumParse::TryParseIgnoreCase("cOLD", type));
    EXPECT_EQ(type, DamageType::Cold);
}

} // namespace
} // namespace talemoot
