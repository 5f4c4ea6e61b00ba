/*
 * Opens the colour chooser on entities and checks the grid of swatches, the preview and what is
 * sent. While it is open, a choice is worn by the entity's own model; Cancel, Ok and a closing by
 * the game put the earlier materials back, unless a record has set new ones meanwhile. Ok sends a
 * single modify record holding the materials of all the meshes, and the model changes for good
 * when that record is processed. The tests drive the chooser partly by canvas clicks and partly
 * through its lists of choices, swatches and material buttons.
 */
#include "sheets/colours/ColorChooser.h"

#include "board/CameraManager.h"
#include "board/MaterialManager.h"
#include "engine/ColorHsv.h"
#include "engine/Renderer.h"
#include "sheets/colours/ColorChoice.h"
#include "sheets/colours/MaterialButton.h"
#include "sheets/colours/PreviewScroller.h"
#include "sheets/colours/Swatch.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "sync/ChangeData.h"
#include "ui/Image.h"
#include "ui/Widget.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using MaterialSet = std::vector<engine::Materials>;
using testing::LogScene;

const std::string content = "Canvas/ColorChooser/Panel/Body/Viewport/Content/";
const std::string buttons = "Canvas/ColorChooser/Panel/Buttons/";
constexpr engine::Color red{1, 0, 0, 1};

class ColorChooserTest : public testing::CatalogueRoom {
protected:
    ColorChooserTest() {
        scene.Connect();
        chooser.AttachView(phone.canvas);
    }

    void Click(const std::string& path) {
        // The sections and buttons shown change between clicks, so the layout is brought up to
        // date before the path is clicked.
        phone.canvas.Layout();
        ASSERT_TRUE(phone.canvas.Click(path)) << path;
    }
    // The swatch of the grid that stands for the colour.
    void ClickSwatch(engine::Color color) {
        for (const auto& swatch : chooser.swatches) {
            // Colours are compared exactly and the first match is taken, which matters because the
            // grid comes round to red again in its last row. The swatch is clicked directly, so
            // its tab need not be open.
            if (swatch->color == color) {
                swatch->Click();
                return;
            }
        }
        FAIL() << "no such swatch";
    }
    static engine::Color ColorAt(const MaterialSet& set, std::size_t mesh, std::size_t index) {
        return set.at(mesh).at(index)->BaseColor();
    }
    static engine::MaterialRef Catalogued(const char* name) { return MaterialManager::instance->Get(name); }
    // What the pending log says the entity's materials become.
    MaterialSet SentMaterials() {
        const auto sent = scene.TakeSent();
        // Takes the pending log and insists on one record, so a test that calls this also proves
        // that nothing else went with it.
        if (!sent || sent->size() != 1) {
            ADD_FAILURE() << "not one record sent";
            return {};
        }
        EXPECT_EQ(sent->front().Get("type"), "modify");
        return sent->front().GetMaterials("materials").value_or(MaterialSet{});
    }

    ColorChooser& chooser = scene.env.scene.Create<ColorChooser>();
    testing::PhoneCanvas phone;
};

TEST(ColorChooserGridTest, TheGridRunsFromGreysThroughPaleToPureToDarkInSinglePrecision) {
    struct Case {
        const char* label;
        int32_t hueSteps;
        int32_t satValSteps;
        std::size_t count;
        std::size_t greys;
    };
    // The greys number twice the steps less one: 9 for five steps, 3 for two and 5 for three. The
    // full counts depend on rounding in the steps and are therefore given per case: twelve hues
    // make 9 + 13 * 9 = 126 swatches.
    for (const Case& c : {Case{"twelve hues repeat red", 12, 5, 126, 9},
                          Case{"one hue of two steps", 1, 2, 6,
                               3}, // In single precision the second dark step lands just below a third.
                          Case{"six hues of three steps", 6, 3, 5 + 6 * 4, 5}}) {
        const std::vector<engine::Color> colors = ColorChooser::SwatchColors(c.hueSteps, c.satValSteps);
        EXPECT_EQ(colors.size(), c.count) << c.label;
        // The second bound keeps the loop inside a grid that came out too short.
        for (std::size_t i = 0; i < c.greys && i < colors.size(); ++i) {
            EXPECT_TRUE(colors[i].r == colors[i].g && colors[i].g == colors[i].b) << c.label << " grey " << i;
        }
        // The greys run from black to white, both ends included.
        EXPECT_EQ(colors.front(), (engine::Color{0, 0, 0, 1})) << c.label;
        EXPECT_EQ(colors[c.greys - 1], (engine::Color{1, 1, 1, 1})) << c.label;
    }
    // 9 greys, then 13 rows of 9: pale, pure in the middle, dark; the thirteenth is red again.
    const std::vector<engine::Color> colors = ColorChooser::SwatchColors(12, 5);
    EXPECT_EQ(colors[9 + 4], red);
    // Index 9 + 12 * 9 + 4 = 121 is the middle of the thirteenth row. Its hue has gone the full
    // circle in rounded steps, so a trace of blue is tolerated where the first red must be exact.
    const engine::Color secondRed = colors[9 + 12 * 9 + 4];
    EXPECT_FLOAT_EQ(secondRed.r, 1);
    EXPECT_LT(secondRed.b, 0.01f);
    // With five steps the palest swatch has a saturation of 1/5 and the darkest a value of 1/5.
    EXPECT_FLOAT_EQ(engine::ColorToHsv(colors[9]).s, 0.2f) << "each row starts pale";
    EXPECT_FLOAT_EQ(engine::ColorToHsv(colors[9 + 8]).v, 0.2f) << "and ends dark";
}

