/*
 * Checks the palette tab where models are picked: opening and closing it, searching, choosing a
 * category and its state on a world map. The view holds the search row and the name line, the area
 * holds the copies of the models, which the palette camera shows in the view's rectangle, and the
 * menu lists the categories. A search or a category decides which copies are active, and the tests
 * read those from the area. The Frame helper carries typing, clicks and layout through the canvas
 * and the scene before results are read.
 */
#include "screens/editor/PaletteView.h"

#include "board/CameraManager.h"
#include "board/Map.h"
#include "board/ModelManager.h"
#include "platform/StoredSettings.h"
#include "rules/Monster.h"
#include "screens/editor/EntityPaletteArea.h"
#include "screens/editor/PaletteMenu.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The add tab on a phone over the scene's goblin and chest and templates in categories.
class PaletteViewTest : public ::testing::Test {
protected:
    PaletteViewTest() {
        // These five join the goblin and the chest to make the seven models that the first test
        // counts.
        for (const auto& [model, category] :
             std::vector<std::pair<std::string, std::string>>{{"longsword", "items/weapons"},
                                                              {"dagger", "items/weapons"},
                                                              {"lantern", "items/lights"},
                                                              {"rock", "scenery"},
                                                              {"gold", "items"}}) {
            auto made = testing::LogScene::PlainTemplate(model, "Entity");
            made->category = category;
            scene.open.models.AddTemplate(made);
        }
        // Given while the area is still hidden, so the settings are in place when it starts on
        // being shown.
        area.settings = &settings;
        view.AttachView(phone.canvas);
        menu.AttachView(phone.canvas);
        Frame();
    }
    // The canvas is updated on both sides of the scene's frame: first so the frame sees current
    // rectangles, then to lay out what the frame changed.
    void Frame() {
        phone.canvas.Update();
        scene.Frames(1);
        phone.canvas.Update();
    }
    void Type(std::string_view text) {
        view.searchField->Edit(text);
        Frame();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> models;
        for (const GenericEntity* copy : area.models) {
            // A copy counts only while it and its parents are active, so a hidden area shows no
            // models at all.
            if (copy->ActiveInHierarchy()) {
                models.push_back(copy->model);
            }
        }
        return models;
    }
    bool Visible(std::string_view path) { return phone.Visible("Canvas/PaletteView/" + std::string(path)); }

    testing::LogScene scene;
    platform::MemoryStoredSettings settings;
    testing::PhoneCanvas phone;
    // The area and the menu are created hidden, so finding one of them active means that the view
    // opened it.
    EntityPaletteArea& area = engine::Hidden(scene.env.scene.Create<EntityPaletteArea>());
    PaletteView& view = scene.env.scene.Create<PaletteView>();
    PaletteMenu& menu = engine::Hidden(scene.env.scene.Create<PaletteMenu>());
    engine::Camera& camera = scene.open.cameras.paletteCamera;
};

TEST_F(PaletteViewTest, ShownItOpensThePaletteUnderItsSeeThroughAreaAndClosedItLetsGo) {
    EXPECT_TRUE(PaletteView::Editing());
    EXPECT_TRUE(area.ActiveSelf());
    EXPECT_TRUE(camera.active);
    EXPECT_EQ(camera.layers, Strings{"offScreenEntities"});
    EXPECT_EQ(area.camera, &camera);
    EXPECT_EQ(Shown().size(), 7u) << "started when first shown";
    Frame();
    EXPECT_EQ(camera.viewport, view.rectTransform->GetRect()) << "every frame";
    EXPECT_GT(camera.viewport.y, 0.0f) << "below the search row, from the top";
    const engine::Rect& see = view.rectTransform->GetRect();
    // The middle of the view's rectangle lets a press through to the board, while a point ten
    // units above its top edge falls on the search row and is kept.
    const engine::Vector2 inside{see.x + see.width / 2, see.y + see.height / 2};
    EXPECT_TRUE(phone.canvas.SeesThrough("Canvas", inside)) << "a press there goes to the board";
    EXPECT_FALSE(phone.canvas.SeesThrough("Canvas", {inside.x, see.y - 10})) << "the search row takes it";

    // Only the view's widget is switched off. The next frame has to carry that on to the area, the
    // camera and the see-through area.
    view.View()->SetActive(false);
    Frame();
    EXPECT_FALSE(PaletteView::Editing());
    EXPECT_FALSE(area.ActiveSelf());
    EXPECT_FALSE(camera.active);
    EXPECT_FALSE(phone.canvas.SeesThrough("Canvas", inside));
}

TEST_F(PaletteViewTest, TheNameLineNamesThePickedModelWithItsGmNameAndAMonstersRating) {
    auto& goblin = scene.env.scene.Create<Monster>("Goblin");
    // A fraction has to print in full without padding, and the whole number 2 used later without a
    // decimal part.
    goblin.cr = 0.25f;
    view.Select(goblin);
    EXPECT_EQ(phone.LabelText("Canvas/PaletteView/SelectedName"), "Goblin (cr 0.25)");
    goblin.gmName = "<b>Boss</b>";
    goblin.cr = 2;
    view.Select(goblin);
    // The line is put together from the model, the GM's name in brackets and the rating. The tags
    // stay as typed because the label does not read rich text.
    EXPECT_EQ(view.SelectedName(), "Goblin (<b>Boss</b>) (cr 2)");
    EXPECT_FALSE(view.selectedNameText->richText) << "names from outside are literal";
    view.Unselect();
    EXPECT_EQ(view.SelectedName(), "");
}

