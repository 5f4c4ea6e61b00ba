/*
 * Plays attacks against a scripted scene and checks the change records they send, along with the
 * hit bonuses, damage rolls and summary text behind them. The usual path is to place a creature,
 * equip or level it, queue the dice, find the attack among its abilities, aim it at the goblin and
 * read what was sent. Queued numbers are drawn in order, with the d20 first, then damage dice,
 * then the id of a newly added effect, so a queue has to match the rolls the attack makes. Sending
 * alone does not alter the creatures; where a later attack depends on an earlier one, the records
 * are applied in between.
 */
#include "play/AttackAbility.h"

#include "features/BarbarianAbilities.h"
#include "features/DivineStrike.h"
#include "features/FighterAbilities.h"
#include "features/SneakAttack.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/FeatureUses.h"
#include "play/UnarmedStrike.h"
#include "play/WeaponAttack.h"
#include "rules/CharacterClass.h"
#include "rules/Dice.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"
#include "util/NumberText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The attack of that name among the creature's abilities, or null.
template <typename T = AttackAbility>
std::shared_ptr<T> AttackNamed(const Character& creature, std::string_view name) {
    // The cast filters by kind and the comparison by name, and the first match wins. An ability of
    // another kind casts to null and is passed over. A weapon listed twice under one name, such as
    // a handaxe that can be thrown or swung, therefore needs its own loop over the abilities
    // instead.
    for (const auto& ability : creature.Abilities()) {
        auto attack = std::dynamic_pointer_cast<T>(ability);
        if (attack && attack->Name() == name) {
            return attack;
        }
    }
    return nullptr;
}

// Gives each test its own scene with one goblin at position 1, so a hero placed at 0 or 2 stands
// right beside it.
class AttackAbilityTest : public ::testing::Test {
protected:
    // Aims the attack at the entity as the targeting tool would and answers what it sent.
    std::vector<ChangeData> Use(AttackAbility& attack, Entity* target) {
        // With a null target the selection stays empty but is still passed, which is a different
        // input from a null selection pointer. If the attack sends nothing, the result is an empty
        // list, so callers can test for silence with empty().
        TargetSelection selection;
        if (target) {
            selection.entities.push_back(target);
        }
        attack.TargetSelected(&selection);
        auto sent = scene.scene.TakeSent();
        return sent ? *sent : std::vector<ChangeData>{};
    }
    // The records come back: the creatures take their modify records and effects.
    void Apply(const std::vector<ChangeData>& changes) { testing::ApplyModifies(scene.scene.open, changes); }
    static const ChangeData* ModifyOf(const std::vector<ChangeData>& changes, const Entity& entity,
                                      std::string_view key) {
        const auto found = std::ranges::find_if(changes, [&](const ChangeData& change) {
            return change.Get("type") == "modify" && change.Get("entity_id") == entity.id && change.Get(key);
        });
        return found == changes.end() ? nullptr : &*found;
    }

    // Has to be declared before goblin, because members are initialised in declaration order and
    // the goblin is created by this scene, which it refers into.
    testing::AttackScene scene;
    Monster& goblin = scene.Goblin("gob-1", 1);
};

// Strength 14 gives +2, so damage is 1+2 = 3 and the attack bonus is 2+2 = 4 with proficiency.
TEST_F(AttackAbilityTest, TheUnarmedStrikeHitsForOnePlusStrengthWithoutDice) {
    testing::TestCreature& brawler = scene.Creature("b-1", "Brawler", 0, true);
    brawler.strength = 14;
    const auto strike = std::dynamic_pointer_cast<UnarmedStrike>(brawler.BaseAbilities().front());
    ASSERT_NE(strike, nullptr) << "the first of the basic actions";
    EXPECT_EQ(strike->Name(), "Unarmed Strike");
    EXPECT_EQ(strike->SortOrder(), 4);
    EXPECT_EQ(strike->TypeString(), "Melee");
    EXPECT_EQ(strike->Verb(), "Attack");
    EXPECT_EQ(strike->CritOn(), 20);
    EXPECT_EQ(strike->DamageString(), "3 Bludgeoning");
    EXPECT_EQ(strike->ShortDescription(), "Hit +4 Dmg 3 Bludgeoning") << "+2 strength, +2 proficiency";
    // A critical hit adds dice, and this damage part has none, so the sum stays at 3 either way.
    for (const bool critical : {false, true}) {
        const Damage damage = strike->Damage(critical);
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage.Sum(), 3) << critical;
        EXPECT_EQ(damage.front()->roll->numDice, 0) << critical;
        EXPECT_EQ(damage.PrimaryType(), DamageType::Bludgeoning);
    }
    // Proves that the fixed damage was worked out without touching the random source.
    EXPECT_TRUE(scene.random.Draws().empty());
    // Strength 8 gives -1: the damage becomes 1-1 = 0, and without proficiency the attack bonus is
    // -1. The same strike object reports the new numbers, so its text is computed from the
    // creature's current values.
    brawler.strength = 8;
    brawler.proficiencyBonus = 0;
    EXPECT_EQ(strike->ShortDescription(), "Hit -1 Dmg 0 Bludgeoning");
    brawler.strength = 10;
    // The qualified call bypasses the override and reaches the base class text, which holds just
    // the attack bonus. A modifier of zero is still written with its plus sign.
    EXPECT_EQ(strike->AttackAbility::ShortDescription(), "Hit +0");
}

