/*
 * Follows generator settings from JSON text to the generators that use them. GeneratorContent
 * comes either from the board the scene loads or from inline JSON given to Read, and ApplyTo then
 * looks up the names it holds among the models and fills the generator's pointers and lists.
 * Reading and applying both report into the same problems list, so the tests look at it after Read
 * for wrong values and after ApplyTo for wrong models.
 */
#include "board/generators/GeneratorContent.h"

#include "board/ModelTemplate.h"
#include "board/generators/DungeonGenerator.h"
#include "board/generators/ForestGenerator.h"
#include "board/generators/TavernGenerator.h"
#include "board/generators/TownGenerator.h"
#include "support/GeneratorScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::GeneratorScene;

TEST(GeneratorContentTest, TheShippedGeneratorsFindEveryTileAndThingTheyName) {
    GeneratorScene scene;
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(scene.board.problems.empty()) << scene.board.problems.front();
    GeneratorContent& content = scene.board.generators;
    auto& dungeon = scene.Create<DungeonGenerator>();
    auto& tavern = scene.Create<TavernGenerator>();
    auto& town = scene.Create<TownGenerator>();
    auto& forest = scene.Create<ForestGenerator>();
    content.ApplyTo(dungeon, scene.scene.open.models);
    content.ApplyTo(tavern, scene.scene.open.models);
    content.ApplyTo(town, scene.scene.open.models);
    content.ApplyTo(forest, scene.scene.open.models);
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();

    // These are pointers that ApplyTo fills from names, and one null among them makes the whole
    // condition false.
    EXPECT_TRUE(dungeon.mapPiece && dungeon.door && dungeon.sconce);
    EXPECT_EQ(dungeon.minRoomSize, 3);
    EXPECT_EQ(dungeon.maxRoomSize, 6);
    EXPECT_TRUE(tavern.mapPiece && tavern.entrance && tavern.stoolTemplate && tavern.barTemplate);
    EXPECT_EQ(tavern.tableTemplates.size(), 3u);
    EXPECT_EQ(tavern.decorationTemplates.size(), 3u);
    EXPECT_TRUE(town.ground && town.road);
    EXPECT_GE(town.buildingTemplates.size(), 4u);
    // The y of a footprint is the building's depth. The two checks below pin the shallowest and
    // the deepest shipped building.
    std::vector<int32_t> depths;
    for (const ModelTemplate* building : town.buildingTemplates) {
        depths.push_back(MapGenerator::Footprint(*building).y);
    }
    EXPECT_EQ(*std::ranges::min_element(depths), 2);
    EXPECT_EQ(*std::ranges::max_element(depths), 5);
    EXPECT_EQ(town.totalTrees, 20);
    EXPECT_FALSE(town.trees.empty());
    EXPECT_TRUE(forest.forestFloor && forest.path);
    EXPECT_FALSE(forest.summerTrees.empty() || forest.fallTrees.empty() || forest.rocks.empty() ||
                 forest.mushrooms.empty());
}

TEST(GeneratorContentTest, BadRoomSizesKeepTheDefaultsAndBadModelsAreReportedAndLeftOut) {
    struct Case {
        const char* text;
        int32_t minRoom;
        int32_t maxRoom;
        std::size_t problems;
    };
    // A minimum given alone is checked against the default maximum: 7 is over 6, so both sizes
    // fall back to 3 and 6. The pair 5 and 4 is refused as a whole too, with one problem and not
    // two. A number written as a string and a doors value that is no list are counted separately,
    // and an unknown generator name counts as one.
    const Case cases[] = {
        {R"({"dungeon": {"minRoomSize": 2, "maxRoomSize": 4}})", 2, 4, 0},
        {R"({"dungeon": {"minRoomSize": 0}})", 3, 6, 1},
        {R"({"dungeon": {"minRoomSize": 7}})", 3, 6, 1},
        {R"({"dungeon": {"minRoomSize": 5, "maxRoomSize": 4}})", 3, 6, 1},
        {R"({"dungeon": {"minRoomSize": "3", "doors": "wooden_door"}})", 3, 6, 2},
        {R"({"castle": {}})", 3, 6, 1},
    };
    for (const Case& c : cases) {
        const GeneratorContent content = GeneratorContent::Read(c.text);
        EXPECT_EQ(content.minRoomSize, c.minRoom) << c.text;
        EXPECT_EQ(content.maxRoomSize, c.maxRoom) << c.text;
        EXPECT_EQ(content.problems.size(), c.problems) << c.text;
    }

    GeneratorScene scene;
    // A depth of 0 makes a footprint that covers no square, so the model is in the catalogue yet
    // cannot serve as a building.
    auto flat = std::make_shared<ModelTemplate>();
    flat->model = "flat house";
    flat->sizeVector = engine::Vector2Int{3, 0};
    scene.scene.open.models.AddTemplate(flat);
    // Good names stand beside bad ones, so the checks show that a bad entry costs just itself: of
    // the three buildings cottage is left, and the road is set although the ground is refused.
    GeneratorContent content = GeneratorContent::Read(
        R"({"town": {"ground": "chest", "road": "town_road", "buildings": ["flat house", "cottage", "nowhere"],
                     "trees": ["stone_floor"]}})");
    auto& town = scene.Create<TownGenerator>();
    content.ApplyTo(town, scene.scene.open.models);
    EXPECT_EQ(town.ground, nullptr);
    EXPECT_EQ(town.road, scene.Template("town_road"));
    EXPECT_EQ(town.buildingTemplates, std::vector<const ModelTemplate*>{scene.Template("cottage")});
    EXPECT_TRUE(town.trees.empty());
    // Comparing the whole list pins the wording and the order, and shows that the good names road
    // and cottage reported nothing.
    EXPECT_EQ(content.problems,
              (std::vector<std::string>{
                  "board.json: generator \"town\" \"ground\" chest is not a tile",
                  "board.json: generator \"town\" \"buildings\" flat house has a footprint of "
                  "less than a square",
                  "board.json: generator \"town\" \"buildings\" nowhere is not in the catalogue",
                  "board.json: generator \"town\" \"trees\" stone_floor is a tile, not a thing",
              }));
}

} // namespace
} // namespace talemoot
