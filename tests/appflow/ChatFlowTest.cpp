// The play screen's sheet with real input: the chat tab, dragging and double-tapping the sheet, the
// keyboard, and the dice roller, with a player on another device who sees the same chat.
#include "AppWindow.h"
#include "board/MapManager.h"
#include "integration/ClientProcess.h"
#include "integration/ServerProcess.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/play/ChatLogView.h"
#include "server/TestServer.h"
#include "sync/APIWrapper.h"
#include "sync/ChangeData.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;
using testing::ScreenSize;

const std::string sheet = "Canvas/PlayScreen/BottomPanel/Sheet/";
const std::string chatTab = sheet + "Tabs/Chat";
const std::string chatField = sheet + "Panels/Chat/ChatField/Input/";
const std::string rows = sheet + "Panels/Chat/ChatLogView/Scroll/Viewport/Content/Rows/";
// Pool entry 0, the lowest row, is the last of the pool's objects.
const std::string newestRow = rows + "Row#20";
const std::string roller = "Canvas/RollDiceView/Panel/";

const std::vector<ChatRowData>& Rows() {
    static const std::vector<ChatRowData> none;
    const ChatLogView* log = ChatLogView::instance;
    return log != nullptr ? log->rowsData : none;
}
ChatRowData Newest() {
    return Rows().empty() ? ChatRowData{} : Rows().back();
}
std::size_t RowCount() {
    return Rows().size();
}

class ChatFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // A new game of its own, open with the chat field shown.
    void OpenNewGame() {
        ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chatField + "Field"); }));
    }

    float CanvasHeight() const { return window.app->canvas.Size().y; }
    // The sheet's top and the board's bottom, upward from the canvas's bottom.
    float SheetTop() const {
        return CanvasHeight() - window.app->canvas.Find(sheet.substr(0, sheet.size() - 1))->GetRect().y;
    }
    float SheetBottom() const {
        return CanvasHeight() - window.app->canvas.Find(sheet.substr(0, sheet.size() - 1))->GetRect().yMax();
    }
    float BoardBottom() const {
        return CanvasHeight() - window.app->canvas.Find("Canvas/PlayScreen/Board")->GetRect().yMax();
    }
    QPoint CentreOf(const std::string& path) const {
        const QQuickItem* item = window.Item(path);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void Roll(const std::string& expression) {
        ASSERT_TRUE(window.Click(chatField + "Dice"));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(roller + "Dice/Field"); }));
        ASSERT_TRUE(window.Click(roller + "Dice/Clear"));
        ASSERT_TRUE(window.Type(roller + "Dice/Field", expression));
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(ChatFlow, ChatTheSheetAndTheDiceRollerWorkWithRealInput) {
    ASSERT_NO_FATAL_FAILURE(OpenNewGame());
    const std::string gmName = window.app->api.currentPlayer->name;

    // A line typed and sent with Return.
    ASSERT_TRUE(window.Type(chatField + "Field", "Hello there"));
    window.Key(Qt::Key_Return);
    ASSERT_TRUE(window.RunUntil([&] { return RowCount() == 1 && window.Shows(newestRow); }))
        << RowCount() << " rows; field " << window.LabelText(chatField + "Field");
    EXPECT_EQ(Newest().message, "Hello there");
    EXPECT_EQ(window.LabelText(newestRow + "/Message"), "<b>" + gmName + "</b> \"Hello there\"");
    const auto* message = dynamic_cast<const ui::Label*>(window.app->canvas.Find(newestRow + "/Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->Runs().front().bold);
    EXPECT_EQ(window.LabelText(chatField + "Field"), "");
    // A tap opens the row's time and replay button.
    ASSERT_TRUE(window.Click(newestRow));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(newestRow + "/Details/Buttons/Replay"); }));
    EXPECT_TRUE(window.Shows(newestRow + "/Details/Time"));
    window.RunFor(200);
    window.Save(window.Grab(), QStringLiteral("chat"));

    // Dragging the tab: the sheet's top follows the pointer and stops at 0.9 of the window.
    const float scale = window.app->canvas.ScaleFactor();
    QPoint at = CentreOf(chatTab);
    QTest::mousePress(&window.view, Qt::LeftButton, {}, at);
    for (int step = 0; step < 6; ++step) {
        at.setY(at.y() - 40);
        QTest::mouseMove(&window.view, at);
        window.RunFor(20);
    }
    const float followed = SheetTop();
    EXPECT_NEAR(followed, CanvasHeight() - static_cast<float>(at.y()) / scale, 30.0f);
    for (int step = 0; step < 30; ++step) {
        at.setY(std::max(2, at.y() - 40));
        QTest::mouseMove(&window.view, at);
        window.RunFor(10);
    }
    QTest::mouseRelease(&window.view, Qt::LeftButton, {}, at);
    window.RunFor(100);
    EXPECT_FLOAT_EQ(SheetTop(), 0.9f * CanvasHeight());
    EXPECT_FLOAT_EQ(BoardBottom(), SheetTop() - 80);
    BottomPanel& panel = *BottomPanel::instance;
    EXPECT_TRUE(panel.Expanded());

    // A double click takes it back to its normal height, another expands it.
    QTest::mouseDClick(&window.view, Qt::LeftButton, {}, CentreOf(chatTab));
    window.RunFor(100);
    EXPECT_FLOAT_EQ(SheetTop(), panel.originalTopOffset);
    EXPECT_FALSE(panel.Expanded());
    QTest::mouseDClick(&window.view, Qt::LeftButton, {}, CentreOf(chatTab));
    window.RunFor(200);
    EXPECT_FLOAT_EQ(SheetTop(), 2 * panel.originalTopOffset);
    EXPECT_FLOAT_EQ(BoardBottom(), SheetTop() - 80);
    window.Save(window.Grab(), QStringLiteral("sheet-expanded"));
    QTest::mouseDClick(&window.view, Qt::LeftButton, {}, CentreOf(chatTab));
    window.RunFor(100);

    // The keyboard raises the normal sheet, and the board with it.
    window.app->canvas.SetKeyboardHeightPixels(200 * scale);
    window.RunFor(100);
    EXPECT_FLOAT_EQ(SheetBottom(), 200);
    EXPECT_FLOAT_EQ(SheetTop(), panel.originalTopOffset + 200);
    EXPECT_FLOAT_EQ(BoardBottom(), SheetTop() - 80);
    window.app->canvas.SetKeyboardHeightPixels(0);
    window.RunFor(100);
    EXPECT_FLOAT_EQ(SheetTop(), panel.originalTopOffset);

    // The player on another device joins by the code and sees the rolls that are sent.
    integration::ClientProcess player("piet", server.Port());
    player.Ok("signup piet@example.com secret1");
    const std::string gameId = player.Ok("join " + window.app->play.currentGame->invite_code);
    player.Ok("connect " + gameId);

    ASSERT_NO_FATAL_FAILURE(Roll("2d6+3"));
    window.Save(window.Grab(), QStringLiteral("roller"));
    ASSERT_TRUE(window.Click(roller + "Buttons/Roll"));
    ASSERT_TRUE(window.RunUntil([&] { return RowCount() == 2 && !window.Shows(roller + "Dice/Field"); }));
    const std::string rolled = Newest().message;
    ASSERT_TRUE(rolled.starts_with("rolled 2d6+3: ")) << rolled;
    const int total = std::stoi(rolled.substr(14));
    EXPECT_GE(total, 5);
    EXPECT_LE(total, 15);
    EXPECT_EQ(std::ranges::count(Newest().rolls, '\n'), 1) << Newest().rolls;
    EXPECT_TRUE(Newest().rolls.ends_with("\n3")) << Newest().rolls;
    player.Ok("idle 2");
    const integration::Answer chat = player.Call("chat");
    ASSERT_TRUE(chat.ok) << chat.text;
    EXPECT_TRUE(std::ranges::any_of(chat.lines, [&](const std::string& line) {
        return line.find("\"message\":\"" + rolled + "\"") != std::string::npos;
    })) << chat.text;

    // A secret roll shows here only, without a replay button.
    ASSERT_NO_FATAL_FAILURE(Roll("d20"));
    ASSERT_TRUE(window.Click(roller + "Secret/Toggle"));
    ASSERT_TRUE(window.Click(roller + "Buttons/Roll"));
    ASSERT_TRUE(window.RunUntil([&] { return RowCount() == 3 && window.Shows(newestRow); }));
    EXPECT_TRUE(Newest().message.starts_with("<i>secretly</i> rolled d20: ")) << Newest().message;
    EXPECT_EQ(Newest().logId, -1);
    ASSERT_TRUE(window.Click(newestRow));
    window.RunFor(200);
    EXPECT_TRUE(window.Shows(newestRow + "/Details"));
    EXPECT_FALSE(window.Shows(newestRow + "/Details/Buttons/Replay"));
    window.Save(window.Grab(), QStringLiteral("secret-roll"));
    const integration::Answer after = player.Call("chat");
    EXPECT_EQ(after.text, "2");
}

