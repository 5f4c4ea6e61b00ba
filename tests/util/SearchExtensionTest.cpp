/*
 * Pins how items are scored against a search text and how a list of them is filtered and ordered
 * by that score. A score comes from the title first and then from the item's search words, and a
 * score of zero drops the item from the results. The Item class counts reads of its title, which
 * lets the ordering test see how often each item was scored.
 */
#include "util/SearchExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;

class Item final : public ISearchable {
public:
    explicit Item(std::string itemTitle, std::string itemWords = "")
        : title(std::move(itemTitle))
        , words(std::move(itemWords)) {}

    std::string Title() const override {
        ++titleReads;
        return title;
    }
    std::string SearchString() const override { return words; }

    // Mutable because Title() is const but still has to count.
    mutable int titleReads = 0;

private:
    std::string title;
    std::string words;
};

struct RelevancyCase {
    std::string_view search;
    float score;
};

TEST(SearchExtensionTest, SearchRelevancyScoresTheFirstTestThatHolds) {
    const Item bolt("Fire Bolt", "Evocation cantrip");
    // The whole title scores 10, its start 9 and any other place in it 8. The first test that
    // holds decides: \"fire\" also lies somewhere in the title, but scores 9. The scores from 3
    // down to 1 come from terms spread over title and search words.
    const RelevancyCase cases[] = {
        {"fire bolt", 10}, {"FIRE BOLT", 10}, {"fire", 9}, {"bolt", 8},         {"evocation fire", 3},
        {"bolt evo", 2},   {"evo bol", 1},    {"ice", 0},  {"fire  bolt x", 0}, {"", 9},
    };
    for (const RelevancyCase& c : cases) {
        EXPECT_EQ(SearchExtension::SearchRelevancy(bolt, c.search), c.score) << c.search;
    }
    EXPECT_EQ(SearchExtension::SearchRelevancy(Item(""), ""), 10);
}

TEST(SearchExtensionTest, SearchRelevancyIgnoresCaseBeyondAscii) {
    // The capital and small letters differ in their second UTF-8 byte, 89 against A9, so lowering
    // only ASCII bytes would not make them equal.
    EXPECT_EQ(SearchExtension::SearchRelevancy(Item("\xC3\x89LAN"), "\xC3\xA9lan"), 10);
    EXPECT_EQ(SearchExtension::SearchRelevancy(Item("Orb", "\xC3\x89l\xC3\xA9ment"), "\xC3\xA9l\xC3\xA9ment"),
              3);
}

TEST(SearchExtensionTest, SearchKeepsMatchesBestFirstInStableOrderScoringEachOnce) {
    // Against "bolt" these score 8, 0, 10 and 8.
    const auto firebolt = std::make_shared<Item>("Firebolt");
    const auto ice = std::make_shared<Item>("Ice");
    const auto bolt = std::make_shared<Item>("Bolt");
    const auto boltbow = std::make_shared<Item>("Great bolt bow");
    const std::vector<std::shared_ptr<Item>> items{firebolt, ice, bolt, boltbow};

    EXPECT_THAT(SearchExtension::Search(items, "bolt"), ElementsAre(bolt, firebolt, boltbow));
    for (const auto& item : items) {
        // Scoring inside a sort comparison would read titles repeatedly. This must come before the
        // second Search below, which reads them again.
        EXPECT_EQ(item->titleReads, 1);
    }
    EXPECT_THAT(items, ElementsAre(firebolt, ice, bolt, boltbow));
    EXPECT_EQ(SearchExtension::Search(items, "").size(), 4u);
}

} // namespace
} // namespace talemoot
