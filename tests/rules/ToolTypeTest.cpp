/*
 * Checks the table of 35 tools, the list sorted by shown name, and the three names a tool gives:
 * its stored name, its proficiency name and the name for display.
 */
#include "rules/ToolType.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

TEST(ToolTypeTest, SortedHoldsEveryToolOnceByShownName) {
    const std::vector<const ToolType*> sorted = ToolType::Sorted();
    ASSERT_EQ(sorted.size(), 35u);
    // Sets of pointers compare without regard to order. With the size of 35 checked above, equal
    // sets mean that no tool is missing or listed twice.
    EXPECT_EQ(std::set<const ToolType*>(sorted.begin(), sorted.end()),
              std::set<const ToolType*>(ToolType::all.begin(), ToolType::all.end()));
    EXPECT_EQ(std::set<const ToolType*>(ToolType::all.begin(), ToolType::all.end()).size(), 35u);
    EXPECT_EQ(sorted.front()->DisplayName(), "Alchemist's supplies");
    EXPECT_EQ(sorted.back()->DisplayName(), "Woodcarver's tools");
    EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, [](const ToolType* tool) { return tool->DisplayName(); }));
    // The tools' own less-than must agree with the order of the display names checked before.
    EXPECT_TRUE(std::ranges::is_sorted(sorted, [](const ToolType* a, const ToolType* b) { return *a < *b; }));
    // The table's own order is kept apart.
    EXPECT_EQ(ToolType::all.front(), &ToolType::alchemistsSupplies);
    EXPECT_EQ(ToolType::all.back(), &ToolType::thievesTools);
}

TEST(ToolTypeTest, NamesKeepTheirStoredSpellings) {
    // Names are compared letter by letter, spellings such as "instument" and "poisioner's"
    // included, so changing the table alone fails here. The lute shows how the names part: its
    // stored name is that of a group, its proficiency name its own.
    const struct {
        const ToolType& tool;
        std::string name;
        std::string proficiencyName;
        std::string displayName;
    } cases[] = {
        {ToolType::thievesTools, "thieves' tools", "thieves' tools", "Thieves' tools"},
        {ToolType::lute, "musical instument", "lute", "Lute"},
        {ToolType::herbalismKit, "herbalism kit", "herbalism kit", "Herbalism kit"},
        {ToolType::poisonersKit, "poisioner's kit", "poisioner's kit", "Poisioner's kit"},
        {ToolType::diceSet, "gaming set", "dice set", "Dice set"},
        {ToolType::smithsTools, "artisan's tools", "smith's tools", "Smith's tools"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tool.name, c.name);
        EXPECT_EQ(c.tool.ProficiencyName(), c.proficiencyName);
        EXPECT_EQ(c.tool.DisplayName(), c.displayName);
    }
    EXPECT_EQ(ToolType("x").DisplayName(), "X");
    EXPECT_TRUE(ToolType::lute < ToolType::viol);
    // The second tool compares by "a", not by its group: "b" comes after "a", but would come
    // before "group".
    EXPECT_TRUE(ToolType("b") > ToolType("group", "a"));
}

} // namespace
} // namespace talemoot
