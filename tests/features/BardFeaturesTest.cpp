/*
 * Drives the bard's inspiration dice, Counter Charm, Song of Rest and Superior Inspiration through
 * a small scene and checks the change records they produce. A test sets the bard's level, queues
 * the random numbers in the order the ability will draw them, triggers it, and reads the records
 * from the scene or from a list the call fills. Making records and applying them are separate
 * steps, so tests that look at effects on a creature pass the records to ApplyModifies first.
 * Spent uses are a counter in the bard's class variables, which is why the same level strings
 * serve as input and as expected output.
 */
#include "features/BardAbilities.h"
#include "features/BardicInspiration.h"
#include "features/CounterCharm.h"
#include "features/SongOfRest.h"
#include "play/BasicActions.h"
#include "rules/CharacterClassManager.h"
#include "rules/Monster.h"
#include "screens/common/FlashView.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class BardFeaturesTest : public ::testing::Test {
protected:
    // Charisma 16 is a modifier of +3, so the bard has three inspiration uses unless a test
    // changes the score.
    BardFeaturesTest() { bard.charisma = 16; }

    // The bard's class level gets those variables, as a record that comes back would set them.
    void Levels(std::string_view variables) {
        // Replaces the whole list, so the bard has exactly one class afterwards, and a counter
        // left out of the string counts as nothing spent.
        bard.classLevels = {ClassLevel(*CharacterClassManager::bard(), StringMap::Parse(variables))};
        bard.UpdateProperties(ChangeData());
    }
    // Sending nothing gives an empty list here. A test that must tell "nothing sent" from "an
    // empty list sent" calls TakeSent itself. Records taken once do not come back on the next
    // call.
    std::vector<ChangeData> Sent() { return scene.scene.TakeSent().value_or(std::vector<ChangeData>{}); }
    // Rests write into a list passed by the caller, so the result is read from that list and not
    // through Sent. Nothing is applied to the bard.
    std::vector<ChangeData> Rest(bool longRest) {
        std::vector<ChangeData> changes;
        if (longRest) {
            bard.LongRest(changes);
        } else {
            bard.ShortRest(changes);
        }
        return changes;
    }
    // The ability is looked up at each call and used without a null check, so Levels must have run
    // first. The selection lives only for the length of the call.
    void Grant(Entity& target) {
        TargetSelection selection;
        selection.entities = {&target};
        bard.GetAbility<BardicInspiration>()->TargetSelected(&selection);
    }
    // Finds the first inspiration die among the holder's effects, or null if there is none. The
    // effect stays owned by the holder, so the pointer must not be used after that effect is
    // removed.
    BardicInspirationEffect* HeldDie(const Character& holder) const {
        for (const auto& effect : holder.effects) {
            if (auto* die = dynamic_cast<BardicInspirationEffect*>(effect.get())) {
                return die;
            }
        }
        return nullptr;
    }

    // Must stay the first member: the references below are initialised from it, in the order they
    // are declared.
    testing::AttackScene scene;
    FlashView& flash = scene.scene.env.scene.Create<FlashView>();
    PlayerCharacter& bard = scene.Hero("hero-1", 0);
    Monster& goblin = scene.Goblin("goblin-1", 3);
};

// The level pairs sit on both sides of each step: the die goes from d6 to d8 at 5, to d10 at 10
// and to d12 at 15.
TEST_F(BardFeaturesTest, TheDieGrowsWithTheBardLevelAndTheUsesFollowCharisma) {
    for (const auto& [level, size] : std::vector<std::pair<int, int>>{
             {1, 6}, {4, 6}, {5, 8}, {9, 8}, {10, 10}, {14, 10}, {15, 12}, {20, 12}}) {
        Levels("level:" + std::to_string(level));
        const auto inspiration = bard.GetAbility<BardicInspiration>();
        ASSERT_NE(inspiration, nullptr) << level;
        EXPECT_EQ(inspiration->DiceSize(), size) << level;
        // Built directly from the class level, so its die can be compared at each listed level
        // without asking whether the bard has the ability yet.
        const PeerlessSkill peerless(&bard, BardAbilities::peerlessSkill, &bard.classLevels.front());
        EXPECT_EQ(peerless.DiceSize(), size) << level;
    }
    // The counter holds uses spent, not uses left: two of three are gone here, so one remains and
    // there is no reason to refuse.
    Levels("level:1;bardic_inspiration:2");
    const auto inspiration = bard.GetAbility<BardicInspiration>();
    EXPECT_EQ(inspiration->Verb(), "Grant");
    EXPECT_EQ(inspiration->ActionTime(), ActiveAbility::bonusAction);
    EXPECT_FALSE(inspiration->Harmful());
    EXPECT_EQ(inspiration->TargetingOptions().range, 12);
    EXPECT_EQ(inspiration->NumUses(), 3);
    EXPECT_EQ(inspiration->ReasonCantUse(), std::nullopt);
    // Charisma 8 is a modifier of -1, but the number of uses does not drop below one. The ability
    // reads the score afresh, so the same object now sees two spent out of one and refuses.
    bard.charisma = 8;
    EXPECT_EQ(inspiration->NumUses(), 1);
    EXPECT_EQ(inspiration->ReasonCantUse(), "No bardic inspiration dice left");
}

