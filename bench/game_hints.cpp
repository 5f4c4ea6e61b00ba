// The game's hints after a log: NotificationWatcher::Check on a 100 x 100 floored map with 300
// things (every seventh a player character, one of them the player's), once for the GM and once
// for a player, against one HasTiles plus one walk of ModelManager::All in the same run. The GM
// here gets to the last of the hints, the walk for something placed; the player's character is a
// fighter, so the check ends at its abilities.

#include "MedianTime.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/CredentialStore.h"
#include "platform/DeviceInfo.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "platform/SecretScrubber.h"
#include "platform/StoredSettings.h"
#include "platform/WebSocketClient.h"
#include "play/PlayManager.h"
#include "rules/CharacterClassManager.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "screens/lobby/NotificationWatcher.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace talemoot;

// Sets up a whole game without a server in Board and times the hint check on it twice, first as
// the GM and then, after AsPlayer has changed who is playing, as a player. Measure sets each check
// beside a plain walk over the same things. Before each measurement main confirms that the board
// is in the state meant, since a check that stopped at another hint would give a time for
// different work.
constexpr int side = 100;
// At 100 squares a row the things fill the first three rows, one to a square.
constexpr int thingCount = 300;
constexpr int runs = 2001;

// No server: the hints send nothing.
class NoHttp final : public platform::HttpClient {
public:
    using HttpClient::HttpClient;

protected:
    // Drops the request and never calls its completion, so nothing leaves the process.
    void Start(const platform::HttpRequest&, Completion) override {}
};

class NoSockets final : public platform::WebSocketClient {
public:
    using WebSocketClient::WebSocketClient;

protected:
    std::unique_ptr<platform::WebSocketConnection> Open(std::shared_ptr<platform::WebSocketLink>) override {
        // No connection is ever opened.
        return nullptr;
    }
};

