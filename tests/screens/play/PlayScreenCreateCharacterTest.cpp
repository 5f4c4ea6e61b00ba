/*
 * Checks that the play screen's create-character button stays hidden until asked for, opens the
 * character builder when tapped, and disappears once the builder reports a character made.
 */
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

// The play screen over an open game, with the character builder.
class PlayScreenCreateCharacterTest : public ::testing::Test {
protected:
    PlayScreenCreateCharacterTest() {
        // The catalogue is put in use before the builder and the screen are attached to the
        // canvas.
        scene.UseCatalogue();
        builder.AttachView(phone.canvas);
        screen.AttachView(phone.canvas);
        screen.SetActive(true);
        scene.Frames(1);
    }

    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    // Declared before the builder, which takes it as a constructor argument.
    platform::MemoryStoredSettings settings;
    NewCharacterView& builder = scene.env.scene.Create<NewCharacterView>(settings);
    PlayScreen& screen = scene.env.scene.Create<PlayScreen>();
    testing::PhoneCanvas phone;
};

TEST_F(PlayScreenCreateCharacterTest, TheButtonOpensTheBuilderAndGoesOnceACharacterIsMade) {
    EXPECT_FALSE(phone.Visible(button));
    screen.ShowCreateCharacterButton();
    phone.canvas.Update();
    ASSERT_TRUE(phone.Visible(button));
    ASSERT_TRUE(phone.canvas.Click(button));
    EXPECT_TRUE(builder.ActiveSelf());
    // Runs the builder's callback directly, so no character has to be filled in; the screen must
    // hide its button in answer to this alone.
    builder.onCreated.Run();
    EXPECT_FALSE(phone.Visible(button));
}

} // namespace
} // namespace talemoot
