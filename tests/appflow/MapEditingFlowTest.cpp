// The GM paints a floor with the map editor's box tool, undoes, redoes and saves it through the
// editor's controls, is asked about unsaved edits on leaving, and drags a goblin from the add tab
// onto the board, while a player's device follows, all with real mouse and key input.

#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "rules/GenericEntity.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/EntityPaletteArea.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/editor/PaletteView.h"
#include "screens/play/InitiativeView.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "util/Units.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

namespace talemoot {
namespace {

using testing::ScreenSize;
using Tiles = std::map<std::pair<int32_t, int32_t>, std::string>;

// The label inside the shared dialog that holds its question; the test that leaves the map tab
// with edits reads it.
const std::string dialogMessage = "Canvas/Dialog/Panel/MessageScroll/Viewport/Content/Message";

// Each test starts with OpenEditorWithAPlayer, which sets editor, and then paints through
// TapFloorCopy, which sets floorCopy. The GM acts through the window in this process; the player
// is a separate client that is asked for its state in text.
class MapEditingFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    // Runs while the fixture's members still exist, so the window can still print what it shows at
    // the moment of the failure.
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    CameraManager& cameras() { return window.Object<CameraManager>(); }
    MapManager& maps() { return window.Object<MapManager>(); }
    LogManager& logs() { return window.Object<LogManager>(); }
    BottomPanel& sheet() { return window.Object<BottomPanel>(); }

    // The GM's new game with a player joined on a device of their own, and the map editor open.
    void OpenEditorWithAPlayer() {
        // An ASSERT in a helper returns from that helper alone. This wrapper makes the caller stop
        // too, so later steps do not run on a game that never opened.
        ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
        ASSERT_TRUE(window.RunUntil([&] { return logs().DoneLoading(); }));
        const std::shared_ptr<Game> game = window.app->play.currentGame;
        ASSERT_TRUE(game);
        player.Ok("signup piet@example.com secret1");
        // The join command answers with the id of the game joined, which ties the player's device
        // to the GM's game before it connects.
        EXPECT_EQ(player.Ok("join " + game->invite_code), game->id);
        player.Ok("connect " + game->id);
        // The initiative list lies over the board's left, where the strokes go.
        window.Object<InitiativeView>().SetActive(false);
        window.RunFor(200);
        editor = &window.Object<EditMapView>();
        // The menu is used just when the editor is not open already, so the helper works from
        // either state.
        if (!editor->Open()) {
            ASSERT_TRUE(window.OpenMenu());
            ASSERT_TRUE(window.Click(testing::paths::menu + "GMMenu/EditMap"));
        }
        // An open editor is not enough: TapFloorCopy searches the strip's tiles, so they must have
        // been filled first.
        ASSERT_TRUE(window.RunUntil(
            [&] { return editor->Open() && !window.Object<MapPaletteArea>().Tiles().empty(); }));
        window.RunFor(200);
        // With the pan tool the editor opens with, the GM brings the room's middle under the view's.
        ASSERT_EQ(editor->SelectedTool(), &editor->panTool);
        const engine::Rect view = cameras().mainCamera.viewport;
        // The viewport and the camera's screen points are in canvas units, while mouse events take
        // window pixels; this factor turns the one into the other.
        const float scale = window.app->canvas.ScaleFactor();
        const QPoint centre(static_cast<int>(std::lround((view.x + view.width / 2) * scale)),
                            static_cast<int>(std::lround((view.y + view.height / 2) * scale)));
        // The room the tests paint covers squares 0 to 4 by 0 to 3, that is 5 by 4 squares, so its
        // middle is at 2.5, 2.0 in square units. Dragging that point to the view's centre brings
        // both corners of the later stroke as near to the view as they can be.
        Drag(Pixel(cameras().mainCamera, Units::FT2M(engine::Vector2{2.5f, 2.0f}), scale), centre);
        // The later comparisons take the map to be empty at the start, so a piece left by the pan
        // drag would spoil them.
        ASSERT_TRUE(maps().CurrentPieces().empty()) << "the pan tool draws nothing";
    }

