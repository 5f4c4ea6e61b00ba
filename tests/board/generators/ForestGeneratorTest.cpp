/*
 * Generates forests with fixed seeds and checks the floor, the path and what stands on them.
 * Options choose the size, the path, the density and the season, and the season decides which list
 * of trees is used. Tiles are read back as a map from square to text and compared with the
 * positions and models of the generator's entities.
 */
#include "board/generators/ForestGenerator.h"

#include "rules/Entity.h"
#include "support/GeneratorScene.h"
#include "support/ScriptedRandom.h"
#include "util/RandomSource.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::GeneratorScene;

class ForestGeneratorTest : public ::testing::Test {
protected:
    ForestGeneratorTest() { scene.scene.maps.PrepForGeneration(); }

    // A set keeps each model name once, however many entities share it.
    std::set<std::string> Models() const {
        std::set<std::string> models;
        for (const Entity* entity : forest.entities) {
            models.insert(entity->model);
        }
        return models;
    }

    GeneratorScene scene;
    ForestGenerator& forest = scene.Dressed<ForestGenerator>();
};

TEST_F(ForestGeneratorTest, EmptyOptionsGiveATwentySquareSummerForestWithoutAPath) {
    ASSERT_EQ(scene.Generate(forest, {}, 8), std::nullopt);
    const auto tiles = scene.Tiles();
    // Each square is one key, so 400 entries that all lie within 0 to 19 both ways mean a full 20
    // by 20 floor without gaps.
    ASSERT_EQ(tiles.size(), 400u);
    for (const auto& [square, text] : tiles) {
        EXPECT_TRUE(square.first >= 0 && square.first < 20 && square.second >= 0 && square.second < 20);
        EXPECT_TRUE(text.starts_with("forest_floor:")) << text;
    }
    EXPECT_EQ(forest.trees, forest.summerTrees);
    EXPECT_FALSE(forest.entities.empty());
    for (const std::string& model : Models()) {
        EXPECT_TRUE(model != "autumn oak" && model != "autumn maple") << model;
    }
    EXPECT_TRUE(scene.scene.env.Reports().empty()) << scene.scene.env.Reports().front();
}

TEST_F(ForestGeneratorTest, APathCrossesFromLeftToRightAndNothingStandsOnIt) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        ASSERT_EQ(scene.Generate(
                      forest, {{"Path", "yes"}, {"Size", "medium"}, {"Density", "dense"}, {"Season", "fall"}},
                      seed),
                  std::nullopt);
        const auto tiles = scene.Tiles();
        // A column counts once however many path squares it has, so 35 of them means the path
        // reaches across the whole width of a medium forest.
        std::set<int32_t> pathColumns;
        for (const auto& [square, text] : tiles) {
            if (text.starts_with("forest_path:")) {
                pathColumns.insert(square.first);
            }
        }
        EXPECT_EQ(pathColumns.size(), 35u) << "every column carries the path";
        for (const Entity* entity : forest.entities) {
            const auto square = entity->PositionInt();
            // at() throws for a square without a tile, so an entity standing off the map fails the
            // test too.
            EXPECT_TRUE(tiles.at({square.x, square.y}).starts_with("forest_floor:")) << seed;
        }
        EXPECT_EQ(forest.trees, forest.fallTrees);
    }
}

TEST_F(ForestGeneratorTest, EmptyListsPlaceNothing) {
    // Emptied before the run, so there is nothing to pick from even at the dense setting, yet the
    // floor is still laid in full.
    forest.summerTrees.clear();
    forest.rocks.clear();
    forest.mushrooms.clear();
    ASSERT_EQ(scene.Generate(forest, {{"Density", "dense"}}, 3), std::nullopt);
    EXPECT_TRUE(forest.entities.empty());
    EXPECT_EQ(scene.Tiles().size(), 400u);
    EXPECT_EQ(forest.DefaultMapName(), "Forest");
}

} // namespace
} // namespace talemoot
