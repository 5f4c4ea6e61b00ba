/*
 * Tests the map editor with its tile strip, tools and brush, first on a bare scene and then as a
 * panel on a phone-sized canvas. The plain fixture calls the editor directly; the on-screen one
 * extends it, works tabs and buttons by their canvas paths, and updates the canvas before
 * checking. The brush text, the editing flag and the current editor are read through their classes
 * rather than the instance, so some tests first assert that no brush is set. Painting, undo,
 * saving and leaving are followed through the scene's maps, its sent logs and its dialog.
 */
#include "screens/editor/EditMapView.h"

#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/lobby/NotificationWatcher.h"
#include "sheets/colours/ColorChooser.h"
#include "sheets/colours/Swatch.h"
#include "support/MapEditScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class EditMapViewTest : public ::testing::Test {
protected:
    // Reads the models in the order of Tiles(), so comparing the result with a list checks the
    // order as well as the content.
    std::vector<std::string> PaletteModels() const {
        std::vector<std::string> models;
        for (const MapPiece* tile : scene.palette.Tiles()) {
            models.push_back(tile->model);
        }
        return models;
    }

    // Must stay ahead of the two references below: members are initialised in declaration order,
    // and both bind to objects inside the scene.
    testing::MapEditScene scene;
    EditMapView& editor = scene.editor;
    CameraManager& cameras = scene.open.cameras;
};

TEST_F(EditMapViewTest, ThePaletteHoldsOneCopyOfEachTileOfTheMapKindBySortOrder) {
    auto early = testing::LogScene::PlainTemplate("flagstone", "MapPiece");
    early->sortOrder = 1;
    scene.open.models.AddTemplate(early);
    // The copies were made when the strip started; a new generation takes the new tile.
    scene.palette.GenerateModels();
    scene.palette.Refresh();

    // By sort order; tiles of one sort order stay in the catalogue's order.
    std::vector<const ModelTemplate*> tiles = scene.open.models.MapTemplates(false);
    // The sort has to be stable. With an unstable one, two tiles of sort order 2 could swap places
    // and the comparison with the strip would fail by chance. A tile without a sort order counts
    // as 0 and so goes ahead of order 1.
    std::ranges::stable_sort(tiles, {},
                             [](const ModelTemplate* tile) { return tile->sortOrder.value_or(0); });
    std::vector<std::string> expected;
    for (const ModelTemplate* tile : tiles) {
        expected.push_back(tile->model);
    }
    // Guards the set-up: the new tile has order 1, so it is in front only if no other listed tile
    // sorts below that. The next comparison then proves that the strip took it and put it first.
    ASSERT_EQ(expected.front(), "flagstone");
    EXPECT_EQ(PaletteModels(), expected);
    // The expected names come from the catalogue's own filter, so a filter that let too much
    // through could still pass the equality above. These two counts name tiles that must be absent
    // whatever the catalogue returns.
    EXPECT_EQ(std::ranges::count(PaletteModels(), "road"), 0) << "a world tile";
    EXPECT_EQ(std::ranges::count(PaletteModels(), "default_tile"), 0) << "deprecated";

    const std::vector<engine::Vector3> positions = scene.palette.ComponentPositions();
    ASSERT_EQ(positions.size(), expected.size());
    // Starts at 1 because each position is compared with the one before it. Both x and z must fall
    // strictly, so two tiles on one spot, or in a straight row along an axis, fail.
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_LT(positions[i].x, positions[i - 1].x) << "in display order, on a diagonal";
        EXPECT_LT(positions[i].z, positions[i - 1].z) << "in display order, on a diagonal";
    }
    EXPECT_EQ(cameras.ComponentsVisibleForCamera(cameras.mapEditCamera), positions)
        << "the map-edit camera's pan limit reads them";
}