TEST_F(PaletteViewTest, SearchCountsMatchesTellsOfNoneAndEmptyingReturnsToTheCategory) {
    // The search has to look beyond the chosen category: longsword is filed under items/weapons,
    // yet it is found while items/lights is selected.
    view.SelectCategory("items/lights");
    Type("sword");
    EXPECT_EQ(view.SelectedName(), "1 matched");
    EXPECT_EQ(Shown(), Strings{"longsword"});
    // While there is search text, the clear button replaces the menu button and the section name.
    EXPECT_TRUE(Visible("Search/Clear"));
    EXPECT_FALSE(Visible("Search/Menu"));
    EXPECT_FALSE(Visible("Search/Section"));

    Type("zzz");
    EXPECT_TRUE(Visible("NoSearchMatch"));
    EXPECT_EQ(phone.LabelText("Canvas/PaletteView/NoSearchMatch"), "No results found for: zzz");
    EXPECT_TRUE(Shown().empty());

    // Nothing is selected again after this click, so the lantern can only come back from the
    // category remembered since before the search.
    ASSERT_TRUE(phone.canvas.Click("Canvas/PaletteView/Search/Clear"));
    Frame();
    EXPECT_EQ(view.searchField->Text(), "");
    EXPECT_FALSE(Visible("NoSearchMatch"));
    EXPECT_FALSE(Visible("Search/Clear"));
    EXPECT_TRUE(Visible("Search/Menu"));
    EXPECT_EQ(phone.LabelText("Canvas/PaletteView/Search/Section"), "lights");
    EXPECT_EQ(Shown(), Strings{"lantern"}) << "the chosen category again";
}

TEST_F(PaletteViewTest, TheMenuListsTopCategoriesWithTheirSubCategoriesAndChoosingOneShowsIt) {
    ASSERT_TRUE(phone.canvas.Click("Canvas/PaletteView/Search/Menu"));
    Frame();
    ASSERT_TRUE(menu.ActiveSelf());
    ASSERT_TRUE(menu.categories);
    using Entry = std::pair<std::string, Strings>;
    // A path is split at its slash, so "items/weapons" becomes an entry under "items", while gold,
    // filed under "items" itself, adds none. Lights come before weapons although the weapons were
    // added first, so the lists are sorted.
    EXPECT_EQ(*menu.categories,
              (std::vector<Entry>{{"", {}}, {"items", {"items/lights", "items/weapons"}}, {"scenery", {}}}))
        << "the goblin and chest, without a category, are in all";
    EXPECT_EQ(menu.items.front()->categoryText.Text(), "All");
    EXPECT_TRUE(menu.items.front()->expanded) << "the chosen one";

    PaletteMenuItem& items = *menu.items[1];
    EXPECT_FALSE(items.expanded);
    items.ArrowClick();
    EXPECT_TRUE(items.expanded);
    ASSERT_EQ(items.subItems.size(), 2u);
    EXPECT_EQ(items.subItems[1]->categoryText.Text(), "weapons");
    items.subItems[1]->background.Click();
    Frame();
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_EQ(view.SelectedCategory(), "items/weapons");
    // The copies keep the order in which the templates were added, so longsword comes before
    // dagger.
    EXPECT_EQ(Shown(), (Strings{"longsword", "dagger"}));
    EXPECT_EQ(phone.LabelText("Canvas/PaletteView/Search/Section"), "weapons");

    view.Menu();
    Frame();
    EXPECT_TRUE(menu.items[1]->expanded) << "the chosen sub-category's top is open";
    EXPECT_EQ(menu.items[1]->subItems[1]->background.background, menu.items[1]->subItems[1]->selectedColor);
    // A top category takes in its sub-categories: items shows both weapons, the lantern and its
    // own gold, while the rock stays out.
    menu.items[1]->Select();
    EXPECT_EQ(Shown(), (Strings{"longsword", "dagger", "lantern", "gold"}));
    EXPECT_EQ(phone.LabelText("Canvas/PaletteView/Search/Section"), "items");
}

TEST_F(PaletteViewTest, OnAWorldMapTheCategoryControlIsHiddenAndTheSectionSaysSo) {
    ASSERT_TRUE(scene.maps.VisibleMap());
    scene.maps.VisibleMap()->world = true;
    // The flag was set on the map already shown, so the view hears of the change through these
    // callbacks.
    scene.maps.mapSwitchedCallbacks.Run();
    Frame();
    EXPECT_FALSE(Visible("Search/Menu"));
    EXPECT_EQ(phone.LabelText("Canvas/PaletteView/Search/Section"), "World Map");
    // Called directly, past the hidden button, Menu must still refuse to open.
    view.Menu();
    EXPECT_FALSE(menu.ActiveSelf());
}

} // namespace
} // namespace talemoot
