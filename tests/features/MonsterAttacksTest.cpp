/*
 * Checks that the wording of a monster's stat block becomes the right attack and that the attack
 * plays out as worded. An entry is read by GetAbility or Matches, which gives an ability, or null
 * when the wording or its numbers can't be used. Use then aims the ability at a target and returns
 * the records it sent, and Outcome cuts these down to what the swing did. Dice come from a
 * scripted queue, so the numbers must be queued before each swing in the order they are drawn.
 * Reports stay in the scene through a test, and several tests count them to show that a repeat
 * stays silent.
 */
#include "features/MonsterAttacks.h"

#include "features/MonsterAbilities.h"
#include "features/MonsterAbility.h"
#include "features/StatBlockText.h"
#include "play/EffectManager.h"
#include "rules/Monster.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"
#include "sync/StringMap.h"
#include "util/Regex.h"
#include "util/Utf16.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The plain wording; many cases are made from it by replacing one piece.
const std::string biteText =
    "Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 7 (2d4 + 2) piercing damage.";
// Opens with the same sentences as the plain bite, so a plain pattern that didn't have to reach
// the end of the text would take this one too.
const std::string knockProneText =
    "Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 7 (2d4 + 2) "
    "piercing damage. If the target is a creature, it must succeed on a DC 11 "
    "Strength saving throw or be knocked prone.";
const std::string extraDamageText =
    "Melee Weapon Attack: +6 to hit, reach 10 ft., one target. Hit: 6 (1d4 + 4) piercing damage, and the "
    "target must make a DC 11 Constitution saving throw, taking 10 (3d6) poison damage on a failed save, or "
    "half as much damage on a successful one.";
// Has the wording of the extra damage text up to "successful one." and then goes on, so these two
// are also told apart by how the text ends.
const std::string paralysingText =
    "Melee Weapon Attack: +5 to hit, reach 5 ft., one creature. Hit: 7 (1d8 + 3) piercing damage, and the "
    "target must make a DC 11 Constitution saving throw, taking 9 (2d8) poison damage on a failed save, or "
    "half as much damage on a successful one. If the poison damage reduces the target to 0 hit points, the "
    "target is stable but poisoned for 1 hour, even after regaining hit points, and is paralyzed while "
    "poisoned in this way.";
const std::string poisonedText =
    "Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 4 (1d4 + 2) piercing damage, and the "
    "target "
    "must succeed on a DC 11 Constitution saving throw or be poisoned for 1 minute. The target can repeat "
    "the "
    "saving throw at the end of each of its turns, ending the effect on itself on a success.";
// Recognised by its wording and not by the entry's name: a later case has it under the name Bite.
const std::string packTacticsText =
    "The wolf has advantage on an attack roll against a creature if at least one of the wolf's allies is "
    "within 5 ft. of the creature and the ally isn't incapacitated.";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Changes the first occurrence. If the piece isn't there, find gives npos and replace throws,
    // so a mistyped piece stops the test instead of leaving the text as it was.
    return text.replace(text.find(from), from.size(), to);
}

// What GetAbility made of an entry, most derived first.
std::string Kind(const std::shared_ptr<Ability>& ability) {
    if (!ability) {
        return "none";
    }
    if (dynamic_cast<const MeleeOrRangedMonsterAttack*>(ability.get())) {
        return "melee or ranged";
    }
    if (dynamic_cast<const KnockProneAttack*>(ability.get())) {
        return "knock prone";
    }
    if (dynamic_cast<const ParalyzingPoisonAttack*>(ability.get())) {
        return "paralysing";
    }
    if (dynamic_cast<const MonsterAdditionalSavedDamageAttack*>(ability.get())) {
        return "extra damage";
    }
    if (dynamic_cast<const PoisonedConditionAttack*>(ability.get())) {
        return "poisoned";
    }
    // A cast to a base type also succeeds for everything derived from it, so this check has to
    // come after the ones for the special attacks.
    if (dynamic_cast<const MonsterBasicAttack*>(ability.get())) {
        return "attack";
    }
    if (const auto* passive = dynamic_cast<const BasicPassiveAbility*>(ability.get())) {
        // Pack tactics is one shared feature, so its address tells it from the other passive
        // abilities.
        return passive->data == &MonsterAbilities::packTactics ? "pack tactics" : "passive";
    }
    return "other";
}

