// The GM's maps on screen, with real input against the local server and a player joined from the
// test client, its character on the start map: the map bar and its panel, renaming, the maps menu,
// a new map viewed, floored and made current, its lighting and vision set, the party moved onto it,
// and the start map deleted.

#include "AppWindow.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/editor/MapScreens.h"
#include "screens/editor/MapsMenu.h"
#include "server/TestServer.h"
#include "sync/ChangeData.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Slider.h"
#include "util/Units.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScreenSize;
using testing::paths::dialogOk;

// Walks the GM's map screens in one long test, run at two window sizes, with a client process
// standing in as the player. The constants are control paths; the fixture's helpers click, type
// and drag on them, wait for the result, and ask the client what it holds. Each stage builds on
// the one before: the start map is renamed Cellar, Crypt is added, floored and made current, and
// Cellar can go once the party has moved. Changes travel through the logs, so the test waits for
// them to be processed before it compares the devices. One floor pixel, chosen midway, serves both
// the lighting and the party checks.
const std::string bar = "Canvas/PlayScreen/Board/MapButtons/";
const std::string panel = "Canvas/EditMapPanel/Panel/Body/Viewport/Content/";
const std::string panelClose = "Canvas/EditMapPanel/Panel/Buttons/Close";
const std::string menu = "Canvas/MapsMenu/Panel/Body/Viewport/Content/";
const std::string dialogInput = "Canvas/Dialog/Panel/Input";
const std::string editor = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Map/EditMapView/";
const std::string lighting = "Canvas/EditLightingView/Panel/";
const std::string vision = "Canvas/MapPlayerVisionView/Panel/Body/Viewport/Content/";
const std::string chooser = "Canvas/DesignateCreaturesView/Panel/";
// Unlike the paths above it has no slash at the end, since the bar itself is looked up too; its
// buttons are reached by adding "/Buttons/".
const std::string actionBar = "Canvas/ConfirmedActionView/Bar";

class MapsFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    // Lets the app run a little first, so that the picture shows the outcome of the last input.
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }
    LogManager& Logs() const { return window.Object<LogManager>(); }
    MapManager& Maps() const { return window.Object<MapManager>(); }
    std::string BarName() const { return window.LabelText(bar + "MapName/Label"); }
    // The row may be nested: "Local/Lighting" reads the label at the panel's
    // "Local/Lighting/Value".
    std::string PanelValue(const std::string& row) const { return window.LabelText(panel + row + "/Value"); }
    // The client has every log the app has processed.
    void PlayerCaughtUp() { player.Ok("idle " + std::to_string(Logs().ProcessedLogs().size())); }
    // The client's maps, each as its record, and the id of its current map.
    std::pair<std::vector<ChangeData>, std::string> PlayerMaps() {
        // Without this the client could answer from before the change that the caller wants to
        // see.
        PlayerCaughtUp();
        const integration::Answer answer = player.Call("maps");
        EXPECT_TRUE(answer.ok) << answer.text;
        std::vector<ChangeData> maps;
        for (const std::string& line : answer.lines) {
            if (line.starts_with("map ")) {
                // The four characters dropped are "map ", with its space; what remains is the
                // record's JSON.
                const std::optional<ChangeData> record = ChangeData::FromJson(line.substr(4));
                EXPECT_TRUE(record) << line;
                // An unreadable record has already failed the check above; an empty one takes its
                // place so that the remaining lines are still read.
                maps.push_back(record.value_or(ChangeData{}));
            }
        }
        const std::vector<std::string> words = integration::Words(answer.text);
        // The answer's last word is the id of the current map; an answer without words gives an
        // empty id.
        return {maps, words.empty() ? std::string() : words.back()};
    }
    // The client's map of that name; none when it has none.
    std::optional<ChangeData> PlayerMap(const std::string& name) {
        // The loop refers directly to a member of the returned pair, which keeps the whole pair
        // alive until the loop ends. Reaching the list through a function that returns a reference
        // would not do so before C++23.
        for (const ChangeData& map : PlayerMaps().first) {
            if (map.Get("name") == name) {
                return map;
            }
        }
        return std::nullopt;
    }
    // Clears the dialog's field, then types the text into it.
    void Answer(const std::string& text) {
        // A failed assertion here only leaves this helper, which is why the test wraps its calls
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(window.Click(dialogInput));
        window.Key(Qt::Key_End);
        // The length is taken once, before anything is deleted: "Start Map" gives nine backspaces
        // from the end.
        for (std::size_t i = window.LabelText(dialogInput).size(); i > 0; --i) {
            window.Key(Qt::Key_Backspace);
        }
        ASSERT_TRUE(window.Type(dialogInput, text));
        ASSERT_TRUE(window.Click(dialogOk));
    }
    // The wait starts only if the click worked, and either failure comes back as false, for the
    // caller to assert on.
    bool OpenPanel() {
        return window.Click(bar + "MapName") &&
               window.RunUntil([&] { return window.Shows(panel + "Rename"); });
    }
    bool OpenMenu() {
        return window.Click(bar + "Maps") &&
               window.RunUntil([&] { return window.Shows(menu + "Actions/New"); });
    }
    // The row of the maps menu that shows the name, or empty.
    std::string MenuRow(const std::string& name) const {
        // Searches the menu's own rows by the text they show, because a row's path is not known
        // from the map's name.
        const MapsMenu& maps = *window.Object<MapScreens>().menu;
        for (const auto& row : maps.rows) {
            if (row->nameText.Text() == name) {
                // Ends with a slash so that a button's name can be added, as in MenuRow("Crypt") +
                // "View"; an empty result is how the test tells that the row is absent.
                return row->background.Path() + "/";
            }
        }
        return {};
    }
    // A press in the board, moved in steps to the other pixel and released there.
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        // Time passes after the press and after each move, so the app can handle them as a drag in
        // progress and not as one jump.
        window.RunFor(60);
        for (int step = 1; step <= 8; ++step) {
            // Multiplying before dividing keeps rounding from adding up: for a drag of 80 pixels
            // the steps fall at 10, 20 and so on, and the eighth is exactly the end point.
            QTest::mouseMove(&window.view, from + (to - from) * step / 8);
            window.RunFor(40);
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, to);
        window.RunFor(300);
    }

    static float Brightness(QColor pixel) {
        return static_cast<float>(pixel.redF() + pixel.greenF() + pixel.blueF());
    }
    // Turns a pixel into the engine's colour type, fully opaque, for testing::ColourDistance.
    static engine::Color Colour(QColor pixel) {
        return {static_cast<float>(pixel.redF()), static_cast<float>(pixel.greenF()),
                static_cast<float>(pixel.blueF()), 1};
    }
    // The middle of the floored square nearest the board's middle that no control covers; null
    // when none is in sight.
    QPoint FloorPixel() {
        const QRect board = window.PixelsOf(app::BoardView::boardPath);
        const QRect list = window.PixelsOf("Canvas/PlayScreen/Board/InitiativeView");
        // The constant ends in a slash for its children; the last character is cut off to name the
        // bar itself.
        const QRect mapBar = window.PixelsOf(bar.substr(0, bar.size() - 1));
        const QRect sheet = window.PixelsOf("Canvas/PlayScreen/BottomPanel/Sheet");
        const QImage grab = window.Grab();
        QPoint best;
        for (const MapPiece* piece : Maps().CurrentPieces()) {
            // The centre of the one by one square at the piece's position, taken to metres as the
            // board's points are.
            const engine::Vector3 middle = Units::FT2M(piece->PositionInt(), {1, 1});
            const QPoint at = window.PointOf(middle);
            // The bar, the initiative list and the sheet are drawn over the board, so a pixel
            // under one of them would show the control and a tap there would miss the square.
            if (!window.InBoardView(grab, middle) || list.contains(at) || mapBar.contains(at) ||
                sheet.contains(at)) {
                continue;
            }
            // Nearness is the sum of the horizontal and vertical distance: a square 10 and 5
            // pixels off counts 15 and beats one 8 and 9 off, at 17. On a tie the earlier piece
            // stays. A null point means that none has been found yet.
            if (best.isNull() ||
                (at - board.center()).manhattanLength() < (best - board.center()).manhattanLength()) {
                best = at;
            }
        }
        return best;
    }
    // The reverse of FloorPixel: it looks for the piece whose middle falls on exactly this pixel.
    // That works only while the camera and the visible map are the same as when the pixel was
    // chosen.
    engine::Vector2Int SquareAt(QPoint pixel) const {
        for (const MapPiece* piece : Maps().CurrentPieces()) {
            if (window.PointOf(Units::FT2M(piece->PositionInt(), {1, 1})) == pixel) {
                return piece->PositionInt();
            }
        }
        // Fails the test without stopping it; the default square returned is only there to satisfy
        // the return type.
        ADD_FAILURE() << "no square at the pixel";
        return {};
    }
    // Drags the slider's handle from where it is to the value.
    void DragSlider(const std::string& path, float value) {
        const auto* slider = dynamic_cast<const ui::Slider*>(window.app->canvas.Find(path));
        // Null both when nothing is found at the path and when what is there is not a slider.
        ASSERT_NE(slider, nullptr) << path;
        const QRect drawn = window.PixelsOf(path);
        const auto along = [&](float normalized) {
            // The handle's middle travels the width less one height, starting half a height in.
            // For a slider drawn 200 by 20 the track is 180, so a normalized 0.5 lies 10 + 90 =
            // 100 pixels from the left.
            const float track = static_cast<float>(drawn.width() - drawn.height());
            return QPoint(drawn.left() + drawn.height() / 2 +
                              static_cast<int>(std::lround(normalized * track)),
                          drawn.center().y());
        };
        const float span = slider->MaxValue() - slider->MinValue();
        // The press has to land on the handle, so it starts from the current value. The target is
        // scaled into 0 to 1: on a range from 10 to 30, a value of 15 becomes 5 / 20 = 0.25.
        Drag(along(slider->NormalizedValue()), along((value - slider->MinValue()) / span));
        // An exact comparison, so the pixel dragged to has to give the wanted value itself and not
        // one close to it.
        EXPECT_EQ(slider->Value(), value);
    }

    // Declared first because the window and the client are both built from its address; being
    // destroyed last, it is still there while they shut down.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    integration::ClientProcess player{"piet", server.Port()};
};