    // Scales first and rounds afterwards, so the error stays within half a window pixel: 100.3 at
    // a scale of 2 gives 201, not 200.
    static QPoint Pixel(const engine::Camera& camera, engine::Vector3 world, float scale) {
        const engine::Vector3 at = camera.WorldToScreenPoint(world);
        return {static_cast<int>(std::lround(at.x * scale)), static_cast<int>(std::lround(at.y * scale))};
    }
    // The pixel of the square's middle, pulled a few pixels inside the main camera's viewport when
    // the middle lies on its edge; it shows the square.
    QPoint BoardPixel(engine::Vector2Int square) {
        const float scale = window.app->canvas.ScaleFactor();
        const engine::Rect r = cameras().mainCamera.viewport;
        const QPoint middle = Pixel(cameras().mainCamera, Units::FT2M(square, {1, 1}), scale);
        const int margin = 4;
        // The low edge is rounded up and the high edge down, so the result stays inside a viewport
        // with fractional edges. For a viewport from 0 to 390 at scale 1 the range is 4 to 386,
        // and a middle at -3 becomes 4. The viewport must be wider and higher than the two margins
        // together, since std::clamp needs its low bound not above its high one.
        return {std::clamp(middle.x(), static_cast<int>(std::ceil(r.x * scale)) + margin,
                           static_cast<int>(std::floor(r.xMax() * scale)) - margin),
                std::clamp(middle.y(), static_cast<int>(std::ceil(r.y * scale)) + margin,
                           static_cast<int>(std::floor(r.yMax() * scale)) - margin)};
    }
    // Pressed at one pixel, moved a little way (past the drag threshold, within the pressed
    // square) and then on in steps to the other, released there.
    void Drag(QPoint from, QPoint to) {
        // The app runs for a while after each mouse event, so that it handles press, moves and
        // release in separate frames as it would with a real hand.
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(60);
        const QPointF way = to - from;
        const double length = std::hypot(way.x(), way.y());
        // Scales the way to a length of 16 pixels: for (30, 40) the length is 50, the factor 0.32
        // and the first move (10, 13) after rounding. A drag of no length stays where it is, which
        // avoids dividing by zero.
        const QPoint first = length > 0 ? from + (way * (16 / length)).toPoint() : from;
        QTest::mouseMove(&window.view, first);
        window.RunFor(40);
        for (int step = 1; step <= 8; ++step) {
            // Multiplying before dividing keeps the fractions until the end: 10 pixels at step 3
            // give 30 / 8, rounded to 4. Step 8 lands exactly on the target, so the release comes
            // where the last move ended.
            QTest::mouseMove(&window.view, first + (to - first) * step / 8);
            window.RunFor(40);
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, to);
        window.RunFor(300);
    }
    // A tap on the floor's copy in the strip, where the map-edit camera draws it.
    void TapFloorCopy() {
        const auto& tiles = window.Object<MapPaletteArea>().Tiles();
        const auto found = std::ranges::find(tiles, std::string("stone_floor"), &MapPiece::model);
        ASSERT_NE(found, tiles.end());
        // Kept for the tests, which compare it with the editor's selected piece and take the
        // expected tile text from it.
        floorCopy = *found;
        // The pixel below depends on where this camera looks, so the camera is moved and given
        // time to draw before the pixel is worked out.
        cameras().FocusOn(cameras().mapEditCamera, *floorCopy, false);
        window.RunFor(100);
        const QPoint at =
            Pixel(cameras().mapEditCamera, floorCopy->VerticalCenter(), window.app->canvas.ScaleFactor());
        // A tap outside the strip would land on some other control, and the failure would then
        // show up much later.
        ASSERT_TRUE(window.PixelsOf(editor->strip->Path()).contains(at)) << "the copy is in the strip";
        window.Tap(at);
    }
    // Relies on the tap choosing the box tool, so that the one drag between opposite corners fills
    // all 20 squares.
    void PaintFloor() {
        ASSERT_NO_FATAL_FAILURE(TapFloorCopy());
        Drag(BoardPixel({0, 0}), BoardPixel({4, 3}));
    }
    // Keyed by square, so that the result compares equal whatever order the pieces are listed in.
    Tiles AppTiles() {
        Tiles tiles;
        for (const MapPiece* piece : maps().CurrentPieces()) {
            tiles[{piece->PositionInt().x, piece->PositionInt().y}] = piece->TileText();
        }
        return tiles;
    }
    // The player's device's tiles, once it has every log the GM's has.
    Tiles PlayerTiles() {
        player.Ok("idle " + std::to_string(logs().ProcessedLogs().size()));
        Tiles tiles;
        // Unlike the commands sent through Ok, this one needs the answer's separate lines, so its
        // success is checked here.
        const integration::Answer answer = player.Call("tiles");
        EXPECT_TRUE(answer.ok) << answer.text;
        for (const std::string& line : answer.lines) {
            std::istringstream words(line);
            std::string word;
            int32_t x = 0;
            int32_t y = 0;
            std::string text;
            // A line "tile 2 3 abc" puts abc under square 2, 3. A line with fewer words, a
            // coordinate that is not a number or another first word is skipped.
            if (words >> word >> x >> y >> text && word == "tile") {
                tiles[{x, y}] = text;
            }
        }
        return tiles;
    }
    void Shot(const QString& name) { window.Save(window.Grab(), QStringLiteral("map-editing-") + name); }

