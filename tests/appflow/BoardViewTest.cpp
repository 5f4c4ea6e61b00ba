/*
 * Runs the whole app in a window against a test server, plays the GM with real mouse, wheel and
 * touch events, and checks the board by the colours of pixels in screenshots. A test opens a new
 * game, changes the map or the creatures, lets frames pass, then grabs the window and asks which
 * catalogue colour lies nearest the pixel over a chosen scene point. The base fixture owns the
 * server and the window and converts between scene points and window pixels; the derived ones add
 * drawing with the editor's tools and a ready room with a goblin. Frames have to run between input
 * and check, because the app takes in input and redraws as its frames go by. The tests run at a
 * tall, narrow window size and at a wide one.
 */
#include "AppWindow.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "board/TouchIndicator.h"
#include "engine/PointerSnapshot.h"
#include "engine/Renderer.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/play/Compass.h"
#include "screens/play/FirstPersonView.h"
#include "screens/play/InitiativeView.h"
#include "server/TestServer.h"
#include "support/LogScene.h"
#include "support/Room.h"
#include "sync/LogManager.h"
#include "util/Units.h"

#include <QColor>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

using testing::ScreenSize;

// The name of the catalogue colour (or the board's background) nearest the pixel.
std::string NearestColour(QColor pixel, const std::vector<engine::MaterialRef>& materials) {
    // The background is the starting candidate, so an empty material list yields "background" and
    // a material must be strictly nearer to replace it. On a tie the earlier candidate stays.
    std::string nearest = "background";
    // The squared distance is enough, since the values are only compared with one another.
    const auto distance = [&](float r, float g, float b) {
        const float dr = static_cast<float>(pixel.redF()) - r;
        const float dg = static_cast<float>(pixel.greenF()) - g;
        const float db = static_cast<float>(pixel.blueF()) - b;
        return dr * dr + dg * dg + db * db;
    };
    // The background's own colour. A pixel of (46, 56, 51) is about (0.180, 0.220, 0.200), so its
    // distance here is almost 0 and hardly any material could beat it.
    float best = distance(0.18f, 0.22f, 0.2f);
    for (const engine::MaterialRef& material : materials) {
        const engine::Color c = material->BaseColor();
        if (const float d = distance(c.r, c.g, c.b); d < best) {
            best = d;
            nearest = material->name;
        }
    }
    return nearest;
}

// Base of the board tests: one server and one app window per test, at the size the test parameter
// gives. Its helpers turn scene points into window pixels and back, by the main camera as it
// stands at the time of the call, so a pixel worked out before the board moves no longer fits
// afterwards.
class BoardViewFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    // Runs while the window member still exists, so a failed test can still print what the app
    // shows.
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // Looks the manager up at each call and dereferences it unchecked, so the scene has to hold
    // one.
    CameraManager& cameras() { return *window.app->scene.FindFirst<CameraManager>(); }
    // The window's pixel over a scene point, and the ground point under a window pixel.
    QPoint PixelOf(engine::Vector3 world) {
        // The camera answers in canvas units, while mouse events and grabs count window pixels;
        // the canvas's scale factor leads from one to the other. At a factor of 2, a canvas x of
        // 100.3 becomes 200.6 and rounds to pixel 201.
        const engine::Vector3 at = cameras().mainCamera.WorldToScreenPoint(world);
        const float scale = window.app->canvas.ScaleFactor();
        return {static_cast<int>(std::lround(at.x * scale)), static_cast<int>(std::lround(at.y * scale))};
    }
    // The way back from PixelOf. The camera manager takes the pointer from the global snapshot and
    // not as an argument, so the wanted pixel is put there for the length of the call.
    engine::Vector3 GroundAt(QPoint pixel) {
        const float scale = window.app->canvas.ScaleFactor();
        engine::PointerSnapshot probe;
        probe.position = {static_cast<float>(pixel.x()) / scale, static_cast<float>(pixel.y()) / scale};
        // Puts the probe in and keeps the real snapshot. It has to be put back below, or the app's
        // next frame would start from a pointer position no input event gave.
        const engine::PointerSnapshot kept = std::exchange(engine::PointerSnapshot::Current(), probe);
        const engine::Vector3 ground = cameras().MouseWorldPosition(&cameras().mainCamera);
        engine::PointerSnapshot::Current() = kept;
        return ground;
    }

    // Declared before the window, whose constructor needs its origin; members go in reverse order,
    // so the server also outlives the app that talks to it.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(BoardViewFlow, ThingsPlacedOnTheBoardShowInTheirColoursOverTheBackground) {
    // A fatal assertion inside a helper only returns from that helper. This wrapper makes the test
    // stop as well, so it does not go on without an open game.
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    window.RunFor(200);
    const QImage empty = window.Grab();

    struct Placed {
        const char* id;
        const char* model;
        engine::Vector2Int square;
        // The material its top shows at its centre.
        const char* top;
    };
    // The squares are chosen to leave square (2, 2) free, between the barrel in (1, 2) and the
    // backpack in (3, 2), for the background check at the end.
    const std::vector<Placed> placed = {{"100000001", "chest", {0, 0}, "Oak"},
                                        {"100000002", "table", {2, 0}, "DarkWood"},
                                        {"100000003", "rock", {0, 2}, "Stone"},
                                        {"100000004", "backpack", {3, 2}, "Leather"},
                                        {"100000005", "barrel", {1, 2}, "Oak"}};
    ModelManager& models = *window.app->scene.FindFirst<ModelManager>();
    // The records go straight to the model manager, without a trip to the server. No frame runs
    // inside this loop, so all five things reach the board as one change.
    for (const Placed& each : placed) {
        ChangeData record = testing::LogScene::Place(each.id, each.model);
        record.Set("position", each.square);
        models.ProcessPlace(record);
    }
    // Read after the placing and before the next frame. Building the tables once per thing would
    // raise the count by five instead of one.
    const std::uint64_t builds = window.board->TableBuilds();
    window.RunFor(300);
    EXPECT_EQ(window.board->TableBuilds(), builds + 1) << "the tables are built once for the change";

    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("board-things"));
    EXPECT_NE(grab, empty);
    const auto& materials = testing::LogScene::Catalogue().materials;
    for (const Placed& each : placed) {
        const Entity* entity = models.GetEntity(each.id);
        // Fatal, because the next line dereferences the entity.
        ASSERT_NE(entity, nullptr) << each.model;
        const QColor pixel = window.PixelAt(grab, entity->WorldPosition());
        EXPECT_EQ(NearestColour(pixel, materials), each.top)
            << each.model << " shows " << pixel.name().toStdString();
    }
    // Between the things and beside the bounds the background shows.
    const float square = Units::m2ftConvert;
    // In squares: (2.5, 2.5) is the middle of the free square, and x = -0.25 lies a quarter of a
    // square west of the bounds, still inside the margin the view shows.
    for (const engine::Vector3 open : {engine::Vector3{2.5f * square, 0, 2.5f * square},
                                       engine::Vector3{-0.25f * square, 0, 1.5f * square}}) {
        EXPECT_EQ(NearestColour(window.PixelAt(grab, open), materials), "background")
            << open.x << "," << open.z;
    }
}

