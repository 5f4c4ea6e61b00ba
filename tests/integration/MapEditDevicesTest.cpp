// The GM draws with the map editor's tools on one device and saves; another device in the game
// then holds the same grid.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

TEST(MapEditDevicesTest, TwoStrokesSavedOnceReachTheOtherDeviceAsOneLogWithTheSameTiles) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Keep");
    EXPECT_EQ(player.Ok("idle 2"), "2");

    EXPECT_EQ(gm.Ok("stroke box 0 0 3 2 stone_floor:0:"), "1");
    EXPECT_EQ(gm.Ok("stroke wall -1 -1 4 3 stone_wall:0::i"), "2");
    EXPECT_EQ(gm.Ok("idle 2"), "2") << "nothing is sent before the save";
    EXPECT_EQ(gm.Ok("save-map"), "sent");
    EXPECT_EQ(gm.Ok("idle 3"), "3");
    EXPECT_EQ(player.Ok("idle 3"), "3");

    const std::vector<Log> logs = player.Dump();
    ASSERT_EQ(logs.size(), 3u);
    ASSERT_EQ(logs[2].changes.size(), 1u);
    EXPECT_EQ(logs[2].changes[0].Get("type"), "edit_map");
    const std::vector<std::string> drawn = Tiles(gm);
    // The floor's 4 by 3 squares and the 18 squares of the wall around them.
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_TRUE(std::ranges::any_of(
        drawn, [](const std::string& line) { return line.starts_with("tile 1 1 stone_floor:"); }));
    EXPECT_TRUE(std::ranges::any_of(
        drawn, [](const std::string& line) { return line.starts_with("tile -1 -1 stone_wall:"); }));
    EXPECT_EQ(Tiles(player), drawn);
    EXPECT_EQ(gm.Reports(), std::vector<std::string>{});
    EXPECT_EQ(player.Reports(), std::vector<std::string>{});
}

} // namespace
} // namespace talemoot::integration