TEST_F(EditMapViewTest, TheEditorStartsPanningAndChoosingATileSwitchesToTheBoxAndLooksAtIt) {
    EXPECT_TRUE(editor.Panning());
    EXPECT_EQ(MapEditing::editor, &editor);
    MapPiece& wall = scene.PaletteTile("stone_wall");
    editor.SelectModel(wall);
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
    EXPECT_EQ(EditMapView::selectedMapPieceString, wall.TileText());
    const engine::Camera& camera = cameras.mapEditCamera;
    // The point the camera looks at lies cameraDistance along its forward direction. Just x and z
    // are compared below, as a length on the ground plane, so a difference in height does not
    // count; the tolerance takes up float rounding.
    const engine::Vector3 looked = camera.position + camera.Forward() * cameras.cameraDistance;
    EXPECT_LT(
        glm::length(engine::Vector2{looked.x - wall.VerticalCenter().x, looked.z - wall.VerticalCenter().z}),
        1e-3f);

    // Choosing a tile leaves these two tools selected, unlike panning above and erasing below,
    // which give way to the box. The casts give the braced list a single element type, which the
    // loop needs to deduce it.
    for (MapEditTool* kept :
         {static_cast<MapEditTool*>(&editor.wallTool), static_cast<MapEditTool*>(&editor.bucketTool)}) {
        editor.SelectTool(*kept);
        editor.SelectModel(scene.PaletteTile("stone_floor"));
        EXPECT_EQ(editor.SelectedTool(), kept);
    }
    editor.SelectTool(editor.eraseTool);
    editor.SelectModel(wall);
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
}

TEST_F(EditMapViewTest, TheBoxToolTakesTheFirstPaletteTileWhenNoBrushIsSet) {
    // The brush is a static that could carry over from an earlier test. With one set, the box tool
    // would keep it and the fallback to the first tile would not run.
    ASSERT_FALSE(EditMapView::selectedMapPieceString);
    editor.SelectBoxTool();
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
    EXPECT_EQ(editor.selectedPiece, scene.palette.Tiles().front());
    EXPECT_EQ(EditMapView::selectedMapPieceString, scene.palette.Tiles().front()->TileText());

    editor.SelectModel(scene.PaletteTile("stone_wall"));
    editor.SelectBoxTool();
    EXPECT_EQ(editor.selectedPiece, &scene.PaletteTile("stone_wall")) << "a brush already set stays";
}

TEST_F(EditMapViewTest, MaterialsGoToThePalettesTilesThatTakeThemAndTheBrushFollows) {
    MapPiece& floor = scene.PaletteTile("stone_floor");
    MapPiece& rubble = scene.PaletteTile("rubble_floor");
    MapPiece& wall = scene.PaletteTile("stone_wall");
    // Both tiles are marked as having their own colour, but just the wall is selected, which
    // separates the two cases: the selected tile takes the material and the other one refuses it.
    // The floor is left as it was and takes the material too.
    rubble.overrideColor = true;
    wall.overrideColor = true;
    editor.SelectModel(wall);
    const std::string rubbleBefore = rubble.MatsString();
    const engine::MaterialRef oak = MaterialManager::instance->Get("Oak");
    // One mesh with one material: the outer list goes by mesh and the inner one by material, the
    // same nesting that the front().front() calls read.
    editor.SelectMaterials({{oak}});
    EXPECT_EQ(floor.Materials().front().front(), oak);
    EXPECT_EQ(wall.Materials().front().front(), oak) << "the selected tile takes them anyway";
    EXPECT_EQ(rubble.MatsString(), rubbleBefore) << "a tile with its own colour keeps it";
    EXPECT_EQ(EditMapView::selectedMapPieceString, wall.TileText());
    // The equality above would also hold if the tile's text left materials out, so the text itself
    // must name the new one.
    EXPECT_NE(wall.TileText().find("Oak"), std::string::npos);
}

