// Opening the targeting tool for a point ability of range 6, 30 and 100 (Indicate: 201 by 201
// markers), with the catalogue's square markers; and opening and closing it, with the frame that
// removes the markers.

#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/Indicator.h"
#include "play/TargetSelector.h"
#include "support/TestCreature.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>

namespace {

using namespace talemoot;

// Aims at a point within its range; a use does nothing.
class Pointing final : public ActiveAbility {
public:
    Pointing(Character* owner, int32_t range)
        : ActiveAbility(owner)
        , options{.chooseLocation = true, .range = range} {}

    std::string Name() const override { return "Indicate"; }
    int32_t ActionTime() const override { return free; }
    const TargetOptions& TargetingOptions() const override { return options; }
    bool Harmful() const override { return false; }
    void TargetSelected(const TargetSelection*) override {}

    TargetOptions options;
};

struct Board {
    Board() {
        scene.Create<MaterialManager>(catalogue.materials, catalogue.roles);
        models.AddTemplates(catalogue);
        pointMarker.SetParent(&tool);
        tool.Dress(models, *MaterialManager::instance, pointMarker);
        creature.SetPositionInt({0, 0});
        scene.Start();
    }
    engine::SystemClock clock;
    platform::StderrDiagnosticLog log;
    engine::Scene scene{clock, log};
    ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    ModelManager& models = scene.Create<ModelManager>();
    TargetSelector& tool = scene.Create<TargetSelector>();
    Indicator& pointMarker = scene.Create<Indicator>("target point");
    testing::TestCreature& creature = scene.Create<testing::TestCreature>("creature");
};

void OpenTool(benchmark::State& state) {
    Board board;
    auto ability = std::make_shared<Pointing>(&board.creature, static_cast<int32_t>(state.range(0)));
    std::size_t markers = 0;
    for (auto _ : state) {
        TargetSelector::Choose(ability);
        state.PauseTiming();
        markers = board.tool.targetSquares != nullptr ? board.tool.targetSquares->Children().size() : 0;
        board.tool.Cancel();
        board.scene.Tick();
        state.ResumeTiming();
    }
    // The squares the tool drew, counted in the tree after an opening.
    state.counters["markers"] = static_cast<double>(markers);
}
BENCHMARK(OpenTool)->Arg(6)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void OpenAndCloseTool(benchmark::State& state) {
    Board board;
    auto ability = std::make_shared<Pointing>(&board.creature, static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        TargetSelector::Choose(ability);
        board.tool.Cancel();
        board.scene.Tick();
    }
}
BENCHMARK(OpenAndCloseTool)->Arg(6)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