// Covers both a weapon attack and an unarmed strike, since either can be aimed at nothing.
TEST_F(AttackAbilityTest, ANullTargetIsReportedAndNothingIsSent) {
    PlayerCharacter& hero = scene.Hero("hero-1", 0);
    auto& dagger = scene.Made<Weapon>("dagger", "dagger-1");
    testing::AttackScene::Equip(hero, dagger);
    // The cast gives both entries of the braced list the same pointer type, which the loop needs
    // to deduce its element type.
    for (const auto& attack : {AttackNamed(hero, "Dagger"), std::static_pointer_cast<AttackAbility>(
                                                                std::make_shared<UnarmedStrike>(&hero))}) {
        ASSERT_NE(attack, nullptr);
        // Two attempts follow, one with an empty selection and one with no selection at all. Each
        // must add its own report, hence the count of before + 2.
        const std::size_t before = scene.scene.env.Reports().size();
        EXPECT_TRUE(Use(*attack, nullptr).empty());
        attack->TargetSelected(nullptr);
        EXPECT_FALSE(scene.scene.TakeSent());
        ASSERT_EQ(scene.scene.env.Reports().size(), before + 2);
        EXPECT_EQ(scene.scene.env.Reports().back(), "can't attack null");
    }
}

// One attack object serves both uses of the dagger: the distance to the target at the moment of
// aiming decides whether it counts as melee or ranged.
TEST_F(AttackAbilityTest, AThrownDaggerStrikesAtHandNextToItsTargetAndIsThrownFromFarther) {
    PlayerCharacter& hero = scene.Hero("hero-1", 0);
    hero.strength = 10;
    hero.dexterity = 16;
    auto& dagger = scene.Made<Weapon>("dagger", "dagger-1");
    testing::AttackScene::Equip(hero, dagger);
    const auto attack = AttackNamed<WeaponAttack>(hero, "Dagger");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->SortOrder(), 2);
    EXPECT_EQ(attack->TargetingOptions().shortRange, 4);
    EXPECT_EQ(attack->TargetingOptions().range, 12);

    // A d20 of 2 misses, so no damage die has to be queued.
    scene.random.QueueInts({2});
    Use(*attack, &goblin);
    EXPECT_EQ(attack->Type(), AttackType::Melee);
    EXPECT_EQ(attack->TypeString(), "Melee");
    // Dexterity 16 gives +3 against +0 from strength 10, so dexterity is chosen even at hand.
    EXPECT_EQ(attack->AbilityModifier(), AbilityType::Dexterity) << "finesse: the higher of the two";

    // Three squares away is past the reach of a dagger in hand but inside its short range of 4, so
    // the attack turns into a throw without the long range note in its rolls.
    scene.Stand(goblin, 3);
    scene.random.QueueInts({2});
    const std::vector<ChangeData> thrown = Use(*attack, &goblin);
    EXPECT_EQ(attack->Type(), AttackType::Ranged);
    EXPECT_EQ(attack->AbilityModifier(), AbilityType::Dexterity);
    ASSERT_FALSE(thrown.empty());
    const std::string rolls = thrown.back().Get("rolls").value_or("");
    EXPECT_EQ(thrown.back().Get("message"), "missed Goblin with <i>Dagger</i>");
    EXPECT_TRUE(rolls.starts_with("Attack Roll: 1d20+3: 2+3 = 5")) << rolls << ": not proficient";
    EXPECT_EQ(rolls.find("long range"), std::string::npos) << rolls;
}

// Follows one killing blow through its whole chain of records, whose order is part of what is
// checked.
TEST_F(AttackAbilityTest, AMeleeWeaponReachesItsReachAndAHitRecordsSwingDamageAndChat) {
    PlayerCharacter& hero = scene.Hero("hero-1", 0);
    hero.strength = 16;
    hero.proficiencies = {"longsword"};
    auto& sword = scene.Made<Weapon>("longsword", "sword-1");
    testing::AttackScene::Equip(hero, sword);
    const auto attack = AttackNamed<WeaponAttack>(hero, "Longsword");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->TargetingOptions().shortRange, 1);
    EXPECT_EQ(attack->TargetingOptions().range, 1);
    // Strength 16 gives +3 and proficiency +2, hence +5 to hit. The summary shows the one-handed
    // die with the two-handed die in brackets, while the roll itself uses whichever grip applies.
    EXPECT_EQ(attack->ShortDescription(), "Hit +5 Dmg 1d8 (1d10)+3 Slashing");

    // 14 + 5 hits armour class 15; the sword held alone is held in both hands: a d10.
    scene.random.QueueInts({14, 4});
    // Hidden beforehand so that the check at the end of the test shows the attack itself opened
    // the chat panel.
    scene.scene.bottom.chatTab->panel.SetActive(false);
    const std::vector<ChangeData> changes = Use(*attack, &goblin);
    // The angle is copied from the record under test, so the expected lines require that record to
    // be present without fixing its value. Damage is 4+3 = 7, enough to kill the goblin, which is
    // why the prone and unconscious conditions, the death and the slain monster entry follow the
    // chat line.
    EXPECT_EQ(
        testing::RecordLines(changes),
        (Strings{"modify", "modify angle=" + changes[1].Get("angle").value_or("?"), "animation trigger=punch",
                 "chat hit Goblin with <i>Longsword</i> for 7 Slashing killing them",
                 "modify add_conditions=prone,unconscious", "modify hp=0 dead=True",
                 "game add_slain_monsters=Goblin,50"}));
    // The chat line belongs to the attacker, not to the goblin that was hit.
    EXPECT_EQ(changes[3].Get("entity_id"), hero.id);
    EXPECT_EQ(changes[3].Get("rolls"),
              "Attack Roll: 1d20+5: 14+5 = 19\nSlashing: 1d10 +3 (Ability Modifier): 4+3 = 7");
    EXPECT_TRUE(scene.scene.bottom.chatTab->panel.IsActive());
}