// The editor as the map tab's panel on a phone's screen, the GM's vision under its lighting.
class EditMapViewOnScreenTest : public EditMapViewTest {
protected:
    // The bottom panel is attached first, because the editor's view goes into the panel of its map
    // tab. The editing flag belongs to the class and is cleared so that a test starts with it off
    // whatever ran before. One frame and one canvas update then bring the scene and the widgets up
    // to date.
    EditMapViewOnScreenTest() {
        scene.bottom.Attach(phone.canvas, nullptr);
        editor.AttachView(scene.bottom.mapTab->panel);
        scene.bottom.mapTab->filled = true;
        EditMapView::SetEditing(false);
        scene.Frames(1);
        phone.canvas.Update();
    }

    // Selecting a tab opens or closes the editor along with its panel. The canvas is updated
    // straight away so that callers can check the outcome on the next line.
    void Show(BottomPanelTab& tab) {
        tab.Select();
        phone.canvas.Update();
    }
    // Looks the button up by path, so "Tools/Erase" becomes
    // "Canvas/BottomPanel/Sheet/Panels/Map/EditMapView/Tools/Erase". The cast gives null both for
    // a missing widget and for one that is not a button. A failed ASSERT returns from this helper
    // alone: the failure is recorded, but the calling test runs on.
    void Press(std::string_view control) {
        auto* button = dynamic_cast<ui::Button*>(phone.canvas.Find(std::string(root) + std::string(control)));
        ASSERT_NE(button, nullptr) << control;
        button->Click();
        phone.canvas.Update();
    }
    // Another map of the game, "1", shown.
    void LoadCellar() {
        // The map has to be added before it can be loaded, and the id in the log must be the one
        // passed to Load.
        ChangeData cellar;
        cellar.Set("type", "add_map");
        cellar.Set("map_id", "1");
        cellar.Set("name", "Cellar");
        scene.maps.ProcessAddMap(cellar);
        scene.maps.Load("1");
    }
    // A square painted with the strip's floor, as one box stroke.
    void Paint(Square square) {
        // The tile is chosen before the tap, since the tap paints with the current brush.
        scene.Choose("stone_floor");
        scene.Tap(square);
    }

    // Ends in a slash, as the control's name is appended directly. A change to the widget tree
    // above the editor has to be made here too.
    static constexpr std::string_view root = "Canvas/BottomPanel/Sheet/Panels/Map/EditMapView/";
    testing::PhoneCanvas phone;
    // Created during member initialisation, after the base fixture has built the scene and before
    // the constructor's body runs its frame.
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    DialogView& dialog = scene.dialog;
};

TEST_F(EditMapViewOnScreenTest, EachToolControlChoosesItsToolAndAloneLooksSelected) {
    Show(*scene.bottom.mapTab);
    const std::vector<std::pair<std::string_view, MapEditTool*>> controls{
        {"Tools/Erase", &editor.eraseTool},     {"Tools/Box", &editor.boxTool},
        {"Tools/Wall", &editor.wallTool},       {"Tools/Bucket", &editor.bucketTool},
        {"Tools/Dropper", &editor.dropperTool}, {"Tools/Pan", &editor.panTool}};
    for (const auto& [control, tool] : controls) {
        Press(control);
        EXPECT_EQ(editor.SelectedTool(), tool) << control;
        // Goes over the whole set of tool buttons after each press, so an earlier tool that still
        // looked selected would fail as surely as a new one that did not.
        for (const MapToolButton* button : MapToolButton::all) {
            EXPECT_EQ(button->Selected(), button == &editor.ToolButton(*tool)) << control;
        }
    }
    // Pan is the last entry in the table, so its press leaves the editor panning.
    EXPECT_TRUE(editor.Panning());
}