class MonsterAttacksTest : public ::testing::Test {
protected:
    // Makes one whole swing. The target may be null, which tests how an attack takes it, and the
    // result is empty when nothing was sent.
    std::vector<ChangeData> Use(AttackAbility& attack, Entity* target) {
        TargetSelection selection;
        selection.entities.push_back(target);
        attack.TargetSelected(&selection);
        // Taken right after the swing, so that the records of one swing never mix with those of
        // the next.
        auto sent = scene.scene.TakeSent();
        // The pending values start again from the committed ones, as once a log comes back.
        if (auto* creature = dynamic_cast<Character*>(target)) {
            // Without this a second swing would start from the first one's damage. The conditions
            // are put back separately on the next line.
            creature->ResetNewVals();
            creature->newConditions = creature->conditions;
        }
        return sent ? *sent : std::vector<ChangeData>{};
    }
    // The attacker's attack of that text, read as the monster's list reads it.
    template <typename T>
    std::shared_ptr<T> Attack(Character& attacker, const std::string& text, int32_t bonus) {
        // The entry is read for one creature and then handed to another, so the attacker's own
        // ability list plays no part. The cast gives null when the text reads as some other kind,
        // and callers assert on that.
        const auto ability =
            std::dynamic_pointer_cast<T>(MonsterAbility{"Bite", text, bonus}.GetAbility(reader));
        if (ability) {
            ability->character = &attacker;
        }
        return ability;
    }
    // The records after the swing: the attacker's, its turn and its punch come first.
    static Strings Outcome(const std::vector<ChangeData>& changes) {
        Strings lines = testing::RecordLines(changes);
        // With three records or fewer there is no outcome to cut out, and the whole list is
        // returned so that a failed comparison shows what was sent.
        return lines.size() > 3 ? Strings(lines.begin() + 3, lines.end()) : lines;
    }

    // Has to stay above the two monsters, which are made from it while the fixture is built.
    testing::AttackScene scene;
    Monster& goblin = scene.Goblin("gob-1", 1);
    Monster& reader = scene.Goblin("reader-1", 5);
};

TEST_F(MonsterAttacksTest, ABasicAttackReadsItsTypeReachRangeAndDamage) {
    // Distances are in squares of five feet, so 80/320 ft. reads as 16 and 64, and a melee attack
    // has its reach as both ranges. The average in front of the dice is ignored, but a number
    // without dice is the damage itself, as in "1 Piercing". Type words are read in any case and
    // shown titled.
    const struct {
        std::string desc;
        AttackType type;
        int32_t range;
        int32_t longRange;
        std::string damage;
    } cases[] = {
        {biteText, AttackType::Melee, 1, 1, "2d4+2 Piercing"},
        {Replaced(biteText, "7 (2d4 + 2)", "1"), AttackType::Melee, 1, 1, "1 Piercing"},
        {"Ranged Weapon Attack: +4 to hit, range 80/320 ft., one target. Hit: 5 (1d8 + 2) piercing damage.",
         AttackType::Ranged, 16, 64, "1d8+2 Piercing"},
        {"Ranged Weapon Attack: +4 to hit, range 80 ft./320 ft., one target. Hit: 5 (1d8) piercing damage.",
         AttackType::Ranged, 16, 64, "1d8 Piercing"},
        {"Melee Weapon Attack: +6 to hit, reach 10 ft., one target. Hit: 10 (2d6 + 3) bludgeoning damage "
         "plus 7 "
         "(2d6) poison damage.",
         AttackType::Melee, 2, 2, "2d6+3 Bludgeoning + 2d6 Poison"},
        {Replaced(biteText, "(2d4 + 2)", "(1d4 - 1)"), AttackType::Melee, 1, 1, "1d4-1 Piercing"},
        // The basic attack editor's wording.
        {"Melee Weapon Attack: +4 to hit, reach 5 ft., one creature, Hit: 5 (1d6 + 2) Piercing damage.",
         AttackType::Melee, 1, 1, "1d6+2 Piercing"},
        {"Ranged Weapon Attack: -1 to hit, range 80 ft./320 ft., one creature, Hit: 3 (1d8 - 1) Piercing "
         "damage "
         "plus 7 (2d6) Fire damage.",
         AttackType::Ranged, 16, 64, "1d8-1 Piercing + 2d6 Fire"},
        {"Melee Weapon Attack: +0 to hit, reach 0 ft., one creature, Hit: 3 Bludgeoning damage.",
         AttackType::Melee, 0, 0, "3 Bludgeoning"},
        // Without a reach or a range the attack keeps one square.
        {"Weapon Attack: +2 to hit, , one target. Hit: 3 (1d6) FIRE damage.", AttackType::Melee, 1, 1,
         "1d6 Fire"},
        {"Ranged Weapon Attack: +2 to hit, , one target. Hit: 3 (1d6) fire damage.", AttackType::Ranged, 1, 1,
         "1d6 Fire"},
    };
    for (const auto& c : cases) {
        // Calls the plain attack's own reader, so a text that fails here can't be picked up by one
        // of the other kinds.
        const auto attack = MonsterBasicAttack::Matches({"Bite", c.desc, 4}, reader);
        ASSERT_NE(attack, nullptr) << c.desc;
        EXPECT_EQ(Kind(attack), "attack") << c.desc;
        EXPECT_EQ(attack->Type(), c.type) << c.desc;
        EXPECT_EQ(attack->TargetingOptions().shortRange, c.range) << c.desc;
        EXPECT_EQ(attack->TargetingOptions().range, c.longRange) << c.desc;
        EXPECT_EQ(attack->TargetingOptions().numTargets, 1) << c.desc;
        EXPECT_EQ(attack->DamageString(), c.damage) << c.desc;
    }
    EXPECT_TRUE(scene.scene.env.Reports().empty());

    // The stored entry reads back into the same attack.
    const auto stored = MonsterAbility::TryParse("Bite;;" + biteText + ";;4");
    ASSERT_TRUE(stored);
    const auto read = std::dynamic_pointer_cast<MonsterBasicAttack>(stored->GetAbility(reader));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ShortDescription(), "Hit +4 Dmg 2d4+2 Piercing");

    // The bonus is the entry's, not the text's.
    const auto bite = MonsterBasicAttack::Matches({"Bite", Replaced(biteText, "+4", "+9"), 4}, reader);
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->Name(), "Bite");
    EXPECT_EQ(bite->LongDescription(), Replaced(biteText, "+4", "+9"));
    EXPECT_EQ(bite->ShortDescription(), "Hit +4 Dmg 2d4+2 Piercing");
    EXPECT_EQ(bite->TypeString(), "Melee");
    EXPECT_EQ(bite->ActionTime(), ActiveAbility::action);
    EXPECT_EQ(bite->SortOrder(), 3);
    EXPECT_EQ(bite->CritOn(), 20);
}

