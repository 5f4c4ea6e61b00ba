/*
 * Makes a person from a random template and checks its colours, place and standing on the board.
 * Generate draws a template from people, creates an entity from it at the given square of the
 * visible map, and recolours it if the template names a colour generator. The fixture supplies a
 * catalogue of two models and the colour generator that one of them refers to by name. Scripted
 * draws fix the choices and reveal their order.
 */
#include "board/generators/PersonGenerator.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "board/generators/ColorGenerator.h"
#include "rules/Entity.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using testing::LogScene;
using Draw = testing::ScriptedRandom::Draw;
using FloatDraw = testing::ScriptedRandom::FloatDraw;
using IntDraw = testing::ScriptedRandom::IntDraw;

// The three channels differ, so a swapped channel would show in the checks.
constexpr engine::Color tunic{0.2f, 0.4f, 0.6f, 1};

// Two people: a plain one and one whose coat takes the tunic colour.
class PersonGeneratorTest : public ::testing::Test {
protected:
    // The catalogue must be declared before the generator, because the generator is created with
    // pointers to templates found in it.
    PersonGeneratorTest()
        : catalogue(ModelCatalogue::Read(R"({
            "materials": [{"name": "Coat", "color": [0.5, 0.5, 0.5, 1]}],
            "meshes": [{"name": "figure", "primitive": "#Cylinder"}],
            "models": [
              {"model": "hermit", "renderers": [{"kind": "mesh", "mesh": "figure", "materials": ["Coat"]}]},
              {"model": "farmhand", "defaultName": "Farmhand", "sizeVector": [1, 1],
               "renderers": [{"kind": "mesh", "mesh": "figure", "materials": ["Coat"]}],
               "coloredMaterials": [{"generator": "tunic"}]}]})"))
        , generator(scene.env.scene.Create<PersonGenerator>(
              std::vector<const ModelTemplate*>{catalogue.Find("hermit"), catalogue.Find("farmhand")})) {
        // The name "tunic" is what links this entry to the farmhand's coloredMaterials. The hermit
        // has no such key and so keeps its coat.
        scene.env.scene.Create<ColorGenerator>(
            std::vector<ColorGenerator::ColorGeneratorParams>{{"tunic", {tunic}, 0, 0, 0}});
    }

    LogScene scene;
    ModelCatalogue catalogue;
    PersonGenerator& generator;
};

TEST_F(PersonGeneratorTest, APersonIsARecolouredUnregisteredCopyOfARandomTemplateAtTheSquare) {
    ASSERT_EQ(PersonGenerator::instance, &generator);
    ASSERT_TRUE(scene.maps.VisibleMap());
    // Worked out with the same conversion, so that the expected bounds of the float draws match
    // exactly.
    const ColorExtension::Hsv hsv = ColorExtension::ToHsv(tunic);
    testing::ScriptedRandom random;
    // The 1 picks farmhand, the second of two people, and the 0 picks the single tunic colour.
    random.QueueInts({1, 0});
    random.QueueFloats({hsv.h, hsv.s, hsv.v});
    Entity* person = generator.Generate({3, -2});
    ASSERT_TRUE(person);
    // The order is template, colour, then hue, saturation and value. The last three have equal
    // bounds, so the colour cannot stray from the tunic.
    EXPECT_THAT(random.Draws(),
                ElementsAre(Draw{IntDraw{0, 2}}, Draw{IntDraw{0, 1}}, Draw{FloatDraw{hsv.h, hsv.h}},
                            Draw{FloatDraw{hsv.s, hsv.s}}, Draw{FloatDraw{hsv.v, hsv.v}}));
    EXPECT_EQ(person->model, "farmhand");
    EXPECT_EQ(person->Name(), "Farmhand");
    EXPECT_EQ(person->PositionInt(), engine::Vector2Int(3, -2));
    EXPECT_EQ(person->mapId.Get(), scene.maps.VisibleMap()->id);
    const engine::Color coat = person->Materials().at(0).at(0)->BaseColor();
    // The colour goes through hue, saturation and value and back, which can round, so it is
    // compared with a small tolerance.
    EXPECT_NEAR(coat.r, tunic.r, 1e-5f);
    EXPECT_NEAR(coat.g, tunic.g, 1e-5f);
    EXPECT_NEAR(coat.b, tunic.b, 1e-5f);
    // Without an id and missing from the model manager's list, the person is not yet a registered
    // entity of the game.
    EXPECT_TRUE(person->id.empty());
    EXPECT_TRUE(scene.open.models.All().empty());
    EXPECT_TRUE(scene.env.Reports().empty()) << scene.env.Reports().front();
}

TEST_F(PersonGeneratorTest, ATemplateWithoutRandomizerKeepsItsColoursAndNoPeopleGiveNoneWithoutADraw) {
    testing::ScriptedRandom random;
    random.QueueInts({0});
    Entity* hermit = generator.Generate({0, 0});
    ASSERT_TRUE(hermit);
    // The hermit has no defaultName, so its model name serves as its name.
    EXPECT_EQ(hermit->Name(), "hermit");
    // The material is the catalogue's own one and not a copy, since nothing had to be recoloured.
    EXPECT_EQ(hermit->Materials().at(0).at(0), catalogue.materials.at(0));

    generator.people.clear();
    EXPECT_EQ(generator.Generate({0, 0}), nullptr);
    // The one draw is the hermit's template. Neither its colours nor the call with no people added
    // another.
    EXPECT_EQ(random.Draws().size(), 1u);
    EXPECT_TRUE(scene.env.Reports().empty());
}

} // namespace
} // namespace talemoot