// The GM with the map editor open on an empty map, drawing with the mouse on the main camera.
class RoomDrawingFlow : public BoardViewFlow {
protected:
    // The pixel of the square's middle, pulled a few pixels inside the main camera's viewport
    // when the middle lies on or past its edge (the fit shows only half a square beyond the
    // bounds); it shows the square.
    QPoint PixelIn(engine::Vector2Int square) {
        const CameraManager* found = window.app->scene.FindFirst<CameraManager>();
        // A function that returns a value cannot use the fatal assertions, so a missing manager is
        // recorded as a failure and a default point is returned.
        if (found == nullptr) {
            ADD_FAILURE() << "no cameras";
            return {};
        }
        const engine::Rect r = found->mainCamera.viewport;
        const float scale = window.app->canvas.ScaleFactor();
        const int margin = 4;
        // With the size {1, 1} the conversion gives the middle of a one-square thing; without it,
        // the test below uses the square's corner.
        const QPoint middle = PixelOf(Units::FT2M(square, {1, 1}));
        // The low edges round up and the high edges round down, so a viewport edge between two
        // pixels still leaves the result inside. A left edge at 15.45 pixels gives 16 and, with
        // the margin, 20 as the smallest x. The viewport must be wider and higher than the two
        // margins, since clamp needs its low bound not above its high one.
        const QPoint pixel(std::clamp(middle.x(), static_cast<int>(std::ceil(r.x * scale)) + margin,
                                      static_cast<int>(std::floor(r.xMax() * scale)) - margin),
                           std::clamp(middle.y(), static_cast<int>(std::ceil(r.y * scale)) + margin,
                                      static_cast<int>(std::floor(r.yMax() * scale)) - margin));
        // The pull towards the inside must not have crossed into a neighbouring square, so the
        // pixel is converted back and compared.
        EXPECT_EQ(Units::M2FT(GroundAt(pixel), {1, 1}), square) << square.x << "," << square.y;
        EXPECT_TRUE(window.PixelsOf(app::BoardView::boardPath).contains(pixel));
        return pixel;
    }
    // Pressed at one pixel, moved a little way (past the drag threshold, within the pressed
    // square) and then on in steps to the other, released there. The board holds still under the
    // pointer while a tool strokes.
    void Drag(QPoint from, QPoint to, bool stroke) {
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(60);
        const QPointF way = to - from;
        const double length = std::hypot(way.x(), way.y());
        // The first move goes 16 pixels towards the target. From (100, 100) to (180, 160) the
        // length is 100, the way shrinks to (12.8, 9.6), and the move ends at (113, 110). A drag
        // of no length stays at its start, which also avoids dividing by zero.
        const QPoint first = length > 0 ? from + (way * (16 / length)).toPoint() : from;
        QTest::mouseMove(&window.view, first);
        window.RunFor(40);
        const CameraManager* found = window.app->scene.FindFirst<CameraManager>();
        ASSERT_NE(found, nullptr);
        const engine::Camera& main = found->mainCamera;
        // Copies, taken once the drag is under way; `main` is a reference to the live camera and
        // would compare equal to itself.
        const engine::Vector3 position = main.position;
        const float size = main.orthographicSize;
        for (int step = 1; step <= 6; ++step) {
            // Multiplying before dividing rounds once per step, and the sixth step lands exactly
            // on the target, where the button is then released.
            QTest::mouseMove(&window.view, first + (to - first) * step / 6);
            window.RunFor(40);
        }
        // A drag with the pan tool is meant to move the board, so the caller says whether the view
        // must have held still.
        if (stroke) {
            EXPECT_EQ(main.position, position) << "the board moved under the stroke";
            EXPECT_EQ(main.orthographicSize, size) << "the board zoomed under the stroke";
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, to);
        window.RunFor(300);
    }
    void Stroke(engine::Vector2Int from, engine::Vector2Int to) {
        // Both pixels are worked out before the button goes down, so they belong to the same view
        // of the board.
        const QPoint start = PixelIn(from);
        Drag(start, PixelIn(to), true);
    }
    // Taps a square of the board. The palette strip is drawn by another camera, so its tiles
    // cannot be tapped through this one.
    void Tap(engine::Vector2Int square) {
        const QPoint at = PixelIn(square);
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, at);
        window.RunFor(60);
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, at);
        window.RunFor(400);
    }
    // Returns the palette's first tile of the model, not a copy, so that it can be handed to the
    // editor or compared with its selection. OpenEditor has to have run, since it sets the
    // palette. An unknown name throws, which ends the test as a failure.
    MapPiece& PaletteTile(const std::string& model) {
        const std::vector<MapPiece*>& tiles = palette->Tiles();
        const auto found = std::ranges::find(tiles, model, &MapPiece::model);
        if (found == tiles.end()) {
            throw std::logic_error("no palette tile " + model);
        }
        return **found;
    }
    // The app's own editor in the map tab, which an empty map has opened already.
    void OpenEditor() {
        palette = window.app->scene.FindFirst<MapPaletteArea>();
        editor = window.app->scene.FindFirst<EditMapView>();
        ASSERT_NE(palette, nullptr);
        ASSERT_NE(editor, nullptr);
        BottomPanel::instance->mapTab->Select();
    }

    // Both point at objects of the app's scene, which this fixture does not own; they are null
    // until OpenEditor has found them.
    MapPaletteArea* palette = nullptr;
    EditMapView* editor = nullptr;
};

