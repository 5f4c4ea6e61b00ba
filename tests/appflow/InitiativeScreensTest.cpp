// The initiative list, the playback controls and the time dialog of the GM's open game, on screen.
#include "AppWindow.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "screens/play/InitiativeView.h"
#include "screens/play/TimeView.h"
#include "server/TestServer.h"
#include "support/LogScene.h"
#include "sync/LogManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScreenSize;
// The paths are string views, which do not join with + to a literal, hence the std::string around
// them below. The closing slash is part of the path, so a child's name follows directly.
constexpr std::string_view list = "Canvas/PlayScreen/Board/InitiativeView/";
constexpr std::string_view chooser = "Canvas/DesignateCreaturesView/Panel/Buttons/Confirm";
constexpr std::string_view timeBody = "Canvas/TimeView/Panel/Body/Viewport/Content/";

// The fixture runs the test once for each screen size. The window is declared after the server
// because it needs the server's origin.
class InitiativeScreensFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    // Rows count from 0 at the top, and the result ends in a slash so that the name of a child can
    // be added.
    std::string Row(int index) const {
        return std::string(list) + "Scroll/Viewport/Content/Row" + std::to_string(index) + "/";
    }
    // The rows' names as drawn, top down.
    std::vector<std::string> Names(std::size_t count) const {
        // The caller says how many rows it expects; the list itself is not asked for its length.
        std::vector<std::string> names;
        for (std::size_t index = 0; index < count; ++index) {
            names.push_back(window.LabelText(Row(static_cast<int>(index)) + "Name"));
        }
        return names;
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(InitiativeScreensFlow, TheGmStartsInitiativeOverTheMonstersAndPassesTime) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    // The Start button shows that the new game's list is up, before the current map is
    // dereferenced.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(std::string(list) + "ControlInitiative/Start"); }));
    const std::string mapId = window.Object<MapManager>().CurrentMap()->id;
    std::vector<ChangeData> places;
    int column = 0;
    for (const char* id : {"100000001", "100000002", "100000003"}) {
        ChangeData place = testing::LogScene::Place(id, "goblin");
        // Each placement names the map that the GM has open, so the goblins appear on the board in
        // view.
        place.Set("map_id", mapId);
        place.Set("position", engine::Vector2Int{column, 0});
        place.Set("hp", int32_t{7});
        // The goblins stand at (0, 0), (2, 0) and (4, 0), with a free square between neighbours.
        column += 2;
        places.push_back(std::move(place));
    }
    // The three go out in one call, and the wait is for the last of them.
    ASSERT_TRUE(window.Object<LogManager>().SendChanges(places));
    ASSERT_TRUE(
        window.RunUntil([&] { return window.Object<ModelManager>().GetEntity("100000003") != nullptr; }));
    const QImage outside = window.Grab();
    window.Save(outside, QStringLiteral("list-out-of-initiative"));
    // Outside initiative the goblins do not come first: the top row is the GM without a character.
    EXPECT_EQ(window.LabelText(Row(0) + "Name"), "<b>No Character</b> <b>GM</b> (gm)");

    ASSERT_TRUE(window.Click(std::string(list) + "ControlInitiative/Start"));
    // The chooser is confirmed as it opens, with no creature picked by hand. The order that
    // follows shows that all three goblins were taken.
    ASSERT_TRUE(window.Click(std::string(chooser)));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(std::string(list) + "ControlInitiative/End"); }));
    window.RunFor(200);
    // Three goblins and the GM make four rows. The goblins share one name, so they are counted,
    // while the GM's row must be the last.
    const std::vector<std::string> names = Names(4);
    EXPECT_EQ(std::ranges::count(names, "<b>Goblin</b>"), 3) << ::testing::PrintToString(names);
    EXPECT_EQ(names.back(), "<b>No Character</b> <b>GM</b> (gm)");
    const QImage order = window.Grab();
    window.Save(order, QStringLiteral("list-in-initiative"));
    // The row is drawn with its text: more than its background's colour.
    const std::string firstRow = Row(0);
    // Row(0) ends in a slash, and cutting it off gives the path of the row itself. A row drawn
    // blank would be one uniform colour and fail.
    EXPECT_TRUE(testing::NotUniform(order, window.PixelsOf(firstRow.substr(0, firstRow.size() - 1))));

    auto& logs = window.Object<LogManager>();
    // Playback is paused through the log manager, and the controls on screen have to follow.
    logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::paused);
    ASSERT_TRUE(window.RunUntil(
        [&] { return window.Shows("Canvas/PlayScreen/Board/PlaybackControls/Paused/Text"); }));
    window.Save(window.Grab(), QStringLiteral("list-playback-paused"));
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/Board/PlaybackControls/Buttons/FastForward"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/PlayScreen/Board/PlaybackControls"); }))
        << "the controls go once nothing is left to play";

    // The button that ended up in place of Start now ends the initiative, and Start comes back in
    // its turn.
    ASSERT_TRUE(window.Click(std::string(list) + "ControlInitiative/End"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(std::string(list) + "ControlInitiative/Start"); }));
    // The time panel is opened directly; the clicks begin with its TimePasses button.
    window.Object<TimeView>().SetActive(true);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(std::string(timeBody) + "TimePasses"); }));
    window.Save(window.Grab(), QStringLiteral("list-time-panel"));
    ASSERT_TRUE(window.Click(std::string(timeBody) + "TimePasses"));
    // The half minute is typed on purpose: 2.5 must come out as 2 minutes in the message, not as
    // 3.
    ASSERT_TRUE(window.Type("Canvas/Dialog/Panel/Input", "2.5"));
    window.Save(window.Grab(), QStringLiteral("list-time-dialog"));
    ASSERT_TRUE(window.Click("Canvas/Dialog/Panel/Buttons/Button1"));
    ASSERT_TRUE(window.RunUntil([&] {
        // The list is checked for being empty before its last log is read. The message is looked
        // for in that log's first change, so the passing of time must be the latest thing
        // processed.
        const auto& taken = logs.ProcessedLogs();
        return !taken.empty() && taken.back().changes.front().Get("message") == "time passes: 2 minutes.";
    }));
    EXPECT_FALSE(window.Shows("Canvas/TimeView"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, InitiativeScreensFlow,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