TEST_F(ColorChooserTest, OpenedOnAPlacedThingItOffersEveryMaterialAndLaysTheGridInRowsOfNine) {
    Entity& chest = Place("chest");
    chooser.ChooseColorsFor(&chest);
    ASSERT_TRUE(chooser.Shown());
    // One list for each mesh: the chest's first mesh wears two materials and its second one.
    ASSERT_EQ(chooser.colorChoices.size(), 2u);
    EXPECT_EQ(chooser.colorChoices[0].size(), 2u);
    EXPECT_EQ(chooser.colorChoices[1].size(), 1u);
    EXPECT_EQ(chooser.swatches.size(), 126u);
    const ui::Widget& grid = *phone.canvas.Find(content + "SwatchesSection");
    // 126 swatches in rows of nine make 14 rows, the greys filling the first.
    EXPECT_EQ(grid.Children().size(), 14u);
    EXPECT_EQ(grid.Children().back()->Children().size(), 9u);
    EXPECT_TRUE(phone.Visible(content + "SwatchesSection"));
    EXPECT_FALSE(phone.Visible(content + "SlidersSection"));
    EXPECT_EQ(chooser.materialButtons.size(), 4u);
    // The first material is selected: the sliders show the oak's colour.
    EXPECT_EQ(chooser.CurrentMaterial(), Catalogued("Oak"));
    EXPECT_EQ(chooser.colorChoices[0][0]->outline->color, engine::Color::White());
    const engine::Color oak = Catalogued("Oak")->BaseColor();
    const engine::Color shown = chooser.SliderColor();
    // The colour is read back from the sliders and not copied from the material, so small rounding
    // errors are allowed.
    EXPECT_NEAR(shown.r, oak.r, 1e-5f);
    EXPECT_NEAR(shown.g, oak.g, 1e-5f);
    EXPECT_NEAR(shown.b, oak.b, 1e-5f);
    ASSERT_TRUE(chooser.satTexture);
    EXPECT_EQ(chooser.satTexture->width, 128);
    EXPECT_EQ(chooser.satBackground->texture, chooser.satTexture);
    EXPECT_FALSE(phone.Visible(buttons + "Randomize")) << "the chest has no colour randomiser";
}

TEST_F(ColorChooserTest, ABackFaceMaterialGetsNoButtonAndTheOthersAreChangedAtTheirOwnPositions) {
    Entity& villager = Place("villager");
    const engine::MaterialRef backface = MaterialManager::instance->backface;
    // The back face is put between two ordinary materials, so that positions on the mesh and
    // positions among the choices differ.
    villager.renderers[0]->sharedMaterials = {Catalogued("Cloth"), backface, Catalogued("Hair")};
    chooser.ChooseColorsFor(&villager);
    ASSERT_EQ(chooser.colorChoices.size(), 1u);
    ASSERT_EQ(chooser.colorChoices[0].size(), 2u);
    // The second choice remembers position 2 on the mesh. Using its place in the list, 1, would
    // recolour the back face instead.
    EXPECT_EQ(chooser.colorChoices[0][1]->index, 2);
    EXPECT_TRUE(phone.Visible(buttons + "Randomize"));

    chooser.colorChoices[0][1]->Select();
    ClickSwatch(red);
    const MaterialSet shown = villager.Materials();
    EXPECT_EQ(ColorAt(shown, 0, 2), red);
    // The two neighbours must still be the very materials set above; a change replaces the chosen
    // one alone.
    EXPECT_EQ(shown[0][1], backface);
    EXPECT_EQ(shown[0][0], Catalogued("Cloth"));
    EXPECT_EQ(chooser.colorChoices[0][1]->preview->color, red);
    EXPECT_NE(chooser.colorChoices[0][0]->outline->color, engine::Color::White())
        << "the other is unselected";
}