// Draws a room by hand, checks the map's pieces square by square, saves, and checks the pixels
// after the record has come back. The steps build on one another: the zoom and the pan come first,
// because the strokes need the whole room in view.
TEST_P(RoomDrawingFlow, ARoomTheGmDrawsShowsItsFloorWallsAndDoorwayOnceItsRecordIsBack) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    // The initiative list lies over the board's left, where the strokes go.
    window.Object<InitiativeView>().SetActive(false);
    LogManager& logs = *window.app->scene.FindFirst<LogManager>();
    // The logs of opening the game have to be in first, or the count taken below would rise
    // without the room's record.
    ASSERT_TRUE(window.RunUntil([&] { return logs.DoneLoading(); }));
    window.RunFor(200);
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    window.RunFor(200);
    const QImage empty = window.Grab();
    window.Save(empty, QStringLiteral("map-editor"));
    // Taken before anything is drawn; after the save, a higher count tells that the room's record
    // has come back.
    const std::size_t processed = logs.ProcessedLogs().size();
    MapManager& maps = *window.app->scene.FindFirst<MapManager>();
    ASSERT_TRUE(maps.CurrentPieces().empty());
    // An empty map shows room to draw in, not the one square a fit of nothing would zoom to.
    EXPECT_GE(cameras().mainCamera.orthographicSize, cameras().defaultZoomMain - 1e-3f);

    ASSERT_FALSE(palette->Tiles().empty());
    EXPECT_TRUE(cameras().mapEditCamera.active) << "the strip is drawn";
    EXPECT_FALSE(cameras().mainCamera.Sees(palette->Tiles().front()->Layer()))
        << "the palette's copies are not on the board";
    // The GM zooms out a few wheel notches turned towards them and, with the pan tool the editor
    // starts with, moves the middle of the room to be under the middle of the view, the corner of
    // square (0, 0).
    const QPoint centre = PixelOf(Units::FT2M(engine::Vector2Int{0, 0}));
    const float size = cameras().mainCamera.orthographicSize;
    for (int notch = 0; notch < 4; ++notch) {
        QWheelEvent wheel(centre, window.view.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so an event on the stack is enough.
        QGuiApplication::sendEvent(&window.view, &wheel);
        window.RunFor(60);
    }
    EXPECT_GT(cameras().mainCamera.orthographicSize, size) << "zoomed out";
    // The room covers x 0 to 6 and y 0 to 4, seven by five squares, so its middle is (3.5, 2.5).
    // The last argument is false because this drag is meant to move the board.
    Drag(PixelOf(Units::FT2M(engine::Vector2{3.5f, 2.5f})), centre, false);
    EXPECT_TRUE(maps.CurrentPieces().empty()) << "the pan tool draws nothing";

    // The room of testing::DrawRoom, with the box tool: the floor, the wall along y 4 and the one
    // down x 6, and a tap of the doorway into the first wall.
    const std::size_t versions = maps.UndoVersion();
    // A tap on the floor's copy in the strip, through the map-edit camera, makes it the brush.
    MapPiece& floorCopy = PaletteTile("stone_floor");
    // Brings the tile into the strip's view first; the frames that follow let the strip be drawn
    // with it before its pixel is tapped.
    cameras().FocusOn(cameras().mapEditCamera, floorCopy, false);
    window.RunFor(100);
    // PixelOf goes by the main camera, so the tile's place in the strip is worked out here through
    // the map-edit camera, with the same scaling to window pixels.
    const engine::Vector3 copyAt = cameras().mapEditCamera.WorldToScreenPoint(floorCopy.VerticalCenter());
    const float scale = window.app->canvas.ScaleFactor();
    window.Tap(
        {static_cast<int>(std::lround(copyAt.x * scale)), static_cast<int>(std::lround(copyAt.y * scale))});
    EXPECT_EQ(editor->selectedPiece, &floorCopy);
    editor->SelectModel(floorCopy);
    // Fatal, because the counts below hold for the box tool, which fills the rectangle between
    // press and release.
    ASSERT_EQ(editor->SelectedTool(), &editor->boxTool);
    ASSERT_NO_FATAL_FAILURE(Stroke({0, 0}, {5, 3}));
    // Squares x 0 to 5 by y 0 to 3 make 6 * 4 = 24 floor tiles.
    EXPECT_EQ(maps.CurrentPieces().size(), 24u);
    editor->SelectModel(PaletteTile("stone_wall"));
    // Seven wall pieces along y 4, the corner (6, 4) among them. The next stroke starts at y 3, so
    // it adds four more and leaves the corner alone.
    ASSERT_NO_FATAL_FAILURE(Stroke({0, 4}, {6, 4}));
    ASSERT_NO_FATAL_FAILURE(Stroke({6, 3}, {6, 0}));
    editor->SelectModel(PaletteTile("doorway"));
    ASSERT_NO_FATAL_FAILURE(Tap({2, 4}));
    // Three strokes and one tap.
    EXPECT_EQ(maps.UndoVersion(), versions + 4) << "one version per stroke and tap";
    // Keyed by square, so two pieces on one square would count once. The size of 35 is 24 floor
    // tiles, 7 and 4 wall pieces; the doorway takes the place of the wall at (2, 4) and adds none.
    std::map<Square, std::string> drawn;
    for (const MapPiece* piece : maps.CurrentPieces()) {
        drawn[Square{piece->PositionInt()}] = piece->model;
    }
    EXPECT_EQ(drawn.size(), 35u);
    for (int x = 0; x <= 6; ++x) {
        for (int y = 0; y <= 4; ++y) {
            // The doorway is asked for first, because its square also meets the wall's condition y
            // == 4.
            const char* expected = x == 2 && y == 4   ? "doorway"
                                   : x == 6 || y == 4 ? "stone_wall"
                                                      : "stone_floor";
            EXPECT_EQ(drawn[(Square{x, y})], expected) << x << "," << y;
        }
    }
    maps.Save();
    // Both conditions count: a further log has been processed, and none is still on its way.
    ASSERT_TRUE(window.RunUntil([&] { return logs.ProcessedLogs().size() > processed && !logs.pendingLog; }));
    window.RunFor(300);
    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("board-room"));
    EXPECT_NE(grab, empty);

    // The middle of a square's tile, moved by some squares; the camera looks straight down, so a
    // top's height does not move it.
    const float square = Units::m2ftConvert;
    const auto at = [&](float x, float y) {
        // The whole part picks the tile and the rest is an offset from that tile's middle. For the
        // corner's west arm x is 5.7: tile 5 and 0.7 of a square on, which is 0.3 west of the
        // middle of tile 6.
        const engine::Vector2Int tile{static_cast<int32_t>(std::floor(x)),
                                      static_cast<int32_t>(std::floor(y))};
        const MapPiece* piece = maps.Get(tile);
        const engine::Vector3 middle = piece ? piece->WorldPosition() : Units::FT2M(tile);
        return middle + engine::Vector3{(x - static_cast<float>(tile.x)) * square, 0,
                                        (y - static_cast<float>(tile.y)) * square};
    };
    const auto& materials = testing::LogScene::Catalogue().materials;
    struct Seen {
        const char* what;
        engine::Vector3 point;
        const char* colour;
    };
    // The points beyond the bounds lie 0.8 of a square from a border tile's middle. Half a square
    // leads to the tile's edge, so they are 0.3 outside, within the half square of margin in view.
    const std::vector<Seen> seen = {
        {"floor", at(1, 1), "Flagstone"},
        {"floor", at(4, 2), "Flagstone"},
        {"wall", at(4, 4), "Stone"},
        {"doorway's lintel", at(2, 4), "Oak"},
        // The corner joins the wall running west and the one running south.
        {"corner's west arm", at(6 - 0.3f, 4), "Stone"},
        {"corner's south arm", at(6, 4 - 0.3f), "Stone"},
        // The view holds the bounds and half a square around them.
        {"west of the bounds", at(0, 2) - engine::Vector3{0.8f * square, 0, 0}, "background"},
        {"south of the bounds", at(3, 0) - engine::Vector3{0, 0, 0.8f * square}, "background"},
    };
    for (const Seen& each : seen) {
        const QColor pixel = window.PixelAt(grab, each.point);
        EXPECT_EQ(NearestColour(pixel, materials), each.colour)
            << each.what << " shows " << pixel.name().toStdString();
    }
}