TEST_P(ChatFlow, TheChatStaysOnTheSheetWhenTheGmMakesAMapWithoutFloorCurrent) {
    ASSERT_NO_FATAL_FAILURE(OpenNewGame());
    MapManager& maps = *MapManager::instance;
    LogManager& logs = *LogManager::instance;
    const std::optional<std::string> cellar = maps.AddMap("Cellar", false);
    ASSERT_TRUE(cellar);
    ASSERT_TRUE(window.RunUntil([&] { return maps.Get(*cellar) != nullptr && !logs.pendingLog; }));
    ChangeData current;
    current.Set("type", "set_current_map");
    current.Set("map_id", *cellar, true);
    ASSERT_TRUE(logs.SendChange(std::move(current)));
    ASSERT_TRUE(window.RunUntil([&] {
        return maps.VisibleMap() != nullptr && maps.VisibleMap()->id == *cellar && !logs.pendingLog;
    }));
    window.RunFor(300);
    ASSERT_TRUE(window.app->play.IsGmMode());
    ASSERT_FALSE(maps.HasTiles());
    // The empty map opened the map editor; the GM goes back to the chat tab.
    ASSERT_TRUE(window.Shows(sheet + "Panels/Map/EditMapView"));
    window.Tap(window.PixelsOf(sheet + "Tabs/Chat").center());

    EXPECT_TRUE(window.Shows(sheet + "Panels/Chat/ChatLogView"));
    EXPECT_TRUE(window.Shows(chatField + "Field"));
    const QImage grab = window.Grab();
    const QRect field = window.PixelsOf(chatField + "Field");
    EXPECT_TRUE(grab.rect().contains(field))
        << field.x() << "," << field.y() << " " << field.width() << "x" << field.height();
    EXPECT_TRUE(testing::NotUniform(grab, field)) << "the field and its placeholder are drawn";
    window.Save(grab, QStringLiteral("chat-on-empty-map"));

    // The field still takes a line, and the log shows it.
    ASSERT_TRUE(window.Type(chatField + "Field", "Nothing down here"));
    window.Key(Qt::Key_Return);
    ASSERT_TRUE(window.RunUntil([&] { return RowCount() == 1 && window.Shows(newestRow); }));
    EXPECT_EQ(Newest().message, "Nothing down here");
}

// On a server the test can pause and kill, as a server dies.
class ChatLostLineFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    integration::ServerProcess server;
    testing::AppWindow window{QStringLiteral("http://127.0.0.1:%1").arg(server.Port()), 390, 844};
};

TEST_F(ChatLostLineFlow, ALineSaidAsTheServerDiesIsToldAndIsBackInTheFieldOnceTheGameReopens) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chatField + "Field"); }));

    // The server reads nothing more, so the line is still on its way when it dies.
    server.Pause();
    ASSERT_TRUE(window.Type(chatField + "Field", "Hold the door"));
    window.Key(Qt::Key_Return);
    ASSERT_TRUE(window.RunUntil([] { return LogManager::instance->pendingLog.has_value(); }));
    EXPECT_EQ(window.LabelText(chatField + "Field"), "");
    server.Kill();
    const std::string flash = "Canvas/Flash";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(flash); }));
    window.RunFor(300);
    EXPECT_EQ(window.LabelText(flash + "/Message"), LogManager::messageNotSent);
    const QImage told = window.Grab();
    window.Save(told, QStringLiteral("line-not-sent"));
    EXPECT_TRUE(testing::NotUniform(told, window.PixelsOf(flash + "/Message"))) << "the notice is drawn";

    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    ASSERT_TRUE(window.RunUntil(
        [&] {
            return window.Shows(chatField + "Field") && !window.Shows("Canvas/Loading") &&
                   window.LabelText(chatField + "Field") == "Hold the door";
        },
        30000));
    window.RunFor(200);
    window.Save(window.Grab(), QStringLiteral("line-back"));
    // The notice of the outage went with it: nothing is left to answer.
    EXPECT_FALSE(window.app->dialog.IsShowing()) << window.app->dialog.Message();
    // A notice on screen takes the taps on it, the send button's among them on a phone.
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(flash); }));
    ASSERT_TRUE(window.Click(chatField + "Send"));
    ASSERT_TRUE(window.RunUntil([&] {
        return RowCount() == 1 && window.LabelText(chatField + "Field").empty();
    })) << RowCount()
        << " rows; field " << window.LabelText(chatField + "Field");
    EXPECT_EQ(Newest().message, "Hold the door");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChatFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
