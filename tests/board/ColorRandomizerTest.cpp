/*
 * Checks how a thing's listed material slots get colours drawn from named colour sets.
 * GenerateList builds a new list of materials and reports entries it cannot use; Generate and
 * placing a thing put the drawn colours on it, from where they go into its saved record and on to
 * any copy made from that record. The fixture supplies a small catalogue and two sets with fixed
 * results, so exact colours can be compared. The last test runs the shipped catalogue against the
 * shipped sets.
 */
#include "board/ColorRandomizer.h"

#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "board/generators/ColorGenerator.h"
#include "platform/ContentFolder.h"
#include "platform/Files.h"
#include "rules/Entity.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Entry = ColorRandomizer::RandomizedMaterial;

// A thing of two meshes: the first takes a grey paint and a material without a base colour,
// the second the paint alone. Red and blue are sets without variance.
class ColorRandomizerTest : public ::testing::Test {
protected:
    // The model carries one entry of its own, red on the lid's only slot, which the placing test
    // relies on. The other tests replace the entries.
    ColorRandomizerTest()
        : catalogue(ModelCatalogue::Read(R"({
            "materials": [{"name": "Paint", "color": [0.5, 0.5, 0.5, 1]}, {"name": "Unlit"}],
            "meshes": [{"name": "two", "primitive": "#Cube", "subMeshes": 2}, {"name": "one", "primitive": "#Cube"}],
            "models": [{"model": "painted", "nodes": [{"name": "lid"}],
                "renderers": [{"kind": "mesh", "mesh": "two", "materials": ["Paint", "Unlit"]},
                              {"node": "lid", "kind": "mesh", "mesh": "one", "materials": ["Paint"]}],
                "coloredMaterials": [{"generator": "red", "rendererIndex": 1, "matIndex": 0}]}]})")) {
        // Uses the materials and roles of the catalogue, which is why this stands in the body,
        // after the member has been read.
        scene.env.scene.Create<MaterialManager>(catalogue.materials, catalogue.roles);
        // Each set has one colour and zeros for its variances, so a draw from "red" gives exactly
        // {1, 0, 0, 1}.
        scene.env.scene.Create<ColorGenerator>(std::vector<ColorGenerator::ColorGeneratorParams>{
            {"red", {{1, 0, 0, 1}}, 0, 0, 0}, {"blue", {{0, 0, 1, 1}}, 0, 0, 0}});
    }

    // Returns a reference and so has nothing to give when the component is absent; throwing ends
    // the test there with a clear reason.
    static ColorRandomizer& RandomizerOf(Entity& thing) {
        auto* randomizer = thing.GetComponent<ColorRandomizer>();
        if (!randomizer) {
            throw std::logic_error("the template has no colour randomizer");
        }
        return *randomizer;
    }
    // Makes a new thing and swaps the template's entries for the given ones. An entry reads set
    // name, rendererIndex, matIndex. Nothing is drawn yet.
    Entity& Painted(std::vector<Entry> entries) {
        Entity& thing = catalogue.Find("painted")->Make(scene.env.scene);
        RandomizerOf(thing).coloredMaterials = std::move(entries);
        return thing;
    }
    static engine::Color ColorOf(const engine::MaterialRef& material) { return material->BaseColor(); }

    LogScene scene;
    ModelCatalogue catalogue;
};

TEST_F(ColorRandomizerTest, AnEntryThatNamesNoSlotOrAMaterialWithoutBaseColourIsReportedAndSkipped) {
    // There are two renderers, the first with two slots and the second with one. So 5 and -1 miss
    // the renderers, 0-3 and 1--1 miss the slots, and 0-1 is the material without a base colour.
    // The good entry comes last, to show that the bad ones before it do not end the work.
    Entity& thing = Painted(
        {{"red", 5, 0}, {"red", -1, 0}, {"red", 0, 3}, {"red", 1, -1}, {"red", 0, 1}, {"blue", 1, 0}});
    const std::vector<engine::Materials> before = thing.Materials();
    const std::vector<engine::Materials> list = RandomizerOf(thing).GenerateList();
    EXPECT_EQ(scene.env.Reports(),
              (std::vector<std::string>{"rendererIndex out of range: 5", "rendererIndex out of range: -1",
                                        "matIndex out of range: 0-3", "matIndex out of range: 1--1",
                                        "material Unlit has no _BaseColor"}));
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[0].size(), 2u);
    // Slots that took no colour give back the materials the thing had.
    EXPECT_EQ(list[0][0], before[0][0]);
    EXPECT_EQ(list[0][1], before[0][1]);
    ASSERT_EQ(list[1].size(), 1u);
    // A recoloured material keeps its name, which is what the saved text and the lookup from a
    // record go by.
    EXPECT_EQ(list[1][0]->name, "Paint");
    EXPECT_EQ(ColorOf(list[1][0]), (engine::Color{0, 0, 1, 1}));
    // The list is not the thing's until it is given.
    EXPECT_EQ(thing.Materials(), before);
}