// Takes the same creatures and things through placing, moving, recolouring and deleting, each time
// through the server. Later steps rely on earlier ones: the last shots expect the medium creature
// where the move put it.
TEST_P(BoardViewFlow, CreaturesAndThingsTheGmPlacesMovesRecoloursAndDeletesShowWhereTheyStand) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    LogManager& logs = *window.app->scene.FindFirst<LogManager>();
    ASSERT_TRUE(window.RunUntil([&] { return logs.DoneLoading(); }));
    MapManager& maps = *window.app->scene.FindFirst<MapManager>();
    ModelManager& models = *window.app->scene.FindFirst<ModelManager>();
    // Each step's records go to the server as one log and are drawn once they are back.
    const auto send = [&](std::vector<ChangeData> records) {
        // The count is read before sending, so the return of these very records is what raises it.
        // False means they did not come back within the window's time-out.
        const std::size_t processed = logs.ProcessedLogs().size();
        logs.SendChanges(std::move(records));
        return window.RunUntil([&] { return logs.ProcessedLogs().size() > processed && !logs.pendingLog; });
    };
    testing::DrawRoom(maps);
    maps.RecordUndo();
    maps.Save();
    ASSERT_TRUE(window.RunUntil([&] { return !logs.pendingLog && maps.Get(Square{1, 1}) != nullptr; }));

    // Builds a record only; nothing reaches the board until it is sent. The position is set on top
    // of what the scene helper fills in.
    const auto place = [](const char* id, const char* model, engine::Vector2Int square) {
        ChangeData record = testing::LogScene::Place(id, model);
        record.Set("position", square);
        return record;
    };
    // Two squares by two from (3, 1): it covers x 3 to 4 and y 1 to 2, so its middle is the grid
    // corner (4, 2).
    ChangeData large = place("100000002", "adventurer", {3, 1});
    large.Set("size", "large");
    ASSERT_TRUE(send({place("100000001", "adventurer", {1, 1}), large, place("100000003", "chest", {0, 3}),
                      place("100000004", "goblin", {5, 3})}));

    // Points in squares, as fractions of the grid; the camera looks straight down.
    const float square = Units::m2ftConvert;
    // Counts from the map's origin, so the middle of square (1, 1) is (1.5, 1.5); the point is not
    // tied to any piece.
    const auto at = [&](float x, float y) {
        return engine::Vector3{x * square, 0, y * square};
    };
    const auto& materials = testing::LogScene::Catalogue().materials;
    struct Seen {
        const char* what;
        engine::Vector3 point;
        const char* colour;
    };
    // Lets the change be drawn, then reads all the points from one grab, so they show the same
    // frame. The shot's name appears in the failure message, because several steps share this
    // code.
    const auto expectSeen = [&](const QString& shot, const std::vector<Seen>& seen) {
        window.RunFor(300);
        const QImage grab = window.Grab();
        window.Save(grab, shot);
        for (const Seen& each : seen) {
            const QColor pixel = window.PixelAt(grab, each.point);
            EXPECT_EQ(NearestColour(pixel, materials), each.colour)
                << shot.toStdString() << ": " << each.what << " shows " << pixel.name().toStdString();
        }
    };
    // A medium creature's token fills its square, a large one's its four; the figure stands in
    // the middle.
    expectSeen(QStringLiteral("board-placed"),
               {{"medium creature", at(1.5f, 1.5f), "FineCloth"},
                {"medium creature's token", at(1.7f, 1.7f), "Token"},
                {"beside the medium token", at(2.05f, 1.5f), "Flagstone"},
                {"large creature", at(4, 2), "FineCloth"},
                {"large creature's token", at(4.5f, 2.5f), "Token"},
                {"large creature's token", at(3.5f, 1.5f), "Token"},
                {"chest", at(0.5f, 3.5f), "Oak"},
                {"goblin's base, above the floor", at(5.9f, 3.5f), "TokenBase"},
                {"floor", at(5.5f, 0.5f), "Flagstone"}});

    // The floor and walls have tables of their own. This count is taken once everything placed has
    // been drawn, and it has to stay the same through the move, the recolouring and the deletion.
    const std::uint64_t tileBuilds = window.board->TileTableBuilds();
    ChangeData move;
    move.Set("type", "modify");
    move.Set("entity_id", "100000001");
    move.Set("position", engine::Vector2Int{1, 2});
    ASSERT_TRUE(send({move}));
    expectSeen(QStringLiteral("board-moved"), {{"where the creature stood", at(1.5f, 1.5f), "Flagstone"},
                                               {"where it went", at(1.5f, 2.5f), "FineCloth"},
                                               {"its token", at(1.3f, 2.3f), "Token"}});
    EXPECT_EQ(window.board->TileTableBuilds(), tileBuilds) << "a thing's move leaves the tiles' tables";

    ASSERT_TRUE(send({testing::LogScene::Modify("100000003", "materials", "RedPotion,Iron;;RedPotion")}));
    // The same point showed "Oak" in the first shot, so the colour can only have come from the
    // changed materials.
    expectSeen(QStringLiteral("board-recoloured"), {{"recoloured chest", at(0.5f, 3.5f), "RedPotion"}});

    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "100000002");
    ASSERT_TRUE(send({remove}));
    // Both points lay on the large creature's token; the floor under it has to show again, and the
    // other creature has to stay.
    expectSeen(QStringLiteral("board-deleted"), {{"where the large creature stood", at(4, 2), "Flagstone"},
                                                 {"its token's place", at(3.5f, 1.5f), "Flagstone"},
                                                 {"the medium creature", at(1.5f, 2.5f), "FineCloth"}});
    // The entity is gone from the manager too, not merely from the picture.
    EXPECT_EQ(models.GetEntity("100000002"), nullptr);
    EXPECT_EQ(window.board->TileTableBuilds(), tileBuilds);
}

