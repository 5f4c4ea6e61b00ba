/*
 * Exercises the window that shows a container's contents together with the action bar that names
 * it, reading state straight from the view objects with no canvas attached. The tests put things
 * on the board or into a holder, call Show, and check what moves together: the container the
 * window keeps, the viewing flag of the contents, and the bar. The later ones close or refresh the
 * window through deletes, modifications and log callbacks. A change heard through the log
 * callbacks takes effect on the next frame, so those tests run one before they look.
 */
#include "sheets/inventory/ContainerView.h"

#include "screens/common/ConfirmedActionView.h"
#include "support/CatalogueRoom.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class ContainerViewTest : public testing::CatalogueRoom {
protected:
    ContainerViewTest() {
        coin.SetParent(&chest);
        ActAsAnn();
    }

    // Members are initialised from top to bottom before the constructor body runs, so chest and
    // coin exist by the time the body puts one into the other.
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    ContainerView& view = scene.env.scene.Create<ContainerView>();
    Entity& chest = Place("chest", {2, 2});
    Entity& coin = Place("coin");
};

TEST_F(ContainerViewTest, ShowingAContainerKeepsItAndTheBarsCancelForgetsIt) {
    // The name carries markup so that the check on the bar shows it comes through ActionText
    // letter for letter.
    chest.SetName("Chest <b>");
    view.Show(chest);
    EXPECT_EQ(view.container.Get(), &chest);
    EXPECT_TRUE(view.Shown());
    EXPECT_TRUE(coin.viewing);
    EXPECT_TRUE(bar.Shown());
    EXPECT_EQ(bar.ActionText(), "Opened: Chest <b>");

    // The press goes to the bar and not to the window, so the checks below show that the bar's
    // cancel reaches the window and that closing clears the viewing flag of the contents.
    bar.CancelClick();
    EXPECT_EQ(view.container.Get(), nullptr);
    EXPECT_FALSE(view.Shown());
    EXPECT_FALSE(coin.viewing);
    EXPECT_FALSE(bar.Shown());
}

TEST_F(ContainerViewTest, AStackOfContainersIsRefusedAndAnotherContainerReplacesTheShownOne) {
    Entity& pouches = Place("pouch", {2, 3});
    pouches.count = 2;
    view.Show(pouches);
    EXPECT_FALSE(view.Shown());
    EXPECT_EQ(flash.Text(), "Can't open a stack of containers.  Split first.");

    // The chest goes first so that the coin is in view when the next Show replaces it. No Close
    // runs in between, so Show itself has to release the old contents.
    view.Show(chest);
    pouches.count = 1;
    view.Show(pouches);
    EXPECT_EQ(view.container.Get(), &pouches);
    EXPECT_FALSE(coin.viewing);
    EXPECT_TRUE(view.EmptyShown());
    EXPECT_EQ(bar.ActionText(), "Opened: " + pouches.Name());
}

TEST_F(ContainerViewTest, TheDropLabelSaysWhetherALivingCreatureHoldsIt) {
    Entity& pouch = Place("pouch");
    Entity& gem = Place("coin");
    gem.SetParent(&pouch);
    struct Case {
        Entity* holder;
        int32_t hp;
        const char* label;
    };
    // Drop needs both a holder and hit points above zero: the hero at 30 gives Drop, while the
    // hero at 0 or no holder at all gives Remove.
    for (const Case& c : {Case{nullptr, 30, "Remove"}, Case{&hero, 30, "Drop"}, Case{&hero, 0, "Remove"}}) {
        pouch.SetParent(c.holder);
        hero.hp = c.hp;
        view.Show(pouch);
        view.SelectedCallBack(gem);
        EXPECT_TRUE(view.DropShown());
        EXPECT_EQ(view.DropText(), c.label) << c.hp << (c.holder != nullptr);
        EXPECT_FALSE(view.PickupAllShown());
    }
}

