/*
 * Exercises an ability that shares a pool of hit points among hurt creatures nearby, from the
 * choice of candidates to the records sent. Plan gathers the candidates and hands the view a
 * request; the tests then call the request's result callback themselves, with pairs of creature id
 * and hit points. The callback returns whether the use was accepted and judges the state at the
 * time of the call, so a test can change or delete creatures after Plan. A PreserveLifeView has to
 * exist before Plan, or the use ends in a report.
 */
#include "features/PreserveLife.h"

#include "features/ClericAbilities.h"
#include "rules/CharacterClassManager.h"
#include "screens/play/PreserveLifeView.h"
#include "support/AttackScene.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// A level 2 Life cleric on square 0 with two hurt allies, a hurt goblin and a hurt zombie near, and
// a hurt ally too far away.
class PreserveLifeTest : public ::testing::Test {
protected:
    // The member initialisers have already placed the creatures when this body runs, so it can
    // overwrite their hit points.
    PreserveLifeTest() {
        scene.scene.maps.DelayedLoad("0", true);
        scene.scene.Frames(1);
        cleric.friendly = true;
        // The level sets the size of the pool and the domain brings the ability, so both are in
        // place before a test calls Ability().
        cleric.classLevels = {ClassLevel(*CharacterClassManager::cleric(),
                                         StringMap::Parse("level:2;Divine Domain:Life Domain"))};
        cleric.UpdateProperties(ChangeData());
        // The caps that follow are 3 for the scout (3 missing, half is 15), 10 for the squire (10
        // missing, half is 10) and 4 for the goblin (6 missing, half of 7 rounded up).
        Hurt(scout, 27, 30);
        Hurt(squire, 10, 20);
        Hurt(goblin, 1, 7);
        Hurt(far, 1, 30);
        zombie.hp = 1;
    }
    // Sets newHp together with hp, so that the two agree before a heal is worked out.
    static void Hurt(Entity& creature, int32_t hp, int32_t hpMax) {
        creature.hpMax = hpMax;
        creature.hp = creature.newHp = hp;
    }
    // Runs as the initialiser of the zombie member, so it may use scene but none of the members
    // declared after zombie.
    Monster& Zombie() {
        Monster& made = scene.Made<Monster>("zombie", "z-1");
        scene.Stand(made, 4);
        return made;
    }
    std::shared_ptr<PreserveLife> Ability() { return cleric.GetAbility<PreserveLife>(); }
    // Turns "nothing was sent" into an empty list, so tests can check for silence with empty().
    std::vector<ChangeData> Sent() {
        auto sent = scene.scene.TakeSent();
        return sent ? *sent : std::vector<ChangeData>{};
    }

    testing::AttackScene scene;
    PlayerCharacter& cleric = scene.Hero("cleric-1", 0);
    testing::TestCreature& scout = scene.Creature("scout-1", "Scout", 1, true);
    testing::TestCreature& squire = scene.Creature("squire-1", "Squire", 2, true);
    testing::TestCreature& goblin = scene.Creature("goblin-1", "Goblin", 6);
    Monster& zombie = Zombie();
    testing::TestCreature& far = scene.Creature("far-1", "Far", 9, true);
};

TEST_F(PreserveLifeTest, TheCapIsTheMissingHitPointsAtMostHalfTheMaximumRoundedUp) {
    struct Case {
        int32_t hp;
        int32_t hpMax;
        bool dead;
        int32_t cap;
    };
    // The smaller of two numbers wins. 20/30 misses 10, under the half of 15, so 10; 5/30 misses
    // 25, so 15; 5/31 misses 26 and half is 15.5, so 16. The dead creature would get 15 by the
    // same sum but gets 0.
    for (const Case c : {Case{20, 30, false, 10}, Case{5, 30, false, 15}, Case{5, 31, false, 16},
                         Case{30, 30, false, 0}, Case{0, 30, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.hpMax));
        Hurt(scout, c.hp, c.hpMax);
        scout.dead = c.dead;
        EXPECT_EQ(PreserveLife::Cap(scout), c.cap);
    }
    EXPECT_TRUE(PreserveLife::EntityFilter(goblin));
    EXPECT_TRUE(PreserveLife::EntityFilter(cleric));
    EXPECT_FALSE(PreserveLife::EntityFilter(zombie));
    // The zombie is still hurt, so it is the type that rules it out, both as made and as a
    // construct.
    zombie.type = "construct";
    EXPECT_FALSE(PreserveLife::EntityFilter(zombie));
}