TEST_F(ColorChooserTest, CancelPutsTheModelBackAndOkSendsOneModifyWithTheNewColour) {
    Entity& chest = Place("chest");
    const MaterialSet before = chest.Materials();
    chooser.ChooseColorsFor(&chest);
    ClickSwatch(red);
    EXPECT_EQ(ColorAt(chest.Materials(), 0, 0), red) << "previewed on the model itself";
    Click(buttons + "Cancel");
    EXPECT_FALSE(chooser.Shown());
    // Cancel takes the red off the model again, and no record is left pending.
    EXPECT_EQ(chest.Materials(), before);
    EXPECT_FALSE(scene.TakeSent());

    chooser.ChooseColorsFor(&chest);
    // Selects the iron, the second material of the first mesh, so the red must arrive at [0][1]
    // and nowhere else.
    chooser.colorChoices[0][1]->Select();
    ClickSwatch(red);
    Click(buttons + "Ok");
    EXPECT_FALSE(chooser.Shown());
    // Ok takes the preview off as well. The model turns red when the record is processed, which
    // this test does not do.
    EXPECT_EQ(chest.Materials(), before) << "until the record comes back";
    const MaterialSet sent = SentMaterials();
    // The record lists the unchanged materials too, in the shape of the model: two for the first
    // mesh, then one for the second.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][1]->name, "Iron");
    EXPECT_EQ(ColorAt(sent, 0, 1), red);
    EXPECT_EQ(ColorAt(sent, 0, 0), Catalogued("Oak")->BaseColor());
    EXPECT_EQ(ColorAt(sent, 1, 0), Catalogued("Oak")->BaseColor());
}

TEST_F(ColorChooserTest, ARefusedOkKeepsTheChooserOpenOnItsPreview) {
    Entity& chest = Place("chest");
    // A pending chat keeps the next log from going out, so Ok cannot send. The chooser then stays
    // open with the red still on the model, and the choice is not lost.
    ASSERT_TRUE(scene.logs.SendChange(LogScene::Chat("busy")));
    chooser.ChooseColorsFor(&chest);
    ClickSwatch(red);
    Click(buttons + "Ok");
    EXPECT_TRUE(chooser.Shown());
    EXPECT_EQ(ColorAt(chest.Materials(), 0, 0), red);
    EXPECT_EQ(Sent(), Strings{"chat busy"});
}

TEST_F(ColorChooserTest, ATextureKeepsTheSliderColourASwatchKeepsTheTextureAndResetSendsTheOriginals) {
    Entity& chest = Place("chest");
    const MaterialSet before = chest.Materials();
    chooser.ChooseColorsFor(&chest);
    // Red becomes the current slider colour, which the texture chosen next has to take over.
    ClickSwatch(red);
    const MaterialButton& planks = *chooser.materialButtons[0];
    ASSERT_EQ(planks.material->name, "Boards");
    Click(content + "Tabs/Textures");
    EXPECT_TRUE(phone.Visible(content + "TexturesSection"));
    Click(content + "TexturesSection/Texture/Outline");
    engine::MaterialRef worn = chest.Materials()[0][0];
    EXPECT_EQ(worn->name, "Boards");
    EXPECT_EQ(worn->BaseColor(), red);
    // The worn material combines the two choices: name and texture from the boards, base colour
    // from the sliders.
    EXPECT_EQ(worn->mainTexture, planks.material->mainTexture);
    EXPECT_EQ(chooser.colorChoices[0][0]->preview->texture, planks.material->mainTexture);
    EXPECT_EQ(planks.outline->color, engine::Color::White());
    EXPECT_NE(chooser.materialButtons[1]->outline->color, engine::Color::White());

    // The pure colour of the ninth hue row: a blue.
    const Swatch& swatch = *chooser.swatches.at(9 + 8 * 9 + 4);
    const engine::Color blue = swatch.color;
    EXPECT_GT(blue.b, 0.99f);
    Click(content + "Tabs/Swatches");
    swatch.Click();
    worn = chest.Materials()[0][0];
    EXPECT_EQ(worn->name, "Boards");
    EXPECT_EQ(worn->mainTexture, planks.material->mainTexture);
    EXPECT_EQ(worn->BaseColor(), blue);

    // Reset works on the open chooser: model and preview return to the originals, the texture
    // included, and Ok can still follow.
    Click(buttons + "Reset");
    EXPECT_EQ(chest.Materials(), before);
    EXPECT_FALSE(chooser.colorChoices[0][0]->preview->texture) << "the preview shows the original again";
    Click(buttons + "Ok");
    const MaterialSet sent = SentMaterials();
    ASSERT_EQ(sent.size(), before.size());
    for (std::size_t m = 0; m < sent.size(); ++m) {
        ASSERT_EQ(sent[m].size(), before[m].size());
        for (std::size_t i = 0; i < sent[m].size(); ++i) {
            // Name and colour are compared one by one, because the sent materials are read back
            // from the record and need not be the same objects.
            EXPECT_EQ(sent[m][i]->name, before[m][i]->name);
            EXPECT_EQ(sent[m][i]->BaseColor(), before[m][i]->BaseColor());
        }
    }
}