TEST_F(MonsterAttacksTest, ACriticalHitDoublesOnlyTheFirstDiceAndFlatDamageStaysFlat) {
    // A critical hit doubles dice, and this attack has none, so the damage is 1 either way and the
    // random source isn't asked for anything.
    const auto flat =
        MonsterBasicAttack::Matches({"Bite", Replaced(biteText, "7 (2d4 + 2)", "1"), 4}, reader);
    ASSERT_NE(flat, nullptr);
    for (const bool critical : {false, true}) {
        EXPECT_EQ(flat->Damage(critical).Sum(), 1) << critical;
    }
    EXPECT_TRUE(scene.random.Draws().empty());

    const auto plus = MonsterBasicAttack::Matches({"Slam",
                                                   "Melee Weapon Attack: +6 to hit, reach 5 ft., one target. "
                                                   "Hit: 10 (2d6 + 3) bludgeoning damage plus 7 "
                                                   "(2d4) poison damage.",
                                                   6},
                                                  reader);
    ASSERT_NE(plus, nullptr);
    // Doubling the first dice makes 2d6 into four, while the poison keeps its two, so six numbers
    // are drawn. The flat 3 is added once: 10 + 3 bludgeoning and 3 poison make 16.
    scene.random.QueueInts({1, 2, 3, 4, 1, 2});
    const Damage critical = plus->Damage(true);
    ASSERT_EQ(critical.size(), 2u);
    EXPECT_EQ(critical[0]->roll->numDice, 4);
    EXPECT_EQ(critical[0]->Type(), DamageType::Bludgeoning);
    EXPECT_EQ(critical[1]->roll->numDice, 2);
    EXPECT_EQ(critical[1]->Type(), DamageType::Poison);
    EXPECT_EQ(critical.Sum(), 1 + 2 + 3 + 4 + 3 + 1 + 2);
}