TEST_F(BardFeaturesTest, GrantingPutsTheDieOnTheTargetOnceAndSpendingItRollsIt) {
    Levels("level:5");
    // One number is drawn when granting, for the id of the new effect. No die is rolled yet.
    scene.random.QueueInts({100000123});
    Grant(goblin);
    const std::vector<ChangeData> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(testing::ChatMessages(sent),
              Strings{"uses <i>Bardic Inspiration</i> to inspire Goblin through stirring words or music."});
    // The record names the die without a result, unlike the spending further down, whose roll text
    // starts with 1d8.
    EXPECT_EQ(sent.back().Get("rolls"), "d8");
    const Strings lines = testing::RecordLines(sent);
    // The class variables are written as one whole string, so the level has to come along with the
    // raised counter.
    EXPECT_NE(std::ranges::find(lines, "modify Bard=level:5;bardic_inspiration:1"), lines.end());
    // Only after this does the goblin hold the die, which the second Grant below relies on.
    testing::ApplyModifies(scene.scene.open, sent);
    BardicInspirationEffect* die = HeldDie(goblin);
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->diceSize, 8);
    EXPECT_EQ(die->durationRemaining, 100);
    EXPECT_EQ(die->description.substr(0, 17), "You can roll a d8");

    // A holder is refused with a notice and nothing goes out.
    Grant(goblin);
    EXPECT_EQ(flash.Messages(), Strings{"Goblin already has bardic inspiration."});
    EXPECT_FALSE(scene.scene.TakeSent());

    const auto abilities = die->AdditionalAbilities();
    ASSERT_EQ(abilities.size(), 1u);
    auto& use = dynamic_cast<UseBardicInspiration&>(*abilities.front());
    EXPECT_EQ(use.ActionTime(), ActiveAbility::free);
    // A saving throw can be called for on someone else's turn, so the die must be usable outside
    // the holder's own.
    EXPECT_FALSE(use.OnlyOnTurn());
    EXPECT_EQ(use.LongDescription(), die->description);
    // This is the result of the d8. The call takes no selection, because the holder spends the die
    // on itself.
    scene.random.QueueInts({5});
    use.TargetSelected(nullptr);
    const std::vector<ChangeData> spent = Sent();
    EXPECT_EQ(testing::ChatMessages(spent),
              Strings{"uses <b>Bardic Inspiration</b> and adds a d8 to an ability check, attack roll, or "
                      "saving throw."});
    const Strings kinds = testing::EffectKinds(spent);
    // Exactly one removal: the die is gone after a single use.
    EXPECT_EQ(std::ranges::count(kinds, "modify remove_effect"), 1) << kinds.size();
    for (const ChangeData& change : spent) {
        if (change.Get("type") == "chat") {
            EXPECT_EQ(change.Get("rolls").value_or("").substr(0, 4), "1d8:");
        }
    }
}

TEST_F(BardFeaturesTest, ADieSizeFromAPeerIsTakenOnlyFromOneToAHundred) {
    for (const char* name : {"BardicInspirationEffect", "CounterCharmEffect", "DoingCounterCharm"}) {
        EXPECT_TRUE(EffectManager::EffectTypes().Contains(std::string(name))) << name;
    }
    BardicInspirationEffect die = BardicInspirationEffect::Get(8);
    // 0 and 101 lie just outside the accepted range, -3 is negative and x is no number. Each must
    // leave the size at 8 and add a report, so the report count is taken anew for each value.
    for (const char* refused : {"0", "101", "-3", "x"}) {
        const std::size_t reports = scene.scene.env.Reports().size();
        die.Update(StringMap::Parse(std::string("dice_size:") + refused));
        EXPECT_EQ(die.diceSize, 8) << refused;
        EXPECT_GT(scene.scene.env.Reports().size(), reports) << refused;
    }
    // An accepted size also rewrites the description, so the text and the die cannot disagree.
    die.Update(StringMap::Parse("dice_size:12"));
    EXPECT_EQ(die.diceSize, 12);
    EXPECT_EQ(die.description.substr(0, 18), "You can roll a d12");
    // A round trip: what Save writes, Update on a fresh effect must accept.
    BardicInspirationEffect copy;
    copy.Update(die.Save());
    EXPECT_EQ(copy.diceSize, 12);
}