// A room with a creature on its floor, drawn and back from the server, for the board's input.
class BoardInputFlow : public BoardViewFlow {
protected:
    // The room goes to the server and back, while the goblin's record is handed straight to the
    // model manager and so is known only in this window. Waiting for the loading first keeps the
    // count of processed logs from rising for another reason.
    void OpenRoom() {
        ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
        LogManager& logs = *window.app->scene.FindFirst<LogManager>();
        ASSERT_TRUE(window.RunUntil([&] { return logs.DoneLoading(); }));
        const std::size_t processed = logs.ProcessedLogs().size();
        testing::DrawRoom(maps());
        maps().RecordUndo();
        maps().Save();
        ASSERT_TRUE(
            window.RunUntil([&] { return logs.ProcessedLogs().size() > processed && !logs.pendingLog; }));
        ChangeData record = testing::LogScene::Place("100000001", "goblin");
        record.Set("position", engine::Vector2Int{1, 1});
        models().ProcessPlace(record);
        window.RunFor(300);
    }
    // As with the cameras, a fresh lookup at each call that expects the scene to hold the object.
    MapManager& maps() { return *window.app->scene.FindFirst<MapManager>(); }
    ModelManager& models() { return *window.app->scene.FindFirst<ModelManager>(); }
    // Whether the tiles' middles show their floor where the camera says they are drawn.
    void ExpectTilesWhereTheCameraSays(const QString& shot) {
        const QImage grab = window.Grab();
        window.Save(grab, shot);
        const auto& materials = testing::LogScene::Catalogue().materials;
        // Floor squares away from the goblin in (1, 1), whose token would otherwise cover the
        // floor's colour.
        for (const engine::Vector2Int tile : {engine::Vector2Int{3, 2}, {2, 2}, {4, 1}}) {
            const QPoint pixel = PixelOf(Units::FT2M(tile, {1, 1}));
            // Fatal, because a pixel outside the image has no colour to compare.
            ASSERT_TRUE(grab.rect().contains(pixel)) << shot.toStdString() << " " << tile.x << "," << tile.y;
            EXPECT_EQ(NearestColour(grab.pixelColor(pixel), materials), "Flagstone")
                << shot.toStdString() << " " << tile.x << "," << tile.y;
        }
    }
    // The window pixel of the compass's middle.
    QPoint CompassPixel() {
        const Compass* compass = window.app->scene.FindFirst<Compass>();
        EXPECT_NE(compass, nullptr);
        if (compass == nullptr) {
            return {};
        }
        // Aims a little above the compass's origin, by an amount that grows with its scale, so the
        // point keeps its place on the model at any size.
        return PixelOf(compass->transform.localPosition.Get() +
                       engine::Vector3{0, 0.05f * compass->transform.scale, 0});
    }
    void Tap(QPoint at) { window.Tap(at); }
};

TEST_P(BoardInputFlow, ATapOnTheCreatureSelectsItAndOneOnBareFloorUnselects) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    Entity* goblin = models().GetEntity("100000001");
    ASSERT_NE(goblin, nullptr);
    const PlayManager* play = window.app->scene.FindFirst<PlayManager>();
    ASSERT_NE(play, nullptr);
    // Aims at the figure, 0.3 above the creature's position on the ground.
    Tap(PixelOf(goblin->Position() + engine::Vector3{0, 0.3f, 0}));
    EXPECT_EQ(play->selectedEntity, goblin);
    Tap(PixelOf(Units::FT2M(engine::Vector2Int{4, 2}, {1, 1})));
    EXPECT_EQ(play->selectedEntity, nullptr);
}

// Each gesture comes right after a frame and, at five frames a second, before the next: the
// presses and releases of a quick click, a double click and a short drag all fall between two
// frames. At sixty a second frames come between them.
TEST_P(BoardInputFlow, QuickClicksDoubleClicksAndShortDragsArriveWholeAtFiveFramesASecondAsAtSixty) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    Entity* goblin = models().GetEntity("100000001");
    ASSERT_NE(goblin, nullptr);
    const PlayManager& play = window.app->play;
    const float scale = window.app->canvas.ScaleFactor();
    // Canvas units as window pixels.
    const auto units = [scale](float x) {
        return static_cast<int>(std::lround(x * scale));
    };
    const auto press = [&](QPoint at) {
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, at);
    };
    const auto release = [&](QPoint at) {
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, at);
    };
    const FirstPersonView* firstPerson = window.app->scene.FindFirst<FirstPersonView>();
    ASSERT_NE(firstPerson, nullptr);
    // The slow round comes first. Each part leaves the app with nothing selected or the
    // first-person view closed, so the second round can start in the same way.
    for (const int frameMs : {200, 16}) {
        SCOPED_TRACE(frameMs == 200 ? "five frames a second" : "sixty frames a second");
        window.frameMilliseconds = frameMs;
        // A frame right now restarts the wait for the next one. At 200 ms a frame, the press, the
        // 30 ms and the release then all fall before it; Wait, unlike RunFor, runs a frame only
        // when one is due.
        window.Frame();
        const QPoint creature = PixelOf(goblin->Position() + engine::Vector3{0, 0.3f, 0});
        press(creature);
        window.Wait(30);
        release(creature);
        // Long enough for frames to come even at 200 ms each, so the click is taken in before it
        // is checked.
        window.Wait(500);
        EXPECT_EQ(play.selectedEntity, goblin) << "a quick click on the creature selects it";

        window.Frame();
        const QPoint floor = PixelOf(Units::FT2M(engine::Vector2Int{3, 2}, {1, 1}));
        press(floor);
        window.Wait(30);
        release(floor);
        window.Wait(500);
        EXPECT_EQ(play.selectedEntity, nullptr) << "a quick click on bare floor unselects";

        // A short drag pans from where the press became one, 15 units on, past the threshold of 10.
        const QPoint became = floor + QPoint(units(15), 0);
        const QPoint end = floor + QPoint(units(50), units(20));
        // Read while the board still lies as before the drag; the same ground point is looked for
        // under the release later.
        const engine::Vector3 touched = GroundAt(became);
        window.Frame();
        press(floor);
        window.Wait(20);
        QTest::mouseMove(&window.view, became);
        window.Wait(20);
        QTest::mouseMove(&window.view, floor + QPoint(units(35), units(10)));
        window.Wait(20);
        // The last move went to (35, 10) units and the release comes at (50, 20) without a move
        // there, so the release's own position has to count. Press to release takes 60 ms, less
        // than one slow frame.
        release(end);
        window.Wait(500);
        const engine::Vector3 under = GroundAt(end);
        EXPECT_NEAR(under.x, touched.x, 0.02f) << "the point where the drag began is under the release";
        EXPECT_NEAR(under.z, touched.z, 0.02f);
        EXPECT_EQ(play.selectedEntity, nullptr) << "and it was no tap";

        // A double click on the compass looks through the active creature's eyes.
        window.app->play.SetActiveEntity(goblin);
        window.Frame();
        const QPoint compass = CompassPixel();
        // Two clicks of 30 ms with 40 ms after each make 140 ms, so at five frames a second both
        // fall into one gap between frames.
        for (int click = 0; click < 2; ++click) {
            press(compass);
            window.Wait(30);
            release(compass);
            window.Wait(40);
        }
        window.Wait(500);
        EXPECT_TRUE(firstPerson->ActiveSelf()) << "the double click opened the first-person view";
        // Fatal, because the second round needs the ordinary board view back.
        ASSERT_TRUE(window.Click("Canvas/ConfirmedActionView/Bar/Buttons/CancelButton"));
        window.RunFor(300);
        EXPECT_FALSE(firstPerson->ActiveSelf());
    }
}