TEST_F(MonsterAttacksTest, EntriesAreRecognisedInOrderAndOnlyWhenTheWholeWordingFits) {
    // Wording decides first, and some entries are passive by name alone, such as Multiattack with
    // an empty text. Case counts in both: "Keen smell" and "melee" are not recognised. A sentence
    // added to the plain or the knock prone wording makes it no attack at all, rather than one
    // with its extra part lost.
    const struct {
        std::string name;
        std::string desc;
        std::string kind;
    } cases[] = {
        {"Bite", biteText, "attack"},
        {"Javelin",
         "Melee or Ranged Weapon Attack: +4 to hit, reach 5 ft. or range 20/60 ft., one target. Hit: 5 (1d6 "
         "+ 2) "
         "piercing damage.",
         "melee or ranged"},
        {"Bite", knockProneText, "knock prone"},
        {"Sting", extraDamageText, "extra damage"},
        {"Bite", paralysingText, "paralysing"},
        {"Bite", poisonedText, "poisoned"},
        // The poisoned wording may go on; the others end where the pattern does.
        {"Bite", poisonedText + " It hisses.", "poisoned"},
        {"Bite", biteText + " It howls.", "none"},
        {"Bite", knockProneText + " It howls.", "none"},
        {"Bite", Replaced(biteText, "Melee", "melee"), "none"},
        {"Pack Tactics", packTacticsText, "pack tactics"},
        {"Pack Tactics", Replaced(packTacticsText, "The wolf", "A wolf"), "none"},
        {"Multiattack", "The bear makes two attacks.", "passive"},
        {"Multiattack (2 claws)", "", "passive"},
        {"Keen Smell", "The rat has advantage on smell.", "passive"},
        {"Variant: Spider Climb", "", "passive"},
        {"Keen smell", "The rat has advantage on smell.", "none"},
        {"Roar", "The lion roars.", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kind(MonsterAbility{c.name, c.desc, 4}.GetAbility(reader)), c.kind)
            << c.name << ": " << c.desc;
    }
    // An entry with no text still finds the shared feature through its name.
    const auto walker = MonsterAbility{"Web Walker", "", 0}.GetAbility(reader);
    ASSERT_NE(dynamic_cast<const BasicPassiveAbility*>(walker.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const BasicPassiveAbility&>(*walker).data, &MonsterAbilities::webWalker);
    // A passive ability made from an entry keeps the entry's text and belongs to the creature it
    // was read for.
    const auto trait = MonsterAbility{"Keen Smell", "The rat has advantage on smell.", 0}.GetAbility(reader);
    EXPECT_EQ(trait->LongDescription(), "The rat has advantage on smell.");
    EXPECT_EQ(trait->character, &reader);
}

TEST_F(MonsterAttacksTest, NumbersAndWordsTheRulesCannotUseGiveNoAbility) {
    // A name of "é" counts one unit a letter, though each takes two bytes: the text is exactly
    // the longest read, and one letter more is too long.
    std::string word;
    // The new name takes the place of "wolf", so four units are taken off the text's length before
    // the rest is filled up to 3000.
    for (std::size_t i = 0; i < 3000 - (Utf16::Length(packTacticsText) - 4); ++i) {
        word += "\xC3\xA9";
    }
    const std::string within = Replaced(packTacticsText, "The wolf has", "The " + word + " has");
    ASSERT_EQ(Utf16::Length(within), 3000u);
    // Puts one letter in front of the long name, which makes 3001 units. The wording would still
    // fit, so the length is the sole reason for refusing it.
    const std::string beyond = Replaced(within, "The ", "The e");
    // Each row changes one number or word. Dice may have up to 100 sides and there may be 100 of
    // them, but 0 or 101 sides and 200 dice are refused. A reach of 1000 ft. is read and 1005 is
    // not. Numbers too big for 32 bits give no ability, rather than a wrapped value. In the extra
    // damage text an unknown damage type is also refused, although a plain attack accepts one.
    const struct {
        std::string desc;
        std::string kind;
    } cases[] = {
        {Replaced(biteText, "(2d4 + 2)", "(1d0)"), "none"},
        {Replaced(biteText, "(2d4 + 2)", "(1d101)"), "none"},
        {Replaced(biteText, "(2d4 + 2)", "(1d100)"), "attack"},
        {Replaced(biteText, "(2d4 + 2)", "(200d6)"), "none"},
        {Replaced(biteText, "(2d4 + 2)", "(100d6)"), "attack"},
        {Replaced(biteText, "reach 5 ft.", "reach 99999999999 ft."), "none"},
        {Replaced(biteText, "reach 5 ft.", "reach 1005 ft."), "none"},
        {Replaced(biteText, "reach 5 ft.", "reach 1000 ft."), "attack"},
        // A range the melee attack does not use must still be usable.
        {Replaced(biteText, "reach 5 ft.", "reach 5 ft. or range 20/99999 ft."), "none"},
        {Replaced(biteText, "7 (2d4 + 2)", "99999999999"), "none"},
        {Replaced(biteText, "(2d4 + 2)", "(2d4 + 99999999999)"), "none"},
        // Unicode digits are digits to the pattern but no number to read.
        {Replaced(biteText, "reach 5 ft.", "reach \xD9\xA5 ft."), "none"},
        {Replaced(biteText, "reach 5 ft.", "reach 5\xD9\xA5 ft."), "none"},
        {Replaced(extraDamageText, "Constitution saving", "Luck saving"), "none"},
        {Replaced(extraDamageText, "(3d6) poison", "(3d6) wobbly"), "none"},
        {Replaced(extraDamageText, "piercing damage,", "wobbly damage,"), "none"},
        {Replaced(extraDamageText, "(3d6)", "(3d0)"), "none"},
        {Replaced(paralysingText, "Constitution saving", "Luck saving"), "none"},
        {Replaced(knockProneText, "DC 11", "DC 99999999999"), "none"},
        {within, "pack tactics"},
        {beyond, "none"},
    };
    for (const auto& c : cases) {
        // The name is the same for all rows, so the text alone decides. Only the start of it is
        // printed on failure, because two of the texts are about 3000 letters long.
        EXPECT_EQ(Kind(MonsterAbility{"Bite", c.desc, 4}.GetAbility(reader)), c.kind)
            << c.desc.substr(0, 200);
    }
    // Reading a single entry refuses it silently; the report about an unread entry comes from the
    // monster's own list.
    EXPECT_TRUE(scene.scene.env.Reports().empty());
}

TEST_F(MonsterAttacksTest, AMatchStoppedAtTheLimitIsNoMatchReportedOncePerMonster) {
    // The final b makes every attempt fail, but thirty letters can be split into ones and twos in
    // 1,346,269 ways, and a backtracking matcher goes through them before giving up. That takes it
    // past its limit.
    const Regex backtracking("^(a|aa)+$", StatBlockText::patternOptions);
    const MonsterAbility entry{"Roar", std::string(30, 'a') + "b", 0};
    // The same creature comes twice and another one once, so three stopped matches leave two
    // reports.
    for (Character* creature : {&reader, &reader, &goblin}) {
        const RegexMatch match = StatBlockText::Match(backtracking, entry, *creature);
        EXPECT_TRUE(match.LimitReached());
        EXPECT_FALSE(match.Matched());
    }
    EXPECT_EQ(scene.scene.env.Reports(), (Strings(2, "match limit reached reading monsterAbility: Roar")));
    // The same pattern matches a short text, so it was the limit that stopped it above and not the
    // pattern itself.
    EXPECT_TRUE(StatBlockText::Match(backtracking, {"Roar", "aaaa", 0}, reader).Matched());
}

TEST_F(MonsterAttacksTest, ReportsOfPeerTextsGoOutOncePerCreatureUpToTheirLimit) {
    // The three places go to reader with a, goblin with a and reader with b. The repeat in between
    // takes none, or the third pair would already be refused.
    StatBlockText::ReportedOnce reports(3);
    EXPECT_TRUE(reports.First(reader, "a"));
    EXPECT_FALSE(reports.First(reader, "a"));
    EXPECT_TRUE(reports.First(goblin, "a"));
    EXPECT_TRUE(reports.First(reader, "b"));
    EXPECT_FALSE(reports.First(reader, "c")) << "past the limit";
    // A pair not seen before, but the places are gone, so it is turned down just like a repeat.
    EXPECT_FALSE(reports.First(goblin, "b"));
}

TEST_F(MonsterAttacksTest, AWordThatNamesNoTypeKeepsTheFirstAndIsReportedOncePerMonster) {
    // A plain attack with an unknown damage type still works, so the monster can go on using it.
    // The type stays at Acid and the word is reported.
    const MonsterAbility wobbly{"Bite", Replaced(biteText, "piercing", "wobbly"), 4};
    for (int i = 0; i < 3; ++i) {
        const auto attack = std::dynamic_pointer_cast<MonsterBasicAttack>(wobbly.GetAbility(reader));
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->damageType, DamageType::Acid);
    }
    // Three readings for one monster leave a single report. Abilities are read again whenever they
    // are listed, so one per reading would flood the log.
    EXPECT_EQ(scene.scene.env.Reports(), Strings{"couldn't match damage type: wobbly"});
    (void)wobbly.GetAbility(goblin);
    EXPECT_EQ(scene.scene.env.Reports().size(), 2u) << "another monster";

    // The poisoned attack's save word is read as written; any other word is Strength.
    for (const auto& [word, type] :
         {std::pair{"Constitution", AbilityType::Constitution},
          std::pair{"constitution", AbilityType::Strength}, std::pair{"Luck", AbilityType::Strength}}) {
        // The save word must match in case too, so "constitution" falls back to Strength. The
        // paralysing wording is stricter: there, an unknown save gives no ability at all.
        const auto attack = PoisonedConditionAttack::Matches(
            {"Bite", Replaced(poisonedText, "Constitution", word), 4}, reader);
        ASSERT_NE(attack, nullptr) << word;
        EXPECT_EQ(attack->saveType, type) << word;
        EXPECT_EQ(attack->dc, 11);
    }
}

