/*
 * Checks a trap from its record values to firing, the GM's commands, previews and the marking on
 * its container. Firing appends records to a list that the caller passes in, while the commands
 * send theirs to the logs, so Fire and Sent look in different places. Dice come from a scripted
 * queue that must be filled in the order of the rolls: damage first, then the target's save.
 */
#include "rules/Trap.h"

#include "engine/Animator.h"
#include "rules/TrappedContainer.h"
#include "screens/common/FlashView.h"
#include "support/LogScene.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using testing::RecordLines;
using Strings = std::vector<std::string>;

// A trap on a trapped container, and a creature to spring it on.
class TrapTest : public ::testing::Test {
protected:
    TrapTest() {
        box.hp = box.newHp = 10;
        // The trap finds the entity it belongs to through its parent. The loose traps in the tests
        // below have none, and so only report an error.
        trap.SetParent(&box);
        rat.SetName("Rat");
        rat.hp = rat.newHp = 30;
    }

    // With an animator the fired trap adds a trigger animation to its records; tests that skip
    // this call see none.
    void GiveAnimator() { trap.trapAnimator = &box.AddComponent<engine::Animator>(); }
    std::vector<ChangeData> Fire() {
        std::vector<ChangeData> changes;
        trap.FireTrap({&rat}, changes);
        return changes;
    }
    Strings Sent() const { return testing::PendingRecordLines(scene.logs); }
    // Empties the pending records and puts the current game back, so that the next command's
    // records can be looked at alone.
    void Resend() {
        scene.logs.Clear();
        scene.open.play.currentGame = scene.open.game;
    }

    // The scene has to be declared first: members are initialised in this order, and the box, the
    // trap and the rat are references to objects made in it.
    LogScene scene;
    testing::ScriptedRandom random;
    TrappedContainer& box = scene.Make<TrappedContainer>("300000001", "Box");
    Trap& trap = scene.env.scene.Create<Trap>();
    testing::TestCreature& rat = scene.open.Place("100000001", std::nullopt);
};

TEST_F(TrapTest, RecordValuesOutsideTheirRangesAreIgnoredAndTheOtherKeysStillApply) {
    ChangeData whole = box.Save();
    Strings keys;
    for (const auto& prop : whole.GetProperties()) {
        keys.push_back(prop.key);
    }
    // The trap's nine keys come at the end of the container's record, in this order. A key added
    // to the trap changes both the 9 and the list.
    const Strings trapKeys(keys.end() - 9, keys.end());
    EXPECT_EQ(trapKeys, (Strings{"revealed", "half_damage_on_save", "triggered", "damage_dice_count",
                                 "damage_dice_size", "charges", "trap_save_dc", "damage_type", "save_type"}));
    EXPECT_EQ(whole.Get("damage_type"), "Piercing");
    EXPECT_EQ(whole.Get("save_type"), "Dexterity");

    struct Case {
        const char* key;
        const char* value;
        // A pointer to member lets one loop check a different field of the trap in each case.
        int32_t Trap::*field;
        int32_t expected;
    };
    // Both ends are tried where they matter: a dice size of 100 is taken, while 0 and 101 are not;
    // charges may be 0 but not 1001. A refused value leaves the field as the loop set it, so the
    // expected 6, 1 and 10 are the starting values below.
    const std::vector<Case> cases{
        {"damage_dice_size", "0", &Trap::damageDiceSize, 6},
        {"damage_dice_size", "101", &Trap::damageDiceSize, 6},
        {"damage_dice_size", "100", &Trap::damageDiceSize, 100},
        {"charges", "1001", &Trap::charges, 1},
        {"charges", "0", &Trap::charges, 0},
        {"trap_save_dc", "100", &Trap::saveDc, 100},
        {"trap_save_dc", "-1", &Trap::saveDc, 10},
        {"damage_dice_count", "0", &Trap::damageDiceCount, 0},
    };
    for (const Case& c : cases) {
        trap.damageDiceSize = 6;
        trap.charges = 1;
        trap.saveDc = 10;
        trap.damageDiceCount = 1;
        trap.revealed = false;
        ChangeData record = LogScene::Modify(box.id, c.key, c.value);
        // A good key in the same record shows that a refused value does not stop the rest from
        // being applied.
        record.Set("revealed", true);
        box.UpdateProperties(record);
        EXPECT_EQ(trap.*c.field, c.expected) << c.key << " " << c.value;
        EXPECT_TRUE(trap.revealed) << c.key << " " << c.value;
    }
    // Values out of range are passed over silently, without a report.
    EXPECT_TRUE(scene.env.Reports().empty());

    ChangeData kinds = LogScene::Modify(box.id, "damage_type", "Fire");
    kinds.Set("save_type", "Wisdom");
    kinds.Set("half_damage_on_save", true);
    box.UpdateProperties(kinds);
    EXPECT_EQ(trap.damageType, DamageType::Fire);
    EXPECT_EQ(trap.saveType, AbilityType::Wisdom);
    EXPECT_TRUE(trap.halfDamageOnSave);
}