TEST_F(ColorRandomizerTest, TheLaterEntryOnASlotWinsAndAnUnknownSetGivesCyan) {
    // Red and blue both name the first slot, and entries are applied in order, so blue remains. No
    // set is called green: that is reported, but the slot is still coloured, so the mistake shows
    // on the board.
    Entity& thing = Painted({{"red", 0, 0}, {"blue", 0, 0}, {"green", 1, 0}});
    const std::vector<engine::Materials> list = RandomizerOf(thing).GenerateList();
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{"Color generator not found: green"});
    EXPECT_EQ(ColorOf(list[0][0]), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(ColorOf(list[1][0]), ColorGenerator::cyan);
    // Copies: the catalogue's paint keeps its grey.
    EXPECT_EQ(ColorOf(catalogue.materials[0]), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ColorRandomizerTest, PlacingAThingGivesItTheDrawnColoursWhichTravelInItsRecord) {
    Entity& thing = catalogue.Find("painted")->Make(scene.env.scene);
    Entity& other = catalogue.Find("painted")->Make(scene.env.scene);
    const std::string plain = other.Save().Get("materials").value_or("");
    // Each slot is written as name and three colour parts, slots are divided by ";" and renderers
    // by ";;". The material without a colour is written as 1,1,1. Making the thing has drawn
    // nothing, so both paints are still grey.
    EXPECT_EQ(plain, "Paint,0.5,0.5,0.5;Unlit,1,1,1;;Paint,0.5,0.5,0.5");
    thing.OnPlace();
    // The template's entry names renderer 1, slot 0, so just the part after ";;" changes.
    EXPECT_EQ(thing.Save().Get("materials"), "Paint,0.5,0.5,0.5;Unlit,1,1,1;;Paint,1,0,0");
    // Both things started from the same catalogue materials; colouring one must not show on the
    // other.
    EXPECT_EQ(other.Save().Get("materials"), plain);

    // A thing made from that record shows the same colours.
    Entity& copy = catalogue.Find("painted")->Make(scene.env.scene);
    // The colour is read from the text and not drawn again, so everyone who gets the record sees
    // the same one.
    copy.UpdateProperties(LogScene::Modify("c", "materials", thing.Save().Get("materials").value_or("")));
    EXPECT_EQ(ColorOf(copy.Materials()[1][0]), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(scene.env.Reports().empty()) << scene.env.Reports().front();
}

TEST(ColorRandomizerObjectTest, AnObjectThatIsNoPlacedThingIsReported) {
    LogScene scene;
    auto& sign = scene.env.scene.Create<engine::SceneObject>("Sign");
    auto& randomizer = sign.AddComponent<ColorRandomizer>();
    randomizer.coloredMaterials = {{"red", 0, 0}};
    // A plain scene object has no materials of a placed thing to start from, so the list is empty.
    // Generate reports the same again, which makes two reports.
    EXPECT_TRUE(randomizer.GenerateList().empty());
    randomizer.Generate();
    EXPECT_EQ(scene.env.Reports(),
              (std::vector<std::string>{"Sign has no GenericEntity", "Sign has no GenericEntity"}));
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    Entity& chest = *scene.open.models.GetEntity("box");
    // This randomizer has no entries, and placing its chest must add no report to the two above.
    chest.AddComponent<ColorRandomizer>();
    chest.OnPlace();
    EXPECT_EQ(scene.env.Reports().size(), 2u);
}

// Every shipped entry names a slot that has a base colour and a set of the shipped colours.
TEST(ColorRandomizerObjectTest, TheShippedCataloguesColouredMaterialsAllDraw) {
    LogScene scene;
    // The real sets are needed here, because an entry naming an unknown set would otherwise not be
    // told from a good one.
    scene.env.scene.Create<ColorGenerator>(ColorGenerator::Read(platform::Files(platform::ContentFolder())));
    int randomized = 0;
    for (const auto& model : LogScene::Catalogue().models) {
        GenericEntity& thing = model->MakeThing(scene.env.scene);
        if (auto* randomizer = thing.GetComponent<ColorRandomizer>()) {
            ++randomized;
            EXPECT_FALSE(randomizer->coloredMaterials.empty()) << model->model;
            randomizer->Generate();
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(scene.env.Reports().empty()) << model->model << ": " << scene.env.Reports().front();
        }
    }
    // Keeps the test from passing on a catalogue in which no model has a randomizer.
    EXPECT_GE(randomized, 4);
}

} // namespace
} // namespace talemoot
