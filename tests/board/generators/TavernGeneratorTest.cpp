/*
 * Generates taverns and checks where the floor, the bar, the tables and the patrons end up. A full
 * run places the bar and the bartender first, then puts tables and decorations into free
 * rectangles of tablesArea, with each taken rectangle kept in tables. The other tests call these
 * steps directly with a room set by hand, which shows how patrons turn to their table and how the
 * search for a free area ends. The entities list keeps the order of placing, and several checks
 * rely on it.
 */
#include "board/generators/TavernGenerator.h"

#include "board/MapManager.h"
#include "rules/Entity.h"
#include "support/GeneratorScene.h"
#include "support/ScriptedRandom.h"
#include "util/NumberText.h"
#include "util/RandomSource.h"
#include "util/RectIntExtensions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::GeneratorScene;

class TavernGeneratorTest : public ::testing::Test {
protected:
    // Some tests call GenerateTable or PlaceDecoration without a full run, so the map is made
    // ready for generation here.
    TavernGeneratorTest() { scene.scene.maps.PrepForGeneration(); }

    // Keeps the order of the entities, which the numbering check below depends on.
    std::vector<std::string> PatronNames() const {
        std::vector<std::string> names;
        for (const Entity* entity : tavern.entities) {
            if (entity->Name().starts_with("Bar Patron")) {
                names.push_back(entity->Name());
            }
        }
        return names;
    }

    GeneratorScene scene;
    TavernGenerator& tavern = scene.Dressed<TavernGenerator>();
};

TEST_F(TavernGeneratorTest, ASmallTavernHasItsEntranceBarBartenderAndNumberedPatronsAtTables) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        ASSERT_EQ(scene.Generate(tavern, {}, seed), std::nullopt);
        const int32_t width = tavern.size.y;
        EXPECT_EQ(tavern.size.x, 8);
        EXPECT_TRUE(width >= 6 && width <= 8) << width;
        const auto tiles = scene.Tiles();
        // The floor has 8 columns, and the entrance adds one tile outside it, at x = 8. A width of
        // 6 therefore gives 49 tiles. The entrance row is a whole division, so the widths 6, 7 and
        // 8 all put it at row 2.
        EXPECT_EQ(tiles.size(), static_cast<std::size_t>(8 * width + 1));
        const auto entrance = tiles.find({8, width / 3});
        ASSERT_NE(entrance, tiles.end());
        EXPECT_TRUE(entrance->second.starts_with("tavern_entrance:")) << entrance->second;
        EXPECT_TRUE(tiles.at({0, 0}).starts_with("tavern_floor:"));

        // The bar and the bartender come before the tables, so their indexes are fixed whatever
        // the seed.
        const Entity* bar = tavern.entities.at(0);
        EXPECT_EQ(bar->model, "bar counter");
        EXPECT_EQ(bar->PositionInt(), engine::Vector2Int(7, 1));
        const Entity* bartender = tavern.entities.at(1);
        EXPECT_EQ(bartender->Name(), "Bartender");
        EXPECT_EQ(bartender->PositionInt(), engine::Vector2Int(6, 0));

        // Tables, then decorations, each in an area of its own inside the room.
        ASSERT_GE(tavern.tables.size(), 2u);
        for (std::size_t a = 0; a < tavern.tables.size(); ++a) {
            EXPECT_TRUE(RectIntExtensions::CompletelyContains(tavern.tablesArea, tavern.tables[a]));
            // Starting at a + 1 compares each pair once and no area with itself.
            for (std::size_t b = a + 1; b < tavern.tables.size(); ++b) {
                EXPECT_FALSE(RectIntExtensions::Overlaps(tavern.tables[a], tavern.tables[b])) << seed;
            }
        }
        const std::vector<std::string> patrons = PatronNames();
        ASSERT_FALSE(patrons.empty());
        for (std::size_t i = 0; i < patrons.size(); ++i) {
            // Numbers start at 1 again for each seed, although the same generator runs six times.
            EXPECT_EQ(patrons[i], "Bar Patron " + NumberText::Format(static_cast<int32_t>(i + 1))) << seed;
        }
        // The counter holds the next number to give out, so three patrons leave it at 4.
        EXPECT_EQ(tavern.patronId, static_cast<int32_t>(patrons.size()) + 1);
    }
    EXPECT_TRUE(scene.scene.env.Reports().empty()) << scene.scene.env.Reports().front();
}