TEST_F(MonsterAttacksTest, TheMonstersListReportsEachUnreadEntryOnceAndListsTheRest) {
    std::string breath = "The dragon exhales fire in a 15-foot cone.";
    // Fills the text up with spaces to 3001 units, one more than is read. It is plain ASCII, so
    // bytes and units are the same number.
    breath += std::string(3001 - breath.size(), ' ');
    goblin.abilities = {
        {"Claw", Replaced(biteText, "(2d4 + 2)", "(1d0)"), 4},
        {"Slam", Replaced(biteText, "(2d4 + 2)", "(200d6)"), 4},
        {"Tail", Replaced(biteText, "reach 5 ft.", "reach 99999999999 ft."), 4},
        {"Bite", biteText, 4},
        {"Fire Breath (Recharge 5-6)", breath, 0},
    };
    // The list also holds the abilities a monster has without any entry. Of the five entries one
    // can be read, so the full list is one longer than this and starts with that entry.
    const std::size_t basics = goblin.BaseAbilities().size();
    // Listing again reads every entry anew, but the four that fail are reported the first time
    // only, in the order they stand in the list.
    for (int i = 0; i < 3; ++i) {
        const auto abilities = goblin.Abilities();
        ASSERT_EQ(abilities.size(), 1 + basics);
        EXPECT_EQ(Kind(abilities.front()), "attack");
    }
    EXPECT_EQ(scene.scene.env.Reports(),
              (Strings{"couldn't get ability for monsterAbility: Claw",
                       "couldn't get ability for monsterAbility: Slam",
                       "couldn't get ability for monsterAbility: Tail",
                       "couldn't get ability for monsterAbility: Fire Breath (Recharge 5-6)"}));
}