TEST_F(ContainerViewTest, PickupAllIsOfferedOnlyNextToAFullContainerOtherThanTheCreature) {
    struct Case {
        engine::Vector2Int heroAt;
        bool empty;
        bool itself;
        bool offered;
    };
    // The first row meets all the conditions, with the hero one cell from the chest at 2,2. Each
    // later row breaks one of them: distance, contents, or the shown thing being the hero.
    for (const Case& c : {Case{{2, 3}, false, false, true}, Case{{5, 5}, false, false, false},
                          Case{{2, 3}, true, false, false}, Case{{2, 3}, false, true, false}}) {
        hero.SetPositionInt(c.heroAt);
        // The parent is set again on each pass, because an earlier row may have left the coin
        // without one.
        coin.SetParent(c.empty ? nullptr : &chest);
        Entity& shown = c.itself ? static_cast<Entity&>(hero) : chest;
        if (c.itself) {
            // The hero needs something to hold here; otherwise the refusal could come from being
            // empty and not from being the creature itself.
            coin.SetParent(&hero);
        }
        view.Show(shown);
        EXPECT_EQ(view.PickupAllShown(), c.offered) << c.heroAt.x << c.empty << c.itself;
    }
}

TEST_F(ContainerViewTest, ADeletedContainerClosesItsWindowAndBar) {
    view.Show(chest);
    ChangeData deletion;
    deletion.Set("type", "delete");
    deletion.Set("entity_id", chest.id);
    // The test runs no log callback and no frame after this call, so the window and the bar have
    // to close within it.
    scene.open.models.ProcessDelete(nullptr, deletion);
    EXPECT_FALSE(view.Shown());
    EXPECT_FALSE(bar.Shown());
}

TEST_F(ContainerViewTest, AContainerMovedAwayClosesItsWindowAndBar) {
    Entity& thief = scene.open.Place("100000002", scene.open.ann);
    thief.mapId = "0";
    scene.AddMap("7", "Cellar");
    struct Case {
        const char* key;
        std::string value;
        bool stays;
    };
    for (const Case& c :
         {Case{"position", "3,2", true}, Case{"parent_id", thief.id, false}, Case{"map_id", "7", false}}) {
        // A new box for each row, since the one before has been moved, handed over or sent to
        // another map.
        Entity& box = Place("chest", {2, 2});
        view.Show(box);
        // This frame comes before the change, so the assertion shows that a frame alone does not
        // close the window.
        scene.Frames(1);
        ASSERT_TRUE(view.Shown()) << c.key;
        scene.open.models.ProcessModify(testing::LogScene::Modify(box.id, c.key, c.value), nullptr,
                                        ModelManager::ModifyScope::all);
        scene.logs.logReceivedCallbacks.Run();
        scene.Frames(1);
        EXPECT_EQ(view.Shown(), c.stays) << c.key;
        EXPECT_EQ(bar.Shown(), c.stays) << c.key;
        EXPECT_EQ(view.container.Get() == &box, c.stays) << c.key;
        // This also runs for rows whose window has already closed, so Close has to accept that
        // state.
        view.Close();
    }
}

TEST_F(ContainerViewTest, TheWindowFollowsTheLogsOnceAFrame) {
    view.Show(chest);
    scene.Frames(1);
    Entity& more = Place("coin");
    more.SetParent(&chest);
    scene.logs.logReceivedCallbacks.Run();
    scene.logs.logReceivedCallbacks.Run();
    EXPECT_FALSE(more.viewing);
    // Taken after both callbacks, so the difference of one counts what the frame does: two
    // callbacks lead to a single refresh.
    const int32_t before = view.Refreshes();
    scene.Frames(1);
    EXPECT_TRUE(more.viewing);
    EXPECT_EQ(view.Refreshes(), before + 1);
}

TEST_F(ContainerViewTest, TheNameLineCutsLongNamesAndAddsTheGmNameAndCount) {
    Entity& item = Place("coin");
    // The kind's name, not the one given to the thing.
    item.SetName("Lucky");
    // Forty letters are cut to 32 plus three dots, 35 characters in all.
    item.defaultName = std::string(40, 'a');
    EXPECT_EQ(ItemView::NameLine(item, false), std::string(32, 'a') + "...");
    item.defaultName = "Arrow";
    item.gmName = "Cursed";
    item.count = 3;
    // The flag decides about the name Cursed alone; the count of 3 is added either way, after it.
    EXPECT_EQ(ItemView::NameLine(item, true), "Arrow (Cursed) (3)");
    EXPECT_EQ(ItemView::NameLine(item, false), "Arrow (3)");
}

} // namespace
} // namespace talemoot
