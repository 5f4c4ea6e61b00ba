// One rebuild of the details panel: a player character with 20 effects carrying 200 items against
// a prop, in the same run (median of 201 rebuilds each). The scene holds what the panel reads: the
// registry, the play state with its game, the effects and the classes, and the panel on a
// phone-sized canvas in GM mode.

#include "MedianTime.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "play/ConditionEffects.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "sheets/details/DetailRow.h"
#include "sheets/details/DetailsView.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace talemoot;

constexpr int effects = 20;
constexpr int items = 200;
constexpr int rebuilds = 201;

} // namespace

int main() {
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    ui::Widget& panel = canvas.AddChild("Panel");

    scene.Create<ErrorLogger>(log, crashReporter);
    scene.Create<EffectManager>();
    scene.Create<CharacterClassManager>();
    auto& models = scene.Create<ModelManager>();
    auto& play = scene.Create<PlayManager>();
    auto game = std::make_shared<Game>();
    game->id = "bench-game";
    game->dm_player_id = "gm-1";
    game->players = {Player{"gm-1", "Gwen"}, Player{"p-1", "Piet"}};
    play.currentGame = game;
    auto& view = scene.Create<DetailsView>();
    view.AttachView(panel);
    scene.Start();

    auto& hero = scene.Create<PlayerCharacter>("Hero");
    hero.id = "101";
    hero.player = Player{"p-1", "Piet"};
    models.Register(hero);
    for (int at = 0; at < effects; ++at) {
        auto asleep = std::make_unique<Asleep>();
        asleep->id = "effect-" + std::to_string(at);
        asleep->entity = &hero;
        hero.effects.push_back(std::move(asleep));
    }
    for (int at = 0; at < items; ++at) {
        auto& item = scene.Create<Entity>("Pebble");
        item.id = std::to_string(1000 + at);
        item.weight = 0.5f;
        models.Register(item);
        item.SetParent(&hero);
    }
    auto& prop = scene.Create<Entity>("Barrel");
    prop.id = "102";
    models.Register(prop);
    scene.Tick();
    canvas.Update();

    view.entity = &hero;
    const double heroMicros = bench::MedianMicros(rebuilds, [&] { view.Refresh(); });
    view.entity = &prop;
    const double propMicros = bench::MedianMicros(rebuilds, [&] { view.Refresh(); });
    // A panel that is not shown stops at once: the figures count only when the rows were filled.
    if (view.GetRow("name") == nullptr || view.GetRow("name")->Value() != "Barrel") {
        std::printf("the panel did not show the prop\n");
        return 1;
    }
    std::printf("details panel rebuild (median of %d, same run):\n", rebuilds);
    std::printf("  player character, %d effects, %d items carried %9.1f us\n", effects, items, heroMicros);
    std::printf("  prop                                        %9.1f us\n", propMicros);
    std::printf("  ratio                                       %9.2fx\n", heroMicros / propMicros);
    return 0;
}
