#include "board/Map.h"
#include "platform/StoredSettings.h"
#include "rules/CharacterClassManager.h"
#include "screens/play/PlayScreen.h"
#include "sheets/creation/NewCharacterView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

constexpr std::string_view button = "Canvas/PlayScreen/Board/CreateCharacter";

// The play screen over an open game whose log has loaded, with the character builder.
class PlayScreenCreateCharacterTest : public ::testing::Test {
protected:
    PlayScreenCreateCharacterTest() {
        scene.UseCatalogue();
        builder.AttachView(phone.canvas);
        screen.AttachView(phone.canvas);
        screen.SetActive(true);
        scene.Frames(1);
    }
    void Loaded() { scene.logs.initialLoadCompleteCallbacks.Run(); }

    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    platform::MemoryStoredSettings settings;
    NewCharacterView& builder = scene.env.scene.Create<NewCharacterView>(settings);
    PlayScreen& screen = scene.env.scene.Create<PlayScreen>();
    testing::PhoneCanvas phone;
};

TEST_F(PlayScreenCreateCharacterTest, APlayerWithoutACharacterIsOfferedTheBuilderUntilOneIsMade) {
    EXPECT_FALSE(phone.Visible(button)) << "before the log has loaded";
    scene.open.SignInAs(scene.open.ann);
    Loaded();
    ASSERT_TRUE(phone.Visible(button));
    ASSERT_TRUE(phone.canvas.Click(button));
    EXPECT_TRUE(builder.ActiveSelf());
    builder.onCreated.Run();
    EXPECT_FALSE(phone.Visible(button));
}

TEST_F(PlayScreenCreateCharacterTest, TheGmInGmModeACharacterAlreadyActiveAndAWorldMapOfferNothing) {
    Loaded();
    EXPECT_FALSE(phone.Visible(button)) << "GM mode";

    scene.open.SignInAs(scene.open.ann);
    testing::TestCreature& mine = scene.open.Place("100000001", scene.open.ann);
    scene.open.play.SetActiveEntity(&mine);
    Loaded();
    EXPECT_FALSE(phone.Visible(button)) << "an active character";

    scene.open.play.SetActiveEntity(nullptr);
    ASSERT_NE(scene.maps.VisibleMap(), nullptr);
    scene.maps.VisibleMap()->world = true;
    Loaded();
    EXPECT_FALSE(phone.Visible(button)) << "a world map";
    scene.maps.VisibleMap()->world = false;
    Loaded();
    EXPECT_TRUE(phone.Visible(button));
}

} // namespace
} // namespace talemoot
