/*
 * Checks an effect that marks an ability as recharging until a d6 at the start of the creature's
 * turn reaches the needed number, or until enough time passes. The tests add it under a fixed id,
 * then start a turn with a queued die or call the effect's own hooks. Ending it means writing a
 * remove_effect record into the list of changes; these records are inspected here and not applied.
 */
#include "features/RechargingEffect.h"

#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class RechargingEffectTest : public ::testing::Test {
protected:
    // The local effect is just the pattern; the reference returned is to the one added to the
    // dragon. The last argument is the id that the remove_effect records must name.
    RechargingEffect& Recharging(std::string ability, int32_t rechargeOn) {
        RechargingEffect effect(std::move(ability), rechargeOn);
        std::vector<ChangeData> added;
        return testing::AddApplied<RechargingEffect>(scene.scene.open, effect, dragon, added, "100000001");
    }
    // The die is queued first because StartTurnChanges rolls it at once.
    std::vector<ChangeData> TurnStarts(int32_t d6) {
        scene.random.QueueInts({d6});
        std::vector<ChangeData> changes;
        scene.scene.open.effects.StartTurnChanges(dragon, changes);
        return changes;
    }

    testing::AttackScene scene;
    Monster& dragon = scene.Goblin("drg-1", 0);
};

TEST_F(RechargingEffectTest, ARollBelowTheNeededNumberKeepsItAndOneAtLeastThatRemovesIt) {
    const RechargingEffect& effect = Recharging("Fire Breath", 5);
    EXPECT_EQ(effect.name, "Recharging - Fire Breath");

    const std::vector<ChangeData> missed = TurnStarts(4);
    EXPECT_EQ(testing::RecordLines(missed), Strings{"chat did not recharge Fire Breath."});
    EXPECT_EQ(missed.front().Get("rolls"), "1d6: 4 = 4 (needed 5)");

    // Meeting the number is enough: 5 against a needed 5 recharges, where 4 did not. The removal
    // comes before the chat line, which carries the roll.
    const std::vector<ChangeData> recharged = TurnStarts(5);
    EXPECT_EQ(testing::RecordLines(recharged),
              (Strings{"modify remove_effect=100000001", "chat recharged Fire Breath ability."}));
    EXPECT_EQ(recharged.back().Get("rolls"), "1d6: 5 = 5 (needed 5)");
}

TEST_F(RechargingEffectTest, OnlyALongPassageOfTimeEndsItAndItsTextKeepsTheAbilityAndRoll) {
    RechargingEffect& effect = Recharging("Web", 6);
    std::vector<ChangeData> changes;
    // The limit lies between the two calls: 10 still keeps the effect and 11 ends it. The end of a
    // turn does nothing either.
    effect.OnTimePassed(10, changes);
    effect.OnTurnEnd(changes);
    EXPECT_TRUE(changes.empty());
    effect.OnTimePassed(11, changes);
    EXPECT_EQ(testing::RecordLines(changes), Strings{"modify remove_effect=100000001"});

    const StringMap saved = effect.Save();
    EXPECT_EQ(saved.Get("effectName"), "RechargingEffect");
    EXPECT_EQ(saved.Get("ability_name"), "Web");
    EXPECT_EQ(saved.Get("recharge_on"), "6");
    // Reads the saved text back through the general factory, so the cast also proves that
    // effectName leads to the right type.
    const auto read = EffectManager::Get(saved);
    const auto* back = dynamic_cast<const RechargingEffect*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->abilityName, "Web");
    EXPECT_EQ(back->rechargeOn, 6);
    EXPECT_EQ(back->name, "Recharging - Web");
}

} // namespace
} // namespace talemoot
