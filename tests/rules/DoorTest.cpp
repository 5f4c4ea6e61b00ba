/*
 * Checks that a door's being open or closed decides whether it blocks a mover, and together with
 * how much it obscures, whether it hides what is behind it. Doors are placed from catalogue models
 * and opened by a change record, as in play.
 */
#include "rules/Door.h"

#include "rules/Obstruction.h"
#include "rules/Openable.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using testing::LogScene;

class DoorTest : public ::testing::Test {
protected:
    DoorTest() { scene.UseCatalogue(); }

    Door& Place(const std::string& id, const std::string& model) {
        scene.open.models.ProcessPlace(LogScene::Place(id, model));
        // The cast to a reference throws if the model placed is not a door, so a wrong model name
        // cannot pass unnoticed.
        return dynamic_cast<Door&>(*scene.open.models.GetEntity(id));
    }

    LogScene scene;
    testing::TestCreature& walker = scene.open.Place("100000001", std::nullopt);
};

TEST_F(DoorTest, AClosedDoorBlocksEveryMoverAndAHeavilyObscuringOneHidesWhatIsBehind) {
    Door& wooden = Place("200000001", "wooden_door");
    Door& iron = Place("200000002", "iron_door");
    for (Door* door : {&wooden, &iron}) {
        // The type is set to never obstruct, to show that a closed door does not ask it.
        door->obstructionType = ObstructionType::never;
        EXPECT_FALSE(door->Open()) << door->model;
        EXPECT_EQ(door->DoesObstruct(walker), Obstruction::Blocked())
            << door->model << ": whatever its type says";
    }
    EXPECT_TRUE(wooden.ObscuresVision());
    EXPECT_FALSE(iron.ObscuresVision()) << "bars let sight through";

    for (Door* door : {&wooden, &iron}) {
        door->UpdateProperties(LogScene::Modify(door->id, "open", "True"));
        EXPECT_TRUE(door->Open()) << door->model;
        EXPECT_EQ(door->DoesObstruct(walker), Obstruction::Open()) << door->model;
        EXPECT_FALSE(door->ObscuresVision()) << door->model;
    }

    Door& bare = scene.Make<Door>("200000003", "Bare door");
    // Set by hand, as this door comes from no model.
    bare.visibilityObscuring = VisiblityObscured::heavilyObscures;
    EXPECT_FALSE(bare.Open()) << "without an openable a door is closed";
    EXPECT_EQ(bare.DoesObstruct(walker), Obstruction::Blocked());
    EXPECT_TRUE(bare.ObscuresVision());
}

} // namespace
} // namespace talemoot