TEST_F(EditMapViewOnScreenTest, OpeningSetsTheFlagsAndTheStripCameraClosingGivesThemBack) {
    Show(*scene.bottom.mapTab);
    EXPECT_TRUE(EditMapView::Editing());
    EXPECT_TRUE(lighting.VisionFixed());
    const engine::Camera& camera = scene.open.cameras.mapEditCamera;
    EXPECT_TRUE(camera.active);
    // The whole width, from the strip's top down to the screen's bottom.
    const float top = phone.canvas.Find(std::string(root) + "Strip")->GetRect().y;
    EXPECT_GT(top, 0);
    EXPECT_EQ(camera.viewport.x, 0);
    EXPECT_EQ(camera.viewport.y, top);
    EXPECT_EQ(camera.viewport.width, 390);
    // The viewport's height is what is left below the strip's top edge: with a top of 600 on this
    // screen 844 high, it would be 244.
    EXPECT_EQ(camera.viewport.y + camera.viewport.height, 844);

    // The camera was taken by reference, so the checks after the switch read its present state and
    // not a copy from when the editor was open.
    Show(*scene.bottom.chatTab);
    EXPECT_FALSE(EditMapView::Editing());
    EXPECT_FALSE(camera.active);
    EXPECT_FALSE(lighting.VisionFixed()) << "popped what it pushed";
    EXPECT_FALSE(dialog.IsShowing()) << "nothing to ask without edits";
}

TEST_F(EditMapViewOnScreenTest, UndoLooksDisabledAfterALoadAndSaveShowsOnlyWhileEditsStand) {
    Show(*scene.bottom.mapTab);
    // Asks the button again on each call, since the answer changes with the presses below.
    const auto undoLooksEnabled = [this] {
        return editor.undoButton->LooksEnabled();
    };
    EXPECT_FALSE(undoLooksEnabled());
    EXPECT_FALSE(editor.redoButton->LooksEnabled());
    EXPECT_FALSE(phone.Visible(std::string(root) + "Actions/Save"));

    Paint({1, 1});
    phone.canvas.Update();
    EXPECT_TRUE(undoLooksEnabled());
    EXPECT_TRUE(phone.Visible(std::string(root) + "Actions/Save"));
    // The square was one stroke, so a single undo empties the history and leaves one step to redo.
    Press("Actions/Undo");
    EXPECT_FALSE(undoLooksEnabled());
    EXPECT_TRUE(editor.redoButton->LooksEnabled());
    Press("Actions/Undo");
    EXPECT_FALSE(undoLooksEnabled()) << "undo with nothing to undo does nothing";
    Press("Actions/Redo");
    // Also shows that the extra undo did not harm the redo step: the floor painted at the start
    // comes back.
    EXPECT_EQ(scene.maps.Get(Square{1, 1})->model, "stone_floor");

    Press("Actions/Save");
    const auto sent = scene.TakeSent();
    // The result is dereferenced on the next line, so a missing log must stop the test here.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->front().Get("type"), "edit_map");
    EXPECT_TRUE(scene.bottom.chatTab->panel.IsActive()) << "the grid went out: the chat tab";
    EXPECT_FALSE(dialog.IsShowing());
    Show(*scene.bottom.mapTab);
    EXPECT_FALSE(phone.Visible(std::string(root) + "Actions/Save"));
    Paint({2, 2});
    phone.canvas.Update();
    EXPECT_TRUE(phone.Visible(std::string(root) + "Actions/Save"));
}

TEST_F(EditMapViewOnScreenTest, ARefusedSaveKeepsTheEditorOpenWithItsEdits) {
    Show(*scene.bottom.mapTab);
    Paint({1, 1});
    Press("Actions/Save");
    // The first save must go through, or the second would not be the one that is refused.
    ASSERT_FALSE(scene.bottom.mapTab->panel.IsActive());
    // The first log is still on its way, so the next is refused.
    Show(*scene.bottom.mapTab);
    Paint({2, 2});
    Press("Actions/Save");
    EXPECT_TRUE(scene.bottom.mapTab->panel.IsActive());
    EXPECT_TRUE(EditMapView::Editing());
    EXPECT_TRUE(scene.maps.Changes());
    // Another dialog may be showing after the refusal. What must not appear is the question asked
    // on leaving, as the editor stays open.
    EXPECT_FALSE(dialog.IsShowing() && dialog.Message() == "You have unsaved changes to map:");
}

