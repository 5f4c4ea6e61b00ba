/*
 * Checks that stat-block entries with certain trait names resolve to working ability objects, and
 * that using those objects yields the expected change records. Three of the tests build their
 * abilities through the fixture's Trait; two of these then trigger them directly with ChoiceMade
 * or TargetSelected and take what the scene sent. Dice and ids come from the scene's queue, so
 * numbers have to be queued before the call that draws them. The last test goes another way: the
 * goblin carries the trait in its own list, and the attack roll's disadvantages show whether it
 * applied.
 */
#include "features/MonsterTraits.h"

#include "board/LightLevel.h"
#include "board/Map.h"
#include "features/MonsterAbilities.h"
#include "features/MonsterAbility.h"
#include "play/AttackResult.h"
#include "support/AttackScene.h"
#include "support/Records.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class MonsterTraitsTest : public ::testing::Test {
protected:
    // Gives null when the name resolves to an ability of another type, which is why the tests
    // assert on the pointer before using it. The MonsterAbility is a temporary, gone when this
    // returns, while the shared pointer keeps the ability itself alive.
    template <typename T> std::shared_ptr<T> Trait(const std::string& name) {
        return std::dynamic_pointer_cast<T>(MonsterAbility{name, "Stat-block text.", 0}.GetAbility(goblin));
    }

    testing::AttackScene scene;
    // Initialised from scene, so it has to stay declared after it.
    Monster& goblin = scene.Goblin("gob-1", 0);
};

TEST_F(MonsterTraitsTest, EntriesByNameGiveTheSharedBonusActionsAndPassiveTraits) {
    const auto escape = Trait<NimbleEscape>("Nimble Escape");
    ASSERT_NE(escape, nullptr);
    // Compares addresses, not contents: the ability has to point at the one shared entry, and an
    // equal copy would fail here.
    EXPECT_EQ(escape->data, &MonsterAbilities::nimbleEscape);
    EXPECT_EQ(escape->choices, (Strings{"Disengage", "Hide", "Cancel"}));
    const auto aggressive = Trait<Aggressive>("Aggressive");
    ASSERT_NE(aggressive, nullptr);
    EXPECT_EQ(aggressive->data, &MonsterAbilities::aggressive);
    for (const ActiveAbility* bonus :
         std::initializer_list<const ActiveAbility*>{escape.get(), aggressive.get()}) {
        EXPECT_EQ(bonus->ActionTime(), ActiveAbility::bonusAction) << bonus->Name();
        EXPECT_FALSE(bonus->Harmful()) << bonus->Name();
    }
    const auto sunlight = Trait<BasicPassiveAbility>("Sunlight Sensitivity");
    ASSERT_NE(sunlight, nullptr);
    EXPECT_EQ(sunlight->data, &MonsterAbilities::sunlightSensitivity);
    EXPECT_EQ(sunlight->ShortDescription(), "disadv perception & attacking in sunlight");
    EXPECT_EQ(Trait<BasicPassiveAbility>("Web Walker")->ShortDescription(),
              "Ignores movement restrictions caused by webbing.");
}

TEST_F(MonsterTraitsTest, NimbleEscapeDisengagesOrHidesAsABonusActionAndCancelSendsNothing) {
    const auto escape = Trait<NimbleEscape>("Nimble Escape");
    scene.StartInitiative(goblin);

    // Disengaging adds an effect, and the queued number serves as its id.
    scene.random.QueueInts({100000005});
    escape->ChoiceMade(0);
    const auto disengaged = scene.scene.TakeSent();
    ASSERT_TRUE(disengaged);
    const Strings lines = testing::RecordLines(*disengaged);
    EXPECT_NE(std::ranges::find(lines, "modify bonus_used=True"), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_NE(std::ranges::find(lines, "chat used <i>Nimble Escape</i> to disengage."), lines.end());
    EXPECT_TRUE(std::ranges::any_of(*disengaged, [](const ChangeData& change) {
        return change.Get("add_effect").value_or("").find("effectName:DisengageEffect") != std::string::npos;
    }));

    // Hiding rolls a die instead. The expected text stops after "Rolled: ", so the goblin's
    // modifier does not matter here.
    scene.random.QueueInts({11});
    escape->ChoiceMade(1);
    const auto hid = scene.scene.TakeSent();
    ASSERT_TRUE(hid);
    EXPECT_TRUE(std::ranges::any_of(testing::RecordLines(*hid), [](const std::string& line) {
        return line.starts_with("chat used <i>Nimble Escape</i> to hide. Rolled: ");
    }));

    // Index 2 is "Cancel", the third of the choices.
    escape->ChoiceMade(2);
    EXPECT_FALSE(scene.scene.TakeSent());
}

TEST_F(MonsterTraitsTest, AggressiveAddsItsSpeedToItsMovesAsABonusAction) {
    const auto aggressive = Trait<Aggressive>("Aggressive");
    scene.StartInitiative(goblin);
    // Starting from 2 and not 0 tells adding from replacing: with a speed of 6 the record would
    // have to say 8, not 6.
    goblin.additionalMoves = 2;
    aggressive->TargetSelected(nullptr);
    const auto sent = scene.scene.TakeSent();
    ASSERT_TRUE(sent);
    // Picks the goblin's record that carries the moves, wherever it stands among those sent. The
    // bonus action must be marked in that same record.
    const auto own = std::ranges::find_if(*sent, [&](const ChangeData& change) {
        return change.Get("entity_id") == goblin.id && change.Get("additional_moves");
    });
    ASSERT_NE(own, sent->end());
    EXPECT_EQ(own->Get("additional_moves"), std::to_string(2 + goblin.Speed()));
    EXPECT_EQ(own->Get("bonus_used"), "True");
    EXPECT_EQ(testing::RecordLines(*sent).back(),
              "chat used Aggressive - can move toward a hostile creature that it can see.");
}

TEST_F(MonsterTraitsTest, AMonsterWithSunlightSensitivityAttacksWithDisadvantageOnlyOnABrightMap) {
    testing::TestCreature& hero = scene.Creature("hero-1", "Hero", 1, true);
    goblin.abilities = {{"Sunlight Sensitivity", "It dislikes the sun.", 0}};
    Map* current = scene.scene.maps.CurrentMap();
    ASSERT_NE(current, nullptr);
    // Next to a prone hero every roll has an advantage, so that each takes two dice.
    hero.conditions.Insert(Condition::prone);
    hero.newConditions.Insert(Condition::prone);
    const struct {
        LightLevel level;
        std::initializer_list<int32_t> dice;
    } cases[] = {{LightLevel::bright, {10, 10}}, {LightLevel::dim, {10, 10}}};
    for (const auto& [level, dice] : cases) {
        // Sunlight() takes no argument and follows the level of the current map, so this has to be
        // set before both the direct check and the attack.
        current->lighting.lightLevel = level;
        EXPECT_EQ(SunlightSensitivity::Sunlight(), level == LightLevel::bright);
        testing::Swing swing(&goblin);
        swing.target = &hero;
        scene.random.QueueInts(dice);
        std::vector<ChangeData> changes;
        // Copies the list, because the attack result it is read from is a temporary that may take
        // the roll with it at the end of this statement.
        const Strings disadvantages = AttackResult::Get(swing, 0, 1, changes).roll->disadvantages;
        const bool sensitive =
            std::ranges::find(disadvantages, "sunlight sensitivity") != disadvantages.end();
        EXPECT_EQ(sensitive, level == LightLevel::bright) << static_cast<int>(level);
    }
}

} // namespace
} // namespace talemoot
