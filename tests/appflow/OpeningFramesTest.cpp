// Every frame drawn while the app starts and while a game opens is whole: the version check shows
// its number with its caption, the loading cover says what it waits for from its first frame, the
// chat rows stand in order above the chat field, the compass stands in its corner of the board, and
// the board shows its map from the first frame the cover leaves.
#include "AppWindow.h"
#include "HostedHall.h"
#include "board/CameraManager.h"
#include "integration/ClientProcess.h"
#include "screens/play/Compass.h"
#include "server/TestServer.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

const std::string upgrade = "Canvas/Lobby/UpgradeView/Column/";
const std::string cover = "Canvas/Loading";
const std::string chatPanel = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Chat/";
const std::string chatLog = chatPanel + "ChatLogView";
const std::string chatField = chatPanel + "ChatField";
const std::string rows = chatLog + "/Scroll/Viewport/Content/Rows/";
const std::string noVision = "Canvas/PlayScreen/Board/NoVision";
constexpr int poolSize = 20;
constexpr int chatLines = 8;

std::string LineText(int line) {
    return "Line " + std::to_string(line) + " of the chat";
}

class OpeningFrames : public ::testing::TestWithParam<testing::ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // The frame's fault, once per kind, with the frame it was first seen in.
    void Fault(const std::string& kind, const std::string& what) {
        if (faults.insert(kind).second) {
            ADD_FAILURE() << "frame " << frame << ": " << what;
        }
    }
    std::string Text(const std::string& path) const {
        const QQuickItem* item = window.Item(path);
        return item != nullptr ? item->property("text").toString().toStdString() : std::string();
    }
    // What the drawn items show now, which the next paint puts on screen.
    void CheckVersion() {
        if (window.Shows(upgrade + "CurrentVersionCaption") &&
            (!window.Shows(upgrade + "CurrentVersion") || Text(upgrade + "CurrentVersion").empty())) {
            Fault("version", "\"This app's version:\" without the number");
        }
    }
    void CheckCover() {
        if (!window.Shows(cover)) {
            return;
        }
        if (!window.Shows(cover + "/Message") || Text(cover + "/Message").empty()) {
            Fault("cover", "the loading cover says nothing");
            return;
        }
        coverTexts.insert(Text(cover + "/Message"));
    }
    void CheckChat() {
        if (!window.Shows(chatLog)) {
            return;
        }
        const QRect log = window.PixelsOf(chatLog);
        if (window.Shows(chatField) && window.PixelsOf(chatField).top() < log.bottom()) {
            Fault("log under field", "the chat log runs under the chat field");
        }
        // The shown rows from the top down, each with the line it holds.
        std::vector<std::pair<int, int>> shown;
        for (int i = 0; i < poolSize; ++i) {
            const std::string row = rows + (i == 0 ? std::string("Row") : "Row#" + std::to_string(i + 1));
            if (!window.Shows(row)) {
                continue;
            }
            const QQuickItem* item = window.Item(row);
            const QRect drawn = window.PixelsOf(row).intersected(item->property("clipRect").toRect());
            if (drawn.isEmpty()) {
                continue;
            }
            if (!log.contains(drawn)) {
                Fault("row outside", "a chat row is drawn outside the log");
            }
            const std::string message = Text(row + "/Message");
            int line = -1;
            for (int at = 0; at < chatLines; ++at) {
                line = message.find(LineText(at)) != std::string::npos ? at : line;
            }
            shown.emplace_back(drawn.top(), line);
        }
        std::sort(shown.begin(), shown.end());
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (shown[i].second != shown[i - 1].second + 1) {
                Fault("order", "the chat rows are out of order");
            }
        }
        if (!shown.empty() && shown.back().second == chatLines - 1) {
            newestRowSeen = true;
        }
    }
    void CheckCompass() {
        const auto& drawn = window.board->List().Items(app::BoardView::compass);
        const auto* compass = window.app->scene.FindFirst<Compass>();
        if (!window.board->Shown() || drawn.empty() || compass == nullptr) {
            return;
        }
        // Where the rose is drawn: the middle of its parts, as the main camera shows them.
        const engine::Camera& camera = CameraManager::instance->mainCamera;
        engine::Vector2 low{1e9f, 1e9f};
        engine::Vector2 high{-1e9f, -1e9f};
        for (const engine::DrawItem& item : drawn) {
            const engine::Vector3 at = camera.WorldToScreenPoint(engine::Vector3(item.world[3]));
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        const engine::Vector2 middle = (low + high) * 0.5f;
        const engine::Vector2 meant = compass->positionPlaceholder;
        const engine::Rect& board = camera.viewport;
        const bool inCorner =
            meant.x > board.x + 0.75f * board.width && meant.y > board.y + 0.5f * board.height;
        const float off = std::max(std::abs(middle.x - meant.x), std::abs(middle.y - meant.y));
        if (!inCorner || off > 3) {
            Fault("compass", "the compass is drawn at " + std::to_string(middle.x) + "," +
                                 std::to_string(middle.y) + ", its corner is at " + std::to_string(meant.x) +
                                 "," + std::to_string(meant.y));
        }
        compassSeen = true;
    }
    // Once the cover is off, the board shows the map and what the player's character sees of it.
    void CheckBoard() {
        if (!window.Shows(menuButton) || window.Shows(cover) || window.Shows("Canvas/Lobby")) {
            return;
        }
        if (window.board->List().Items(app::BoardView::tiles).empty()) {
            Fault("board", "the board is shown without its map");
        }
        if (window.Shows(noVision)) {
            Fault("vision",
                  "the board says \"" + Text(noVision) + "\" though the player's character stands on it");
        }
    }
    void CheckFrame() {
        CheckVersion();
        CheckCover();
        CheckChat();
        CheckCompass();
        CheckBoard();
    }
    // Saves the frame as NAME-WIDTHxHEIGHT.png with the other screenshots.
    void Shoot(const QString& name) { window.Save(window.view.grabWindow(), name); }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    int frame = 0;
    std::set<std::string> faults;
    std::set<std::string> coverTexts;
    bool newestRowSeen = false;
    bool compassSeen = false;
};

