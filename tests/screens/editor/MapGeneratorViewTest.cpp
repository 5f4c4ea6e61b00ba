/*
 * Drives the map generator's form and its preview through a full cycle: choosing a generator,
 * generating, and then cancelling, failing, saving or losing the connection. The fixture gives
 * both views one canvas and one scene, so they act on the same map manager, dialog and lighting
 * manager. Generate on the form comes first, because the preview's Save, CheckName and Cancel work
 * on the map it made. The tests read the outcome from that shared state: which view is active,
 * which map is visible, whether vision is held fixed and whether a log is pending.
 */
#include "screens/editor/MapGeneratorView.h"

#include "board/LightingManager.h"
#include "board/generators/DungeonGenerator.h"
#include "board/generators/ForestGenerator.h"
#include "board/generators/TavernGenerator.h"
#include "board/generators/TownGenerator.h"
#include "screens/common/FlashView.h"
#include "support/GeneratorScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Dropdown.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// Draws one tile and then gives up, as a generator that runs out of room does.
class FailingGenerator : public MapGenerator {
public:
    FailingGenerator()
        : MapGenerator("FailingGenerator") {}
    const std::vector<Option>& Options() const override { return options; }
    std::string GeneratorDisplayName() const override { return "Broken"; }
    // The tile is set before the reason is returned, so a failure leaves a partly drawn map behind
    // for the form to clear away.
    Failure GenerateMap(const Choices&) override {
        SetTile({0, 0}, "stone_floor:0:");
        return "No room for the stairs";
    }
    // Stays empty, so this generator has no options to offer. It is a member because Options
    // returns a reference.
    std::vector<Option> options;
};

// The GM's generator form and preview on a phone, over a game whose map "0" is shown and whose
// other map is "Cellar". The scene holds the generators out of alphabetical order.
class MapGeneratorViewTest : public ::testing::Test {
protected:
    MapGeneratorViewTest() {
        ChangeData cellar;
        cellar.Set("type", "add_map");
        cellar.Set("map_id", "1");
        cellar.Set("name", "Cellar");
        maps.ProcessAddMap(cellar);
        // Loading "0" makes it the visible map, the state that the tests expect back when a
        // preview is given up.
        maps.Load("0");
        form.AttachView(phone.canvas);
        preview.AttachView(phone.canvas);
        flash.AttachView(phone.canvas);
        // The frame comes before the canvas update, so the canvas takes in whatever the views set
        // up as they start.
        scene.scene.Frames(1);
        phone.canvas.Update();
    }

    // The dropdown takes an index, so the name is turned into its position: with Dungeon, Forest,
    // Tavern, Town listed, "Forest" becomes 1. An unknown name stops at the assertion before an
    // index past the end is used, but a fatal assertion leaves only this helper, and the calling
    // test goes on.
    void Choose(const std::string& generatorName) {
        const auto& names = form.typeDropdown->Options();
        const auto at = std::ranges::find(names, generatorName);
        ASSERT_NE(at, names.end()) << generatorName;
        form.typeDropdown->Choose(static_cast<int32_t>(at - names.begin()));
    }
    // Pairs each row's label with its chosen value in row order, so one comparison checks the
    // order and the defaults together.
    std::vector<std::pair<std::string, std::string>> Rows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : form.options) {
            rows.emplace_back(row->keyText.Text(), row->Value());
        }
        return rows;
    }
    // Generates a small dungeon and saves it: the name question is showing.
    void AskForName() {
        Choose("Dungeon");
        // Row 1 is the one that makes the dungeon small, and 0 is its first value.
        form.options[1]->dropdown.Choose(0);
        form.Generate();
        ASSERT_TRUE(preview.ActiveSelf());
        preview.Save();
        ASSERT_TRUE(dialog.IsShowing());
    }

    // Members are built in this order, so the scene has to come before the references and views
    // taken from it. The phone canvas, declared last, is destroyed first.
    testing::GeneratorScene scene;
    MapManager& maps = scene.scene.maps;
    DialogView& dialog = scene.scene.dialog;
    TownGenerator& town = scene.Dressed<TownGenerator>();
    ForestGenerator& forest = scene.Dressed<ForestGenerator>();
    DungeonGenerator& dungeon = scene.Dressed<DungeonGenerator>();
    TavernGenerator& tavern = scene.Dressed<TavernGenerator>();
    LightingManager& lighting = scene.Create<LightingManager>();
    FlashView& flash = scene.Create<FlashView>();
    MapGeneratorView& form = scene.Create<MapGeneratorView>();
    MapGeneratorPreviewView& preview = scene.Create<MapGeneratorPreviewView>();
    testing::PhoneCanvas phone;
};

TEST_F(MapGeneratorViewTest, TheGeneratorsAreListedByNameAndEachOptionStartsAtItsFirstValue) {
    EXPECT_EQ(form.typeDropdown->Options(),
              (std::vector<std::string>{"Dungeon", "Forest", "Tavern", "Town"}));
    // Nothing has been chosen yet, so the form stands on the first listed name, although the town
    // was created first.
    EXPECT_EQ(form.Generator(), &dungeon);
    Choose("Forest");
    EXPECT_EQ(form.Generator(), &forest);
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{
                          {"Path", "yes"}, {"Size", "small"}, {"Density", "light"}, {"Season", "summer"}}));
    // Index 1 is the value after the starting "summer". GetOptions has to give the row's present
    // choice, not its default.
    form.options[3]->dropdown.Choose(1);
    EXPECT_EQ(form.GetOptions().at("Season"), "fall");
    Choose("Town");
    EXPECT_EQ(form.options.size(), town.Options().size()) << "the rows are replaced";
    EXPECT_EQ(form.options.front()->Key(), town.Options().front().key);
}

