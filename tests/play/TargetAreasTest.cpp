/*
 * Checks the geometry and the filters behind targeting without opening the tool. A table of shapes
 * compares the squares covered by boxes, lines and cones, in order, and further tests cover the
 * segment arithmetic, the size limit and the rectangle a selection reports. The filter tests then
 * set one condition at a time against a small cast of creatures and an object, with a friendly
 * user as the targeter.
 */
#include "play/TargetSelector.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "support/LogScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using Squares = std::vector<Vector2Int>;

// Every square of columns x0..x1, each of rows y0..y1, in scan order.
Squares Block(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    Squares squares;
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            squares.push_back({x, y});
        }
    }
    return squares;
}

// Keeps the parts in the order given and does not sort, so callers must pass them by rising column
// for the result to stay in scan order.
Squares Join(std::vector<Squares> parts) {
    Squares all;
    for (const Squares& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One row of the shape table. The width matters to lines alone and is 0 for the other shapes. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct AreaCase {
    const char* name;
    TargetOptions::AreaType type;
    Vector2 point;
    int32_t size;
    int32_t width;
    Squares expected;
};

class AreaTable : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTable, CoversItsSquaresInScanOrder) {
    const AreaCase& area = GetParam();
    // A creature of one square on (0, 0) aims the cones and lines.
    const Vector2Int at{0, 0};
    const Vector2Int one{1, 1};
    Squares covered;
    switch (area.type) {
    case TargetOptions::AreaType::box:
        covered = TargetSelector::BoxSquares(area.point, area.size);
        break;
    case TargetOptions::AreaType::line:
        covered = TargetSelector::LineSquares(at, one, area.point, area.size, area.width);
        break;
    case TargetOptions::AreaType::cone:
        covered = TargetSelector::ConeSquares(at, one, area.point, area.size);
        break;
    // Leaves the list empty, so a row of this type would expect no squares.
    case TargetOptions::AreaType::none:
        break;
    }
    EXPECT_EQ(covered, area.expected);
}

// Box edges fit the floored point less half the size, rounded down: 10 - 2 = 8 gives 8 to 11 for
// size four, and 0 - 1 = -1 gives -1 to 1 for size three. A line aimed exactly along its row has
// edges that touch the rows on both sides, hence -1 to 1; aimed slightly upwards it leaves row -1.
// The cone's columns are 1, 3, 3 and 5 squares high, so three columns hold 7 squares and four hold
// 12. Without a direction, lines and cones cover nothing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AreaTable,
    ::testing::Values(
        AreaCase{"BoxOfFour", TargetOptions::AreaType::box, {10.7f, 10.2f}, 4, 0, Block(8, 11, 8, 11)},
        AreaCase{"BoxOfThreeOffTheMap", TargetOptions::AreaType::box, {0, 0}, 3, 0, Block(-1, 1, -1, 1)},
        AreaCase{"BoxOfOne", TargetOptions::AreaType::box, {5.5f, 2.5f}, 1, 0, Block(5, 5, 2, 2)},
        AreaCase{"BoxOfNone", TargetOptions::AreaType::box, {5.5f, 2.5f}, 0, 0, {}},
        AreaCase{"NegativeBox", TargetOptions::AreaType::box, {5.5f, 2.5f}, -3, 0, {}},
        AreaCase{
            "LineSlightlyOffTheRow", TargetOptions::AreaType::line, {5.5f, 0.6f}, 6, 1, Block(1, 6, 0, 1)},
        AreaCase{"LineAlongTheRow", TargetOptions::AreaType::line, {5.5f, 0.5f}, 6, 1, Block(1, 6, -1, 1)},
        AreaCase{"LineAtItsOwnCentre", TargetOptions::AreaType::line, {0.5f, 0.5f}, 6, 1, {}},
        AreaCase{"ConeOfThree",
                 TargetOptions::AreaType::cone,
                 {3.5f, 0.5f},
                 3,
                 0,
                 Join({Block(1, 1, 0, 0), Block(2, 3, -1, 1)})},
        AreaCase{"ConeOfFour",
                 TargetOptions::AreaType::cone,
                 {3.5f, 0.55f},
                 4,
                 0,
                 Join({Block(1, 1, 0, 0), Block(2, 3, -1, 1), Block(4, 4, -2, 2)})},
        AreaCase{"ConeAtItsOwnCentre", TargetOptions::AreaType::cone, {0.5f, 0.5f}, 4, 0, {}}),
    [](const ::testing::TestParamInfo<AreaCase>& shape) { return std::string(shape.param.name); });