TEST_F(PreserveLifeTest, PlanOffersTheCreaturesWithinSixSquaresAndTheClericAPoolOfFivePerLevel) {
    const auto ability = Ability();
    ASSERT_NE(ability, nullptr);
    EXPECT_FALSE(ability->Harmful());
    EXPECT_EQ(ability->TypeString(), "Channel Divinity");

    // Without the dialog the use is reported and goes no further.
    ability->Plan();
    EXPECT_EQ(scene.scene.env.Reports().back(), "No PreserveLifeView was found");

    auto& view = scene.scene.env.scene.Create<PreserveLifeView>();
    ability->Plan();
    ASSERT_TRUE(view.Shown());
    // The cleric is a candidate for its own healing and comes last. The ally on square 9 is out of
    // range, and the zombie on square 4 is in range but filtered out.
    EXPECT_EQ(view.Request()->candidateIds, (Strings{"scout-1", "squire-1", "goblin-1", "cleric-1"}));
    EXPECT_EQ(view.Request()->healerId, "cleric-1");
    // Five times the cleric's level of 2.
    EXPECT_EQ(view.Request()->totalHp, 10);
    // Planning costs nothing: the use is spent when a result is accepted, not when the dialog
    // opens.
    EXPECT_TRUE(Sent().empty());

    // The cleric's own targeting step is never reached.
    ability->TargetSelected(nullptr);
    EXPECT_EQ(scene.scene.env.Reports().back(), "PreserveLife: should not reach this step!");
}

TEST_F(PreserveLifeTest, NoOneHurtInRangeIsToldAndNothingOpens) {
    auto& view = scene.scene.env.scene.Create<PreserveLifeView>();
    // Hurt but dead, full, out of range, or undead: none of them counts.
    for (Entity* whole : std::vector<Entity*>{&scout, &squire, &cleric}) {
        whole->hp = whole->HPMax();
    }
    goblin.dead = true;
    Ability()->Plan();
    EXPECT_FALSE(view.Shown());
    EXPECT_EQ(scene.scene.dialog.Message(), "No eligible targets in range.");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PreserveLifeTest, TheResultNamesEveryCandidateAndHealsOnlyTheSharesAboveNothing) {
    auto& view = scene.scene.env.scene.Create<PreserveLifeView>();
    Ability()->Plan();
    ASSERT_TRUE(view.Shown());
    const auto result = view.Request()->result;
    // The shares add up to the pool, 3 + 7 = 10. The two zeros are valid input but must leave no
    // chat line and no healing aura.
    EXPECT_TRUE(result({{"scout-1", 3}, {"squire-1", 7}, {"goblin-1", 0}, {"cleric-1", 0}}));
    const std::vector<ChangeData> sent = Sent();
    EXPECT_EQ(testing::ChatMessages(sent),
              (Strings{"used <i>Preserve Life</i>.", "regained 3 hp from Hero's Preserve Life.",
                       "regained 7 hp from Hero's Preserve Life."}));
    const Strings lines = testing::RecordLines(sent);
    // Counts the lines that contain the part, so a line holding it twice still counts once.
    const auto count = [&lines](std::string_view part) {
        return std::ranges::count_if(
            lines, [part](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("channel_divinity:1"), 1);
    EXPECT_EQ(count("punch"), 1);
    EXPECT_EQ(count("healingAura"), 2);
    EXPECT_EQ(count("hp=30"), 1) << "the scout back at its maximum";
    // The squire had 10 and gets 7.
    EXPECT_EQ(count("hp=17"), 1);
}

TEST_F(PreserveLifeTest, AResultAfterTheClericWentOrTheUseWasSpentSendsNothing) {
    auto& view = scene.scene.env.scene.Create<PreserveLifeView>();
    Ability()->Plan();
    const auto result = view.Request()->result;

    // Another device spent the use meanwhile: refused with the reason, the dialog kept.
    cleric.variables.Set("channel_divinity", "1");
    // False means the result was not taken. The same callback is called again below and succeeds
    // once the variable is removed, so a refusal must not use it up.
    EXPECT_FALSE(result({{"scout-1", 3}}));
    EXPECT_TRUE(Sent().empty());
    cleric.variables.Remove("channel_divinity");

    // A candidate deleted meanwhile is left out.
    scene.scene.open.models.DeleteEntity("squire-1");
    // The missing squire does not spoil the rest: the use goes through, and its 7 points are
    // dropped, not passed on to the scout.
    EXPECT_TRUE(result({{"scout-1", 3}, {"squire-1", 7}}));
    EXPECT_EQ(testing::ChatMessages(Sent()),
              (Strings{"used <i>Preserve Life</i>.", "regained 3 hp from Hero's Preserve Life."}));

    // The cleric deleted: nothing at all.
    scene.scene.open.models.DeleteEntity("cleric-1");
    EXPECT_FALSE(result({{"scout-1", 3}}));
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace talemoot