TEST_F(EditMapViewOnScreenTest, LeavingWithEditsAsksAndTheAnswerKeepsOrDropsThem) {
    Show(*scene.bottom.mapTab);
    const std::vector<std::string> loaded = scene.Grid();
    Paint({1, 1});
    const std::vector<std::string> edited = scene.Grid();
    // If painting changed nothing, the two snapshots would be equal and the checks below could not
    // tell kept edits from dropped ones.
    ASSERT_NE(edited, loaded);

    Show(*scene.bottom.chatTab);
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "You have unsaved changes to map:");
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"Continue editing", "Lose changes"}));
    EXPECT_FALSE(dialog.VerticalButtons());
    EXPECT_FALSE(dialog.InputFieldShown());
    // The editor has already let go of the lighting while the question is up; the answer decides
    // whether it opens again.
    EXPECT_FALSE(lighting.VisionFixed());
    // Press takes a position in the button list above: 0 is "Continue editing" and 1, used further
    // down, is "Lose changes".
    dialog.Press(0);
    phone.canvas.Update();
    EXPECT_TRUE(scene.bottom.mapTab->panel.IsActive());
    EXPECT_TRUE(EditMapView::Editing());
    EXPECT_EQ(scene.Grid(), edited);

    // The edits still stand after the first answer, so leaving again asks again.
    Show(*scene.bottom.chatTab);
    dialog.Press(1);
    EXPECT_EQ(scene.Grid(), loaded);
    EXPECT_FALSE(scene.maps.Changes());
    EXPECT_FALSE(EditMapView::Editing());
    EXPECT_FALSE(lighting.VisionFixed());
}

TEST_F(EditMapViewOnScreenTest, NothingIsAskedWhenALoadOrAHiddenPlayLayerClosedTheEditor) {
    Show(*scene.bottom.mapTab);
    Paint({1, 1});
    // A full-screen board tool hides the play layer: the editor steps aside and comes back.
    scene.bottom.Root().SetActive(false);
    phone.canvas.Update();
    // Hiding the root does not choose another tab, so the editor can come back below without a
    // call to Show.
    EXPECT_FALSE(EditMapView::Editing());
    EXPECT_FALSE(lighting.VisionFixed());
    scene.bottom.Root().SetActive(true);
    phone.canvas.Update();
    EXPECT_TRUE(EditMapView::Editing());
    EXPECT_TRUE(scene.maps.Changes()) << "the edits came back with it";
    EXPECT_FALSE(dialog.IsShowing());

    // Loading another map replaces the grid: there is nothing left to ask about. The empty map
    // opens the editor again.
    LoadCellar();
    phone.canvas.Update();
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_FALSE(scene.maps.Changes());
    EXPECT_TRUE(scene.bottom.mapTab->panel.IsActive());
    EXPECT_TRUE(EditMapView::Editing());
    Show(*scene.bottom.chatTab);
    // The editor opened and closed more than once in this test; a single hold kept on one of those
    // ways out would leave the vision fixed here.
    EXPECT_FALSE(lighting.VisionFixed()) << "every hold given back";
    EXPECT_FALSE(dialog.IsShowing());
}

TEST_F(EditMapViewOnScreenTest, TheMapHintGoesWhileTheEditorIsOpenAndIsCheckedAgainWhenItCloses) {
    auto& watcher = scene.env.scene.Create<NotificationWatcher>();
    scene.Frames(1);
    // Comes before the check, which is run by hand. The prompt pointer is then tested for null
    // before the lines below read through it.
    scene.logs.DoneRecieved();
    watcher.Check();
    ASSERT_NE(watcher.mapPrompt, nullptr);
    ASSERT_TRUE(watcher.mapPrompt->IsActive()) << "a map without floor";
    Show(*scene.bottom.mapTab);
    EXPECT_FALSE(watcher.mapPrompt->IsActive());
    Show(*scene.bottom.chatTab);
    EXPECT_TRUE(watcher.mapPrompt->IsActive()) << "closed with the map still bare";

    // The second round closes through Save with a floor painted, so the hint that came back a
    // moment ago must now stay hidden.
    Show(*scene.bottom.mapTab);
    Paint({1, 1});
    Press("Actions/Save");
    EXPECT_FALSE(watcher.mapPrompt->IsActive()) << "the saved floor needs no hint";
}