TEST_P(MapsFlow, TheGmRenamesAddsViewsMakesCurrentAndDeletesMaps) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    ASSERT_TRUE(window.RunUntil([&] { return Logs().DoneLoading(); }));
    // The answer is the new user's id, which goes into the character's record below as its
    // "player_id".
    const std::string playerId = player.Ok("signup piet@example.com secret1");
    const std::string gameId = player.Ok("join " + window.app->play.currentGame->invite_code);
    player.Ok("connect " + gameId);
    // The raw strings use the delimiter j so that the JSON's quotes need no escaping, and they are
    // split where the player's id goes in. The entity id is fixed here because the party's move
    // looks the character up by it.
    player.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"1,1",)j"
              R"j("name":"Wren","player_id":")j" +
              playerId + R"j("}])j");
    // The record comes from another device, so the app shows the character only after the log has
    // reached it.
    ASSERT_TRUE(window.RunUntil([&] { return Maps().VisibleMap()->ContainsPlayer(); }));

    // The bar names the shown map; its panel tells what it is.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(bar + "MapName"); }));
    EXPECT_EQ(BarName(), "Start Map");
    Shot(QStringLiteral("maps-bar"));
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(window.LabelText(panel + "Name"), "Start Map");
    EXPECT_EQ(PanelValue("Current"), "yes");
    EXPECT_EQ(PanelValue("Local/Lighting"), "bright");
    EXPECT_EQ(PanelValue("Local/Vision"), "player");
    // The start map is already current, so the panel does not offer this; Crypt's panel does
    // further down.
    EXPECT_FALSE(window.Shows(panel + "MakeCurrent"));
    Shot(QStringLiteral("maps-panel"));

    // Renamed, the bar follows once the record is back.
    ASSERT_TRUE(window.Click(panel + "Rename"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogInput); }));
    EXPECT_EQ(window.app->dialog.Message(), "Rename map");
    EXPECT_EQ(window.LabelText(dialogInput), "Start Map");
    Shot(QStringLiteral("maps-rename"));
    ASSERT_NO_FATAL_FAILURE(Answer("Cellar"));
    ASSERT_TRUE(window.RunUntil([&] { return BarName() == "Cellar"; }));
    EXPECT_FALSE(window.Shows("Canvas/EditMapPanel"));

    // A new map: its placeholder first, then its row.
    ASSERT_TRUE(OpenMenu());
    // The notice belongs to a game with a single map; it has to be gone once Crypt's row is there.
    EXPECT_TRUE(window.Shows(menu + "NoOtherMaps"));
    EXPECT_EQ(window.LabelText(menu + "Selected/Value"), "Cellar");
    Shot(QStringLiteral("maps-menu"));
    // Run before the menu's own refresh, which is older: what the menu showed until the log came.
    bool placeholderShown = false;
    const auto watch = Logs().logReceivedCallbacks.Add(
        [&] { placeholderShown = placeholderShown || !MenuRow("Adding: Crypt").empty(); });
    // The watch is already in place, so the log that answers this click cannot slip past it.
    ASSERT_TRUE(window.Click(menu + "Actions/New"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogInput); }));
    EXPECT_EQ(window.app->dialog.Message(), "Name of new map:");
    ASSERT_NO_FATAL_FAILURE(Answer("Crypt"));
    // The placeholder's text is "Adding: Crypt" and rows are matched on the whole name, so only
    // the finished row ends this wait.
    ASSERT_TRUE(window.RunUntil([&] { return !MenuRow("Crypt").empty(); }));
    // The callback holds references to this test's locals, so it is taken out once the new row is
    // there.
    Logs().logReceivedCallbacks.Remove(watch);
    EXPECT_TRUE(placeholderShown);
    EXPECT_TRUE(MenuRow("Adding: Crypt").empty());
    EXPECT_FALSE(window.Shows(menu + "NoOtherMaps"));
    Shot(QStringLiteral("maps-menu-crypt"));

    // Viewed, the empty map opens the editor; floored and saved, it is not the current map.
    ASSERT_TRUE(window.Click(MenuRow("Crypt") + "View"));
    ASSERT_TRUE(window.RunUntil([&] { return BarName() == "Crypt" && window.Shows(editor + "Tools/Pan"); }));
    EXPECT_FALSE(window.Shows("Canvas/MapsMenu"));
    const std::vector<MapPiece*> tiles = window.Object<MapPaletteArea>().Tiles();
    // Compares each tile's model through the member pointer, so no lambda is needed; the palette's
    // order does not matter.
    const auto floor = std::ranges::find(tiles, std::string("stone_floor"), &MapPiece::model);
    ASSERT_NE(floor, tiles.end());
    // Picks the tile through the view and not by a click, so the test need not scroll the palette
    // to it.
    window.Object<EditMapView>().SelectModel(**floor);
    const QRect board = window.PixelsOf(app::BoardView::boardPath);
    // Crosses 80 pixels each way through the board's middle, which leaves floor near the centre
    // for FloorPixel to find.
    Drag(board.center() - QPoint(40, 40), board.center() + QPoint(40, 40));
    ASSERT_FALSE(Maps().CurrentPieces().empty());
    ASSERT_TRUE(window.Click(editor + "Actions/Save"));
    // Saving is done when no log is pending and the map reports no changes of its own.
    ASSERT_TRUE(window.RunUntil([&] { return !Logs().pendingLog && !Maps().Changes(); }));
    // The editor sits in the sheet's Map panel; choosing the chat tab turns away from it before
    // the map bar is used again.
    BottomPanel::instance->chatTab->Select();
    Shot(QStringLiteral("maps-crypt"));
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(PanelValue("Current"), "no");
    ASSERT_TRUE(window.Shows(panel + "MakeCurrent"));
    Shot(QStringLiteral("maps-panel-crypt"));

    // Made current, the player's device has it current too.
    ASSERT_TRUE(window.Click(panel + "MakeCurrent"));
    ASSERT_TRUE(window.RunUntil([&] { return Maps().VisibleMapIsCurrent(); }));
    // Kept as a value, since Cellar becomes the visible map later while the checks on the player's
    // device still need Crypt's id.
    const std::string cryptId = Maps().VisibleMap()->id;
    EXPECT_EQ(PlayerMaps().second, cryptId);

    // The lighting dialog: the board alone, dark in darkness; dim at 3 in the morning is saved.
    const QPoint floorPixel = FloorPixel();
    ASSERT_FALSE(floorPixel.isNull());
    // Measured before the dialog opens, as the base for the darkness check: a reading of 1.5 has
    // to fall below 1.4.
    const float lit = Brightness(window.Grab().pixelColor(floorPixel));
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(window.Click(panel + "Local/Lighting/Edit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(lighting + "Buttons/Save"); }));
    EXPECT_FALSE(window.Shows("Canvas/PlayScreen/TurnStatusView")) << "the play screen hides";
    EXPECT_FALSE(window.Shows(bar + "MapName"));
    Shot(QStringLiteral("maps-lighting"));
    ASSERT_TRUE(window.Click(lighting + "Levels/Darkness/Toggle"));
    window.RunFor(300);
    EXPECT_LT(Brightness(window.Grab().pixelColor(floorPixel)), lit - 0.1f);
    EXPECT_FALSE(window.Shows(lighting + "BrightDetails"));
    EXPECT_FALSE(window.Shows(lighting + "DimDetails"));
    Shot(QStringLiteral("maps-lighting-darkness"));
    ASSERT_TRUE(window.Click(lighting + "Levels/Dim/Toggle"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(lighting + "DimDetails/Slider"); }));
    // The slider runs on past midnight, so 27 stands for 27 - 24 = 3, the hour shown in the label
    // and written in the saved record.
    DragSlider(lighting + "DimDetails/Slider", 27);
    EXPECT_EQ(window.LabelText(lighting + "DimDetails/Hour"), "Hour of Night:\n3 am");
    Shot(QStringLiteral("maps-lighting-dim"));
    ASSERT_TRUE(window.Click(lighting + "Buttons/Save"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/EditLightingView"); }));
    EXPECT_TRUE(window.Shows("Canvas/PlayScreen/TurnStatusView"));
    // The dialog closes without proving that its record is back, so the test waits for that before
    // asking the client.
    ASSERT_TRUE(window.RunUntil([&] { return !Logs().pendingLog; }));
    const std::optional<ChangeData> dim = PlayerMap("Crypt");
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->Get("lighting"), "dim,3,False");

    // The vision dialog: shared sight, saved.
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(PanelValue("Local/Lighting"), "dim");
    ASSERT_TRUE(window.Click(panel + "Local/Vision/Edit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(vision + "Shared/Toggle"); }));
    EXPECT_EQ(window.LabelText(vision + "Heading"), "Crypt - Vision Setting");
    ASSERT_TRUE(window.Click(vision + "Shared/Toggle"));
    Shot(QStringLiteral("maps-vision"));
    ASSERT_TRUE(window.Click("Canvas/MapPlayerVisionView/Panel/Buttons/Save"));
    ASSERT_TRUE(
        window.RunUntil([&] { return !window.Shows("Canvas/MapPlayerVisionView") && !Logs().pendingLog; }));
    const std::optional<ChangeData> shared = PlayerMap("Crypt");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Get("vision_setting"), "shared");

    // The party moves onto a square of Crypt: the character is drawn there, on both devices.
    const QImage before = window.Grab();
    // Worked out now, before the party moves and before Cellar is viewed, while the pixel still
    // belongs to the same piece.
    const engine::Vector2Int square = SquareAt(floorPixel);
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(window.Click(panel + "MoveParty"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chooser + "Buttons/Confirm"); }));
    EXPECT_EQ(window.LabelText(chooser + "Body/Viewport/Content/Heading"), "Move party to Crypt");
    Shot(QStringLiteral("maps-move-party"));
    ASSERT_TRUE(window.Click(chooser + "Buttons/Confirm"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(actionBar); }));
    Shot(QStringLiteral("maps-move-party-square"));
    window.Tap(floorPixel);
    // The tap may already settle the square; the button is pressed only if the bar still shows it,
    // and both ways meet at the wait below.
    if (window.Shows(actionBar + "/Buttons/GoButton")) {
        ASSERT_TRUE(window.Click(actionBar + "/Buttons/GoButton"));
    }
    Entity* wren = window.Object<ModelManager>().GetEntity("100000001");
    ASSERT_NE(wren, nullptr);
    // The map's id is what the wait watches; the square is then checked on its own, so a character
    // put on the wrong square is told apart from one that did not move.
    ASSERT_TRUE(window.RunUntil([&] { return wren->mapId == Maps().VisibleMap()->id; }));
    EXPECT_EQ(wren->PositionInt(), square);
    window.RunFor(500);
    const QImage after = window.Grab();
    window.Save(after, QStringLiteral("maps-party-moved"));
    // Measures the difference in either direction, since the character may be lighter or darker
    // than the floor it covers.
    EXPECT_GT(testing::ColourDistance(after.pixelColor(floorPixel), Colour(before.pixelColor(floorPixel))),
              0.01f)
        << "the character is drawn on the square";
    PlayerCaughtUp();
    const std::string state = player.Ok("state 100000001");
    EXPECT_NE(state.find("\"map_id\":\"" + cryptId + "\""), std::string::npos) << state;
    EXPECT_NE(
        state.find("\"position\":\"" + std::to_string(square.x) + "," + std::to_string(square.y) + "\""),
        std::string::npos)
        << state;

    // Cellar, viewed and deleted: the party has left it, so one question is asked.
    ASSERT_TRUE(OpenMenu());
    ASSERT_FALSE(MenuRow("Cellar").empty());
    ASSERT_TRUE(window.Click(MenuRow("Cellar") + "View"));
    ASSERT_TRUE(window.RunUntil([&] { return BarName() == "Cellar"; }));
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(window.Click(panel + "Delete"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    // The whole message is compared, so an extra warning about characters still on the map would
    // fail here.
    EXPECT_EQ(
        window.app->dialog.Message(),
        "Remove the Cellar map.\n\nThis will delete all of the items contained in the map.\n\nAre you sure "
        "you want to delete?");
    Shot(QStringLiteral("maps-delete"));
    ASSERT_TRUE(window.Click(dialogOk));
    // Only Crypt is left; the count falls once the deletion has gone through.
    ASSERT_TRUE(window.RunUntil([&] { return Maps().Maps().size() == 1u; }));
    // PlayerMap first lets the client catch up, so Cellar's absence is read after the deletion.
    // Finding Crypt next shows that the client's list did not just come back empty.
    EXPECT_FALSE(PlayerMap("Cellar"));
    ASSERT_TRUE(PlayerMap("Crypt"));
    Shot(QStringLiteral("maps-after-delete"));
}

// Runs the whole test once in a tall, narrow window and once in a wide one; each run has its own
// server, window and client, and is named after its size.
INSTANTIATE_TEST_SUITE_P(Sizes, MapsFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
