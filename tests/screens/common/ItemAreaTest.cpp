/*
 * Layout places entities in a row along the x = z diagonal, running towards negative values from
 * the area's own position and spaced by their collider sizes. It stores each place in oldPosition,
 * moves the entities and their children to the off-screen layer and fits the assigned camera to
 * the row. PanToFirst works on the row that Layout has set up, so it comes second.
 */
#include "screens/common/ItemArea.h"

#include "board/CameraManager.h"
#include "engine/Collider.h"
#include "rules/Entity.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class ItemAreaTest : public ::testing::Test {
protected:
    // A thing d metres across, with a part below it.
    Entity& Thing(const std::string& name, float d) {
        Entity& thing = env.scene.Create<Entity>(name);
        // The width and depth are equal because the row advances by the same amount on both axes.
        thing.AddComponent<engine::BoxCollider>().size = {d, 1, d};
        env.scene.Create<engine::SceneObject>(name + " part").SetParent(&thing);
        return thing;
    }

    testing::TestEnvironment env;
    CameraManager& cameras = env.scene.Create<CameraManager>();
    ItemArea& area = env.scene.Create<ItemArea>();
};

TEST_F(ItemAreaTest, ThingsStandOnADiagonalTouchingWithTheGapAndRememberTheirPlaces) {
    area.camera = &cameras.paletteCamera;
    std::vector<GenericEntity*> things{&Thing("a", 1), &Thing("b", 2), &Thing("c", 1)};
    area.Layout(things);
    // The centres lie half of each neighbour's size plus a gap of 0.1 apart: -0.5, then -0.5 - 0.5
    // - 0.1 - 1 = -2.1, then -2.1 - 1 - 0.1 - 0.5 = -3.7.
    const float expected[] = {-0.5f, -2.1f, -3.7f};
    for (std::size_t i = 0; i < things.size(); ++i) {
        EXPECT_NEAR(things[i]->Position().x, expected[i], 1e-5f) << things[i]->Name();
        EXPECT_NEAR(things[i]->Position().z, expected[i], 1e-5f) << things[i]->Name();
        EXPECT_EQ(things[i]->oldPosition, things[i]->Position()) << "a dragged copy comes back here";
        EXPECT_EQ(things[i]->Layer(), "offScreenEntities");
        EXPECT_EQ(things[i]->Children().front()->Layer(), "offScreenEntities") << "its parts too";
    }
    // On each axis the row spans 4.2, from 0 to -4.2, so 2.2 is slightly more than half of it.
    EXPECT_FLOAT_EQ(cameras.paletteCamera.orthographicSize, 2.2f);
    EXPECT_EQ(area.Entities(), things);
}

TEST_F(ItemAreaTest, AMissingThingIsReportedAndSkippedAndTheRowStartsAtTheAreasPlace) {
    area.transform.localPosition = {10, 0, 20};
    Entity& a = Thing("a", 1);
    Entity& b = Thing("b", 1);
    area.Layout({&a, nullptr, &b});
    EXPECT_EQ(env.Reports(), std::vector<std::string>{"entities contains null"});
    // Starting from x = 10, the first centre is 10 - 0.5 = 9.5 and the next is 9.5 - 0.5 - 0.1 -
    // 0.5 = 8.4. The null entry uses up neither a size nor a gap.
    EXPECT_NEAR(a.Position().x, 9.5f, 1e-5f);
    EXPECT_NEAR(b.Position().x, 8.4f, 1e-5f) << "the gap of the missing one is not left";
    EXPECT_NEAR(b.Position().z, 18.4f, 1e-5f);
}

TEST_F(ItemAreaTest, PanToFirstLooksAtTheFirstThing) {
    area.camera = &cameras.paletteCamera;
    Entity& a = Thing("a", 1);
    area.Layout({&a, &Thing("b", 2)});
    area.PanToFirst();
    const engine::Camera& camera = cameras.paletteCamera;
    // The point the camera looks at lies cameraDistance along its forward direction. The checks
    // compare x and z and leave the height open.
    const engine::Vector3 looked = camera.position + camera.Forward() * cameras.cameraDistance;
    EXPECT_NEAR(looked.x, a.VerticalCenter().x, 1e-3f);
    EXPECT_NEAR(looked.z, a.VerticalCenter().z, 1e-3f);
}

} // namespace
} // namespace talemoot
