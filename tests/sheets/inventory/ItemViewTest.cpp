/*
 * Lays out the inventory tab, the container window, the split dialog and the action bar on a phone
 * canvas and checks what a player sees and can press there. A selection is made through the play
 * state, and a frame then carries it into the name line and the row of controls. Both item windows
 * have a strip that their own camera draws into, so the tests compare camera viewports with
 * laid-out rectangles and ask what a pointer would hit. The windows affect one another, the bar
 * and the bottom tabs, which is why one fixture attaches them all.
 */
#include "board/CameraManager.h"
#include "board/LightSource.h"
#include "engine/PointerDispatcher.h"
#include "rules/Floor.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/ConfirmedActionView.h"
#include "sheets/inventory/ContainerView.h"
#include "sheets/inventory/SplitView.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The hero's inventory behind the bottom panel's tab on a phone, the container window over the
// board: the hero carries a torch, five arrows, a coin and a pouch; a chest stands beside the hero.
class ItemViewTest : public testing::CatalogueRoom {
protected:
    ItemViewTest() {
        for (Entity* item : {&torch, &arrows, &coin, &pouch}) {
            item->SetParent(&hero);
        }
        arrows.count = 5;
        gem.SetParent(&chest);
        // One cell from the chest, which the container window requires before it offers to pick up
        // all.
        hero.SetPositionInt({2, 3});
        ActAsAnn();
        // The bottom panel is attached before the inventory, because the inventory hangs on the
        // panel's tab.
        scene.bottom.Attach(phone.canvas, nullptr);
        inventory.AttachTo(*scene.bottom.inventoryTab);
        containers.AttachView(phone.canvas);
        split.AttachView(phone.canvas);
        bar.AttachView(phone.canvas);
        Frame();
    }
    void Frame() {
        // The canvas is updated on both sides of the scene's frame. The second update lets
        // rectangles and visibility reflect what that frame changed, so a test can read them right
        // after.
        phone.canvas.Update();
        scene.Frames(1);
        phone.canvas.Update();
    }
    void ShowInventory() {
        scene.bottom.inventoryTab->Select();
        Frame();
    }
    // The controls on screen, in row order.
    static Strings Offered(const ItemView& view) {
        Strings shown;
        for (const auto& child : view.controls->Children()) {
            // A control under a hidden parent is left out too, so a closed window yields an empty
            // list.
            if (child->IsActiveInHierarchy()) {
                // A reference cast: a control that is no Button throws here and is not passed
                // over.
                shown.push_back(dynamic_cast<ui::Button&>(*child).GetLabel().Text());
            }
        }
        return shown;
    }

    testing::PhoneCanvas phone;
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    InventoryView& inventory = scene.env.scene.Create<InventoryView>();
    ContainerView& containers = scene.env.scene.Create<ContainerView>();
    SplitView& split = scene.env.scene.Create<SplitView>();
    Entity& torch = Place("torch");
    Entity& arrows = Place("arrows");
    Entity& coin = Place("coin");
    Entity& pouch = Place("pouch");
    Entity& chest = Place("chest", {2, 2});
    Entity& gem = Place("coin");
    engine::Camera& inventoryCamera = scene.open.cameras.inventoryCamera;
};

TEST_F(ItemViewTest, TheInventoryShowsWithItsTabAndItsCameraDrawsIntoItsStrip) {
    EXPECT_TRUE(scene.bottom.inventoryTab->background.IsActive()) << "the tab's button shows";
    EXPECT_FALSE(inventory.Shown());
    EXPECT_FALSE(inventoryCamera.active);

    ShowInventory();
    ASSERT_TRUE(inventory.Shown());
    EXPECT_TRUE(inventoryCamera.active);
    EXPECT_TRUE(torch.viewing && arrows.viewing && coin.viewing && pouch.viewing);
    const engine::Rect& strip = inventory.strip->GetRect();
    EXPECT_GT(strip.height, 0.0f);
    EXPECT_EQ(inventoryCamera.viewport, strip) << "in canvas units, as the main camera's";
    const engine::Vector2 inside{strip.x + strip.width / 2, strip.y + strip.height / 2};
    EXPECT_TRUE(phone.canvas.SeesThrough("Canvas", inside)) << "a press on the strip goes to the camera";

    scene.bottom.chatTab->Select();
    Frame();
    EXPECT_FALSE(inventory.Shown());
    EXPECT_FALSE(inventoryCamera.active);
    EXPECT_FALSE(torch.viewing || arrows.viewing || coin.viewing || pouch.viewing);
}