    // Members are built in this order and destroyed in reverse: the window and the player need the
    // server's address when they are built, and the server outlives them both.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    integration::ClientProcess player{"piet", server.Port()};
    // Null until OpenEditorWithAPlayer has run; the fixture points at the editor and does not own
    // it.
    EditMapView* editor = nullptr;
    MapPiece* floorCopy = nullptr;
};

TEST_P(MapEditingFlow, TheGmPaintsAFloorUndoesRedoesAndSavesItAndThePlayerGetsTheSameTiles) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorWithAPlayer());
    Shot("open");
    // Taken before anything is painted, as the picture the painted board's pixels are compared
    // with.
    const QImage empty = window.Grab();
    EXPECT_FALSE(editor->undoButton->LooksEnabled()) << "nothing to undo after a load";

    ASSERT_NO_FATAL_FAILURE(TapFloorCopy());
    // Compares addresses: the selection is the very piece in the strip, not another one of the
    // same model.
    EXPECT_EQ(editor->selectedPiece, floorCopy);
    EXPECT_EQ(editor->SelectedTool(), &editor->boxTool) << "a piece chosen under pan switches to box";
    EXPECT_TRUE(editor->boxToolButton->Selected());
    Shot("floor-chosen");

    Drag(BoardPixel({0, 0}), BoardPixel({4, 3}));
    Tiles painted;
    for (int32_t x = 0; x <= 4; ++x) {
        for (int32_t y = 0; y <= 3; ++y) {
            painted[{x, y}] = floorCopy->TileText();
        }
    }
    EXPECT_EQ(AppTiles(), painted);
    EXPECT_TRUE(editor->undoButton->LooksEnabled());
    EXPECT_TRUE(window.Shows(editor->saveButton->Path()));
    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("map-editing-painted"));
    // The painted floor shows on the board, above the sheet.
    const int sheetTop = window.PixelsOf(sheet().chatTab->background.Path()).top();
    // Both squares lie inside the stroke. They must also be above the sheet, because a pixel
    // covered by it would say nothing about the floor.
    for (const engine::Vector2Int square : {engine::Vector2Int{1, 1}, engine::Vector2Int{3, 2}}) {
        const QPoint at = BoardPixel(square);
        EXPECT_LT(at.y(), sheetTop) << square.x << "," << square.y;
        EXPECT_NE(grab.pixelColor(at), empty.pixelColor(at)) << square.x << "," << square.y;
    }

    // One click takes back all 20 tiles, so a whole box stroke counts as a single step for undo,
    // and likewise for redo.
    ASSERT_TRUE(window.Click(editor->undoButton->background.Path()));
    EXPECT_TRUE(AppTiles().empty()) << "undone";
    Shot("undone");
    ASSERT_TRUE(window.Click(editor->redoButton->background.Path()));
    EXPECT_EQ(AppTiles(), painted) << "redone";

    // Counted before the click, so that a log that comes back quickly is still seen as new. The
    // wait also needs no log to be pending, so the save has been settled by then.
    const std::size_t processed = logs().ProcessedLogs().size();
    ASSERT_TRUE(window.Click(editor->saveButton->Path()));
    ASSERT_TRUE(
        window.RunUntil([&] { return logs().ProcessedLogs().size() > processed && !logs().pendingLog; }));
    window.RunFor(300);
    EXPECT_FALSE(editor->Open());
    EXPECT_TRUE(window.Shows(sheet().chatTab->panel.Path())) << "the chat tab shows after the save";
    EXPECT_FALSE(window.Shows("Canvas/Dialog")) << "nothing is asked of saved edits";
    Shot("saved");
    EXPECT_EQ(PlayerTiles(), painted);
}

TEST_P(MapEditingFlow, LeavingTheMapTabWithEditsAsksWhetherToKeepEditingOrLoseThem) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorWithAPlayer());
    ASSERT_NO_FATAL_FAILURE(PaintFloor());
    ASSERT_FALSE(AppTiles().empty());

    ASSERT_TRUE(window.Click(sheet().chatTab->background.Path()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows("Canvas/Dialog"); }));
    EXPECT_EQ(window.LabelText(dialogMessage), "You have unsaved changes to map:");
    EXPECT_EQ(testing::DialogButtonLabels(window),
              (std::vector<std::string>{"Continue editing", "Lose changes"}));
    const QRect keep = window.PixelsOf(testing::DialogButton(0));
    const QRect lose = window.PixelsOf(testing::DialogButton(1));
    EXPECT_EQ(keep.top(), lose.top()) << "the answers in a row";
    Shot("question");

    ASSERT_TRUE(window.Click(testing::DialogButton(0)));
    ASSERT_TRUE(window.RunUntil([&] { return editor->Open(); }));
    EXPECT_FALSE(AppTiles().empty()) << "the edits are kept";
    EXPECT_TRUE(window.Shows(editor->strip->Path()));
    Shot("continued");

    // Leaving a second time must ask again, as the first answer kept the edits unsaved.
    ASSERT_TRUE(window.Click(sheet().chatTab->background.Path()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows("Canvas/Dialog"); }));
    ASSERT_TRUE(window.Click(testing::DialogButton(1)));
    window.RunFor(300);
    EXPECT_FALSE(editor->Open());
    EXPECT_TRUE(AppTiles().empty()) << "the loaded, empty grid is back";
    EXPECT_FALSE(window.Shows("Canvas/Dialog"));
    Shot("lost");
    // PlayerTiles first waits until the player has as many logs as the GM has processed, so an
    // empty answer does not come from a device that lags behind.
    EXPECT_TRUE(PlayerTiles().empty()) << "nothing went out";
}