TEST_F(BardFeaturesTest, AShortRestRestoresTheDiceOnlyFromFontOfInspiration) {
    struct Case {
        int level;
        bool longRest;
        bool restored;
    };
    // Level 4 on a short rest keeps the die spent, level 5 gets it back, and a long rest restores
    // it even at level 1.
    for (const Case& c : {Case{4, false, false}, Case{5, false, true}, Case{1, true, true}}) {
        const std::string level = "level:" + std::to_string(c.level);
        Levels(level + ";bardic_inspiration:1");
        const std::vector<ChangeData> rested = Rest(c.longRest);
        ASSERT_FALSE(rested.empty());
        // Restoring drops the counter from the string instead of writing a zero, so the expected
        // value is the bare level. If nothing is restored, the last record has no Bard entry and
        // the placeholder word is compared.
        EXPECT_EQ(rested.back().Get("Bard").value_or("unchanged"), c.restored ? level : "unchanged")
            << c.level << " " << c.longRest;
    }
}

TEST_F(BardFeaturesTest, SuperiorInspirationRegainsOneUseOnEnteringInitiativeOnlyWithNoneLeft) {
    // With three uses in all, three spent leaves none and the counter falls to 2. With two spent,
    // one use is left and nothing may be written. The counter would read 2 either way, so the test
    // looks for the written record and not for the value.
    for (const auto& [used, regained] : std::vector<std::pair<int, bool>>{{3, true}, {2, false}}) {
        Levels("level:20;bardic_inspiration:" + std::to_string(used));
        // The bard's initiative roll, drawn while entering.
        scene.random.QueueInts({12});
        scene.scene.open.turns.EnterInitiative({&bard});
        const std::vector<ChangeData> sent = Sent();
        ASSERT_FALSE(sent.empty()) << used;
        const Strings lines = testing::RecordLines(sent);
        const bool wrote =
            std::ranges::find(lines, "modify Bard=level:20;bardic_inspiration:2") != lines.end();
        EXPECT_EQ(wrote, regained) << used;
        const Strings messages = testing::ChatMessages(sent);
        EXPECT_EQ(std::ranges::count(
                      messages, "used <i>Superior Inspiration</i> to recover one use of bardic inspiration."),
                  regained ? 1 : 0)
            << used;
        // Clears the turn order so that the second pass enters initiative afresh.
        scene.scene.open.game->current_initiative = "none";
        scene.scene.open.game->initiatives.clear();
    }
}

TEST_F(BardFeaturesTest, SongOfRestHealsARestingAllyOnceForEachBardThatCanSingToIt) {
    // The song's die has its own steps, at levels 9, 13 and 17, apart from those of the
    // inspiration die.
    for (const auto& [level, size] :
         std::vector<std::pair<int, int>>{{1, 6}, {8, 6}, {9, 8}, {12, 8}, {13, 10}, {16, 10}, {17, 12}}) {
        EXPECT_EQ(SongOfRest::DiceSizeAt(level), size) << level;
    }
    struct Case {
        const char* name;
        int level;
        // Runs after bard and ally have been put in a state where the song works, so each case
        // spoils just one thing.
        std::function<void(PlayerCharacter& bard, PlayerCharacter& ally)> set;
        std::optional<std::string> healed;
    };
    const auto none = [](PlayerCharacter&, PlayerCharacter&) {
    };
    // The song needs a bard of level 2 or more who is friendly and not stunned, and an ally who
    // can hear. The lower-case minstrel shows that the message capitalises the name.
    for (const Case& c : {
             Case{"Hero", 2, none, "regained 3 hp from Hero's Song of Rest."},
             Case{"minstrel", 9, none, "regained 3 hp from Minstrel's Song of Rest."},
             Case{"Hero", 1, none, std::nullopt},
             Case{"Hero", 2,
                  [](PlayerCharacter&b, PlayerCharacter&) { b.newConditions.Insert(Condition::stunned); },
                  std::nullopt},
             Case{"Hero", 2, [](PlayerCharacter&b, PlayerCharacter&) { b.friendly = false; }, std::nullopt},
             Case{"Hero", 2,
                  [](PlayerCharacter&, PlayerCharacter&a) { a.newConditions.Insert(Condition::deafened); },
                  std::nullopt},
         }) {
        Levels("level:" + std::to_string(c.level));
        // The same bard serves all cases, so name, conditions and friendliness are set again each
        // time.
        bard.SetName(c.name);
        bard.newConditions = {};
        PlayerCharacter& ally = scene.Hero("ally-" + std::to_string(c.level) + c.name, 1, "level:3");
        ally.UpdateProperties(ChangeData());
        bard.friendly = ally.friendly = true;
        ally.hpMax = 30;
        // At 5 of 30 there is room for everything: 4 + 3 + 2 + 2 brings the ally to 16 before any
        // modifier, so no die is skipped for full health.
        ally.hp = ally.newHp = 5;
        c.set(bard, ally);
        // The first hit die, the song's die when it sings, then the other hit dice.
        if (c.healed) {
            // The ally's level of 3 gives three hit dice. The 3 in second place is the song's die
            // and the amount named in the message.
            scene.random.QueueInts({4, 3, 2, 2});
        } else {
            scene.random.QueueInts({4, 2, 2});
        }
        std::vector<ChangeData> changes;
        ally.ShortRest(changes);
        Strings songs;
        // A rest may write other chat lines, so only those about the song are kept. Comparing the
        // whole list also shows that three hit dice bring just one song.
        for (const std::string& message : testing::ChatMessages(changes)) {
            if (message.find("Song of Rest") != std::string::npos) {
                songs.push_back(message);
            }
        }
        EXPECT_EQ(songs, c.healed ? Strings{*c.healed} : Strings{}) << c.name << " " << c.level;
        // Takes this ally off the bard's map so that it plays no part in the next case.
        ally.mapId = "gone";
    }
}

