// The GM's palette over 1,000 templates: making the copies and showing them all against making the
// copies alone; a search per keystroke of "gob" against the plain search over the same copies; and
// the layout of all 1,000 against only putting each where the layout puts it.

#include "MedianTime.h"
#include "ReportingScene.h"
#include "board/CameraManager.h"
#include "board/EntityClasses.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "engine/Collider.h"
#include "rules/GenericEntity.h"
#include "screens/editor/EntityPaletteArea.h"
#include "util/SearchExtension.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;

// An odd number of runs gives the median a single middle sample, the 21st of 41 in sorted order.
constexpr int runs = 41;
// Sets both how many templates are added and the count that the exit code checks at the end.
constexpr std::size_t templateCount = 1000;

// Builds one template entirely from its index, so each run of the program measures the same set.
// For i = 10, 10 % 8 = 2 gives the model "goat 10" in "creatures/beasts", and 10 % 3 = 1 gives a
// box 1.0 wide.
std::shared_ptr<ModelTemplate> Synthetic(std::size_t i) {
    // Paired by position with categories below: both hold eight entries and share the literal 8 in
    // the index, so a new word needs a category and a new modulus too. Of 1,000 names, 500 contain
    // "go" and 125 contain "gob", so the typed prefixes narrow the name matches.
    static const char* const words[] = {"goblin", "gold", "goat", "gong", "bag", "rope", "sword", "torch"};
    static const char* const categories[] = {"monsters",          "items/treasure", "creatures/beasts",
                                             "items/instruments", "items/gear",     "items/gear",
                                             "items/weapons",     "items/lights"};
    auto made = std::make_shared<ModelTemplate>();
    made->model = std::string(words[i % 8]) + " " + std::to_string(i);
    made->entityClass = EntityClasses::Find("Entity");
    made->category = categories[i % 8];
    made->keywords = "synthetic thing number " + std::to_string(i);
    made->tree.name = made->model;
    auto box = std::make_shared<engine::BoxCollider>();
    box->size = {0.5f + static_cast<float>(i % 3) * 0.5f, 1, 1};
    made->tree.components.push_back(box);
    return made;
}

} // namespace

int main() {
    bench::ReportingScene reporting;
    engine::Scene& scene = reporting.scene;
    auto& models = scene.Create<ModelManager>();
    scene.Create<CameraManager>();
    // All templates are in the manager before the area is created and the scene starts, so no
    // later step meets a partly filled manager.
    for (std::size_t i = 0; i < templateCount; ++i) {
        models.AddTemplate(Synthetic(i));
    }
    auto& area = scene.Create<EntityPaletteArea>();
    scene.Start();
    scene.Tick();
    const std::vector<const ModelTemplate*> templates = models.PlaceableModels(false);

    // The baseline destroys its copies within each run, so 41 runs do not pile up 41,000 things.
    // Its closing Tick is timed as well, matching the Tick in the measurement below.
    const double copiesOnly = bench::MedianMicros(runs, [&] {
        std::vector<GenericEntity*> copies;
        for (const ModelTemplate* each : templates) {
            GenericEntity& copy = each->MakeThing(scene);
            // The qualified name calls the SceneObject version of SetParent, even if a derived
            // class declares its own.
            copy.engine::SceneObject::SetParent(&area);
            copies.push_back(&copy);
        }
        for (GenericEntity* copy : copies) {
            copy->Destroy();
        }
        scene.Tick();
    });
    // Must come before the search and layout sections, which work on the originalModels this
    // leaves in the area.
    const double generated = bench::MedianMicros(runs, [&] {
        area.GenerateModels();
        area.ShowCategory("");
        scene.Tick();
    });
    std::printf("GenerateModels + ShowCategory(\"\") of %zu templates %9.1f us  ratio %6.2f  (baseline: the "
                "copies alone, %.1f us)\n",
                area.originalModels.size(), generated, generated / copiesOnly, copiesOnly);

    bool matched = true;
    for (const char* typed : {"g", "go", "gob"}) {
        // Declared outside the lambda so that the count from the last run survives for the
        // printout and the check.
        std::size_t plainCount = 0;
        const double plain = bench::MedianMicros(
            runs, [&] { plainCount = SearchExtension::Search(area.originalModels, typed).size(); });
        std::size_t found = 0;
        const double searched = bench::MedianMicros(runs, [&] { found = area.Search(typed); });
        std::printf("Search(\"%s\") over %zu copies, %zu matched %9.1f us  ratio %6.2f  (baseline: "
                    "SearchExtension.Search, %zu matched, %.1f us)\n",
                    typed, area.originalModels.size(), found, searched, searched / plain, plainCount, plain);
        // One failing prefix keeps this false for the rest. Requiring found > 0 stops two searches
        // that both match nothing from passing as agreement.
        matched = matched && found == plainCount && found > 0;
    }

    // A separate vector of the same pointers, so both layout timings take an identical list.
    const std::vector<GenericEntity*> all = area.originalModels;
    const double placed = bench::MedianMicros(runs, [&] {
        // Starts again at the origin in each run, so the positions repeat: the third copy lands at
        // (-1.5, 0, -1.5) every time.
        engine::Vector3 at{0, 0, 0};
        for (GenericEntity* copy : all) {
            at += engine::Vector3{-0.5f, 0, -0.5f};
            copy->transform.localPosition = at;
        }
    });
    const double laidOut = bench::MedianMicros(runs, [&] { area.Layout(all); });
    std::printf(
        "Layout of %zu copies %9.1f us  ratio %6.2f  (baseline: only setting their positions, %.1f us)\n",
        all.size(), laidOut, laidOut / placed, placed);
    // The exit code reflects only the match counts and the number of copies. Timings are printed
    // but cannot fail the run.
    return matched && area.originalModels.size() == templateCount ? 0 : 1;
}
