/*
 * Follows a monster's web attack from its text entry to the records it sends. Web builds the
 * ability from the entry, Use feeds it scripted dice and a target and takes what was sent, and
 * Added and Chat pick the effects and messages out of those records. Nothing changes on the
 * creatures until the records are applied, so the recharge checks come after ApplyModifies.
 */
#include "features/WebAbility.h"

#include "features/MonsterAbility.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The range here is what the targeting options are read from, while the expected attack modifier
// comes from the creature's own scores and not from the +5.
const std::string webText =
    "Ranged Weapon Attack: +5 to hit, range 30/60 ft., one creature. Hit: the target is "
    "restrained by webbing.";

class WebAbilityTest : public ::testing::Test {
protected:
    // Replaces the spider's entries with the web alone. The cast gives null if the entry was not
    // recognised as a web, which the first test checks.
    std::shared_ptr<WebAbility> Web() {
        spider.abilities = {{"Web (Recharge 5-6)", webText, 5}};
        return std::dynamic_pointer_cast<WebAbility>(spider.abilities.front().GetAbility(spider));
    }
    // The dice must be queued before the target is selected and in the order they are drawn: the
    // attack roll, then an id for each thing created. If nothing was sent, the result is an empty
    // list.
    std::vector<ChangeData> Use(WebAbility& web, std::initializer_list<int32_t> dice) {
        scene.random.QueueInts(dice);
        TargetSelection selection;
        selection.entities = {&ogre};
        web.TargetSelected(&selection);
        return scene.scene.TakeSent().value_or(std::vector<ChangeData>{});
    }
    // The effect texts added to the entity, in order.
    static std::vector<StringMap> Added(const std::vector<ChangeData>& changes, const std::string& entityId) {
        std::vector<StringMap> added;
        for (const ChangeData& change : changes) {
            if (change.Get("entity_id") == entityId && change.Get("add_effect")) {
                added.push_back(StringMap::Parse(*change.Get("add_effect")));
            }
        }
        return added;
    }
    static std::vector<std::string> Chat(const std::vector<ChangeData>& changes) {
        std::vector<std::string> lines;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "chat") {
                lines.push_back(change.Get("entity_id").value_or("") + ": " +
                                change.Get("message").value_or(""));
            }
        }
        return lines;
    }

    // Declared first, because the spider and the ogre are references to creatures it makes.
    testing::AttackScene scene;
    Monster& spider = scene.Goblin("spd-1", 0);
    testing::TestCreature& ogre = scene.Creature("ogre-1", "Ogre", 2);
};

TEST_F(WebAbilityTest, TheEntryGivesARangedAttackAtCreaturesNoLargerThanLarge) {
    const auto web = Web();
    ASSERT_NE(web, nullptr);
    // A goblin's Strength 8 with its proficiency of 2.
    EXPECT_EQ(web->AttackModifier(), 1);
    EXPECT_EQ(web->SaveDc(), 8);
    EXPECT_EQ(web->ShortDescription(), "Hit +1 Restrain target");
    EXPECT_EQ(web->LongDescription(), webText);
    EXPECT_EQ(web->TypeString(), "Ranged");
    const TargetOptions& aim = web->TargetingOptions();
    EXPECT_EQ(aim.numTargets, 1);
    // Ranges are in squares of five feet: 30 / 5 = 6 and 60 / 5 = 12.
    EXPECT_EQ(aim.shortRange, 6);
    EXPECT_EQ(aim.range, 12);
    EXPECT_TRUE(aim.Matches(ogre, &spider));
    ogre.size = Size::huge;
    EXPECT_FALSE(aim.Matches(ogre, &spider));
    // A chest is an entity but not a creature, so it is refused whatever its size.
    EXPECT_FALSE(aim.Matches(scene.scene.Make<Entity>("box-1", "chest"), &spider));
}

TEST_F(WebAbilityTest, AHitRestrainsTheTargetInWebbingPlacedOnItsSquareAndTheWebMustRecharge) {
    const auto web = Web();
    // In initiative the use leaves a recharge effect on the spider; the miss below, outside it,
    // leaves none.
    scene.StartInitiative(spider);
    // The attack roll, then the ids of the recharge, the hold and the webbing's grip.
    const std::vector<ChangeData> sent = Use(*web, {15, 100000005, 100000006, 100000007, 100000008});
    EXPECT_EQ(Chat(sent), (Strings{"spd-1: hit Ogre with <i>Web</i>.", "ogre-1: is restrained."}));
    const auto place = std::ranges::find(sent, std::optional<std::string>("place"),
                                         [](const ChangeData& change) { return change.Get("type"); });
    // The lines below read through the iterator, so the test must stop here if no webbing was
    // placed.
    ASSERT_NE(place, sent.end());
    EXPECT_EQ(place->Get("model"), "webbing");
    EXPECT_EQ(place->Get("position"), "2,0");
    // The place record already carries the new entity's id, which lets the effects in the same
    // batch refer to webbing that does not exist yet.
    const std::string webbing = *place->Get("entity_id");

    const std::vector<StringMap> onOgre = Added(sent, ogre.id);
    ASSERT_EQ(onOgre.size(), 1u);
    EXPECT_EQ(onOgre[0].Get("effectName"), "StuckInWeb");
    EXPECT_EQ(onOgre[0].Get("save_dc"), "8");
    // The hold and the webbing point at each other: the ogre's effect names the webbing, and the
    // webbing's effect lists the ogre's as its child and goes when that child is gone.
    EXPECT_EQ(onOgre[0].Get("temp_entity_ids"), webbing);
    const std::vector<StringMap> onWebbing = Added(sent, webbing);
    ASSERT_EQ(onWebbing.size(), 1u);
    EXPECT_EQ(onWebbing[0].Get("name"), "Sticking - Ogre");
    EXPECT_EQ(onWebbing[0].Get("childEffects"), onOgre[0].Get("id"));
    EXPECT_EQ(onWebbing[0].Get("delete_when_children_gone"), "True");
    const std::vector<StringMap> onSpider = Added(sent, spider.id);
    ASSERT_EQ(onSpider.size(), 1u);
    EXPECT_EQ(onSpider[0].Get("name"), "Recharging - Web");
    // The lower end of "Recharge 5-6" in the entry's name, which is also cut from the effect's
    // name.
    EXPECT_EQ(onSpider[0].Get("recharge_on"), "5");

    testing::ApplyModifies(scene.scene.open, sent);
    EXPECT_EQ(web->ReasonCantUse(), "Recharging");
}

TEST_F(WebAbilityTest, AMissOutsideInitiativeLeavesNoWebbingAndNeedsNoRecharge) {
    const auto web = Web();
    // A roll of 2 with the modifier of 1 makes 3, a miss. One number is enough, since no effect or
    // webbing is made that would draw an id.
    const std::vector<ChangeData> sent = Use(*web, {2});
    EXPECT_EQ(Chat(sent), Strings{"spd-1: missed Ogre with <i>Web</i>."});
    const auto missed = std::ranges::find(sent, std::optional<std::string>("chat"),
                                          [](const ChangeData& change) { return change.Get("type"); });
    EXPECT_TRUE(missed->Get("rolls").value_or("").starts_with("Attack Roll: "));
    EXPECT_FALSE(std::ranges::any_of(sent, [](const ChangeData& change) {
        return change.Get("type") == "place" || change.Get("add_effect");
    }));
    testing::ApplyModifies(scene.scene.open, sent);
    EXPECT_EQ(web->ReasonCantUse(), std::nullopt);
}

} // namespace
} // namespace talemoot