TEST_F(ItemViewTest, ASelectedItemGetsItsNameLineAndTheControlsThatFitIt) {
    ShowInventory();
    PartOf<LightSource>(torch).on = false;
    struct Case {
        Entity* item;
        bool lit;
        Strings offered;
    };
    // The hero is no player character: nothing to equip.
    for (const Case& c :
         {Case{&torch, false, {"Details", "Light"}}, Case{&torch, true, {"Details", "Extinguish"}},
          Case{&arrows, false, {"Details", "Split"}}, Case{&pouch, false, {"Open", "Details"}}}) {
        // The controls depend on the thing and its state: the torch swaps Light for Extinguish,
        // the five arrows add Split, and the pouch, being a container, puts Open first.
        PartOf<LightSource>(torch).on = c.lit;
        // The torch stands in two rows running. Unselecting it first makes the second row a fresh
        // selection, taken with the light already on.
        scene.open.play.Unselect();
        scene.open.play.Select(c.item);
        Frame();
        EXPECT_EQ(Offered(inventory), c.offered) << c.item->model << c.lit;
        EXPECT_EQ(inventory.selectedItemNameText->Text(), ItemView::NameLine(*c.item, false));
    }
    EXPECT_EQ(inventory.selectedItemNameText->Text(), "Pouch");
    scene.open.play.Unselect();
    Frame();
    EXPECT_EQ(Offered(inventory), Strings{});
    EXPECT_EQ(inventory.selectedItemNameText->Text(), "");
}

TEST_F(ItemViewTest, TheControlsOpenSplitAndRefuseToLightWhatCannotBeLit) {
    ShowInventory();
    scene.open.play.Select(&arrows);
    Frame();
    // Click takes the whole path of names from the canvas down, so renaming a control or moving it
    // in the tree makes this assertion fail.
    ASSERT_TRUE(phone.canvas.Click("Canvas/BottomPanel/Sheet/Panels/Inventory/InventoryView/Controls/Split"));
    EXPECT_TRUE(split.Shown());
    EXPECT_EQ(split.StackId(), arrows.id);

    split.Hide();

    scene.open.play.Select(&pouch);
    Frame();
    ASSERT_TRUE(phone.canvas.Click("Canvas/BottomPanel/Sheet/Panels/Inventory/InventoryView/Controls/Open"));
    EXPECT_TRUE(containers.Shown());
    EXPECT_EQ(containers.container.Get(), &pouch);
    EXPECT_TRUE(inventory.Shown()) << "the pouch is not what the inventory shows";
    EXPECT_EQ(bar.ActionText(), "Opened: " + pouch.Name());

    scene.open.play.Select(&coin);
    // Light and Extinguish are called directly, as the methods themselves have to refuse the coin.
    // No frame runs after the selection, so they cannot depend on one.
    inventory.Light();
    EXPECT_EQ(scene.dialog.Message(), "Gold Coin can't be lit.");
    inventory.Extinguish();
    EXPECT_EQ(scene.dialog.Message(), "Gold Coin can't be extinguished.");
}