TEST_P(BoardInputFlow, AWheelStepZoomsAboutThePointerAndADragPansTheBoard) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    engine::Camera& main = cameras().mainCamera;
    const QPoint tile = PixelOf(Units::FT2M(engine::Vector2Int{3, 2}, {1, 1}));
    const engine::Vector3 under = GroundAt(tile);
    // Sends one wheel event at the tile's pixel and lets the zoom settle; a positive angle turns
    // the wheel away from the user.
    const auto wheel = [&](int angle) {
        QWheelEvent notch(tile, window.view.mapToGlobal(tile), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&window.view, &notch);
        window.RunFor(300);
    };
    const float size = main.orthographicSize;
    wheel(120);
    EXPECT_LT(main.orthographicSize, size) << "a notch away from the user zooms in";
    // Zooming about the pointer means that the ground under it stays, whatever the new size.
    const engine::Vector3 still = GroundAt(tile);
    EXPECT_NEAR(still.x, under.x, 1e-2);
    EXPECT_NEAR(still.z, under.z, 1e-2);
    wheel(-120);
    // A step in and a step out do not cancel out, since each scales the size it finds. With a
    // speed of 0.1 they give 0.9 * 1.1 = 0.99 of the first size.
    EXPECT_NEAR(main.orthographicSize, size * (1 - cameras().scrollSpeed) * (1 + cameras().scrollSpeed), 1e-4)
        << "a notch towards the user zooms out";

    // The tile first touched ends under the release.
    const QPoint from = tile;
    const QPoint to = tile + QPoint(60, 40);
    const engine::Vector3 touched = GroundAt(from);
    QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
    window.RunFor(60);
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(&window.view, from + (to - from) * step / 6);
        window.RunFor(40);
    }
    QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, to);
    window.RunFor(300);
    // The drag holds the point under the pointer once it has moved past the drag threshold, a few
    // pixels from the press: the same tile.
    EXPECT_EQ(Units::M2FT(GroundAt(to)), Units::M2FT(touched));
    // Without this, a board that never moved and a drag that ended in the same square could not be
    // told apart.
    EXPECT_NE(Units::M2FT(GroundAt(from)), Units::M2FT(touched)) << "the board moved";
    window.Save(window.Grab(), QStringLiteral("board-panned"));

    // Dragged far off the board, from below the bar on the board area's far side (clear of the
    // compass in its corner) on over the sheet to the window's other corner (the board keeps the
    // pointer while it drags), it comes back on release, within reach of what it shows.
    const QRect area = window.PixelsOf("Canvas/PlayScreen/Board");
    ASSERT_GT(area.bottom(), 180);
    // Below the invitation bubble, which hangs under the menu button while the GM is alone, and
    // the vision toggle under it.
    int top = 160;
    for (const char* corner :
         {"Canvas/PlayScreen/MenuButton/NotificationBubble", "Canvas/PlayScreen/MenuButton/VisionToggle"}) {
        if (window.Shows(corner)) {
            top = std::max(top, window.PixelsOf(corner).bottom() + 10);
        }
    }
    ASSERT_GT(area.bottom(), top + 20);
    // A quarter of the board's width in from its right edge, far enough from the left to make the
    // drag long.
    const QPoint start(area.right() - area.width() / 4, top);
    const QPoint far(20, window.view.height() - 20);
    QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, start);
    window.RunFor(60);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(&window.view, start + (far - start) * step / 8);
        window.RunFor(40);
    }
    EXPECT_FALSE(cameras().GetClosestComponent(main, CameraManager::MaxDistance(main)) == std::nullopt)
        << "off the board while dragged";
    QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, far);
    window.RunFor(300);
    // With a distance of 0 the call is used to get the nearest thing itself, whose distance is
    // then measured here.
    const std::optional<engine::Vector3> nearest = cameras().GetClosestComponent(main, 0);
    ASSERT_TRUE(nearest.has_value());
    const engine::Vector3 focus = cameras().CameraFocusWorldPosition(&main);
    // Measured along the ground, by x and z alone; the height of the thing found plays no part.
    EXPECT_LE(glm::length(engine::Vector2{nearest->x - focus.x, nearest->z - focus.z}),
              CameraManager::MaxDistance(main) + 1e-3f)
        << "the nearest thing lies within reach of the camera's focus";
}

TEST_P(BoardInputFlow, TwoFingersSpreadingZoomInAndTurningTurnTheBoardWhichIsDrawnWhereTheCameraSays) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    engine::Camera& main = cameras().mainCamera;
    const float size = main.orthographicSize;
    const float yaw = engine::EulerAngles(main.rotation).y;
    const QPoint middle = PixelOf(Units::FT2M(engine::Vector2Int{3, 2}, {1, 1}));
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    // The temporary sends its touch points when it goes at the end of the statement, so both
    // fingers arrive in one event.
    QTest::touchEvent(&window.view, touchscreen)
        .press(0, middle - QPoint(30, 0))
        .press(1, middle + QPoint(30, 0));
    window.RunFor(60);
    for (int step = 1; step <= 6; ++step) {
        // The fingers start 60 pixels apart and end 180 apart, 90 on either side of the middle.
        QTest::touchEvent(&window.view, touchscreen)
            .move(0, middle - QPoint(30 + step * 10, 0))
            .move(1, middle + QPoint(30 + step * 10, 0));
        window.RunFor(40);
    }
    EXPECT_LT(main.orthographicSize, size) << "spreading zooms in";
    const float spread = main.orthographicSize;
    // The line between the fingers turns a little each step.
    for (int step = 1; step <= 6; ++step) {
        // The arm's length of 90 is where the spreading stopped, so the distance between the
        // fingers stays nearly the same and only its direction changes. Six steps of 0.05 radians
        // come to 0.3, about 17 degrees, well over the 5 asked for below. Cutting to whole pixels
        // shortens the arm slightly, which the 5% tolerance on the zoom allows for.
        const QPoint arm(static_cast<int>(90 * std::cos(step * 0.05)),
                         static_cast<int>(90 * std::sin(step * 0.05)));
        QTest::touchEvent(&window.view, touchscreen).move(0, middle - arm).move(1, middle + arm);
        window.RunFor(40);
    }
    QTest::touchEvent(&window.view, touchscreen).release(0, middle).release(1, middle);
    window.RunFor(300);
    EXPECT_NEAR(main.orthographicSize, spread, 0.05f * spread) << "turning is no zoom";
    EXPECT_GT(std::abs(engine::SignedAngle(engine::EulerAngles(main.rotation).y - yaw)), 5)
        << "the board turned";

    // Where the camera says a tile's middle is drawn, the tile shows.
    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("board-turned"));
    const auto& materials = testing::LogScene::Catalogue().materials;
    for (const engine::Vector2Int tile : {engine::Vector2Int{3, 2}, {2, 2}, {4, 1}}) {
        const QPoint pixel = PixelOf(Units::FT2M(tile, {1, 1}));
        ASSERT_TRUE(grab.rect().contains(pixel)) << tile.x << "," << tile.y;
        EXPECT_EQ(NearestColour(grab.pixelColor(pixel), materials), "Flagstone") << tile.x << "," << tile.y;
    }
}

