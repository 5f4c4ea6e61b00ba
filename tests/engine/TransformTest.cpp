#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot::engine {
namespace {

TEST(TransformTest, AWorldPositionGoesThroughEveryParentsTurnAndScale) {
    testing::TestEnvironment env;
    SceneObject& table = env.scene.Create<SceneObject>("table");
    SceneObject& tray = env.scene.Create<SceneObject>("tray");
    SceneObject& cup = env.scene.Create<SceneObject>("cup");
    tray.SetParent(&table);
    cup.SetParent(&tray);
    table.transform = {{10, 0, 20}, 90, 2};
    tray.transform = {{1, 0.5f, 0}, 0, 1};
    cup.transform.localPosition = {0, 0, 1};
    // A quarter turn takes x to -z; the table's scale doubles what stands on it.
    const Vector3 trayAt = tray.WorldPosition();
    EXPECT_NEAR(trayAt.x, 10, 1e-5);
    EXPECT_NEAR(trayAt.y, 1, 1e-5);
    EXPECT_NEAR(trayAt.z, 18, 1e-5);
    const Vector3 cupAt = cup.WorldPosition();
    EXPECT_NEAR(cupAt.x, 12, 1e-5);
    EXPECT_NEAR(cupAt.z, 18, 1e-5);
    // The turn reads back as it was set.
    table.transform.yaw = 270;
    EXPECT_EQ(table.transform.yaw.Get(), 270);
}

TEST(TransformTest, LookingAlongAnAxisOrADiagonalGivesExactWholeDegrees) {
    // From a square's centre on the board grid, where float metres carry rounding error.
    const float square = 1.524f;
    const Vector3 from{square / 2, 0, 3 * square + square / 2};
    struct Case {
        int dx;
        int dz;
        float yaw;
    };
    const Case cases[] = {{0, 1, 0},     {1, 1, 45},   {1, 0, 90},   {1, -1, 135}, {0, -1, 180},
                          {-1, -1, 225}, {-1, 0, 270}, {-1, 1, 315}, {3, 3, 45},   {-4, 0, 270}};
    for (const Case& c : cases) {
        Transform turned{from, 12, 1};
        turned.LookAt(from +
                      Vector3{static_cast<float>(c.dx) * square, 0, static_cast<float>(c.dz) * square});
        EXPECT_EQ(turned.yaw.Get(), c.yaw) << c.dx << "," << c.dz;
    }
    Transform still{from, 12, 1};
    still.LookAt(from);
    EXPECT_EQ(still.yaw.Get(), 12) << "its own spot keeps the turn";
    Transform between{from, 0, 1};
    between.LookAt(from + Vector3{1, 0, 2});
    EXPECT_NEAR(between.yaw, 26.565f, 1e-3f);
}

} // namespace
} // namespace talemoot::engine