TEST_P(MapEditingFlow, TheGmNamesSearchesForAndDragsTheGoblinOntoTheBoard) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorWithAPlayer());
    // A creature stands on floor: the GM paints and saves a room first.
    ASSERT_NO_FATAL_FAILURE(PaintFloor());
    const std::size_t saved = logs().ProcessedLogs().size();
    ASSERT_TRUE(window.Click(editor->saveButton->Path()));
    ASSERT_TRUE(window.RunUntil([&] { return logs().ProcessedLogs().size() > saved && !logs().pendingLog; }));
    ASSERT_TRUE(window.Click(sheet().addTab->background.Path()));
    EntityPaletteArea& area = window.Object<EntityPaletteArea>();
    PaletteView& palette = window.Object<PaletteView>();
    ASSERT_TRUE(window.RunUntil([&] { return PaletteView::Editing() && !area.models.empty(); }));
    window.RunFor(300);
    Shot("palette");
    const float scale = window.app->canvas.ScaleFactor();
    const QRect shown = window.PixelsOf(palette.rectTransform->Path());
    // Looks the goblin up anew at each call, because the search may change the list of models; a
    // pointer from before it is not relied on.
    const auto goblin = [&]() -> GenericEntity* {
        const auto found = std::ranges::find(area.models, std::string("goblin"), &GenericEntity::model);
        return found != area.models.end() ? *found : nullptr;
    };
    ASSERT_NE(goblin(), nullptr);
    // The row runs on past the area's corner: the search brings the goblin into sight.
    ASSERT_TRUE(window.Type(palette.searchField->Path(), "gob"));
    window.RunFor(300);
    EXPECT_EQ(palette.SelectedName(), std::to_string(area.models.size()) + " matched");
    ASSERT_NE(goblin(), nullptr);
    Shot("palette-search");
    const QPoint first = Pixel(cameras().paletteCamera, goblin()->VerticalCenter(), scale);
    ASSERT_TRUE(shown.contains(first)) << "the goblin's copy is in sight";
    window.Tap(first);
    EXPECT_EQ(palette.SelectedName(), "Goblin (cr 0.25)");
    Shot("palette-goblin");

    const std::size_t processed = logs().ProcessedLogs().size();
    // Worked out again instead of reusing the first pixel, since choosing the goblin may have
    // shifted what the palette's camera shows.
    const QPoint from = Pixel(cameras().paletteCamera, goblin()->VerticalCenter(), scale);
    ASSERT_TRUE(shown.contains(from));
    // Square 2, 2 lies within the painted room, so the goblin is dropped on floor.
    Drag(from, BoardPixel({2, 2}));
    Shot("goblin-dropped");
    ASSERT_TRUE(
        window.RunUntil([&] { return logs().ProcessedLogs().size() > processed && !logs().pendingLog; }));
    window.RunFor(300);
    Entity* placed = nullptr;
    for (Entity* entity : maps().VisibleMap()->Entities()) {
        if (entity->model == "goblin") {
            placed = entity;
        }
    }
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->PositionInt(), (engine::Vector2Int{2, 2}));
    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("map-editing-goblin-placed"));
    EXPECT_TRUE(window.InBoardView(grab, placed->WorldPosition()));

    player.Ok("idle " + std::to_string(logs().ProcessedLogs().size()));
    const std::string answer = player.Ok("state " + placed->id);
    // Text ahead of the first brace is cut off. With exceptions turned off, bad JSON gives a
    // discarded value, which the next check reports along with the answer itself.
    const auto state = nlohmann::json::parse(answer.substr(answer.find('{')), nullptr, false);
    ASSERT_TRUE(state.is_object()) << answer;
    // The empty default makes a missing key fail the comparison with a readable message instead of
    // throwing.
    EXPECT_EQ(state.value("model", ""), "goblin");
    EXPECT_EQ(state.value("position", ""), "2,2");
}

// Runs the three tests at a phone's upright size and at a wide one, six cases in all, each named
// after its size.
INSTANTIATE_TEST_SUITE_P(Sizes, MapEditingFlow,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