TEST_F(TavernGeneratorTest, APatronFacesItsTable) {
    GeneratorRandomSource random(4);
    RandomSource::Scope scope(random);
    tavern.size = {15, 15};
    tavern.tablesArea = {0, 0, 15, 15};
    // A single template makes sure the table can be found by its model name below.
    tavern.tableTemplates = {scene.Template("round table")};
    ASSERT_TRUE(tavern.GenerateTable());
    const Entity* table = nullptr;
    for (const Entity* entity : tavern.entities) {
        if (entity->model == "round table") {
            table = entity;
        }
    }
    ASSERT_TRUE(table);
    int32_t patrons = 0;
    for (const Entity* entity : tavern.entities) {
        if (!entity->Name().starts_with("Bar Patron")) {
            continue;
        }
        const engine::Vector2Int toTable = table->PositionInt() - entity->PositionInt();
        // Yaw 0 looks along +y (scene z), 90 along +x.
        const int32_t expected = toTable.x == 0   ? (toTable.y > 0 ? 0 : 180)
                                 : toTable.y == 0 ? (toTable.x > 0 ? 90 : 270)
                                 : toTable.x > 0  ? (toTable.y > 0 ? 45 : 135)
                                                  : (toTable.y > 0 ? 315 : 225);
        EXPECT_EQ(entity->Angle(), expected) << toTable.x << ", " << toTable.y;
        ++patrons;
    }
    // Without a patron the loop above would check nothing and still pass.
    EXPECT_GE(patrons, 1);
}

TEST_F(TavernGeneratorTest, NoRoomAndNoTemplatesEndTheLoopsWithoutADraw) {
    tavern.tablesArea = {0, 0, 4, 4};
    // Nothing is queued; the script is here to record that no draw takes place.
    testing::ScriptedRandom random;
    // An area of 5 by 2 is wider than the 4 by 4 room, and 2 by 5 is higher, so the answer is
    // known before a random position is tried.
    EXPECT_EQ(tavern.FindFreeArea({5, 2}), std::nullopt);
    EXPECT_EQ(tavern.FindFreeArea({2, 5}), std::nullopt);
    tavern.tableTemplates.clear();
    tavern.decorationTemplates.clear();
    EXPECT_FALSE(tavern.GenerateTable());
    EXPECT_FALSE(tavern.PlaceDecoration());
    EXPECT_TRUE(random.Draws().empty());
    EXPECT_TRUE(tavern.entities.empty());
}

TEST_F(TavernGeneratorTest, AFreeAreaIsFoundByScanningOnceRandomTriesFail) {
    // Only the top-right two by two squares are free.
    tavern.tablesArea = {0, 0, 4, 4};
    // The first table fills rows 0 and 1, the second columns 0 and 1 of the rows above. Columns 2
    // and 3 of rows 2 and 3 are left, so a two by two area has exactly one place.
    tavern.tables = {{0, 0, 4, 2}, {0, 2, 2, 2}};
    GeneratorRandomSource random(2);
    RandomSource::Scope scope(random);
    EXPECT_EQ(tavern.FindFreeArea({2, 2}), (engine::RectInt{2, 2, 2, 2}));
    // Three squares would fit the room itself, but the free part is two wide.
    EXPECT_EQ(tavern.FindFreeArea({3, 1}), std::nullopt);
}

TEST_F(TavernGeneratorTest, TheDefaultMapNameIsABarName) {
    EXPECT_EQ(tavern.GeneratorDisplayName(), "Tavern");
    // The words are random, so just the fixed beginning of a bar name is checked.
    EXPECT_TRUE(tavern.DefaultMapName().starts_with("The ")) << tavern.DefaultMapName();
}

} // namespace
} // namespace talemoot