// Rage's damage bonus is the real feature's, by the barbarian level.
TEST(WeaponAttackTest, FightingStylesAndRageChangeTheWeaponsBonusAndDamage) {
    // The dice are the numbers queued for the damage roll; no d20 is among them because the attack
    // is never aimed here, just asked for its modifier and damage.
    struct Case {
        const char* style;
        const char* weapon;
        bool raging;
        std::vector<int32_t> dice;
        int32_t attackModifier;
        std::string damageRoll;
    };
    // With strength 16 and dexterity 14 the sums are: Dueling 4+3+2 = 9; Great Weapon Fighting
    // rerolls the 1 into a 6, so it needs two dice and gives 6+3 = 9; Archery raises the attack
    // bonus from 2 to 4 but leaves the damage at 4+2 = 6; rage adds 2 to damage and nothing to the
    // attack bonus.
    const std::vector<Case> cases{
        {"Dueling",
         "longsword",
         false,
         {4},
         3,
         "Slashing: 1d10 +3 (Ability Modifier) +2 (Fighting Style: Dueling): 4+5 = 9"},
        {"Great Weapon Fighting",
         "longsword",
         false,
         {1, 6},
         3,
         "Slashing: 1d10 +3 (Ability Modifier) (Rerolled: 1 => 6 - Great Weapon Fighting): 6+3 = 9"},
        {"Archery", "shortbow", false, {4}, 4, "Piercing: 1d6 +2 (Ability Modifier): 4+2 = 6"},
        {"Defense", "longsword", true, {4}, 3, "Slashing: 1d10 +3 (Ability Modifier) +2 (Rage): 4+5 = 9"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps effects, equipment and queued dice from carrying over
        // into the next one.
        testing::AttackScene fresh;
        PlayerCharacter& hero = fresh.Hero("hero-1", 0, std::string("level:1;Fighting Style:") + c.style);
        hero.strength = 16;
        hero.dexterity = 14;
        auto& weapon = fresh.Made<Weapon>(c.weapon, "w-1");
        testing::AttackScene::Equip(hero, weapon);
        if (c.raging) {
            hero.classLevels = {ClassLevel(*CharacterClassManager::barbarian(), StringMap::Parse("level:1"))};
            fresh.Bear(hero, std::make_unique<RageEffect>(), "100000041");
        }
        const auto attack = AttackNamed<WeaponAttack>(hero, weapon.Name());
        ASSERT_NE(attack, nullptr) << c.style;
        EXPECT_EQ(attack->AttackModifier(), c.attackModifier) << c.style;
        for (const int32_t die : c.dice) {
            fresh.random.QueueInts({die});
        }
        EXPECT_EQ(attack->Damage(false).RollString(), c.damageRoll) << c.style;
    }
}

// The widened critical range belongs to weapon attacks, so the same natural 19 must give two
// different outcomes.
TEST_F(AttackAbilityTest, AChampionCritsOnANineteenWithAWeaponButNotWithTheUnarmedStrike) {
    PlayerCharacter& hero = scene.Hero("hero-1", 0, "level:3;Martial Archetype:champion");
    auto& sword = scene.Made<Weapon>("longsword", "sword-1");
    testing::AttackScene::Equip(hero, sword);
    ASSERT_TRUE(hero.HasAbility(FighterAbilities::improvedCritical));
    const auto weaponAttack = AttackNamed<WeaponAttack>(hero, "Longsword");
    const auto strike = AttackNamed<UnarmedStrike>(hero, "Unarmed Strike");
    ASSERT_TRUE(weaponAttack && strike);
    EXPECT_EQ(weaponAttack->CritOn(), 19);
    EXPECT_EQ(strike->CritOn(), 20);
    // Armour class 30 is out of reach for a total built on a 19, so the weapon can connect only
    // through its critical hit. The 50 hit points keep the goblin alive for the second attack.
    goblin.baseAc = 30;
    goblin.hp = goblin.newHp = 50;
    // The d20, then two weapon dice because a critical hit doubles them: 5+5 = 10.
    scene.random.QueueInts({19, 5, 5});
    const std::vector<ChangeData> critical = Use(*weaponAttack, &goblin);
    ASSERT_FALSE(critical.empty());
    EXPECT_TRUE(critical[3].Get("message").value_or("").starts_with(
        "hit Goblin with <i>Longsword</i> for 10 Slashing (Critical!)"))
        << critical[3].ToString();
    // No damage die follows, since for the unarmed strike a 19 is an ordinary roll and misses.
    scene.random.QueueInts({19});
    EXPECT_EQ(Use(*strike, &goblin)[3].Get("message"), "missed Goblin with <i>Unarmed Strike</i>");
}

// The levels sit on both sides of the fighter's steps at 5, 11 and 20, so a step moved by one
// level shows up. The barbarian stays at one extra attack up to level 20.
TEST_F(AttackAbilityTest, ExtraAttackCountsByClassAndLevel) {
    struct Case {
        const CharacterClass* ofClass;
        const char* levels;
        int32_t extra;
    };
    PlayerCharacter& hero = scene.Hero("hero-1", 0);
    for (const Case& c : {Case{CharacterClassManager::fighter(), "level:4", 0},
                          Case{CharacterClassManager::fighter(), "level:5", 1},
                          Case{CharacterClassManager::fighter(), "level:10", 1},
                          Case{CharacterClassManager::fighter(), "level:11", 2},
                          Case{CharacterClassManager::fighter(), "level:19", 2},
                          Case{CharacterClassManager::fighter(), "level:20", 3},
                          Case{CharacterClassManager::barbarian(), "level:5", 1},
                          Case{CharacterClassManager::barbarian(), "level:20", 1}}) {
        // The same hero is given a new class list on each pass, and UpdateProperties is run with
        // an empty change before the count is read.
        hero.classLevels = {ClassLevel(*c.ofClass, StringMap::Parse(c.levels))};
        hero.UpdateProperties(ChangeData());
        EXPECT_EQ(AttackAbility::NumExtraAttacks(hero), c.extra) << c.ofClass->name << " " << c.levels;
    }
}

// A melee critical hit of a barbarian with Brutal Critical rolls more of the weapon's dice.
TEST_F(AttackAbilityTest, BrutalCriticalAddsWeaponDiceByBarbarianLevelToAMeleeCritical) {
    // The d20 is kept apart from the damage dice because it decides whether the blow is critical;
    // lastPart is the closing line expected in the roll text.
    struct Case {
        int32_t level;
        int32_t d20;
        std::vector<int32_t> dice;
        std::string message;
        std::string lastPart;
    };
    // Strength 18 adds 4, and a critical greatsword hit rolls four d6 before the extra ones. Level
    // 9 adds one die: 1+2+3+4 = 10, plus 4, plus 5 makes 19. Level 13 adds two: 10+4+5+6 = 25.
    // Level 17 adds three: 4+4+6 = 14. The last case hits without a critical, so it gets neither
    // the extra dice nor the longer name: 3+3+4 = 10.
    const std::vector<Case> cases{
        {9,
         20,
         {1, 2, 3, 4, 5},
         "hit Goblin with <i>Greatsword - Brutal Critical</i> for 19 Slashing (Critical!)",
         "Slashing: 1d6: 5 = 5"},
        {13,
         20,
         {1, 2, 3, 4, 5, 6},
         "hit Goblin with <i>Greatsword - Brutal Critical</i> for 25 Slashing (Critical!)",
         "Slashing: 2d6: 5, 6 = 11"},
        {17,
         20,
         {1, 1, 1, 1, 2, 2, 2},
         "hit Goblin with <i>Greatsword - Brutal Critical</i> for 14 Slashing (Critical!)",
         "Slashing: 3d6: 2, 2, 2 = 6"},
        {13,
         15,
         {3, 3},
         "hit Goblin with <i>Greatsword</i> for 10 Slashing",
         "Slashing: 2d6 +4 (Ability Modifier): 3, 3+4 = 10"},
    };
    // Low enough that the ordinary hit with a 15 lands as well as the critical ones.
    goblin.baseAc = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The id combines level and d20 because level 13 occurs twice, and the sword's id is built
        // from the hero's, so neither repeats within the shared scene.
        PlayerCharacter& hero =
            scene.Hero("hero-" + std::to_string(c.level) + "-" + std::to_string(c.d20), 0);
        hero.classLevels = {ClassLevel(*CharacterClassManager::barbarian(),
                                       StringMap::Parse("level:" + std::to_string(c.level)))};
        hero.strength = 18;
        testing::AttackScene::Equip(hero, scene.Made<Weapon>("greatsword", "gs-" + hero.id));
        const auto attack = AttackNamed<WeaponAttack>(hero, "Greatsword");
        ASSERT_NE(attack, nullptr);
        // Restored on each pass so that the goblin never dies and adds death records.
        goblin.hp = goblin.newHp = 500;
        scene.random.QueueInts({c.d20});
        for (const int32_t die : c.dice) {
            scene.random.QueueInts({die});
        }
        const std::vector<ChangeData> sent = Use(*attack, &goblin);
        ASSERT_GE(sent.size(), 4u);
        EXPECT_EQ(sent[3].Get("message"), c.message);
        // The leading newline requires the expected text to be a whole line, the last of the roll
        // text. On a critical hit that shows the extra dice form a damage part of their own,
        // without the ability modifier.
        EXPECT_TRUE(sent[3].Get("rolls").value_or("").ends_with("\n" + c.lastPart)) << *sent[3].Get("rolls");
    }
}

