#include "play/SpellEffects.h"

#include "play/BasicActions.h"
#include "play/ConditionEffects.h"
#include "support/EffectRecords.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::EffectKinds;
using testing::TestCreature;

class SpellEffectsTest : public ::testing::Test {
protected:
    SpellEffectsTest() {
        scene.Connect();
        caster.mapId = "0";
        target.mapId = "0";
        target.SetPositionInt({3, 0});
    }
    void Apply(const std::vector<ChangeData>& changes) { testing::ApplyModifies(scene.open, changes); }
    template <typename T> T& Add(Effect& effect, Entity& bearer, std::vector<ChangeData>& changes) {
        return testing::AddApplied<T>(scene.open, effect, bearer, changes, std::to_string(nextId++));
    }
    // A concentration on the spell whose child charms the target.
    Concentrating& ConcentrateCharming(const std::string& spell, std::vector<ChangeData>& changes) {
        Charmed charm(caster, 10);
        charm.id = std::to_string(nextId++);
        Concentrating concentration(spell, 10);
        concentration.childEffectsIds = Strings{charm.id};
        concentration.deleteWhenChildrenGone = true;
        Concentrating& added = Add<Concentrating>(concentration, caster, changes);
        Add<Charmed>(charm, target, changes);
        return added;
    }
    std::optional<std::vector<ChangeData>> Sent() { return scene.TakeSent(); }

    int nextId = 100000100;
    testing::LogScene scene;
    testing::ScriptedRandom random;
    TestCreature& caster = scene.Make<TestCreature>("c-1", "Ann");
    TestCreature& target = scene.Make<TestCreature>("c-2", "Ogre");
};

TEST_F(SpellEffectsTest, ANewConcentrationEndsTheOldOneAndItsChildrenFirst) {
    std::vector<ChangeData> changes;
    Concentrating& bless = ConcentrateCharming("Bless", changes);
    EXPECT_EQ(bless.name, "Concentrating on - Bless");
    ASSERT_TRUE(target.conditions.Contains(Condition::charmed));

    changes.clear();
    Concentrating next("Sleep", 10);
    next.id = "100000900";
    next.AddChanges(caster, changes);
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify remove_effect", "chat is no longer concentrating on: Bless.",
                       "modify remove_effect", "chat is no longer charmed by Ann.",
                       "modify remove_conditions:charmed", "modify add_effect"}));
    EXPECT_EQ(changes[0].Get("entity_id"), caster.id);
    EXPECT_EQ(changes[2].Get("entity_id"), target.id);
}

TEST_F(SpellEffectsTest, DamageAsksForAConcentrationSaveOfHalfTheDamageAtLeastTen) {
    std::vector<ChangeData> changes;
    Concentrating& bless = ConcentrateCharming("Bless", changes);
    struct Case {
        int32_t damage;
        int32_t roll;
        std::string needed;
        bool kept;
    };
    for (const Case& c : {Case{9, 12, "needed 10", true}, Case{25, 11, "needed 12", false}}) {
        changes.clear();
        random.QueueInts({c.roll});
        caster.OnDamageReceived(nullptr, Damage(0, 6, c.damage, DamageType::Fire), changes);
        ASSERT_FALSE(changes.empty());
        std::string rolls;
        for (const ChangeData& change : changes) {
            rolls += change.Get("rolls").value_or("");
        }
        EXPECT_NE(rolls.find(c.needed), std::string::npos) << rolls;
        EXPECT_EQ(bless.Removed(), !c.kept) << c.damage;
    }
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify remove_effect", "chat lost concentration on: Bless.", "modify remove_effect",
                       "chat is no longer charmed by Ann.", "modify remove_conditions:charmed"}));
    EXPECT_TRUE(changes[1].Get("rolls"));
    Apply(changes);

    // A kept concentration says so with the roll; a removed one asks for no save.
    changes.clear();
    Concentrating& again = ConcentrateCharming("Bless", changes);
    changes.clear();
    random.QueueInts({15});
    caster.OnDamageReceived(nullptr, Damage(0, 6, 4, DamageType::Fire), changes);
    EXPECT_EQ(EffectKinds(changes), Strings{"chat maintains concentration."});
    changes.clear();
    again.RemoveChanges(changes, false);
    const std::size_t ended = changes.size();
    caster.OnDamageReceived(nullptr, Damage(0, 6, 4, DamageType::Fire), changes);
    EXPECT_EQ(changes.size(), ended);
}

