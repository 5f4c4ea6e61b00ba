#include "screens/play/ChatLogView.h"

#include "support/LogScene.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(ChatLogView, FollowsTheChatHistoryAsRowsAreLoggedRestoredAndCleared) {
    testing::LogScene scene;
    auto& view = scene.env.scene.Create<ChatLogView>(scene.chat);
    EXPECT_EQ(view.ShownRows(), 0u);

    scene.chat.Log(testing::LogScene::MakeLog(0, {}), testing::LogScene::Chat("Hello"));
    ChatRowData saved;
    saved.message = "saved one";
    ChatRowData savedToo = saved;
    savedToo.message = "saved two";
    view.SetRows({saved, savedToo});
    EXPECT_EQ(view.ShownRows(), 3u);
    ASSERT_EQ(view.rowsData.size(), 3u);
    EXPECT_EQ(view.rowsData[0].message, "Hello");
    EXPECT_EQ(view.rowsData[0].playerName, "Ann");
    EXPECT_EQ(view.rowsData[2].message, "saved two");

    // Closing the game clears the history, and the view with it.
    scene.open.play.HandleSignOut();
    EXPECT_TRUE(scene.chat.rowsData.empty());
    EXPECT_EQ(view.ShownRows(), 0u);
}

} // namespace
} // namespace talemoot