TEST_F(MapGeneratorViewTest, GeneratingShowsThePreviewAloneAndCancelGoesBackToTheForm) {
    MapGeneratorView::Show();
    EXPECT_TRUE(form.ActiveSelf());
    Choose("Dungeon");
    form.Generate();
    EXPECT_FALSE(form.ActiveSelf());
    EXPECT_TRUE(preview.ActiveSelf());
    EXPECT_EQ(preview.generator, &dungeon);
    EXPECT_NE(maps.VisibleMap()->id, "0") << "a fresh map, not yet the game's";
    // The preview holds vision fixed for as long as it shows. Cancel, a failed generation, a
    // completed save and a disconnection each have to release it.
    EXPECT_TRUE(lighting.VisionFixed());
    EXPECT_FALSE(scene.scene.logs.pendingLog) << "nothing sent";

    preview.Cancel();
    EXPECT_FALSE(preview.ActiveSelf());
    EXPECT_TRUE(form.ActiveSelf());
    EXPECT_EQ(form.Generator(), &dungeon) << "its choices kept";
    EXPECT_EQ(maps.VisibleMap()->id, "0");
    EXPECT_FALSE(lighting.VisionFixed()) << "the hold given back once";
}

TEST_F(MapGeneratorViewTest, AFailedGenerationFlashesWhyClearsThePreviewAndKeepsTheForm) {
    // One more generator at the end of the list.
    auto& broken = scene.Create<FailingGenerator>();
    // The dropdown's choice is a position in the list of generators, so the generator and its name
    // are both appended at the end to keep the two lists in step.
    form.generators.push_back(&broken);
    std::vector<std::string> names = form.typeDropdown->Options();
    names.push_back(broken.GeneratorDisplayName());
    form.typeDropdown->SetOptions(names);
    MapGeneratorView::Show();
    Choose("Broken");
    ASSERT_EQ(form.Generator(), &broken);
    form.Generate();
    EXPECT_EQ(flash.Text(), "No room for the stairs");
    EXPECT_TRUE(form.ActiveSelf());
    EXPECT_FALSE(preview.ActiveSelf());
    EXPECT_EQ(maps.VisibleMap()->id, "0") << "the game's map is back";
    EXPECT_FALSE(lighting.VisionFixed());
}

TEST_F(MapGeneratorViewTest, TheNameIsRequiredAndMayNotBeTakenInAnyCase) {
    AskForName();
    EXPECT_EQ(dialog.Message(), "Map Name");
    EXPECT_EQ(dialog.InputText(), dungeon.DefaultMapName());

    // CheckName is given the text directly, in place of typing it into the dialog and pressing its
    // button.
    preview.CheckName("");
    EXPECT_EQ(dialog.Message(), "Map name required");
    EXPECT_FALSE(scene.scene.logs.pendingLog);
    // The fixture's map is "Cellar", so refusing "cellar" shows that the comparison ignores case.
    // The prompt repeats the name as typed and then asks again.
    preview.CheckName("cellar");
    EXPECT_EQ(dialog.Message(), "Map name 'cellar' is already in use.\n\nMap Name");
    EXPECT_FALSE(scene.scene.logs.pendingLog);
    // Holds when no dialog is showing, or when the one showing does not contain the raw tag.
    preview.CheckName("<b>Cellar</b>");
    EXPECT_FALSE(dialog.IsShowing() && dialog.Message().find("<b>") != std::string::npos);

    // Cancelling the question comes back to the preview, which is still there.
    AskForName();
    dialog.Press(1);
    EXPECT_TRUE(preview.ActiveSelf());
    EXPECT_NE(maps.VisibleMap()->id, "0");
}

TEST_F(MapGeneratorViewTest, ASavedMapGoesOutAsOneLogAndARefusedOneShowsThePreviewAgain) {
    // Another log on its way: this one is refused.
    ASSERT_TRUE(scene.scene.logs.SendChanges({testing::LogScene::Chat("hello")}));
    AskForName();
    preview.CheckName("Crypt");
    EXPECT_TRUE(preview.ActiveSelf()) << "the preview is kept for another try";
    EXPECT_TRUE(lighting.VisionFixed());

    // Taking the chat out frees the log. "Crypt" can be tried again because the refused map never
    // joined the game.
    scene.scene.TakeSent();
    preview.Save();
    preview.CheckName("Crypt");
    const auto sent = scene.scene.TakeSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->front().Get("type"), "add_map");
    EXPECT_EQ(sent->front().Get("name"), "Crypt");
    EXPECT_FALSE(preview.ActiveSelf());
    EXPECT_FALSE(lighting.VisionFixed());
}

TEST_F(MapGeneratorViewTest, BothViewsHideWhenTheConnectionCloses) {
    // Each view joins the disconnection's callbacks when it first starts, in the frame after it shows.
    MapGeneratorView::Show();
    scene.scene.Frames(1);
    scene.scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(form.ActiveSelf());
    MapGeneratorView::Show();
    // The first run of the callbacks hid the form, so it is shown again. The preview needs a frame
    // of its own after Generate before it can hear the second run.
    form.Generate();
    ASSERT_TRUE(preview.ActiveSelf());
    scene.scene.Frames(1);
    scene.scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(preview.ActiveSelf());
    EXPECT_FALSE(lighting.VisionFixed());
}

} // namespace
} // namespace talemoot
