#include "spells/DamagingSpellAbility.h"

#include "features/DwarfAbilities.h"
#include "features/RogueAbilities.h"
#include "support/CreatureScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;

Strings Messages(const std::vector<ChangeData>& changes) {
    Strings messages;
    for (const ChangeData& change : changes) {
        if (change.Get("type") == "chat") {
            messages.push_back(change.Get("message").value_or(""));
        }
    }
    return messages;
}

class DamagingSpellAbilityTest : public ::testing::Test {
protected:
    DamagingSpellAbilityTest() {
        trap.SetName("Trap");
        target.SetName("Rat");
        target.hp = target.newHp = 30;
    }

    // Damage of one d20 showing 8, and the same halved for a save.
    Damage Full(DamageType type = DamageType::Fire) {
        random.QueueInts({8});
        return Damage(1, 20, type);
    }

    std::vector<ChangeData> Resolve(const Damage& full, const std::optional<Damage>& saved,
                                    AbilityType saveType,
                                    const std::vector<const Entity*>& disadvantaged = {},
                                    const DamagingSpellAbility::OnFail& onFail = {}) {
        std::vector<ChangeData> changes;
        DamagingSpellAbility::BasicSavedDamageSpell(full, saved, saveType, 10, {&target}, trap, "Blast",
                                                    changes, disadvantaged, onFail);
        return changes;
    }

    testing::CreatureScene scene;
    ScriptedRandom random;
    TestCreature& trap = scene.Place("100000001");
    TestCreature& target = scene.Place("100000002");
};

TEST_F(DamagingSpellAbilityTest, ASaveTakesTheSavedDamageAFailureTheFull) {
    struct Case {
        const char* label;
        int32_t die;
        bool withSaved;
        Strings messages;
        int32_t hpAfter;
    };
    const std::vector<Case> cases{
        {"failed", 9, true, {"hit Rat with <i>Blast</i> for 8 Fire"}, 22},
        {"saved for half", 10, true, {"hit Rat with <i>Blast</i> for 4 Fire"}, 26},
        {"saved for nothing", 15, false, {"missed Rat with <i>Blast</i>"}, 30},
    };
    for (const Case& c : cases) {
        target.newHp = 30;
        const Damage full = Full();
        const std::optional<Damage> saved = c.withSaved ? std::optional(full.Half("saved")) : std::nullopt;
        random.QueueInts({c.die});
        int32_t failures = 0;
        const auto changes = Resolve(full, saved, AbilityType::Constitution, {},
                                     [&](Character& failed, std::vector<ChangeData>&) {
                                         EXPECT_EQ(&failed, &target);
                                         ++failures;
                                     });
        EXPECT_EQ(Messages(changes), c.messages) << c.label;
        EXPECT_EQ(target.newHp, c.hpAfter) << c.label;
        EXPECT_EQ(failures, c.die < 10 ? 1 : 0) << c.label << ": the extra effect runs on a failure only";
    }
}

TEST_F(DamagingSpellAbilityTest, EvasionAvoidsAHalvingDexteritySaveAndHalvesAFailure) {
    target.features = {&RogueAbilities::evasion};
    Damage full = Full();
    random.QueueInts({12});
    auto changes = Resolve(full, full.Half("saved"), AbilityType::Dexterity);
    EXPECT_EQ(Messages(changes),
              (Strings{"used <i>Evasion</i> to completely avoid the effects of <i>Blast</i>"}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("entity_id"), target.id);
    EXPECT_NE(changes[0].Get("rolls").value_or("").find("Dex save made"), std::string::npos);
    EXPECT_EQ(target.newHp, 30);

    full = Full();
    random.QueueInts({3});
    changes = Resolve(full, full.Half("saved"), AbilityType::Dexterity);
    EXPECT_EQ(Messages(changes), (Strings{"used <i>Evasion</i> to take half damage from <i>Blast</i>.",
                                          "hit Rat with <i>Blast</i> for 4 Fire"}));
    EXPECT_NE(changes[1].Get("rolls").value_or("").find("evasion"), std::string::npos);
    EXPECT_EQ(target.newHp, 26);

    // Without a saved damage, or for another save, Evasion changes nothing.
    full = Full();
    random.QueueInts({3});
    changes = Resolve(full, std::nullopt, AbilityType::Dexterity);
    EXPECT_EQ(Messages(changes), (Strings{"hit Rat with <i>Blast</i> for 8 Fire"}));
    full = Full();
    random.QueueInts({12});
    changes = Resolve(full, full.Half("saved"), AbilityType::Strength);
    EXPECT_EQ(Messages(changes), (Strings{"hit Rat with <i>Blast</i> for 4 Fire"}));
}

TEST_F(DamagingSpellAbilityTest, DwarvenResilienceAndTheListedDisadvantagesJoinTheSave) {
    target.features = {&DwarfAbilities::dwarvenResilience};
    const Damage poison = Full(DamageType::Poison);
    random.QueueInts({4, 17, 5});
    auto changes = Resolve(poison, std::nullopt, AbilityType::Constitution);
    const std::string rolls = changes.front().Get("rolls").value_or("");
    EXPECT_NE(rolls.find("Dwarven Resilience"), std::string::npos) << rolls;
    EXPECT_EQ(Messages(changes), (Strings{"missed Rat with <i>Blast</i>"})) << "the higher die, 17, saves";

    target.features = {};
    const Damage fire = Full();
    random.QueueInts({15, 15, 2});
    changes = Resolve(fire, std::nullopt, AbilityType::Constitution, {&target});
    EXPECT_NE(changes.front().Get("rolls").value_or("").find("Disadvantage"), std::string::npos);
    EXPECT_EQ(Messages(changes), (Strings{"hit Rat with <i>Blast</i> for 8 Fire"}))
        << "the lower die, 2, fails";
}

} // namespace
} // namespace talemoot
