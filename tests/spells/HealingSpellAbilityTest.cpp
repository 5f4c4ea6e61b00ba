/*
 * Checks a healing cast from the level choice to the records sent. Cure rebuilds the hero with one
 * class, plans the spell, answers the level dialog if it opens and aims at the targets. One roll
 * serves all targets, and the Life domain's features change the total or heal the caster
 * afterwards. The results are compared as chat lines and as healing auras, whose order matters in
 * both.
 */
#include "spells/HealingSpellAbility.h"

#include "play/TargetSelector.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;
using Variables = std::vector<std::pair<std::string, std::string>>;

// Two targets are allowed so that a single cast can heal a pair, or another creature together with
// the healer.
std::vector<Spell> Catalogue() {
    std::vector<Spell> spells = testing::SpellScene::Catalogue();
    for (Spell& spell : spells) {
        spell.targetingOptions.numTargets = 2;
        spell.targetingOptions.range = 12;
        spell.higher_level = "One more die.";
    }
    return spells;
}

// Heals and notes each target it heals, in order.
class MendSpell final : public HealingSpellAbility {
public:
    using HealingSpellAbility::HealingSpellAbility;
    // Its line comes straight after the healing of the same target, which makes the order visible.
    // Blessed Healer's own healing is not followed by it, so that healing does not pass through
    // here.
    void AdditionalEffects(Entity& target, std::vector<ChangeData>& changes) override {
        changes.push_back(target.MessageChange("glows."));
    }
};

class HealingSpellAbilityTest : public ::testing::Test {
protected:
    HealingSpellAbilityTest() {
        spells.scene.Connect();
        hero.mapId = "0";
        // +2 to the cleric's and the bard's healing.
        hero.wisdom = 14;
        hero.charisma = 14;
        // The vector names the base type because the three pointers differ in type. Starting at 10
        // of 40 leaves room for the largest heal tested, 15.
        for (Character* each : std::vector<Character*>{&hero, &ann, &bob}) {
            each->hpMax = 40;
            each->hp = each->newHp = 10;
        }
    }

    // A cast of Cure Wounds by a caster of that class and level on the targets, at the level
    // the level choice offers at that button.
    std::optional<std::vector<ChangeData>> Cure(const CharacterClass* characterClass, int32_t level,
                                                const std::vector<Entity*>& targets,
                                                std::size_t levelButton = 0) {
        // The spell is listed both as prepared and as known, so the same setup serves the cleric
        // and the bard. The feature is fetched afterwards, since it depends on the class just set.
        testing::SpellScene::SetLevels(
            hero, {{characterClass, level,
                    Variables{{"prepared_spells", "Cure Wounds"}, {"known_spells", "Cure Wounds"}}}});
        const auto feature = hero.GetAbility<Spellcasting>();
        if (!feature) {
            ADD_FAILURE() << "no spellcasting";
            return std::nullopt;
        }
        const auto cure = std::make_shared<MendSpell>(*spells.catalogue.Get("Cure Wounds"), feature);
        cure->Plan();
        // The dialog does not open for every cast. The button counts from zero at the lowest
        // level, so 1 casts at level 2.
        if (spells.scene.dialog.IsShowing()) {
            spells.scene.dialog.Press(levelButton);
        }
        return spells.AimAt(targets);
    }
    // Each chat line after the cast report.
    static Strings Outcome(const std::vector<ChangeData>& changes) {
        Strings lines = testing::SpellScene::ChatLines(changes);
        // The cast report is dropped so that the expected lines hold results alone.
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("hero-1: cast "); });
        return lines;
    }
    // The auras in order, "wait" marking one that is waited for.
    static Strings Auras(const std::vector<ChangeData>& changes) {
        Strings auras;
        for (const ChangeData& change : changes) {
            if (change.Get("animation_type") == "healingAura") {
                auras.push_back(change.Get("entity_id").value_or("") +
                                (change.GetBool("wait") ? " wait" : ""));
            }
        }
        return auras;
    }

    // Declared first because the hero and the creatures come from it. The hero starts without a
    // class and gets one in Cure.
    testing::SpellScene spells{Catalogue()};
    PlayerCharacter& hero = spells.Hero({});
    TestCreature& ann = spells.scene.Make<TestCreature>("ann-1", "Ann");
    TestCreature& bob = spells.scene.Make<TestCreature>("bob-1", "Bob");
};