TEST_F(MonsterAttacksTest, AMeleeOrRangedAttackIsMeleeWithinItsReachAndRangedBeyond) {
    testing::TestCreature& orc = scene.Creature("orc-1", "Orc", 0);
    const auto javelin =
        Attack<MeleeOrRangedMonsterAttack>(orc,
                                           "Melee or Ranged Weapon Attack: +4 to hit, reach 5 ft. or range "
                                           "20/60 ft., one target. Hit: 5 (1d6 + 2) "
                                           "piercing damage.",
                                           4);
    ASSERT_NE(javelin, nullptr);
    // A reach of 5 ft. is one square, and 20/60 ft. gives 4 and 12. Targeting uses the ranged
    // distances, because the longer ones decide who can be aimed at.
    EXPECT_EQ(javelin->meleeRange, 1);
    EXPECT_EQ(javelin->TargetingOptions().shortRange, 4);
    EXPECT_EQ(javelin->TargetingOptions().range, 12);
    EXPECT_EQ(javelin->TypeString(), "Melee/Ranged");
    // One attack object is used for all three swings, so its type has to be worked out again for
    // each target. At two and three squares the goblin is past the reach of one but within the
    // short range of four.
    for (const auto& [x, type] : {std::pair{1, AttackType::Melee}, std::pair{3, AttackType::Ranged},
                                  std::pair{2, AttackType::Ranged}}) {
        scene.Stand(goblin, x);
        // A natural 1 misses, so no damage dice are drawn and one number is enough.
        scene.random.QueueInts({1});
        const auto changes = Use(*javelin, &goblin);
        EXPECT_EQ(javelin->Type(), type) << x;
        ASSERT_FALSE(changes.empty()) << x;
        EXPECT_EQ(changes.back().Get("message"), "missed Goblin with <i>Bite</i>") << x;
    }

    // No target: nothing is sent and nothing is read out of an empty list.
    const std::size_t before = scene.scene.env.Reports().size();
    TargetSelection none;
    javelin->TargetSelected(&none);
    javelin->TargetSelected(nullptr);
    EXPECT_TRUE(Use(*javelin, nullptr).empty());
    EXPECT_FALSE(scene.scene.TakeSent());
    ASSERT_EQ(scene.scene.env.Reports().size(), before + 3);
    EXPECT_EQ(scene.scene.env.Reports().back(), "can't attack null");
}

TEST_F(MonsterAttacksTest, InInitiativeEachAttackIsRecordedAndFurtherOnesFollowTheMultiattack) {
    auto& bear = scene.Made<Monster>("brown bear", "bear-1");
    scene.Stand(bear, 2);
    // Both the committed and the pending hit points are set, because the pending ones would
    // otherwise keep their old value until the first swing is over.
    goblin.hp = goblin.newHp = 60;
    scene.StartInitiative(bear);
    // Searches a fresh list on each call, so the attack found reflects what has been applied since
    // the last one. Gives null when no attack has that name.
    const auto named = [&](std::string_view name) {
        for (const auto& ability : bear.Abilities()) {
            if (ability->Name() == name) {
                return std::dynamic_pointer_cast<MonsterBasicAttack>(ability);
            }
        }
        return std::shared_ptr<MonsterBasicAttack>();
    };
    ASSERT_TRUE(named("Bite") && named("Claws"));
    EXPECT_EQ(named("Claws")->DamageString(), "2d6+4 Slashing");

    // Both swings miss on purpose: an attack counts as used whether it hits or not.
    scene.random.QueueInts({1});
    const auto bite = Use(*named("Bite"), &goblin);
    ASSERT_FALSE(bite.empty());
    // The first record is the attacker's own and notes which attack was made and that the action
    // is spent.
    EXPECT_EQ(bite[0].Get("multiattacks_used"), "Bite");
    EXPECT_EQ(bite[0].Get("action_used"), "True");
    // Nothing is stored until the records are applied. Without this step the next checks would
    // still see an unused action.
    testing::ApplyModifies(scene.scene.open, bite);
    // The action is spent, but the multiattack still has its claws left, so just the bite is
    // refused.
    EXPECT_EQ(named("Bite")->ReasonCantUse(), "Action used") << "one bite and one claw";
    EXPECT_EQ(named("Claws")->ReasonCantUse(), std::nullopt);

    scene.random.QueueInts({1});
    const auto claws = Use(*named("Claws"), &goblin);
    ASSERT_FALSE(claws.empty());
    // The second attack is added behind the first, so the record holds the whole turn so far and
    // not just the last swing.
    EXPECT_EQ(claws[0].Get("multiattacks_used"), "Bite,Claws");
    testing::ApplyModifies(scene.scene.open, claws);
    EXPECT_EQ(named("Claws")->ReasonCantUse(), "Action used");
}

