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
    EXPECT_EQ(table.transform.yaw, 270);
}

} // namespace
} // namespace talemoot::engine