// Declaration order counts here: the scene is built on the clock and the log, and http and sockets
// on the scene's dispatch queue and the scrubber. Destruction runs the other way round.
struct Board {
    Board() {
        std::filesystem::create_directories(folder);
        credentials.Write("token", "t-1");
        // The same id as the game's dm_player_id below, which makes the local player its GM. The
        // settings and the token are written before APIWrapper is created with them.
        settings.SetString("player_id", "gm-1");
        settings.SetString("player_name", "Gwen");
        scene.Create<ErrorLogger>(log, crashReporter);
        api = &scene.Create<APIWrapper>(
            APIWrapper::Ports{http, sockets, settings, credentials, reachability, device, scrubber});
        logs = &scene.Create<LogManager>(files);
        maps = &scene.Create<MapManager>();
        scene.Create<CharacterClassManager>();
        static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
        scene.Create<MaterialManager>(catalogue.materials);
        models = &scene.Create<ModelManager>();
        models->modelsParent = &scene.Create<engine::SceneObject>("Models");
        models->AddTemplates(catalogue);
        // Needs the catalogue in the model manager first, as the map takes its templates from
        // there.
        maps->AddTemplates(models->AllTemplates());
        maps->Clear(false);
        play = &scene.Create<PlayManager>();
        auto game = std::make_shared<Game>();
        game->id = "bench-game";
        game->dm_player_id = "gm-1";
        game->players = {Player{"gm-1", "Gwen"}, Player{"p-1", "Piet"}};
        // The game is in place before the watcher is created and the scene starts.
        play->currentGame = game;
        watcher = &scene.Create<NotificationWatcher>();
        scene.Start();
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                maps->SetBasic({x, y}, std::string("stone_floor:0:"), true);
            }
        }
        static const char* const kinds[] = {"goblin", "chest", "barrel",    "orc",
                                            "table",  "rock",  "adventurer"};
        for (int i = 0; i < thingCount; ++i) {
            ChangeData place;
            place.Set("type", "place");
            // Index 6, 13, 20 and so on give the adventurers, 42 in all, from which AsPlayer takes
            // its character.
            place.Set("model", kinds[i % 7]);
            place.Set("entity_id", NumberText::Format(int64_t{100000000} + i));
            place.Set("map_id", "0");
            // Column, then row: thing 250 stands at (50, 2).
            place.Set("position", engine::Vector2Int{i % side, i / side});
            // Given straight to the model manager, without a log around it.
            models->ProcessPlace(place);
        }
        // Reports the logs as all received, though none were sent.
        logs->DoneRecieved();
        play->viewPlayer = api->currentPlayer;
    }
    ~Board() {
        // A failed removal is ignored, as an exception must not leave the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The player Piet, acting for one of the player characters.
    void AsPlayer() {
        // Set first, because the view's player and the character's owner are both copied from it.
        api->currentPlayer = Player{"p-1", "Piet"};
        play->viewPlayer = api->currentPlayer;
        for (Entity* entity : models->All()) {
            // The cast gives null for goblins, chests and the like. The loop stops at the first
            // player character, so the others keep the player they had. If there were none, no
            // character would become active, which main checks.
            if (auto* hero = dynamic_cast<PlayerCharacter*>(entity)) {
                hero->player = api->currentPlayer;
                play->SetActiveEntity(hero);
                break;
            }
        }
    }

    // The least work a check over the whole board could do: one HasTiles and one look at each
    // thing's parent. The count is returned so that the walk has a result someone uses.
    std::size_t Baseline() const {
        std::size_t seen = maps->HasTiles() ? 1U : 0U;
        for (const Entity* entity : models->All()) {
            seen += entity->Parent() == nullptr ? 1U : 0U;
        }
        return seen;
    }

    // Named by process id, so runs side by side do not share a folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("talemoot-bench-hints-" + std::to_string(getpid()));
    platform::Files files{folder};
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    platform::SecretScrubber scrubber;
    NoHttp http{scene.GetDispatchQueue(), scrubber};
    NoSockets sockets{scene.GetDispatchQueue(), scrubber};
    platform::MemoryStoredSettings settings;
    platform::MemoryCredentialStore credentials;
    platform::MemoryReachability reachability;
    platform::MemoryDeviceInfo device{platform::DeviceDetails{}};
    // These point at objects made through the scene in the constructor; Board does not delete
    // them.
    APIWrapper* api = nullptr;
    LogManager* logs = nullptr;
    MapManager* maps = nullptr;
    ModelManager* models = nullptr;
    PlayManager* play = nullptr;
    NotificationWatcher* watcher = nullptr;
};

void Line(const char* who, double check, double baseline) {
    // The ratio tells how many plain walks one check costs: 6 us against 2 us prints 3.00.
    std::printf("%-44s %10.2f us   ratio %6.2f  (baseline: HasTiles + walk of All %.2f us)\n", who, check,
                check / baseline, baseline);
}

void Measure(Board& board, const char* who) {
    // Gathers the counts of all baseline runs. Zero at the end would mean the walk met neither
    // tiles nor a thing without a parent, and the ratio would say nothing.
    std::size_t sink = 0;
    const double baseline = bench::MedianMicros(runs, [&] { sink += board.Baseline(); });
    const double check = bench::MedianMicros(runs, [&] { board.watcher->Check(); });
    Line(who, check, baseline);
    if (sink == 0) {
        std::printf("nothing walked\n");
        std::exit(1);
    }
}

} // namespace

int main() {
    Board board;
    // Missing things, a bare map or a player who is not the GM would each send the check down
    // another path, so nothing is timed then.
    if (board.models->All().size() != thingCount || !board.maps->HasTiles() || !board.play->IsGmMode()) {
        std::fprintf(stderr, "the board is not set up: %zu things\n", board.models->All().size());
        return 1;
    }
    std::printf("NotificationWatcher::Check after a log, %d x %d map, %d things, median of %d\n", side, side,
                thingCount, runs);
    Measure(board, "GM: up to the place-things walk");
    // Changes the board for good, so the GM's measurement has to come before it.
    board.AsPlayer();
    // Confirms the switch worked: no longer the GM, and with a character of their own to be
    // checked.
    if (board.play->IsGmMode() || board.play->ActiveCharacter() == nullptr) {
        std::fprintf(stderr, "no player's character\n");
        return 1;
    }
    Measure(board, "player with a fighter");
    return 0;
}