// Each swing of the Attack action counts the extra attacks left down; the first spends the action.
TEST_F(AttackAbilityTest, AFighterElevenSwingsThreeTimesPerAttackActionAndABarbarianFiveTwice) {
    // The position differs so that the two heroes stand on opposite sides of the goblin, both
    // within reach. The number of swings is the first attack plus the extra ones.
    struct Case {
        const char* id;
        int32_t x;
        const CharacterClass* ofClass;
        const char* levels;
        int32_t swings;
    };
    for (const Case& c : {Case{"hero-1", 0, CharacterClassManager::fighter(), "level:11", 3},
                          Case{"hero-2", 2, CharacterClassManager::barbarian(), "level:5", 2}}) {
        PlayerCharacter& hero = scene.Hero(c.id, c.x);
        hero.classLevels = {ClassLevel(*c.ofClass, StringMap::Parse(c.levels))};
        auto& sword = scene.Made<Weapon>("longsword", std::string("sword-") + c.id);
        testing::AttackScene::Equip(hero, sword);
        scene.StartInitiative(hero);
        for (int32_t swing = 0; swing < c.swings; ++swing) {
            // The attack is looked up again for each swing, after the previous swing's records
            // have been applied to the hero.
            const auto attack = AttackNamed(hero, "Longsword");
            ASSERT_NE(attack, nullptr);
            EXPECT_EQ(attack->ReasonCantUse(), std::nullopt) << c.id << " swing " << swing;
            // A 2 misses, so the goblin survives all the swings and no damage dice are drawn.
            scene.random.QueueInts({2});
            const std::vector<ChangeData> sent = Use(*attack, &goblin);
            ASSERT_FALSE(sent.empty());
            // Three swings count down 2, 1, 0. The record carries the number left after this
            // swing, so the last one writes 0 and the check after the loop finds the action used.
            EXPECT_EQ(sent[0].Get("extra_attacks"), NumberText::Format(c.swings - 1 - swing)) << c.id;
            EXPECT_EQ(sent[0].Get("action_used"),
                      swing == 0 ? std::optional<std::string>("True") : std::nullopt)
                << c.id;
            // Without this the hero would never learn that the action is spent or how many extra
            // attacks remain, and the next pass would look like a first swing.
            Apply(sent);
        }
        EXPECT_EQ(AttackNamed(hero, "Longsword")->ReasonCantUse(), "Action used") << c.id;
    }
}