TEST_F(BardFeaturesTest, CounterCharmProtectsEveryListenerUntilThePerformanceEnds) {
    Levels("level:6");
    std::vector<Entity*> allies;
    for (const char* name : {"Scout", "Squire", "Sage"}) {
        // The position is worked out before the ally is added, so the three stand at 1, 2 and 3.
        allies.push_back(
            &scene.Creature(std::string("ally-") + name, name, 1 + static_cast<int>(allies.size()), true));
    }
    const auto counterCharm = bard.GetAbility<CounterCharm>();
    ASSERT_NE(counterCharm, nullptr);
    EXPECT_EQ(counterCharm->ShortDescription(), "protect from frightened/charm");
    EXPECT_EQ(counterCharm->TargetingOptions().areaType, TargetOptions::AreaType::box);

    // Stopped by the bard, then by a stun.
    for (const bool stunned : {false, true}) {
        // Three ids for the listeners' effects, then one for the bard's own performance, which is
        // found below by the last id. The same ids can serve the second pass because the first one
        // removes its effects.
        scene.random.QueueInts({100000301, 100000302, 100000303, 100000304});
        TargetSelection selection;
        selection.entities = allies;
        counterCharm->TargetSelected(&selection);
        const std::vector<ChangeData> sent = Sent();
        EXPECT_EQ(testing::ChatMessages(sent),
                  Strings{"used <i>Counter Charm</i> to protect Scout, Squire, and "
                          "Sage from mind-influencing effects."});
        const Strings kinds = testing::EffectKinds(sent);
        EXPECT_EQ(std::ranges::count(kinds, "modify add_effect"), 4);
        testing::ApplyModifies(scene.scene.open, sent);
        for (const Entity* ally : allies) {
            EXPECT_TRUE(ally->HasEffect<CounterCharmEffect>()) << ally->Name();
        }
        auto* performance = dynamic_cast<DoingCounterCharm*>(EffectManager::instance->Find("100000304"));
        ASSERT_NE(performance, nullptr);
        EXPECT_EQ(performance->entity, &bard);
        // The performance keeps track of the three listeners' effects, and that is how ending it
        // can end them too.
        EXPECT_EQ(performance->ChildEffects().size(), 3u);

        std::vector<ChangeData> ended;
        if (stunned) {
            bard.newConditions.Insert(Condition::stunned);
            // The change of condition is reported by hand, and the removals land in the passed
            // list. Ending through the ability sends them instead, hence the call to Sent in the
            // other branch.
            performance->OnConditionsChanged(ended);
        } else {
            const auto abilities = performance->AdditionalAbilities();
            ASSERT_EQ(abilities.size(), 1u);
            auto& end = dynamic_cast<EndEffectAbility&>(*abilities.front());
            EXPECT_EQ(end.Name(), "End Counter Charm");
            EXPECT_EQ(end.ActionTime(), ActiveAbility::free);
            end.DoEnd();
            ended = Sent();
        }
        // Three listeners and the performance itself.
        EXPECT_EQ(std::ranges::count(testing::EffectKinds(ended), "modify remove_effect"), 4) << stunned;
        testing::ApplyModifies(scene.scene.open, ended);
        EXPECT_FALSE(bard.HasEffect<DoingCounterCharm>());
        for (const Entity* ally : allies) {
            EXPECT_FALSE(ally->HasEffect<CounterCharmEffect>()) << ally->Name();
        }
    }
}

} // namespace
} // namespace talemoot
