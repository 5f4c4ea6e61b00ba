// Darkness cast on the middle of a 100 x 100 map holding 5,000 things, 50 of them shedding magical
// light (10 of those inside its 6 by 6 area): the cast's whole record building, against
// ModelManager.EntitiesInArea alone over the same area, in the same run. The lights a cast puts
// out are lit again between runs, outside the timing.

#include "MedianTime.h"
#include "ReportingScene.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "platform/ContentFolder.h"
#include "play/EffectManager.h"
#include "play/SpellEffects.h"
#include "play/Targeting.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/Darkness.h"
#include "util/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using engine::Vector2Int;

constexpr int side = 100;
constexpr int lightCount = 50;
constexpr int lightsInside = 10;
// An odd number of runs, so that one sample lies exactly in the middle.
constexpr int runs = 201;
const Vector2Int aim{50, 50};

// The two lists run in parallel: ids[i] names the light that bearers[i] sheds, so both must grow
// together. The bearers are borrowed pointers to things the scene holds.
struct Lights {
    std::vector<Entity*> bearers;
    std::vector<std::string> ids;

    // Each bearer sheds a fresh light of spell level 2.
    void Light() {
        EffectManager& effects = *EffectManager::instance;
        for (std::size_t i = 0; i < bearers.size(); ++i) {
            // The first call finds nothing and only adds. Later calls take away the light of the
            // previous run first, whether or not it was put out, so that its id can be used again.
            if (effects.Find(ids[i])) {
                effects.RemoveEffect(*bearers[i], ids[i]);
            }
            auto light = std::make_unique<LightEffect>();
            light->id = ids[i];
            light->spellLevel = 2;
            light->brightRange = 4;
            // The effect is moved into the call, so the local pointer is empty afterwards; the
            // light is reached again by its id.
            effects.AddEffect(*bearers[i], std::move(light));
        }
    }
    // Counts the lights that can still be found by id and are marked as removed. An id that finds
    // nothing adds zero, so a light counts only while its effect can still be looked up.
    int Out() const {
        int out = 0;
        for (const std::string& id : ids) {
            const Effect* light = EffectManager::instance->Find(id);
            out += light && light->Removed() ? 1 : 0;
        }
        return out;
    }
};

} // namespace

int main() {
    bench::ReportingScene reporting;
    engine::Scene& scene = reporting.scene;
    scene.Create<CharacterClassManager>();
    scene.Create<SpellManager>(SpellContent::Load(platform::ContentFolder() / "spells.json").spells);
    scene.Create<EffectManager>();
    auto& maps = scene.Create<MapManager>();
    const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    scene.Create<MaterialManager>(catalogue.materials);
    auto& models = scene.Create<ModelManager>();
    models.modelsParent = &scene.Create<engine::SceneObject>("Models");
    models.AddTemplates(catalogue);
    // The map manager takes its templates from the model manager, so the catalogue has to be added
    // there first.
    maps.AddTemplates(models.AllTemplates());
    maps.Clear(false);
    scene.Start();
    const std::string mapId = maps.VisibleMap() ? maps.VisibleMap()->id : "";

    // One thing on every other square; the lights' bearers are torches.
    const engine::RectInt area{aim.x - 3, aim.y - 3, 6, 6};
    Lights lights;
    int placed = 0;
    int inside = 0;
    int outside = 0;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            // Keeping the squares with an even sum leaves 50 in each column of 100, which makes
            // the 5,000 things.
            if ((x + y) % 2 != 0) {
                continue;
            }
            const bool in = area.Contains({x, y});
            // Inside the area the first ten things met are lit. Outside it, every 120th thing is a
            // candidate: numbers 7, 127, 247 and so on. That gives 42 candidates among 5,000, and
            // the cap stops at the fortieth, number 4687, which makes 50 lights in all.
            const bool lit =
                in ? inside < lightsInside : placed % 120 == 7 && outside < lightCount - lightsInside;
            ChangeData record;
            record.Set("type", "place");
            record.Set("model", lit ? "torch" : (placed % 3 == 0 ? "chest" : "barrel"));
            // Things count up from 100000000 and lights from 900000000, so with 5,000 things the
            // two ranges can't meet, nor reach the wizard's 200000001. Thing 7 is 100000007 and
            // its light 900000007.
            const std::string id = NumberText::Format(int64_t{100000000} + placed);
            record.Set("entity_id", id);
            record.Set("hp", int32_t{5});
            record.Set("map_id", mapId);
            record.Set("position", Vector2Int{x, y});
            models.ProcessPlace(record);
            if (lit) {
                lights.bearers.push_back(models.GetEntity(id));
                lights.ids.push_back(NumberText::Format(int64_t{900000000} + placed));
                (in ? inside : outside) += 1;
            }
            ++placed;
        }
    }
    lights.Light();

    auto& wizard = scene.Create<PlayerCharacter>("Wizard");
    wizard.id = "200000001";
    wizard.mapId = mapId;
    // The sum 95 is odd, so no thing stands on this square. It also lies west of the area, which
    // starts at x = 47, so the caster isn't among the entities counted there.
    wizard.SetPositionInt({45, 50});
    ClassLevel level(*CharacterClassManager::wizard());
    level.SetLevel(5);
    level.variables.Set("Arcane Tradition", "Evocation");
    level.variables.Set("prepared_spells", "Darkness");
    wizard.classLevels = {level};
    models.Register(wizard);
    auto darkness = std::make_shared<Darkness>(*SpellManager::instance->Get("Darkness"),
                                               wizard.GetAbility<Spellcasting>());
    // Names the caster, so that its answer is taken; the aim itself is given below.
    darkness->Plan();
    TargetSelection selection;
    selection.position = engine::Vector2(aim) + engine::Vector2(0.5f, 0.5f);

    std::vector<double> casts;
    std::vector<double> searches;
    // Overwritten by each run, so the printed figure and the exit code rest on the last one. The
    // starting value can't pass for a real count.
    int putOut = -1;
    std::size_t found = 0;
    for (int run = 0; run < runs; ++run) {
        // Each cast puts lights out, so they are lit again before the clock starts. Without this,
        // later casts would have fewer lights to deal with and their times would not be
        // comparable.
        lights.Light();
        auto start = std::chrono::steady_clock::now();
        darkness->TargetSelected(&selection);
        casts.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // Counted after the cast's sample is stored and before the clock restarts, so it falls in
        // neither time.
        putOut = lights.Out();
        start = std::chrono::steady_clock::now();
        // The bare search runs right after the cast, over the same board, so that both medians
        // come from the same conditions and their ratio shows what the cast costs beyond one
        // search.
        found = models.EntitiesInArea(area, mapId).size();
        searches.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    const double cast = bench::Median(casts);
    const double search = bench::Median(searches);
    std::printf("entities %d, lights %zu (%d inside), entities in the area %zu, lights put out per cast %d\n",
                placed, lights.bearers.size(), inside, found, putOut);
    std::printf("%-44s %10.1f us  ratio %7.2f  (baseline EntitiesInArea alone: %.1f us)\n",
                "Darkness cast among 5,000 entities", cast, cast / search, search);
    // A cast that put out no light, or other lights than those inside, would time something else.
    return putOut == lightsInside && placed == 5000 ? 0 : 1;
}