TEST_P(BoardInputFlow, TheTilesShowWhereTheCameraSaysAtStartAndAfterAThreeFingerOrbit) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    ExpectTilesWhereTheCameraSays(QStringLiteral("board-start"));

    engine::Camera& main = cameras().mainCamera;
    const engine::Vector3 before = engine::EulerAngles(main.rotation);
    const QPoint middle = PixelOf(Units::FT2M(engine::Vector2Int{3, 2}, {1, 1}));
    const std::vector<QPoint> fingers = {QPoint(-40, 0), QPoint(0, -30), QPoint(40, 0)};
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    // With false the sequence does not send itself; the loop gathers all three fingers and
    // commit() sends them as one event. Sent one by one, they could pass for a touch of one or two
    // fingers first.
    auto press = QTest::touchEvent(&window.view, touchscreen, false);
    for (int finger = 0; finger < 3; ++finger) {
        press.press(finger, middle + fingers[static_cast<std::size_t>(finger)]);
    }
    press.commit();
    window.RunFor(60);
    for (int step = 1; step <= 6; ++step) {
        auto move = QTest::touchEvent(&window.view, touchscreen, false);
        for (int finger = 0; finger < 3; ++finger) {
            move.move(finger,
                      middle + fingers[static_cast<std::size_t>(finger)] + QPoint(step * 12, step * 8));
        }
        move.commit();
        window.RunFor(40);
    }
    auto release = QTest::touchEvent(&window.view, touchscreen, false);
    for (int finger = 0; finger < 3; ++finger) {
        // (72, 48) is the offset of the sixth move, so the fingers lift where they last were and
        // add no further motion.
        release.release(finger, middle + fingers[static_cast<std::size_t>(finger)] + QPoint(72, 48));
    }
    release.commit();
    window.RunFor(300);
    const engine::Vector3 after = engine::EulerAngles(main.rotation);
    EXPECT_GT(std::abs(engine::SignedAngle(after.y - before.y)), 5) << "the board turned";
    // A pitch of 90 degrees looks straight down, so a smaller one means that the view has tilted.
    EXPECT_LT(engine::SignedAngle(after.x), 85.5f) << "the view is no longer straight down";
    ExpectTilesWhereTheCameraSays(QStringLiteral("board-orbited"));
}