// Steps through a turn by setting the goblin's fields directly, so what permits a second swing can
// be tested apart from how records are applied.
TEST_F(AttackAbilityTest, AMonsterAttacksAgainOnlyWhileItsMultiattackAllowsIt) {
    goblin.abilities.push_back({"Multiattack", "The goblin makes two attacks with its Swing.", 0});
    goblin.multiattacks = {MultiattackOption{{"Swing", "Swing"}}};
    scene.StartInitiative(goblin);
    testing::Swing swing(&goblin);
    EXPECT_EQ(swing.ReasonCantUse(), std::nullopt);
    ChangeData first = swing.CharacterChange();
    EXPECT_EQ(first.Get("action_used"), "True");
    // The expected list is written through a ChangeData too, so the comparison does not depend on
    // how a list is spelled as text.
    ChangeData expected;
    expected.Set("multiattacks_used", Strings{"Swing"});
    EXPECT_EQ(first.Get("multiattacks_used"), expected.Get("multiattacks_used"));

    // One of the two allowed swings has been made: the action is spent, yet another swing fits the
    // option. The record then lists both swings, not just the new one.
    goblin.actionUsed = true;
    goblin.multiattacksUsed = {"Swing"};
    EXPECT_EQ(swing.ReasonCantUse(), std::nullopt);
    expected.Set("multiattacks_used", Strings{"Swing", "Swing"});
    EXPECT_EQ(swing.CharacterChange().Get("multiattacks_used"), expected.Get("multiattacks_used"));
    // The list now matches the whole option, so nothing is left to swing.
    goblin.multiattacksUsed = {"Swing", "Swing"};
    EXPECT_EQ(swing.ReasonCantUse(), "Action used");
    goblin.multiattacksUsed = {};
    EXPECT_EQ(swing.ReasonCantUse(), "Action used") << "no attack yet this turn: no multiattack";
}

// Goes from the main-hand attack, through the effect it adds, to the bonus attack that effect
// offers, and on to its removal at the end of the turn.
TEST_F(AttackAbilityTest, AMainHandLightWeaponAttackGivesTheOffHandAttackForTheTurn) {
    PlayerCharacter& hero = scene.Hero("hero-1", 0, "level:1");
    hero.strength = 16;
    auto& dagger = scene.Made<Weapon>("dagger", "dagger-1");
    auto& axe = scene.Made<Weapon>("handaxe", "axe-1");
    testing::AttackScene::Equip(hero, dagger);
    testing::AttackScene::Equip(hero, axe);
    // Outside initiative no off-hand attack follows.
    scene.random.QueueInts({2});
    // Four records are what a plain miss sends; an added effect would make it more.
    EXPECT_EQ(testing::EffectKinds(Use(*AttackNamed(hero, "Dagger"), &goblin)).size(), 4u);
    EXPECT_TRUE(hero.effects.empty());

    scene.StartInitiative(hero);
    // The d20, then the new effect's id.
    scene.random.QueueInts({2, 100000031});
    // The main hand misses with its 2 and the effect is still added, so the off-hand attack does
    // not depend on a hit.
    const std::vector<ChangeData> main = Use(*AttackNamed(hero, "Dagger"), &goblin);
    const auto added =
        std::ranges::find_if(main, [](const ChangeData& c) { return c.Get("add_effect").has_value(); });
    ASSERT_NE(added, main.end());
    // The effect names the axe, the other light weapon, and not the dagger that was just used.
    EXPECT_NE(added->Get("add_effect").value_or("").find("weapon_id:axe-1"), std::string::npos)
        << added->Get("add_effect").value_or("");
    // The off-hand attacks come from the effect, so they appear among the abilities only once the
    // record has been applied.
    Apply(main);
    ASSERT_TRUE(hero.HasEffect<LightWeaponAttackEffect>());

    // The handaxe may be thrown: an off-hand attack at range and one at hand.
    Strings offHandTypes;
    std::shared_ptr<WeaponAttack> melee;
    for (const auto& ability : hero.Abilities()) {
        // The light flag separates the off-hand attacks from the handaxe's ordinary ones, which
        // share its name.
        if (auto each = std::dynamic_pointer_cast<WeaponAttack>(ability); each && each->light) {
            EXPECT_EQ(each->Name(), "Handaxe");
            offHandTypes.push_back(each->TypeString());
            if (each->Type() == AttackType::Melee) {
                // Holding the shared pointer keeps this attack alive through the later property
                // update, so the reference taken from it stays valid.
                melee = each;
            }
        }
    }
    EXPECT_EQ(offHandTypes, (Strings{"Ranged bonus", "Melee bonus"}));
    ASSERT_NE(melee, nullptr);
    WeaponAttack& bonus = *melee;
    EXPECT_EQ(bonus.ActionTime(), ActiveAbility::bonusAction);
    EXPECT_EQ(bonus.DamageString(), "1d6+3 Slashing") << "the summary shows the modifier";
    scene.random.QueueInts({5});
    EXPECT_EQ(bonus.Damage(false).Sum(), 5) << "no ability modifier without Two-Weapon Fighting";
    // The style is written into the class variables, then a modify record is passed to
    // UpdateProperties. The same die of 5 now gives 5+3 = 8.
    hero.classLevels.front().variables.Set("Fighting Style", "Two-Weapon Fighting");
    hero.UpdateProperties(testing::LogScene::Modify(hero.id, "xp", "0"));
    scene.random.QueueInts({5});
    EXPECT_EQ(bonus.Damage(false).Sum(), 8) << "with it, the modifier";
    EXPECT_EQ(bonus.CharacterChange().Get("bonus_used"), "True");

    // The unused chance must not last into the next turn, so ending this one has to ask for the
    // effect's removal.
    std::vector<ChangeData> turnEnd;
    scene.scene.open.effects.EndTurnChanges(hero, turnEnd);
    EXPECT_TRUE(
        std::ranges::any_of(turnEnd, [](const ChangeData& c) { return c.Get("remove_effect").has_value(); }));
}

