/*
 * Generates towns and checks their layout: two roads that cross in the middle, buildings that line
 * the upright road, and trees on the remaining ground. The road limits roadMin and roadMax are
 * shared by both directions, and the checks on tiles, buildings and trees all refer to them.
 * Buildings are told from trees by their template, since both stand in town.entities. Another test
 * takes away the usable templates to see that placing still comes to an end.
 */
#include "board/generators/TownGenerator.h"

#include "board/ModelTemplate.h"
#include "rules/Entity.h"
#include "support/GeneratorScene.h"
#include "support/ScriptedRandom.h"
#include "util/RandomSource.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::GeneratorScene;

class TownGeneratorTest : public ::testing::Test {
protected:
    TownGeneratorTest() { scene.scene.maps.PrepForGeneration(); }

    // Looks up the template of the entity's model and compares pointers. In these towns whatever
    // is not a building counts as a tree.
    bool IsBuilding(const Entity& entity) const {
        return std::ranges::find(town.buildingTemplates, scene.Template(entity.model)) !=
               town.buildingTemplates.end();
    }

    GeneratorScene scene;
    TownGenerator& town = scene.Dressed<TownGenerator>();
};

TEST_F(TownGeneratorTest, ASmallTownHasCrossingRoadsBuildingsAlongThemAndTreesOffThem) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        ASSERT_EQ(scene.Generate(town, {}, seed), std::nullopt);
        EXPECT_EQ(town.size, 15);
        // Both limits belong to the road, so it is two squares wide: columns 7 and 8 one way, rows
        // 7 and 8 the other, in a town of 15 by 15.
        EXPECT_EQ(town.roadMin, 7);
        EXPECT_EQ(town.roadMax, 8);
        const auto tiles = scene.Tiles();
        ASSERT_EQ(tiles.size(), 15u * 15u);
        for (const auto& [square, text] : tiles) {
            const bool road =
                square.first == 7 || square.first == 8 || square.second == 7 || square.second == 8;
            EXPECT_TRUE(text.starts_with(road ? "town_road:" : "town_ground:"))
                << square.first << ", " << square.second;
        }
        int32_t buildings = 0;
        int32_t trees = 0;
        for (const Entity* entity : town.entities) {
            const engine::RectInt rect = entity->RectInt();
            if (!IsBuilding(*entity)) {
                ++trees;
                EXPECT_FALSE(town.InRoad(entity->PositionInt()));
                continue;
            }
            ++buildings;
            EXPECT_GE(rect.yMin(), 1) << "no building on row 0";
            // xMax is the first column past the building. One at x = 5 with a width of 2 has xMax
            // 7, which is roadMin, so it touches the road without standing on it. On the other
            // side a building starts at roadMax + 1, here 9.
            const bool leftOfRoad = rect.xMax() <= town.roadMin;
            EXPECT_EQ(leftOfRoad ? rect.xMax() : rect.xMin(), leftOfRoad ? town.roadMin : town.roadMax + 1);
            EXPECT_EQ(entity->Angle(), leftOfRoad ? 180 : 0) << entity->model;
            // Left buildings may not begin above the crossing road, that is at row 9 or higher.
            EXPECT_FALSE(leftOfRoad && rect.yMin() > town.roadMax) << "the upper left quarter stays empty";
        }
        EXPECT_GE(buildings, 3) << seed;
        EXPECT_GT(trees, 0) << seed;
        // The total is an upper limit and not a promise, so fewer trees are accepted.
        EXPECT_LE(trees, town.totalTrees);
        // No tree stands inside a building or an earlier tree.
        for (std::size_t a = 0; a < town.entities.size(); ++a) {
            for (std::size_t b = 0; b < a; ++b) {
                if (!IsBuilding(*town.entities[a])) {
                    EXPECT_FALSE(town.entities[b]->ContainsPoint(town.entities[a]->PositionInt())) << seed;
                }
            }
        }
    }
    EXPECT_TRUE(scene.scene.env.Reports().empty()) << scene.scene.env.Reports().front();
}

TEST_F(TownGeneratorTest, NoShallowEnoughBuildingEndsTheRowAndNoTreesPlaceNone) {
    auto flat = std::make_shared<ModelTemplate>();
    flat->model = "flat house";
    // With a depth of 0 a building would take no length of the row, and a row filled with such
    // buildings would not move on.
    flat->sizeVector = engine::Vector2Int{2, 0};
    scene.scene.open.models.AddTemplate(flat);
    // Set directly on the town, because GeneratorContent::ApplyTo leaves out a model with such a
    // footprint.
    town.buildingTemplates = {scene.Template("flat house")};
    town.trees.clear();
    ASSERT_EQ(scene.Generate(town, {{"Size", "medium"}}, 1), std::nullopt);
    EXPECT_EQ(town.size, 25);
    EXPECT_TRUE(town.entities.empty());
    // A limit of 100 rules out lack of room as the reason, so it is the depth of 0 that gets the
    // template passed over.
    EXPECT_EQ(town.GetRandomBuilding(100), nullptr);
}

TEST_F(TownGeneratorTest, TheDefaultMapNameIsATownName) {
    EXPECT_EQ(town.GeneratorDisplayName(), "Town");
    EXPECT_FALSE(town.DefaultMapName().empty());
    // A town name is its middle and its suffix joined into one word, such as "Oakford", so it has
    // no space.
    EXPECT_EQ(town.DefaultMapName().find(' '), std::string::npos);
}

} // namespace
} // namespace talemoot