TEST_P(BoardInputFlow,
       ACompassTapResetsToTheOpeningViewAndADoubleTapLooksThroughTheCreaturesEyesUntilCancelled) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    engine::Camera& main = cameras().mainCamera;
    // A copy, so it keeps the opening view while `main` goes on following the live camera.
    const engine::Camera opening = main;
    const QImage openingGrab = window.Grab();
    // Used twice, so it asks for the compass's pixel anew each time. The release comes at (-60,
    // 36) from the press, exactly where the sixth step ended.
    const auto orbit = [&] {
        // A drag on the compass orbits the board.
        const QPoint compass = CompassPixel();
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, compass);
        window.RunFor(60);
        for (int step = 1; step <= 6; ++step) {
            QTest::mouseMove(&window.view, compass + QPoint(-step * 10, step * 6));
            window.RunFor(40);
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, compass + QPoint(-60, 36));
        window.RunFor(300);
        // For small turns, the length of the difference of two unit vectors is about the angle in
        // radians: 0.05 is nearly 3 degrees.
        EXPECT_GT(glm::length(main.Forward() - opening.Forward()), 0.05f) << "the drag orbited";
    };
    orbit();
    window.Save(window.Grab(), QStringLiteral("board-compass-orbited"));

    Tap(CompassPixel());
    EXPECT_NEAR(glm::length(main.Forward() - engine::Vector3{0, -1, 0}), 0, 1e-4) << "straight down";
    EXPECT_NEAR(glm::length(main.Up() - engine::Vector3{0, 0, 1}), 0, 1e-4) << "north up";
    EXPECT_NEAR(glm::length(main.position - opening.position), 0, 1e-3) << "over the board's middle";
    EXPECT_EQ(main.orthographicSize, opening.orthographicSize);
    const QImage reset = window.Grab();
    window.Save(reset, QStringLiteral("board-compass-reset"));
    ExpectTilesWhereTheCameraSays(QStringLiteral("board-compass-reset"));
    // The board looks as it opened: hardly a pixel differs.
    const QRect board = window.PixelsOf("Canvas/PlayScreen/Board").intersected(reset.rect());
    int samples = 0;
    int differing = 0;
    // Takes one pixel in eight each way, which keeps the comparison quick and still covers the
    // whole board.
    for (int y = board.top(); y < board.bottom(); y += 8) {
        for (int x = board.left(); x < board.right(); x += 8) {
            ++samples;
            const QColor was = openingGrab.pixelColor(x, y);
            const engine::Color wasColour{static_cast<float>(was.redF()), static_cast<float>(was.greenF()),
                                          static_cast<float>(was.blueF()), 1};
            // A squared distance of 1e-3 is a difference of about 0.032, or 8 steps of 255 in one
            // channel; smaller differences do not count.
            differing += testing::ColourDistance(reset.pixelColor(x, y), wasColour) > 1e-3f ? 1 : 0;
        }
    }
    // Also keeps the limit below from becoming 0: the division is of whole numbers, and with fewer
    // than 100 samples even a perfect match would fail.
    ASSERT_GT(samples, 100);
    EXPECT_LT(differing, samples / 100)
        << differing << " of " << samples << " pixels differ from the opening";

    // The first tap of a double tap does not reset: leaving first person comes back to the orbit.
    orbit();
    // A copy of the rotation to come back to, as the first-person view changes the camera's own.
    const engine::Quaternion orbited = main.rotation;
    Entity* goblin = models().GetEntity("100000001");
    ASSERT_NE(goblin, nullptr);
    window.app->play.SetActiveEntity(goblin);
    const QPoint at = CompassPixel();
    // Pressed step by step and not with Tap, which lets 400 ms of frames pass after each release
    // and would pull the two taps apart.
    for (int tap = 0; tap < 2; ++tap) {
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, at);
        window.RunFor(40);
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, at);
        window.RunFor(40);
    }
    window.RunFor(300);
    const FirstPersonView* firstPerson = window.app->scene.FindFirst<FirstPersonView>();
    ASSERT_NE(firstPerson, nullptr);
    const Compass* compassObject = window.app->scene.FindFirst<Compass>();
    ASSERT_NE(compassObject, nullptr);
    ASSERT_TRUE(firstPerson->ActiveSelf()) << "the double tap opened the first-person view";
    EXPECT_FALSE(main.orthographic);
    EXPECT_EQ(window.LabelText("Canvas/ConfirmedActionView/Bar/ActionText"), "First Person");
    // The position is on the ground, so the eye level is added to its height.
    const engine::Vector3 eyes = goblin->Position() + engine::Vector3{0, goblin->EyeLevel(), 0};
    EXPECT_NEAR(glm::length(main.position - eyes), 0, 1e-3f) << "the camera stands at its eyes";
    EXPECT_FALSE(compassObject->ActiveSelf()) << "the compass hides";
    ASSERT_NE(goblin->GetComponentInChildren<engine::Renderer>(), nullptr);
    EXPECT_FALSE(goblin->GetComponentInChildren<engine::Renderer>()->enabled) << "its own figure hides";
    window.Save(window.Grab(), QStringLiteral("board-first-person"));

    // Dragging towards the top of the window tilts the view down.
    const QRect area = window.PixelsOf("Canvas/PlayScreen/Board");
    const QPoint from(area.center().x(), area.top() + area.height() / 3);
    // A greater pitch looks further down, so the value after the drag has to be larger by more
    // than 5 degrees.
    const float pitch = engine::SignedAngle(engine::EulerAngles(main.rotation).x);
    QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
    window.RunFor(60);
    for (int step = 1; step <= 5; ++step) {
        // Window y grows downwards, so subtracting moves the pointer to the top. The release at 60
        // is the end of the fifth step.
        QTest::mouseMove(&window.view, from - QPoint(0, step * 12));
        window.RunFor(40);
    }
    QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 60));
    window.RunFor(200);
    EXPECT_GT(engine::SignedAngle(engine::EulerAngles(main.rotation).x), pitch + 5)
        << "it looks further down";
    window.Save(window.Grab(), QStringLiteral("board-first-person-down"));

    ASSERT_TRUE(window.Click("Canvas/ConfirmedActionView/Bar/Buttons/CancelButton"));
    window.RunFor(500);
    EXPECT_FALSE(firstPerson->ActiveSelf());
    EXPECT_TRUE(main.orthographic);
    // Turning the local forward axis (0, 0, 1) by the kept rotation gives the direction the camera
    // had before the double tap.
    EXPECT_NEAR(glm::length(main.Forward() - orbited * engine::Vector3{0, 0, 1}), 0, 1e-4)
        << "still orbited as before the double tap";
    EXPECT_TRUE(compassObject->ActiveSelf()) << "the compass is back";
    const auto* figure = goblin->GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->enabled) << "the creature shows again";
    ExpectTilesWhereTheCameraSays(QStringLiteral("board-first-person-done"));
}

TEST_P(BoardInputFlow, WithTouchesIndicatedARingFollowsEachTouchAndGoesAfterItEnds) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    ASSERT_NE(TouchIndicator::instance, nullptr);
    // A static switch, not a setting of this window; the Disable at the end turns it back so that
    // it does not stay on after the test.
    TouchIndicator::Enable();
    const QPoint at = PixelOf(Units::FT2M(engine::Vector2Int{3, 2}, {1, 1}));
    // The board without a marker, against which the later grabs are compared.
    const QImage before = window.Grab();
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    // The finger stays down until the release below, so the grab is taken while the touch is still
    // going on.
    QTest::touchEvent(&window.view, touchscreen).press(0, at);
    window.RunFor(200);
    const QImage touched = window.Grab();
    window.Save(touched, QStringLiteral("board-touch-marker"));
    // The ring's rim, beside the touch point, in the touch marker model's colour; the board shows
    // there without it.
    const QPoint rim = at + QPoint(20, 0);
    const auto* look = TouchIndicator::instance->indicators[0]->GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(look, nullptr);
    ASSERT_FALSE(look->sharedMaterials.empty());
    const engine::Color ring = look->sharedMaterials.front()->BaseColor();
    const QColor shown = touched.pixelColor(rim);
    // The tolerance of 0.06 is about 15 steps of 255 per channel.
    EXPECT_NEAR(shown.redF(), ring.r, 0.06) << shown.name().toStdString();
    EXPECT_NEAR(shown.greenF(), ring.g, 0.06) << shown.name().toStdString();
    EXPECT_NEAR(shown.blueF(), ring.b, 0.06) << shown.name().toStdString();
    // Shows that the ring's colour is not simply what the floor has there.
    EXPECT_NE(before.pixelColor(rim), shown);
    const float scale = window.app->canvas.ScaleFactor();
    // Marker positions are in canvas units, so the touched pixel is divided by the scale factor;
    // the tolerance is one unit.
    EXPECT_NEAR(TouchIndicator::instance->MarkerPosition(0).x, static_cast<float>(at.x()) / scale, 1);
    QTest::touchEvent(&window.view, touchscreen).release(0, at);
    window.RunFor(1000);
    const QImage after = window.Grab();
    EXPECT_EQ(after.pixelColor(rim), before.pixelColor(rim)) << "gone after its linger";
    // Nothing of the markers is drawn on the board itself, as at its corner.
    const QPoint corner = PixelOf(Units::FT2M(engine::Vector2Int{0, 0}));
    EXPECT_EQ(after.pixelColor(corner), before.pixelColor(corner));
    EXPECT_EQ(touched.pixelColor(corner), before.pixelColor(corner));
    TouchIndicator::Disable();
}

// A derived fixture does not take over the tests of its base, so each of the three needs sizes of
// its own; without them its tests would not run. The names come out as 390x844 and 1280x800, made
// of letters and digits as test names must be.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardInputFlow,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, RoomDrawingFlow,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, BoardViewFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