TEST_F(MonsterAttacksTest, AKnockProneBiteProneTheTargetOnAFailedSave) {
    testing::TestCreature& wolf = scene.Creature("wolf-1", "Wolf", 0);
    const auto bite = Attack<KnockProneAttack>(wolf, knockProneText, 4);
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->saveDc, 11);
    // The star at the end marks an attack that does more than its damage.
    EXPECT_EQ(bite->ShortDescription(), "Hit +4 Dmg 2d4+2 Piercing *");
    goblin.hp = goblin.newHp = 30;

    // 15 + 4 hits, 1 + 1 + 2 damage, the save 5 - 1 fails.
    scene.random.QueueInts({15, 1, 1, 5});
    const auto failed = Use(*bite, &goblin);
    EXPECT_EQ(Outcome(failed), (Strings{"chat hit Goblin with <i>Bite</i> for 4 Piercing", "modify hp=26",
                                        "animation trigger=hit", "modify add_conditions=prone",
                                        "chat knocked Goblin prone."}));
    // The fall is told in the wolf's name and carries the goblin's roll, while a save that
    // succeeds is told in the goblin's own name.
    EXPECT_EQ(failed.back().Get("entity_id"), wolf.id);
    EXPECT_EQ(failed.back().Get("rolls"), "Str save failed 1d20-1: 5-1 = 4 needed 11");

    // The same hit, but the save is 18 - 1 = 17 against 11. The goblin isn't prone yet, since the
    // first swing's records have not been applied.
    scene.random.QueueInts({15, 1, 1, 18});
    const auto made = Use(*bite, &goblin);
    EXPECT_EQ(Outcome(made).back(), "chat avoided Wolf's knock prone ability.");
    EXPECT_EQ(made.back().Get("entity_id"), goblin.id);

    // Already prone: no save is rolled. The prone target is hit with advantage, which draws three
    // d20s as the roll is made and read.
    testing::ApplyModifies(scene.scene.open, failed);
    ASSERT_TRUE(goblin.Has({Condition::prone}));
    // The two numbers after the d20s are damage. No number is queued for a save, and the last
    // record is that of the hit.
    scene.random.QueueInts({15, 15, 15, 1, 1});
    const auto prone = Use(*bite, &goblin);
    EXPECT_EQ(Outcome(prone).back(), "animation trigger=hit");

    // A miss rolls no save either.
    scene.random.QueueInts({1, 1, 1});
    EXPECT_EQ(Outcome(Use(*bite, &goblin)).back(), "chat missed Goblin with <i>Bite</i>");
}

TEST_F(MonsterAttacksTest, ParalysingPoisonParalysesOnlyAPlayerCharacterItDropsToZero) {
    testing::TestCreature& spider = scene.Creature("spider-1", "Giant Spider", 0);
    const auto bite = Attack<ParalyzingPoisonAttack>(spider, paralysingText, 5);
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->saveType, AbilityType::Constitution);
    EXPECT_EQ(bite->savedDamageType, DamageType::Poison);
    EXPECT_EQ(bite->ShortDescription(), "Hit +5 Dmg 1d8+3 Piercing *");
    PlayerCharacter& hero = scene.Hero("hero-1", 1);

    struct Case {
        Character* target;
        int32_t hp;
        bool paralysed;
    };
    // The bite does 10 damage in each case. It brings the hero from 10 to 0 and paralyses; from 20
    // it leaves 10 and doesn't. The goblin falls to 0 as well but is a monster and is not
    // paralysed.
    for (const Case& c : {Case{&hero, 10, true}, Case{&hero, 20, false}, Case{&goblin, 10, false}}) {
        // The one being bitten stands next to the spider, within its reach of one square, and the
        // other stands apart.
        scene.Stand(goblin, c.target == &goblin ? 1 : 3);
        scene.Stand(hero, c.target == &hero ? 1 : 3);
        // All three values are set together so that each case starts at full health, with nothing
        // left over from the one before.
        c.target->hp = c.target->newHp = c.target->hpMax = c.hp;
        // 18 hits, 1 + 3 piercing, a failed save, 3 + 3 poison: 10 in all.
        scene.random.QueueInts({18, 1, 2, 3, 3});
        // The case that adds an effect draws one number more than the other two.
        if (c.paralysed) {
            scene.random.QueueInts({100000077});
        }
        const auto changes = Use(*bite, c.target);
        const Strings lines = Outcome(changes);
        std::string effect;
        // Looks through all records for the one that adds an effect. The text stays empty if there
        // is none, and that is what the other two cases expect.
        for (const ChangeData& change : changes) {
            if (auto added = change.Get("add_effect")) {
                effect = *added;
            }
        }
        EXPECT_EQ(!effect.empty(), c.paralysed) << c.target->Name() << " " << c.hp;
        EXPECT_EQ(lines.back() == "chat is paralyzed by the poison.", c.paralysed) << lines.back();
        if (c.paralysed) {
            const StringMap saved = StringMap::Parse(effect);
            EXPECT_EQ(saved.Get("effectName"), "ParalyzingPoisonEffect");
            EXPECT_EQ(saved.Get("name"), "Paralyzing Poison");
            // One hour is 600 rounds of six seconds.
            EXPECT_EQ(saved.Get("totalDuration"), "600");
            // Looked up anywhere in the list, so the test doesn't depend on where these two
            // records come.
            EXPECT_NE(std::ranges::find(lines, "modify stable=True"), lines.end());
            EXPECT_NE(std::ranges::find(lines, "modify add_conditions=paralyzed"), lines.end());
        }
    }
}

