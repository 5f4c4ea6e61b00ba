/*
 * Checks the inventory window of the active creature: what it shows and selects, where the things
 * stand before its camera, what it asks before armour is equipped, and how often it refreshes. The
 * fixture makes the fighter active, then switches the window on and runs a frame, so each test
 * starts with the mail in view. A log callback leads to a refresh on the next frame, however many
 * callbacks came before it. The last test adds the container window to show that the two do not
 * stay open on the same creature.
 */
#include "rules/Armor.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/ConfirmedActionView.h"
#include "sheets/inventory/ContainerView.h"
#include "support/CatalogueRoom.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

// A fighter of Strength 10 carrying chain mail that needs 13, on a board where the fighter acts.
class InventoryViewTest : public testing::CatalogueRoom {
protected:
    InventoryViewTest() {
        scene.open.SignInAs(scene.open.ann);
        mail.SetParent(&fighter);
        mail.minStrength = 13;
        scene.open.play.SetActiveEntity(&fighter);
        view.SetActive(true);
        scene.Frames(1);
    }

    PlayerCharacter& fighter = scene.Make<PlayerCharacter>("100000009", "fighter");
    // Place hands back a plain Entity, and a reference cast throws when the type does not fit, so
    // a chain mail that is no Armor fails here in the fixture.
    Armor& mail = dynamic_cast<Armor&>(Place("chain mail"));
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    InventoryView& view = scene.env.scene.Create<InventoryView>();
};

TEST_F(InventoryViewTest, ShowsTheActiveCreaturesThingsAndOffersToEquipThem) {
    EXPECT_EQ(view.container.Get(), &fighter);
    EXPECT_TRUE(mail.viewing);
    view.SelectedCallBack(mail);
    EXPECT_EQ(view.SelectedItemName(), mail.defaultName);
    EXPECT_TRUE(view.EquipShown());
    EXPECT_FALSE(view.UnequipShown());
    // The equipment list is changed directly, with no log to tell the window, so the mail is
    // selected again before the buttons are checked.
    fighter.equipment.push_back(&mail);
    view.SelectedCallBack(mail);
    EXPECT_FALSE(view.EquipShown());
    EXPECT_TRUE(view.UnequipShown());
    fighter.equipment.clear();

    // Something outside the inventory is not the window's selection.
    Entity& chest = Place("chest");
    view.SelectedCallBack(chest);
    EXPECT_EQ(view.Selected(), &mail);
}

TEST_F(InventoryViewTest, TheThingsStandBeforeTheInventoryCameraWhereTheCameraManagerIsTold) {
    const engine::Vector3 start = scene.open.cameras.startPositions[&scene.open.cameras.inventoryCamera];
    const std::vector<engine::Vector3> positions = view.ComponentPositions();
    ASSERT_EQ(positions.size(), 1U);
    // A thing's centre lies half its largest dimension before the start on the x axis: with a
    // dimension of 1 it stands at start.x - 0.5. The next check shows that the computed place is
    // also given to the thing.
    EXPECT_NEAR(positions[0].x, start.x - mail.MaxDimensionFloat() / 2, 1e-4f);
    EXPECT_NEAR(mail.Position().x, positions[0].x, 1e-6f);
}

TEST_F(InventoryViewTest, ArmourAsksAboutProficiencyBeforeStrength) {
    const std::string proficiency =
        "You are not proficient in using " + mail.Name() + ".  Are you sure you want to equip?";
    const std::string strength =
        "You are not strong enough to move freely in " + mail.Name() + ".  Are you sure you want to equip?";
    struct Case {
        bool proficient;
        int32_t needs;
        std::string asks;
    };
    // The first row fails on both counts, and the proficiency question wins. The second is
    // proficient but needs 13 against a Strength of 10. The third needs no Strength and is still
    // asked about proficiency.
    for (const Case& c :
         {Case{false, 13, proficiency}, Case{true, 13, strength}, Case{false, 0, proficiency}}) {
        // A proficiency is matched as text: the name of the armour's type followed by the word
        // armor.
        fighter.proficiencies = c.proficient ? std::vector<std::string>{EnumName(mail.type) + " armor"}
                                             : std::vector<std::string>{};
        mail.minStrength = c.needs;
        view.SelectedCallBack(mail);
        view.Equip();
        EXPECT_EQ(scene.dialog.Message(), c.asks) << c.proficient << c.needs;
    }
}

TEST_F(InventoryViewTest, ManyLogsInOneFrameRefreshTheWindowOnce) {
    const int32_t before = view.Refreshes();
    for (int i = 0; i < 50; ++i) {
        scene.logs.logReceivedCallbacks.Run();
    }
    EXPECT_EQ(view.Refreshes(), before);
    scene.Frames(1);
    EXPECT_EQ(view.Refreshes(), before + 1);
    EXPECT_TRUE(mail.viewing);
}

TEST_F(InventoryViewTest, ShowingTheInventoryClosesTheContainerWindowOnTheSameCreature) {
    ContainerView& containers = scene.env.scene.Create<ContainerView>();
    fighter.container = true;
    // The inventory is switched off first so that the container window can open on the fighter.
    // Switching it on again closes that window and its bar, yet the mail must end up viewed, so
    // the closing window may not have the last word on the flag.
    view.SetActive(false);
    containers.Show(fighter);
    ASSERT_TRUE(containers.Shown());
    view.SetActive(true);
    EXPECT_FALSE(containers.Shown());
    EXPECT_FALSE(bar.Shown());
    EXPECT_TRUE(mail.viewing);
}

} // namespace
} // namespace talemoot