// A single die is scripted: 5 + 2 = 7 for both targets, so each goes from 10 to 17.
TEST_F(HealingSpellAbilityTest, OneRollHealsEveryTarget) {
    ScriptedRandom random;
    random.QueueInts({5});
    const auto sent = Cure(CharacterClassManager::bard(), 1, {&ann, &bob});
    ASSERT_TRUE(sent);
    EXPECT_EQ(Outcome(*sent), (Strings{"ann-1: regained 7 hp from Cure Wounds.", "ann-1: glows.",
                                       "bob-1: regained 7 hp from Cure Wounds.", "bob-1: glows."}));
    EXPECT_EQ(Auras(*sent), (Strings{"ann-1", "bob-1"}));
    EXPECT_EQ(ann.newHp, 17);
    EXPECT_EQ(bob.newHp, 17);
}

TEST_F(HealingSpellAbilityTest, TheLifeDomainAddsToTheRollAndHealsTheHealer) {
    struct Case {
        const char* what;
        int32_t clericLevel;
        std::vector<int32_t> dice;
        std::vector<Entity*> targets;
        std::size_t levelButton;
        Strings outcome;
        Strings auras;
    };
    // With a Wisdom bonus of 2 and Disciple of Life's 2 + 1 = 3, the level 2 cast heals 4 + 6 + 2
    // + 3 = 15; counting the cast level would give 16. At level 1, a 4 heals 4 + 2 + 3 = 9, and
    // the maximum of 8 heals 13. Blessed Healer adds 3 once, after all targets, and only if
    // someone other than the healer was healed; its aura is the one waited for.
    const std::vector<Case> cases{
        // Disciple of Life: 2 + the spell's own level, even cast at level 2.
        {"disciple, at level 2",
         3,
         {4, 6},
         {&ann},
         1,
         {"ann-1: regained 15 hp from Cure Wounds.", "ann-1: glows."},
         {"ann-1"}},
        {"blessed healer, healing another",
         6,
         {4},
         {&ann, &hero},
         0,
         {"ann-1: regained 9 hp from Cure Wounds.", "ann-1: glows.",
          "hero-1: regained 9 hp from Cure Wounds.", "hero-1: glows.",
          "hero-1: regained 3 hp from Blessed Healer."},
         {"ann-1", "hero-1", "hero-1 wait"}},
        {"blessed healer, healing only itself",
         6,
         {4},
         {&hero},
         0,
         {"hero-1: regained 9 hp from Cure Wounds.", "hero-1: glows."},
         {"hero-1"}},
        // Supreme Healing: every die at its maximum, nothing rolled.
        {"supreme healing",
         17,
         {},
         {&ann},
         0,
         {"ann-1: regained 13 hp from Cure Wounds.", "ann-1: glows.",
          "hero-1: regained 3 hp from Blessed Healer."},
         {"ann-1", "hero-1 wait"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The cases share these creatures. Without the reset Ann would reach the last case at 10 +
        // 15 + 9 = 34, where 13 more would exceed her maximum of 40.
        for (Character* healed : std::vector<Character*>{&hero, &ann, &bob}) {
            healed->newHp = 10;
        }
        ScriptedRandom random;
        for (const int32_t die : each.dice) {
            random.QueueInts({die});
        }
        const auto sent =
            Cure(CharacterClassManager::cleric(), each.clericLevel, each.targets, each.levelButton);
        ASSERT_TRUE(sent);
        EXPECT_EQ(Outcome(*sent), each.outcome);
        EXPECT_EQ(Auras(*sent), each.auras);
    }
}

TEST_F(HealingSpellAbilityTest, WithoutATargetItSaysSoAndSendsNothing) {
    // An empty selection gives no records at all, and the message checked next shows that the
    // refusal came from targeting.
    EXPECT_FALSE(Cure(CharacterClassManager::bard(), 1, {}));
    EXPECT_EQ(spells.scene.dialog.Message(), "No target was selected.");
}

} // namespace
} // namespace talemoot