TEST(TargetAreasTest, SegmentsMeetAtTheirEndsButNeverWhenParallel) {
    // Crossing, touching at an end, parallel (even overlapping) and short of each other.
    EXPECT_TRUE(TargetSelector::Intersects({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(TargetSelector::Intersects({0, 0}, {1, 1}, {1, 1}, {2, 0}));
    EXPECT_FALSE(TargetSelector::Intersects({0, 0}, {2, 0}, {1, 0}, {3, 0}));
    EXPECT_FALSE(TargetSelector::Intersects({0, 0}, {2, 0}, {0, 1}, {2, 1}));
    // The endless lines would meet at (1.5, 1.5), but the first segment stops at (1, 1).
    EXPECT_FALSE(TargetSelector::Intersects({0, 0}, {1, 1}, {3, 0}, {0, 3}));
    // A segment through a corner touches the square; one wholly inside touches no side.
    EXPECT_TRUE(TargetSelector::LineIntersectsSquare({-1, -1}, {0, 0}, {0, 0}));
    // The test looks at the four sides only, so false does not mean that the segment lies outside
    // the square. A caller who needs containment must check for it separately.
    EXPECT_FALSE(TargetSelector::LineIntersectsSquare({0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}));
    EXPECT_TRUE(TargetSelector::LineIntersectsSquare({0.5f, 0.5f}, {1.5f, 0.5f}, {0, 0}));
}

TEST(TargetAreasTest, SizesBeyondTheLargestAreReportedAndCoverNothing) {
    // Must exist before the calls below, because it gathers the reports they make.
    testing::TestEnvironment env;
    EXPECT_TRUE(TargetSelector::BoxSquares({0, 0}, 201).empty());
    EXPECT_TRUE(TargetSelector::ConeSquares({0, 0}, {1, 1}, {5, 0}, 1000000).empty());
    // The length of 6 is fine here; the width is checked against the same limit and is the number
    // reported.
    EXPECT_TRUE(TargetSelector::LineSquares({0, 0}, {1, 1}, {5, 0}, 6, 500).empty());
    EXPECT_EQ(env.Reports(),
              (std::vector<std::string>{"area size out of range: 201", "area size out of range: 1000000",
                                        "area size out of range: 500"}));
    // The limit itself is still allowed: 200 by 200 squares make 40000.
    EXPECT_EQ(TargetSelector::BoxSquares({0, 0}, 200).size(), 40000u);
}

TEST(TargetAreasTest, TheBoxOfASelectionIsTheSquaresTheBoxCovers) {
    testing::TestEnvironment env;
    TargetSelection box;
    box.position = Vector2{10.7f, 10.2f};
    box.areaSize = 4;
    box.areaType = TargetOptions::AreaType::box;
    // The rectangle is the lower corner plus width and height, so it spans 8 to 11 on both axes,
    // the same squares as the box of four in the table.
    EXPECT_EQ(box.AreaOfEffect(), (engine::RectInt{8, 8, 4, 4}));
    box.areaSize = 3;
    box.position = Vector2{0, 0};
    EXPECT_EQ(box.AreaOfEffect(), (engine::RectInt{-1, -1, 3, 3}));
    const Squares three = TargetSelector::BoxSquares({0, 0}, 3);
    EXPECT_EQ(three.front(), (Vector2Int{-1, -1}));
    EXPECT_EQ(three.back(), (Vector2Int{1, 1}));

    // Copied while the box still has its position, so the shape is the sole reason for the empty
    // rectangle below. The box then loses its position and fails for that reason instead, which
    // makes two reports.
    TargetSelection cone = box;
    cone.areaType = TargetOptions::AreaType::cone;
    EXPECT_EQ(cone.AreaOfEffect(), (engine::RectInt{}));
    box.position.reset();
    EXPECT_EQ(box.AreaOfEffect(), (engine::RectInt{}));
    ASSERT_EQ(env.Reports().size(), 2u);
    EXPECT_EQ(env.Reports()[0], "AreaOfEffect not supported for areaType: cone");
}

// The filter's conditions, each against the things it should take and refuse.
class FilterTest : public ::testing::Test {
protected:
    // Types are set on the monsters alone. The hero and the user share the friendly side, which
    // the willing condition depends on; the orc is left as it was made.
    FilterTest() {
        wolf.type = "beast";
        zombie.type = "undead";
        golem.type = "construct";
        orc.type = "humanoid";
        hero.friendly = true;
        user.friendly = true;
    }
    // Runs the filter as if the user were aiming. Cases without a targeter call the match
    // directly.
    bool Takes(const TargetOptions::EntityFilter& filter, const Entity& entity) const {
        return TargetOptions{.entityFilter = filter}.Matches(entity, &user);
    }

    testing::LogScene scene;
    testing::TestCreature& user = scene.Make<testing::TestCreature>("c-1", "User");
    Monster& wolf = scene.Make<Monster>("m-1", "Wolf");
    Monster& zombie = scene.Make<Monster>("m-2", "Zombie");
    Monster& golem = scene.Make<Monster>("m-3", "Golem");
    Monster& orc = scene.Make<Monster>("m-4", "Orc");
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("p-1", "Hero");
    Entity& chest = scene.Make<Entity>("e-1", "Chest");
};

TEST_F(FilterTest, EachConditionTakesOnlyWhatItNames) {
    using Filter = TargetOptions::EntityFilter;
    const TargetOptions none;
    // Options without a filter accept anything, even with nobody aiming.
    EXPECT_TRUE(none.Matches(chest, nullptr));
    EXPECT_TRUE(Takes(Filter{}, chest));

    EXPECT_TRUE(Takes({.creature = true}, wolf));
    EXPECT_FALSE(Takes({.creature = true}, chest));
    EXPECT_TRUE(Takes({.onlyItems = true}, chest));
    EXPECT_FALSE(Takes({.onlyItems = true}, hero));
    EXPECT_TRUE(Takes({.beast = true}, wolf));
    EXPECT_FALSE(Takes({.beast = true}, orc));
    EXPECT_TRUE(Takes({.undead = true}, zombie));
    EXPECT_FALSE(Takes({.undead = true}, hero));
    // An excluding condition lets a plain object through, since a chest is neither undead nor a
    // construct, while the conditions that ask for a creature refuse it.
    EXPECT_TRUE(Takes({.notUndeadConstruct = true}, chest));
    EXPECT_FALSE(Takes({.notUndeadConstruct = true}, zombie));
    EXPECT_FALSE(Takes({.notUndeadConstruct = true}, golem));
    // The hero is on the user's side and the orc is not. The chest fails as well, having no side
    // to compare.
    EXPECT_TRUE(Takes({.willing = true}, hero));
    EXPECT_FALSE(Takes({.willing = true}, orc));
    EXPECT_FALSE(Takes({.willing = true}, chest));
    EXPECT_TRUE(Takes({.humanoid = true}, hero));
    EXPECT_TRUE(Takes({.humanoid = true}, orc));
    EXPECT_FALSE(Takes({.humanoid = true}, wolf));
    EXPECT_FALSE(Takes({.notSelf = true}, user));
    EXPECT_TRUE(Takes({.notSelf = true}, hero));

    // Type texts compare exactly.
    wolf.type = "Beast";
    EXPECT_FALSE(Takes({.beast = true}, wolf));

    orc.size = Size::large;
    // Both size bounds include their own value: a large orc meets a minimum of large, and the hero
    // meets a maximum of medium. An object without a creature's size fails even the generous
    // maximum of huge.
    EXPECT_TRUE(Takes({.minSize = Size::large}, orc));
    EXPECT_FALSE(Takes({.minSize = Size::large}, hero));
    EXPECT_FALSE(Takes({.maxSize = Size::medium}, orc));
    EXPECT_TRUE(Takes({.maxSize = Size::medium}, hero));
    EXPECT_FALSE(Takes({.maxSize = Size::huge}, chest));

    // The custom test is handed the targeter too, and checking it for null here proves that it
    // arrives.
    const Filter custom{.custom = [](const Entity& entity, const Character* targeter) {
        return targeter != nullptr && entity.Name() == "Chest";
    }};
    EXPECT_TRUE(Takes(custom, chest));
    EXPECT_FALSE(Takes(custom, hero));

    // The first failing condition decides, so a later custom test is never asked.
    int asked = 0;
    const Filter ordered{.creature = true, .custom = [&asked](const Entity&, const Character*) {
                             ++asked;
                             return true;
                         }};
    EXPECT_FALSE(Takes(ordered, chest));
    EXPECT_EQ(asked, 0);

    // Without a targeter, what compares with it fails.
    const TargetOptions willing{.entityFilter = Filter{.willing = true}};
    EXPECT_FALSE(willing.Matches(hero, nullptr));
}

} // namespace
} // namespace talemoot