TEST_F(SpellEffectsTest, TheEndAbilityIsFreeAndStillPostsTheEnd) {
    std::vector<ChangeData> changes;
    Concentrating& bless = ConcentrateCharming("Bless", changes);
    const auto abilities = bless.AdditionalAbilities();
    ASSERT_EQ(abilities.size(), 1u);
    auto end = std::dynamic_pointer_cast<EndEffectAbility>(abilities.front());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Name(), "End Concentrating on - Bless");
    EXPECT_EQ(end->ActionTime(), ActiveAbility::free);
    EXPECT_FALSE(end->OnlyOnTurn());

    end->DoEnd();
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(EffectKinds(*sent),
              (Strings{"modify", "modify remove_effect", "chat is no longer concentrating on: Bless.",
                       "modify remove_effect", "chat is no longer charmed by Ann.",
                       "modify remove_conditions:charmed"}));

    // An incapacitating condition breaks a concentration; a name it lacks is "unknown".
    Concentrating unnamed;
    changes.clear();
    Concentrating& bare = Add<Concentrating>(unnamed, caster, changes);
    changes.clear();
    caster.AddConditionsChanges(Condition::incapacitated, changes);
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify add_conditions:incapacitated", "modify remove_effect",
                                             "chat is no longer concentrating on: unknown."}));
    EXPECT_TRUE(bare.Removed());
}

TEST_F(SpellEffectsTest, ExpeditiousRetreatDashesAsABonusActionBeforeItsEnd) {
    std::vector<ChangeData> changes;
    ExpeditiousRetreatEffect retreat;
    retreat.totalDuration = retreat.durationRemaining = 100;
    ExpeditiousRetreatEffect& running = Add<ExpeditiousRetreatEffect>(retreat, caster, changes);
    const auto abilities = running.AdditionalAbilities();
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[0]->Name(), "Expeditious Retreat");
    EXPECT_EQ(abilities[1]->Name(), "End Expeditious Retreat");
    auto dash = std::dynamic_pointer_cast<ExpeditiousRetreatAbility>(abilities[0]);
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->ActionTime(), ActiveAbility::bonusAction);
    EXPECT_EQ(dash->ShortDescription(), "Use bonus action to dash");
    EXPECT_EQ(dash->SortOrder(), 24);

    dash->Plan();
    EXPECT_FALSE(TargetSelector::Instance().Aiming());
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 3u);
    EXPECT_EQ((*sent)[1].Get("additional_moves"), "6");
    EXPECT_EQ((*sent)[2].Get("message"), "Uses <i>Expeditious Retreat</i> to dash.");
}

TEST_F(SpellEffectsTest, TrueStrikeKeepsItsTargetWhileItExists) {
    const auto strike = TrueStrikeEffect::Get(target);
    strike->id = "100000950";
    EXPECT_EQ(strike->name, "True Strike");
    EXPECT_EQ(strike->description, "Your next attack against Ogre has advantage.");
    EXPECT_EQ(strike->durationRemaining, 1);
    const StringMap saved = strike->Save();
    EXPECT_EQ(saved.Get("target"), target.id);
    const auto rebuilt = EffectManager::Get(saved);
    EXPECT_EQ(static_cast<TrueStrikeEffect&>(*rebuilt).Target(), &target);

    scene.open.models.entitiesById.erase(target.id);
    EXPECT_FALSE(strike->Save().Get("target"));
}

} // namespace
} // namespace talemoot