// Each kind of invisibility gets a creature of its own, so the first case leaves no effect behind
// for the second.
TEST_F(AttackAbilityTest, AnAttackEndsInvisibilityUnlessItIsGreater) {
    for (const bool greater : {false, true}) {
        testing::TestCreature& sneak = scene.Creature(greater ? "s-2" : "s-1", "Sneak", 0, true);
        scene.Bear(sneak, std::make_unique<Invisible>(greater), greater ? "100000022" : "100000021");
        UnarmedStrike strike(&sneak);
        scene.random.QueueInts({2});
        const std::vector<ChangeData> changes = Use(strike, &goblin);
        const bool ended = std::ranges::any_of(
            changes, [](const ChangeData& c) { return c.Get("remove_effect").has_value(); });
        EXPECT_EQ(ended, !greater) << greater;
    }
}

// Recognises the mark by its name inside the text of an added effect. Records without such an
// effect read as an empty string and are passed over.
bool MarksSneakAttack(const std::vector<ChangeData>& changes) {
    return std::ranges::any_of(changes, [](const ChangeData& change) {
        return change.Get("add_effect").value_or("").find("SneakAttackUsed") != std::string::npos;
    });
}

// A rogue hits a goblin beside it (or three squares off with the bow); the chat names Sneak Attack
// and shows its part of d6s when the hit qualifies.
TEST(SneakAttackTest, TheDiceComeWithAFinesseOrRangedHitThatHasAdvantageOrAnEnemyBesideTheTarget) {
    // weaponDice and sneakDice say how many dice to queue, already doubled for a critical hit; a
    // sneakDice of 0 means the hit does not qualify.
    struct Case {
        const char* label;
        const char* weapon;
        int32_t level;
        bool advantage;
        bool disadvantage;
        bool allyBeside;
        bool critical;
        int32_t weaponDice;
        int32_t sneakDice;
    };
    // The dice grow with every second level: one at levels 1 and 2, two at 3 and 4, ten at 19. The
    // level 4 critical hit doubles both parts, giving 2 weapon dice and 4 sneak dice. Disadvantage
    // alone rules the extra dice out even with an ally present, but when advantage cancels it the
    // ally counts again.
    const std::vector<Case> cases{
        {"level 1, an ally beside the target", "rapier", 1, false, false, true, false, 1, 1},
        {"level 2", "rapier", 2, true, false, false, false, 1, 1},
        {"level 4 with advantage", "rapier", 4, true, false, false, false, 1, 2},
        {"level 19", "rapier", 19, true, false, false, false, 1, 10},
        {"a critical hit doubles the dice", "rapier", 4, true, false, false, true, 2, 4},
        {"a ranged weapon", "shortbow", 3, false, false, true, false, 1, 2},
        {"a club is neither finesse nor ranged", "club", 4, true, false, true, false, 1, 0},
        {"disadvantage, though an ally is beside", "rapier", 4, false, true, true, false, 1, 0},
        {"neither advantage nor an enemy beside", "rapier", 4, false, false, false, false, 1, 0},
        {"advantage and disadvantage cancel, an ally beside", "rapier", 4, true, true, true, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::AttackScene fresh;
        // For the bow, the goblin moves to 3 and the ally to 4, so the ally is beside the target
        // and nobody stands next to the shooter.
        const bool ranged = std::string_view(c.weapon) == "shortbow";
        Monster& goblin = fresh.Goblin("gob-1", ranged ? 3 : 1);
        goblin.hp = goblin.newHp = goblin.hpMax = 200;
        PlayerCharacter& rogue = fresh.Hero("hero-1", 0);
        rogue.classLevels = {ClassLevel(*CharacterClassManager::rogue(),
                                        StringMap::Parse("level:" + NumberText::Format(c.level)))};
        rogue.dexterity = 16;
        auto& weapon = fresh.Made<Weapon>(c.weapon, "w-1");
        testing::AttackScene::Equip(rogue, weapon);
        // Advantage comes from an effect on the target, disadvantage from a condition on the
        // attacker, so the two can be combined freely.
        if (c.advantage) {
            fresh.Bear(goblin, std::make_unique<GuidingBoltEffect>(), "100000003");
        }
        if (c.disadvantage) {
            rogue.conditions.Insert(Condition::poisoned);
            rogue.newConditions.Insert(Condition::poisoned);
        }
        if (c.allyBeside) {
            fresh.Creature("ally-1", "Ally", ranged ? 4 : 2, true);
        }
        const int32_t d20 = c.critical ? 20 : 15;
        // A roll with advantage or disadvantage rolls its first die again, as two.
        if (c.advantage != c.disadvantage) {
            fresh.random.QueueInts({d20, d20, d20});
        } else {
            fresh.random.QueueInts({d20});
        }
        // Weapon and sneak dice share one run of ones; the level 4 critical hit, for example,
        // draws 2+4 = 6 of them.
        for (int32_t die = 0; die < c.weaponDice + c.sneakDice; ++die) {
            fresh.random.QueueInts({1});
        }
        const auto attack = AttackNamed<WeaponAttack>(rogue, weapon.Name());
        ASSERT_NE(attack, nullptr) << c.label;
        TargetSelection selection;
        selection.entities.push_back(&goblin);
        attack->TargetSelected(&selection);
        const auto sent = fresh.scene.TakeSent();
        ASSERT_TRUE(sent) << c.label;
        const auto hit = std::ranges::find_if(*sent, [](const ChangeData& change) {
            return change.Get("message").value_or("").starts_with("hit Goblin with <i>");
        });
        ASSERT_NE(hit, sent->end()) << c.label;
        const std::string message = hit->Get("message").value_or("");
        const std::string rolls = hit->Get("rolls").value_or("");
        // The extra part takes the weapon's damage type, and both weapons that qualify here deal
        // piercing damage.
        const std::string sneakPart = "Piercing: " + NumberText::Format(c.sneakDice) + "d6: ";
        if (c.sneakDice > 0) {
            EXPECT_TRUE(message.starts_with("hit Goblin with <i>" + weapon.Name() + " - Sneak Attack</i>"))
                << c.label << ": " << message;
            EXPECT_NE(rolls.find(sneakPart), std::string::npos) << c.label << ": " << rolls;
        } else {
            EXPECT_EQ(message.find("Sneak Attack"), std::string::npos) << c.label << ": " << message;
            // The pattern cannot match a weapon's own part, since the ability modifier is written
            // between its dice and the colon.
            EXPECT_EQ(rolls.find("d6: "), std::string::npos) << c.label << ": " << rolls;
        }
        // Out of initiative every qualifying hit may add the dice: no mark is left.
        EXPECT_FALSE(MarksSneakAttack(*sent)) << c.label;
    }
}

// Checks the once-a-turn limit from the mark being set, through a second hit, to its removal.
TEST_F(AttackAbilityTest, InInitiativeOnlyTheTurnsFirstQualifyingHitGetsSneakAttackUntilTheTurnEnds) {
    goblin.hp = goblin.newHp = goblin.hpMax = 200;
    PlayerCharacter& rogue = scene.Hero("hero-1", 0);
    rogue.classLevels = {ClassLevel(*CharacterClassManager::rogue(), StringMap::Parse("level:3"))};
    auto& rapier = scene.Made<Weapon>("rapier", "w-1");
    testing::AttackScene::Equip(rogue, rapier);
    scene.Creature("ally-1", "Ally", 2, true);
    scene.StartInitiative(rogue);
    // Queues exactly what the coming hit will draw: the d20 and one weapon die, plus the sneak
    // dice and the mark's id while the mark is absent. Applying the records before returning is
    // what lets the second call see the mark.
    const auto hitOnce = [&] {
        scene.random.QueueInts({15, 1});
        if (!rogue.HasEffect<SneakAttackUsed>()) {
            // Two d6, then the mark's id.
            scene.random.QueueInts({1, 1, 100000050});
        }
        const std::vector<ChangeData> sent = Use(*AttackNamed(rogue, "Rapier"), &goblin);
        Apply(sent);
        return sent;
    };
    const std::vector<ChangeData> first = hitOnce();
    ASSERT_TRUE(MarksSneakAttack(first));
    // Rebuilt from its record as its own class: the mark is registered.
    ASSERT_TRUE(rogue.HasEffect<SneakAttackUsed>());
    const Effect& mark = *rogue.effects.back();
    EXPECT_EQ(mark.name, "Sneak Attack (Used)");
    EXPECT_EQ(mark.totalDuration, 1);
    EXPECT_EQ(mark.durationRemaining, 0);
    const std::vector<ChangeData> second = hitOnce();
    EXPECT_FALSE(MarksSneakAttack(second));
    for (const ChangeData& change : second) {
        EXPECT_EQ(change.Get("message").value_or("").find("Sneak Attack"), std::string::npos);
    }
    // The changes are gathered first and applied after the loop, because applying them removes an
    // effect from the very list being walked.
    std::vector<ChangeData> turnEnd;
    for (const auto& effect : rogue.effects) {
        effect->OnTurnEnd(turnEnd);
    }
    Apply(turnEnd);
    EXPECT_FALSE(rogue.HasEffect<SneakAttackUsed>());
}

// The same search as for Sneak Attack, with the name of the cleric's mark.
bool MarksDivineStrike(const std::vector<ChangeData>& changes) {
    return std::ranges::any_of(changes, [](const ChangeData& change) {
        return change.Get("add_effect").value_or("").find("DivineStrikeUsed") != std::string::npos;
    });
}

// A Life cleric hits with a mace: Divine Strike adds radiant d8s, twice as many on a critical hit,
// and in initiative only the turn's first hit gets them.
TEST_F(AttackAbilityTest, DivineStrikeAddsRadiantDiceToWeaponHitsOnceATurnInAFight) {
    // Enough hit points to outlast the whole run of hits in this test, as the goblin is not
    // restored between cases.
    goblin.hp = goblin.newHp = goblin.hpMax = 500;
    PlayerCharacter& cleric = scene.Hero("hero-1", 0);
    auto& mace = scene.Made<Weapon>("mace", "w-1");
    testing::AttackScene::Equip(cleric, mace);
    struct Case {
        int32_t level;
        int32_t d20;
        int32_t weaponDice;
        int32_t strikeDice;
    };
    // Level 8 adds one radiant die and level 14 two; a critical hit doubles them, so level 13
    // rolls 2 and level 14 rolls 4. Level 13 is the last one before the step.
    for (const Case& c : {Case{8, 15, 1, 1}, Case{13, 20, 2, 2}, Case{14, 15, 1, 2}, Case{14, 20, 2, 4}}) {
        SCOPED_TRACE(NumberText::Format(c.level) + " d20 " + NumberText::Format(c.d20));
        // The class list carries the domain as well as the level, and is replaced as a whole, so
        // both have to be given each time.
        cleric.classLevels = {ClassLevel(
            *CharacterClassManager::cleric(),
            StringMap::Parse("level:" + NumberText::Format(c.level) + ";Divine Domain:Life Domain"))};
        cleric.UpdateProperties(ChangeData());
        scene.random.QueueInts({c.d20});
        for (int32_t die = 0; die < c.weaponDice + c.strikeDice; ++die) {
            scene.random.QueueInts({3});
        }
        const std::vector<ChangeData> sent = Use(*AttackNamed(cleric, "Mace"), &goblin);
        const auto hit = std::ranges::find_if(sent, [](const ChangeData& change) {
            return change.Get("message").value_or("").find("with <i>Mace - Divine Strike</i>") !=
                   std::string::npos;
        });
        ASSERT_NE(hit, sent.end());
        // The number of dice is checked in the roll text, where the radiant part stands apart from
        // the mace's own damage.
        EXPECT_NE(
            hit->Get("rolls").value_or("").find("Radiant: " + NumberText::Format(c.strikeDice) + "d8: "),
            std::string::npos)
            << hit->Get("rolls").value_or("");
        EXPECT_FALSE(MarksDivineStrike(sent)) << "no mark outside a fight";
    }
    // Below level 8 the path has not granted it.
    cleric.classLevels = {
        ClassLevel(*CharacterClassManager::cleric(), StringMap::Parse("level:7;Divine Domain:Life Domain"))};
    cleric.UpdateProperties(ChangeData());
    // Just the d20 and the mace's die are queued, as no radiant dice are expected.
    scene.random.QueueInts({15, 3});
    for (const ChangeData& change : Use(*AttackNamed(cleric, "Mace"), &goblin)) {
        EXPECT_EQ(change.Get("message").value_or("").find("Divine Strike"), std::string::npos);
    }

    cleric.classLevels = {
        ClassLevel(*CharacterClassManager::cleric(), StringMap::Parse("level:14;Divine Domain:Life Domain"))};
    cleric.UpdateProperties(ChangeData());
    scene.StartInitiative(cleric);
    // In order: the d20, the mace's die, two radiant d8s and the id of the mark.
    scene.random.QueueInts({15, 3, 3, 3, 100000070});
    const std::vector<ChangeData> first = Use(*AttackNamed(cleric, "Mace"), &goblin);
    ASSERT_TRUE(MarksDivineStrike(first));
    // The mark has to be on the cleric before the next attack, since the second hit is refused the
    // dice because of it.
    Apply(first);
    ASSERT_TRUE(cleric.HasEffect<DivineStrikeUsed>());
    const Effect& mark = *cleric.effects.back();
    EXPECT_EQ(mark.name, "Divine Strike (Used)");
    EXPECT_EQ(mark.totalDuration, 1);
    EXPECT_EQ(mark.durationRemaining, 0);
    // The radiant dice and the id are left out of this queue, as a marked cleric draws just the
    // d20 and the weapon die.
    scene.random.QueueInts({15, 3});
    const std::vector<ChangeData> second = Use(*AttackNamed(cleric, "Mace"), &goblin);
    EXPECT_FALSE(MarksDivineStrike(second));
    // Name and dice are checked separately, so neither may appear without the other on the second
    // hit.
    for (const ChangeData& change : second) {
        EXPECT_EQ(change.Get("message").value_or("").find("Divine Strike"), std::string::npos);
        EXPECT_EQ(change.Get("rolls").value_or("").find("Radiant"), std::string::npos);
    }
}

} // namespace
} // namespace talemoot