TEST_F(ColorChooserTest, AModelWithoutMaterialsIsRefusedWithItsNameCapitalised) {
    // Only the first letter is raised in the notice, and the tags in the name stay as written.
    hero.SetName("hero <b>x</b>");
    chooser.ChooseColorsFor(&hero);
    EXPECT_FALSE(chooser.Shown());
    EXPECT_EQ(flash.Messages(), Strings{"Hero <b>x</b> has no materials!"});
    // No entity is handled like one without materials: the chooser stays closed.
    chooser.ChooseColorsFor(nullptr);
    EXPECT_FALSE(chooser.Shown());
}

TEST_F(ColorChooserTest, WhenTheGameClosesItThePreviewGoesButARecordsMaterialsStay) {
    struct Case {
        const char* label;
        std::function<void(Entity&)> happen;
        Strings notices;
    };
    // The disconnection closes the chooser without a word, while a record about the shown entity
    // closes it with a notice. Neither touches the materials, so the preview has to give way to
    // the originals.
    const std::vector<Case> cases{
        {"disconnection", [&](Entity&) { scene.open.play.onDisconnectCallbacks.Run(); }, {}},
        {"another record on it",
         [&](Entity& chest) {
             scene.open.models.ProcessModify(LogScene::Modify(chest.id, "hp", "3"), nullptr,
                                             ModelManager::ModifyScope::all);
         },
         {"Chest changed by other player."}},
    };
    for (const Case& c : cases) {
        Entity& chest = Place("chest");
        chest.SetName("chest");
        const MaterialSet before = chest.Materials();
        chooser.ChooseColorsFor(&chest);
        ClickSwatch(red);
        // The notices pile up over the cases, so only those added after this point belong to the
        // current one.
        const std::size_t noticesBefore = flash.Messages().size();
        c.happen(chest);
        EXPECT_FALSE(chooser.Shown()) << c.label;
        EXPECT_EQ(chest.Materials(), before) << c.label;
        const Strings notices(flash.Messages().begin() + static_cast<std::ptrdiff_t>(noticesBefore),
                              flash.Messages().end());
        EXPECT_EQ(notices, c.notices) << c.label;
    }

    // Materials that a record set while the chooser was open are what the model keeps.
    Entity& chest = Place("chest");
    chooser.ChooseColorsFor(&chest);
    ClickSwatch(red);
    scene.open.models.ProcessModify(
        LogScene::Modify(chest.id, "materials", "Iron,0,0.5,0;Iron,0,0.5,0;;Oak,0,0.5,0"), nullptr,
        ModelManager::ModifyScope::all);
    EXPECT_FALSE(chooser.Shown());
    EXPECT_EQ(ColorAt(chest.Materials(), 0, 0), (engine::Color{0, 0.5f, 0, 1}));
}

TEST_F(ColorChooserTest, DeletingTheShownThingTellsOfItAndAnotherThingsDeletionDoesNot) {
    Entity& chest = Place("chest");
    Entity& other = Place("chest", {3, 0});
    chooser.ChooseColorsFor(&chest);
    // Sends the deletion through the model manager, so the chooser hears of it in the way it would
    // during a game.
    const auto remove = [&](const Entity& gone) {
        ChangeData deletion;
        deletion.Set("type", "delete");
        deletion.Set("entity_id", gone.id);
        scene.open.models.ProcessDelete(nullptr, deletion);
    };
    // The other chest goes first: the chooser must compare the deleted entity with its own and
    // stay open, without a notice.
    remove(other);
    EXPECT_TRUE(chooser.Shown());
    EXPECT_TRUE(flash.Messages().empty());
    remove(chest);
    EXPECT_FALSE(chooser.Shown());
    EXPECT_EQ(flash.Messages(), Strings{"Entity deleted"});
}

TEST_F(ColorChooserTest, ClosingTheChooserKeepsThePreviewCameraForTheBuildersScroller) {
    Entity& chest = Place("chest");
    ui::Widget builderArea;
    PreviewScroller builder{builderArea};
    // Builder and chooser both use the one preview camera. Closing the chooser must leave it on
    // while the builder's scroller is still enabled, and it goes off when that last user is
    // disabled.
    builder.SetEnabled(true);
    chooser.ChooseColorsFor(&chest);
    EXPECT_TRUE(scene.open.cameras.previewCamera.active);
    Click(buttons + "Cancel");
    EXPECT_TRUE(scene.open.cameras.previewCamera.active);
    builder.SetEnabled(false);
    EXPECT_FALSE(scene.open.cameras.previewCamera.active);
}

} // namespace
} // namespace talemoot
