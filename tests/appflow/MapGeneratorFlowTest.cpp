// A dungeon generated from the maps menu and saved on the GM's device, shown there once its log is
// back, and the same map on a player's device.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "board/MapData.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/generators/DungeonGenerator.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/editor/MapGeneratorView.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "util/RandomSource.h"
#include "util/Units.h"

#include <QColor>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Tiles = std::map<std::pair<int32_t, int32_t>, std::string>;

// Takes one generated dungeon from the form through preview and save, then checks it from three
// sides: the pieces on the board, the pixels drawn, and what a second client process reports. The
// test notes tiles, rooms and the number of things while the preview is up, and compares them with
// the map that stands once the save's log is processed. Tiles are compared as a map from square to
// tile text, which one helper builds from the board and another from "edit_map" records. The last
// part puts lights out, so it comes after the comparison with the player's device.
class MapGeneratorFlow : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the window can still print what it shows
    // when a check has failed.
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // The sum of the three colour channels, from 0 for black to 3 for white; a margin of 0.1 is
    // thus about a thirtieth of the range.
    static float Brightness(QColor pixel) {
        return static_cast<float>(pixel.redF() + pixel.greenF() + pixel.blueF());
    }
    Tiles AppTiles() const {
        Tiles tiles;
        for (const MapPiece* piece : window.app->scene.FindFirst<MapManager>()->CurrentPieces()) {
            // Keyed by square, so the order of the pieces does not matter when two results are
            // compared.
            tiles[{piece->PositionInt().x, piece->PositionInt().y}] = piece->TileText();
        }
        return tiles;
    }
    // The tiles of the map's last "edit_map" record among the logs.
    static Tiles TilesInLogs(const std::vector<Log>& logs, const std::string& mapId) {
        Tiles tiles;
        for (const Log& log : logs) {
            for (const ChangeData& record : log.changes) {
                // Records without data carry no grid to read and are passed over.
                if (record.Get("type") != "edit_map" || record.Get("map_id") != mapId || !record.GetData()) {
                    continue;
                }
                std::string error;
                const auto raw = MapData::Decompress(*record.GetData(), error);
                // Decoding runs only on data that decompressed; whichever step fails leaves its
                // reason in the error, which the expectation below prints.
                const auto grid = raw ? MapData::Decode(*raw, error) : std::nullopt;
                EXPECT_TRUE(grid) << error;
                if (!grid) {
                    return tiles;
                }
                // A later record replaces the whole result instead of adding to it, so squares
                // erased between two saves do not linger.
                tiles.clear();
                // Both bounds are inclusive: an xMin of 2 and an xMax of 4 give the three columns
                // 2, 3 and 4.
                for (int32_t x = grid->bounds.xMin(); x <= grid->bounds.xMax(); ++x) {
                    for (int32_t y = grid->bounds.yMin(); y <= grid->bounds.yMax(); ++y) {
                        // Zero marks an empty square, so palette entries are counted from one: a
                        // cell of 3 reads palette[2].
                        if (const std::uint16_t cell = grid->cells[grid->CellIndex(x, y)]) {
                            tiles[{x, y}] = grid->palette[cell - 1];
                        }
                    }
                }
            }
        }
        return tiles;
    }

    // Declared before the window, whose initialiser asks it for its origin; members are built in
    // this order and destroyed in reverse, so the server outlives the window.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), 390, 844};
};