TEST_F(MonsterAttacksTest, APoisonedBitePoisonsForTenRoundsOnAFailedSave) {
    testing::TestCreature& centipede = scene.Creature("cent-1", "Giant Centipede", 0);
    const auto bite = Attack<PoisonedConditionAttack>(centipede, poisonedText, 4);
    ASSERT_NE(bite, nullptr);
    goblin.hp = goblin.newHp = 30;

    // The 15 hits, the 1 is the damage die and the 3 is the save, which fails against 11. The last
    // number is drawn when the effect is added, so a save that succeeds needs just three.
    scene.random.QueueInts({15, 1, 3, 100000078});
    const auto failed = Use(*bite, &goblin);
    const Strings lines = Outcome(failed);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "chat is poisoned by <i>Giant Centipede</i>.");
    EXPECT_EQ(failed.back().Get("entity_id"), goblin.id);
    EXPECT_EQ(failed.back().Get("rolls"), "Con save failed 1d20: 3 = 3 needed 11");
    // The effect is in the record before the last, since the chat line about it comes at the end.
    const StringMap saved = StringMap::Parse(failed[failed.size() - 2].Get("add_effect").value_or(""));
    // This spelling has to stay as it is, because it is the name the effect is registered under
    // and found by when it is rebuilt.
    EXPECT_EQ(saved.Get("effectName"), "PoisionedEffect");
    EXPECT_EQ(saved.Get("name"), "Poisoned");
    // One minute is ten rounds of six seconds.
    EXPECT_EQ(saved.Get("totalDuration"), "10");
    EXPECT_EQ(saved.Get("save_dc"), "11");
    // Saved with the effect, along with the number to beat, so that the target can still roll
    // again at the end of its turns after a reload.
    EXPECT_EQ(saved.Get("save_at_end_of_turn"), "True");

    // A save of 17 beats 11, so no effect is made and the chat line is all that is left to check.
    scene.random.QueueInts({15, 1, 17});
    const auto made = Use(*bite, &goblin);
    EXPECT_EQ(Outcome(made).back(), "chat avoids <i>Giant Centipede</i>'s poisoned effect.");
}

TEST_F(MonsterAttacksTest, ThePoisonEffectsAreRegisteredAndRebuildFromTheirText) {
    // A saved effect is rebuilt by looking its name up here. An effect type that isn't registered
    // could be put on a creature but not be read back.
    const auto& types = EffectManager::EffectTypes();
    for (const char* name : {"ParalyzingPoisonEffect", "PoisionedEffect"}) {
        ASSERT_TRUE(types.Contains(std::string(name))) << name;
    }
    auto effect = ParalyzingPoisonEffect::Get();
    // Set before saving, so that the comparison further down covers the id as well.
    effect->id = "100000079";
    EXPECT_EQ(effect->durationRemaining, 600);
    const StringMap saved = effect->Save();
    // The saved text is all that is passed on, so its name entry must lead back to the same type,
    // as the cast checks.
    const auto rebuilt = EffectManager::Get(saved);
    ASSERT_NE(dynamic_cast<ParalyzingPoisonEffect*>(rebuilt.get()), nullptr);
    EXPECT_EQ(rebuilt->Save(), saved);
    // The condition is checked on the rebuilt object itself, since two equal texts would not show
    // that it is in place.
    EXPECT_EQ(dynamic_cast<ConditionEffect&>(*rebuilt).conditions, std::vector{Condition::paralyzed});
}

} // namespace
} // namespace talemoot