TEST_F(ItemViewTest, TheContainerWindowOffersPickUpAllThenDropForTheSelectedItem) {
    containers.Show(chest);
    Frame();
    ASSERT_TRUE(phone.Visible("Canvas/ContainerView/Background/Strip"));
    EXPECT_TRUE(scene.open.cameras.containerCamera.active);
    // Above the action bar, which the camera would draw over.
    const engine::Rect& strip = containers.strip->GetRect();
    const engine::Rect& drawn = scene.open.cameras.containerCamera.viewport;
    const engine::Rect& barRect = phone.canvas.Find("Canvas/ConfirmedActionView/Bar")->GetRect();
    EXPECT_EQ(drawn.x, strip.x);
    EXPECT_EQ(drawn.y, strip.y);
    EXPECT_EQ(drawn.width, strip.width);
    // The viewport ends where the strip ends or where the bar begins, whichever comes first. With
    // a strip at y 100 that is 300 high and a bar at y 350, the camera would draw 250.
    EXPECT_EQ(drawn.height, std::min(strip.height, barRect.y - strip.y));
    // With nothing selected the row holds the control for the whole container; selecting the gem
    // below replaces it with the controls for that one thing.
    EXPECT_EQ(Offered(containers), Strings{"Pick up all"});

    scene.open.play.Select(&gem);
    Frame();
    EXPECT_EQ(Offered(containers), (Strings{"Details", "Remove"})) << "a chest on the floor";
    EXPECT_EQ(containers.selectedItemNameText->Text(), "Gold Coin");

    bar.CancelClick();
    Frame();
    EXPECT_FALSE(phone.Visible("Canvas/ContainerView"));
    EXPECT_FALSE(scene.open.cameras.containerCamera.active);
    EXPECT_FALSE(gem.viewing);
}

TEST_F(ItemViewTest, OpeningWhatTheInventoryShowsSwitchesToTheDetailsTab) {
    scene.bottom.detailsTab->filled = true;
    ShowInventory();
    hero.container = true;
    // The hero is what the inventory is showing, so the inventory has to give way. The checks that
    // follow come before any frame, so the switch of tabs happens inside Show.
    containers.Show(hero);
    EXPECT_FALSE(inventory.Shown());
    EXPECT_TRUE(scene.bottom.detailsTab->panel.IsActive());
    Frame();
    EXPECT_TRUE(containers.Shown());
    // The torch passes from one window to the other, so hiding the inventory must not leave its
    // viewing flag cleared.
    EXPECT_TRUE(torch.viewing) << "the container window shows the same things now";
}

TEST_F(ItemViewTest, TheStripsEmptyGroundIsAFloorForThePointerThatOnlyItsCameraSees) {
    ShowInventory();
    // The chest is not what the inventory shows, so both windows stay open and both strips can be
    // tried in the same layout.
    containers.Show(chest);
    Frame();
    engine::PointerDispatcher dispatcher;
    const CameraManager& cameras = scene.open.cameras;
    // The dispatcher gets the manager's whole list of cameras, so TargetAt has to find the one
    // that covers the point by itself.
    dispatcher.cameras.assign(cameras.cameras.begin(), cameras.cameras.end());
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (const ItemView* view :
         {static_cast<const ItemView*>(&inventory), static_cast<const ItemView*>(&containers)}) {
        const engine::Rect& strip =
            view == &inventory ? inventoryCamera.viewport : cameras.containerCamera.viewport;
        // The right end of the strip: the things stand from the left.
        const engine::Vector2 ground{strip.x + strip.width - 8, strip.y + strip.height / 2};
        engine::SceneObject* target = dispatcher.TargetAt(scene.env.scene, ground);
        ASSERT_NE(target, nullptr) << view->Name();
        EXPECT_NE(dynamic_cast<ContainerFloor*>(target), nullptr) << view->Name() << " " << target->Name();
        // Each window has a floor of its own. The type alone would also accept the other window's
        // floor; the parent tells them apart.
        EXPECT_EQ(target->Parent(), view);
    }
    // The board's camera draws the board only.
    EXPECT_EQ(std::ranges::count(cameras.mainCamera.layers, "offScreenEntities"), 0);
}

} // namespace
} // namespace talemoot