TEST_F(MapGeneratorFlow, ASavedDungeonShowsItsRoomsAndLitSconcesAndReachesThePlayersDevice) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    LogManager& logs = *window.app->scene.FindFirst<LogManager>();
    MapManager& maps = *window.app->scene.FindFirst<MapManager>();
    LightingManager& lighting = *window.app->scene.FindFirst<LightingManager>();
    ASSERT_TRUE(window.RunUntil([&] { return logs.DoneLoading(); }));
    const std::shared_ptr<Game> game = window.app->play.currentGame;
    ASSERT_TRUE(game);

    // A player joins on a device of their own.
    integration::ClientProcess player("piet", server.Port());
    player.Ok("signup piet@example.com secret1");
    // The answer to joining is the game's id, which shows that the invite code led to this game.
    EXPECT_EQ(player.Ok("join " + game->invite_code), game->id);
    player.Ok("connect " + game->id);

    // The maps menu's Generate opens the form: a small dungeon with short hallways (the first
    // values), generated, previewed and saved as "Crypt".
    lighting.SetVisionToggle(true);
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/Board/MapButtons/Maps"));
    ASSERT_TRUE(window.Click("Canvas/MapsMenu/Panel/Body/Viewport/Content/Actions/Generate"));
    const std::string form = "Canvas/MapGeneratorView/Panel/";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(form + "Buttons/Generate"); }));
    EXPECT_FALSE(window.Shows("Canvas/MapsMenu"));
    ASSERT_TRUE(window.Click(form + "Body/Viewport/Content/Type/Button"));
    ASSERT_TRUE(window.Click(form + "Body/Viewport/Content/Type/List/Option0"));
    DungeonGenerator& dungeon = *window.app->scene.FindFirst<DungeonGenerator>();
    // The checks below read rooms and entities straight from this object, so it has to be the very
    // generator the form uses.
    ASSERT_EQ(window.Object<MapGeneratorView>().Generator(), &dungeon);
    window.Save(window.Grab(), QStringLiteral("generator-form"));
    {
        // A fixed seed, in force only for the click, so that the random draws made during it
        // repeat from run to run.
        GeneratorRandomSource random(11);
        RandomSource::Scope scope(random);
        ASSERT_TRUE(window.Click(form + "Buttons/Generate"));
    }
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows("Canvas/MapGeneratorPreviewView/Bar/Save"); }));
    const std::string mapId = maps.VisibleMap()->id;
    // A copy, as are the tiles and the count below: the checks after saving need what the preview
    // showed, whatever the generator holds by then.
    const std::vector<engine::RectInt> rooms = dungeon.rooms;
    ASSERT_FALSE(rooms.empty());
    const Tiles generated = AppTiles();
    const std::size_t previewThings = dungeon.entities.size();
    // Counted before the click, so that the wait after the dialog can tell the save's log from
    // those already processed.
    const std::size_t processed = logs.ProcessedLogs().size();
    ASSERT_TRUE(window.Click("Canvas/MapGeneratorPreviewView/Bar/Save"));
    // The name field offers the generator's name: it goes first.
    const std::string nameField = "Canvas/Dialog/Panel/Input";
    ASSERT_TRUE(window.Click(nameField));
    // Backspace deletes to the left of the cursor, so the cursor first goes to the end of the
    // text.
    window.Key(Qt::Key_End);
    // The length is read once, before the first deletion; reading it again on each turn while also
    // counting down would stop halfway.
    for (std::size_t left = window.LabelText(nameField).size(); left > 0; --left) {
        window.Key(Qt::Key_Backspace);
    }
    ASSERT_TRUE(window.Type(nameField, "Crypt"));
    ASSERT_TRUE(window.Click(testing::paths::dialogOk));
    // Both conditions count: a new log has been processed, and none of the app's own is still
    // waiting.
    ASSERT_TRUE(window.RunUntil([&] { return logs.ProcessedLogs().size() > processed && !logs.pendingLog; }));
    ASSERT_TRUE(window.RunUntil([&] { return maps.VisibleMap() && maps.VisibleMap()->id == mapId; }));
    window.RunFor(500);
    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("generated-dungeon"));

    EXPECT_EQ(maps.VisibleMap()->name, "Crypt");
    EXPECT_EQ(AppTiles(), generated);
    const std::vector<Entity*> placed = maps.VisibleMap()->Entities();
    EXPECT_EQ(placed.size(), previewThings);

    // The initiative list lies over the board's left and the map bar over its bottom left: a room's
    // middle under either is not read.
    const QRect list = window.PixelsOf("Canvas/PlayScreen/Board/InitiativeView");
    const QRect mapBar = window.PixelsOf("Canvas/PlayScreen/Board/MapButtons");
    const auto underList = [&](engine::Vector3 world) {
        return list.contains(window.PointOf(world)) || mapBar.contains(window.PointOf(world));
    };
    // Each room's middle shows its floor, lighter than the dark background between rooms.
    const QColor background = window.PixelAt(grab, Units::FT2M(engine::Vector2{-0.5f, -0.5f}));
    // The background was read half a unit to the negative side of the origin on both axes, so this
    // comparison relies on no room reaching that point.
    for (const engine::RectInt& room : rooms) {
        const engine::Vector2 middle = Units::CenterOf(room.Position(), room.Size());
        if (underList(Units::FT2M(middle))) {
            continue;
        }
        const QColor floor = window.PixelAt(grab, Units::FT2M(middle));
        // With a background of 0.3 the floor has to exceed 0.4, enough to tell it from small
        // differences in shading.
        EXPECT_GT(Brightness(floor), Brightness(background) + 0.1f)
            << "room at " << room.x << ", " << room.y << " shows " << floor.name().toStdString();
    }

    // The player's device has the same map and the same things.
    player.Ok("idle " + std::to_string(logs.ProcessedLogs().size()));
    // Decoded from the logs the client holds, so this covers the saved record as well as its
    // delivery.
    EXPECT_EQ(TilesInLogs(player.Dump(), mapId), generated);
    for (const Entity* entity : placed) {
        const std::string answer = player.Ok("state " + entity->id);
        // The JSON starts at the first brace, after any leading words. The last argument turns
        // parse exceptions off, so bad text gives a value that is not an object and fails the next
        // check with the answer printed.
        const auto state = nlohmann::json::parse(answer.substr(answer.find('{')), nullptr, false);
        ASSERT_TRUE(state.is_object()) << answer;
        const ChangeData here = const_cast<Entity*>(entity)->Save();
        for (const char* key : {"model", "map_id", "position", "angle", "name", "materials", "lit"}) {
            // A key missing on both sides compares equal, as two empty optionals; one missing on a
            // single side fails.
            EXPECT_EQ(state.contains(key) ? std::optional(state[key].get<std::string>()) : std::nullopt,
                      here.Get(key))
                << entity->id << " " << key;
        }
    }

    // Each lit sconce lights its room: put out here, the room's middle goes darker.
    std::vector<std::pair<engine::Vector3, float>> litRooms;
    for (Entity* entity : placed) {
        LightSource* light = SaveableBehaviour::PartOf<LightSource>(*entity);
        if (!light || !light->on) {
            continue;
        }
        for (const engine::RectInt& room : rooms) {
            if (const engine::Vector3 middle = Units::FT2M(Units::CenterOf(room.Position(), room.Size()));
                room.Contains(entity->PositionInt()) && !underList(middle)) {
                // Read from the picture taken while all the lights were on, so lights already put
                // out by this loop do not affect it. A room with two lit sconces is listed twice,
                // which only repeats its check.
                litRooms.emplace_back(middle, Brightness(window.PixelAt(grab, middle)));
            }
        }
        light->Set(false);
    }
    // Without this the loop at the end would pass with nothing to check, for instance if the lists
    // covered every lit room.
    ASSERT_FALSE(litRooms.empty());
    // The lights are all out by now, so one refresh serves for the second picture, taken after
    // some more running time.
    lighting.RefreshVisibility();
    window.RunFor(500);
    const QImage unlit = window.Grab();
    window.Save(unlit, QStringLiteral("generated-dungeon-unlit"));
    for (const auto& [middle, brightness] : litRooms) {
        // A middle that read 1.2 with the lights on has to read below 1.1 now.
        EXPECT_LT(Brightness(window.PixelAt(unlit, middle)), brightness - 0.1f)
            << middle.x << ", " << middle.z;
    }
}

} // namespace
} // namespace talemoot