TEST_P(OpeningFrames, TheVersionCheckShowsTheNumberWithItsCaptionFromTheFirstPaint) {
    // The window was painted once before the first frame.
    ASSERT_TRUE(window.Shows(upgrade + "CurrentVersionCaption"));
    CheckVersion();
    Shoot(QStringLiteral("opening-version"));
    window.afterFrame = [&] {
        ++frame;
        CheckVersion();
        CheckCover();
    };
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/Lobby/UpgradeView"); }));
    EXPECT_EQ(Text(upgrade + "CurrentVersion"), app::AppScene::appVersion);
}

TEST_P(OpeningFrames, EveryFrameWhileAGameOpensIsWhole) {
    integration::ClientProcess gm("gwen", server.Port());
    integration::ClientProcess joiner("piet", server.Port());
    testing::HostHallFor(gm, joiner, "0 0 8 6 stone_floor:0:", "6,4");
    for (int line = 0; line < chatLines; ++line) {
        // One line long enough to wrap, so that rows differ in height.
        const std::string more = line == 3 ? " that goes on and on past the edge of any phone's screen" : "";
        gm.Ok("say " + LineText(line) + more);
    }
    gm.Ok("idle 0");
    ASSERT_FALSE(HasFailure());

    bool coverShot = false;
    bool boardShot = false;
    window.afterFrame = [&] {
        ++frame;
        CheckFrame();
        if (!coverShot && window.Shows(cover) && window.Shows(menuButton)) {
            coverShot = true;
            Shoot(QStringLiteral("opening-cover"));
        }
        if (!boardShot && window.Shows(menuButton) && !window.Shows(cover) && !window.Shows("Canvas/Lobby")) {
            boardShot = true;
            Shoot(QStringLiteral("opening-first-board"));
        }
    };
    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return newestRowSeen && compassSeen; }));
    window.RunFor(300);
    Shoot(QStringLiteral("opening-done"));
    // Which covers a frame catches depends on how fast the server answers; at least one did.
    EXPECT_FALSE(coverTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, OpeningFrames,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         [](const ::testing::TestParamInfo<testing::ScreenSize>& size) {
                             return testing::SizeName(size.param);
                         });

} // namespace
} // namespace talemoot