TEST_F(EditMapViewOnScreenTest, TheBrushAndToolSurviveClosingAndAMapSwitch) {
    Show(*scene.bottom.mapTab);
    // Choosing a tile while the wall tool is selected does not switch to the box, so both choices
    // stand when the tab is closed.
    editor.SelectWallTool();
    editor.SelectModel(scene.PaletteTile("stone_wall"));
    Show(*scene.bottom.chatTab);
    LoadCellar();
    Show(*scene.bottom.mapTab);
    EXPECT_EQ(editor.SelectedTool(), &editor.wallTool);
    EXPECT_TRUE(editor.ToolButton(editor.wallTool).Selected());
    // The brush is compared by its text, not by a pointer to one of the strip's copies.
    EXPECT_EQ(EditMapView::selectedMapPieceString, scene.PaletteTile("stone_wall").TileText());
}

} // namespace
} // namespace talemoot

namespace talemoot {
namespace {

TEST_F(EditMapViewOnScreenTest, TheColoursButtonRecoloursTheBrushsTileAndOkGivesTheBrushTheColours) {
    ColorChooser& chooser = scene.env.scene.Create<ColorChooser>();
    // The chooser's view shares the phone's canvas, so its Ok button can be reached by path
    // further down.
    chooser.AttachView(phone.canvas);
    Show(*scene.bottom.mapTab);
    ASSERT_FALSE(EditMapView::selectedMapPieceString);
    Press("Actions/Textures");
    // Without a brush the strip's first tile becomes it, and the chooser opens on that copy.
    MapPiece& first = *scene.palette.Tiles().front();
    ASSERT_TRUE(chooser.Shown());
    EXPECT_EQ(chooser.Model(), &first);
    EXPECT_EQ(EditMapView::selectedMapPieceString, first.TileText());
    const std::vector<engine::Materials> before = first.Materials();
    const std::string brushBefore = first.TileText();

    const engine::Color red{1, 0, 0, 1};
    // Ties index 13 to its colour, so that a rearranged set of swatches fails here and not in the
    // checks on the tile.
    ASSERT_EQ(chooser.swatches.at(9 + 4)->color, red);
    chooser.swatches.at(9 + 4)->Click();
    // The chooser tells which mesh, and which material of it, is being recoloured. Both numbers
    // are converted to the unsigned type that at() takes; a negative one would become huge and
    // make at() throw.
    const auto mesh = static_cast<std::size_t>(chooser.currentMesh);
    const auto at = static_cast<std::size_t>(chooser.currentIndex);
    EXPECT_EQ(first.Materials().at(mesh).at(at)->BaseColor(), red) << "the preview";
    phone.canvas.Layout();
    ASSERT_TRUE(phone.canvas.Click("Canvas/ColorChooser/Panel/Buttons/Ok"));
    EXPECT_FALSE(chooser.Shown());
    EXPECT_FALSE(scene.TakeSent()) << "a palette tile is no placed thing";
    // Read after Ok at the same place as the preview, so a chooser that put the old colour back on
    // closing would fail.
    EXPECT_EQ(first.Materials().at(mesh).at(at)->BaseColor(), red);
    EXPECT_EQ(first.Materials().size(), before.size());
    EXPECT_EQ(EditMapView::selectedMapPieceString, first.TileText()) << "the brush paints in the new colour";
    // The matching texts above would also pass if the text ignored colours, so it must differ from
    // the one taken before the swatch was clicked.
    EXPECT_NE(first.TileText(), brushBefore) << "the brush changed";
}

} // namespace
} // namespace talemoot