TEST_F(TrapTest, ATargetThatSavesTakesNothingOrHalfFloored) {
    struct Case {
        bool halfDamageOnSave;
        Strings records;
    };
    // With no half damage, a made save is told as a miss and hp is not touched. With it, 5 halves
    // to 2.5, is floored to 2, and 30 - 2 gives hp=28.
    const std::vector<Case> cases{
        {false, {"modify charges=0 revealed=True", "chat missed Rat with <i>Box</i>"}},
        {true,
         {"modify charges=0 revealed=True", "chat hit Rat with <i>Box</i> for 2 Piercing", "modify hp=28",
          "animation trigger=hit"}},
    };
    for (const Case& c : cases) {
        // The charge is not refilled between cases. FireTrap writes charges=0 into its record and
        // leaves the trap's own field alone, so the trap can fire again until such a record is
        // applied.
        trap.halfDamageOnSave = c.halfDamageOnSave;
        rat.newHp = 30;
        random.QueueInts({5, 12}); // 1d6 shows 5, the save makes 12 against 10
        EXPECT_EQ(RecordLines(Fire()), c.records);
    }
}

TEST_F(TrapTest, AOneShotTrapPlaysItsTriggerAndATrapWithoutChargesDoesNothing) {
    GiveAnimator();
    // 5 is the damage and 3 the save, which fails against 10, so the full 5 comes off 30. The
    // spent charge and the trigger animation come before the records for the target.
    random.QueueInts({5, 3});
    EXPECT_EQ(
        RecordLines(Fire()),
        (Strings{"modify charges=0 revealed=True", "animation trigger=trigger delay_after=0.5",
                 "chat hit Rat with <i>Box</i> for 5 Piercing", "modify hp=25", "animation trigger=hit"}));

    // Set by hand, since firing above changed only the record.
    trap.charges = 0;
    EXPECT_TRUE(Fire().empty());
    Trap& loose = scene.env.scene.Create<Trap>("Loose trap");
    // With a charge in hand, the missing entity is the only reason left for the loose trap to do
    // nothing.
    loose.charges = 1;
    std::vector<ChangeData> changes;
    loose.FireTrap({&rat}, changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(scene.env.Reports(), (Strings{"No entity found for Loose trap"}));
}

TEST_F(TrapTest, TheGmsCommandsSendOneRecordAndEndALastingTrigger) {
    struct Case {
        const char* label;
        std::function<void(Trap&)> command;
        bool triggered;
        std::string record;
    };
    // Arm, Disarm and Hide add triggered=False only if the trap is triggered at the time; Reveal
    // leaves that state alone. Each command sends a single record, even when two values change.
    const std::vector<Case> cases{
        {"arm", [](Trap& t) { t.Arm(); }, false, "modify charges=1"},
        {"arm a triggered trap", [](Trap& t) { t.Arm(); }, true, "modify charges=1 triggered=False"},
        {"disarm", [](Trap& t) { t.Disarm(); }, true, "modify charges=0 triggered=False"},
        {"hide", [](Trap& t) { t.Hide(); }, false, "modify revealed=False"},
        {"hide a triggered trap", [](Trap& t) { t.Hide(); }, true, "modify revealed=False triggered=False"},
        {"reveal", [](Trap& t) { t.Reveal(); }, true, "modify revealed=True"},
    };
    for (const Case& c : cases) {
        Resend();
        trap.triggered = c.triggered;
        c.command(trap);
        EXPECT_EQ(Sent(), Strings{c.record}) << c.label;
    }

    Resend();
    Trap& loose = scene.env.scene.Create<Trap>("Loose trap");
    loose.Reveal();
    // Without an entity there is nothing to address a record to, so the command reports and sends
    // none.
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(scene.env.Reports().back(), "No entity found for Loose trap");
}

TEST_F(TrapTest, APreviewAnimatesOnThisDeviceOnly) {
    FlashView& flash = scene.env.scene.Create<FlashView>();
    trap.Preview(); // no animator: nothing
    GiveAnimator();
    trap.Preview();
    EXPECT_TRUE(trap.trapAnimator->TriggerSet("trigger"));

    // A continuous trap previews by switching its lasting state on for a while, where a one-shot
    // trap sets a trigger.
    trap.continuous = true;
    trap.Preview();
    EXPECT_TRUE(trap.trapAnimator->GetBool("triggered"));
    // The state must still be on after these 540 frames and off by 610, so the preview's length is
    // pinned between the two.
    scene.Frames(9 * 60);
    EXPECT_TRUE(trap.trapAnimator->GetBool("triggered"));
    scene.Frames(70);
    EXPECT_FALSE(trap.trapAnimator->GetBool("triggered")) << "back to the trap's own state";

    // A trap that really is triggered has nothing to preview, so the user gets a message instead.
    trap.triggered = true;
    trap.Preview();
    EXPECT_EQ(flash.Messages(), Strings{"Already triggered."});
    // This covers all the previews above: none of them sent a record to the other devices.
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(TrapTest, TheMarkingShowsToPlayersOnlyWhenRevealedAndToTheGmWhileChargesLast) {
    auto& marking = scene.env.scene.Create<engine::SceneObject>("marking");
    marking.SetParent(&box);
    box.trapDisplay = &marking;
    struct Case {
        const char* label;
        bool gm;
        bool revealed;
        int32_t charges;
        bool shown;
    };
    // Charges decide for everyone: at 0 the marking is gone even for the GM and even when
    // revealed. While some are left, the GM sees it either way and a player only once the trap is
    // revealed.
    const std::vector<Case> cases{
        {"GM, hidden trap", true, false, 1, true},          {"GM, no charges", true, true, 0, false},
        {"player, hidden trap", false, false, 1, false},    {"player, revealed trap", false, true, 1, true},
        {"player, revealed, spent", false, true, 0, false},
    };
    for (const Case& c : cases) {
        scene.open.SignInAs(c.gm ? scene.open.gm : scene.open.ann);
        trap.revealed = c.revealed;
        trap.charges = c.charges;
        // The fields and the user were changed directly, so the marking follows only when it is
        // refreshed here.
        box.RefreshVisibility();
        EXPECT_EQ(marking.ActiveSelf(), c.shown) << c.label;
    }

    GiveAnimator();
    trap.continuous = true;
    trap.triggered = true;
    box.RefreshVisibility();
    EXPECT_TRUE(trap.trapAnimator->GetBool("triggered")) << "the lasting state shows";

    TrappedContainer& bare = scene.Make<TrappedContainer>("300000002", "Bare box");
    bare.RefreshVisibility();
    // A container without a trap is reported and not treated as fatal. As the whole list is
    // compared, nothing before it may have reported either.
    EXPECT_EQ(scene.env.Reports(), (Strings{"trap not found for: Bare box"}));
}

} // namespace
} // namespace talemoot
