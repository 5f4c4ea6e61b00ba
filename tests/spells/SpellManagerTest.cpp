/*
 * Checks how SpellManager finds spells by name, by list of names, by class and by level. The
 * fixture creates the class table and then a manager over eight made-up spells, and the tests
 * compare names, addresses and the environment's reports with that catalogue. The last test leaves
 * the fixture out, because it needs a moment at which no class table exists to show when a spell's
 * class names are resolved.
 */
#include "spells/SpellManager.h"

#include "rules/CharacterClassManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

Spell Made(std::string name, int32_t level, Strings klassNames) {
    Spell spell;
    spell.name = std::move(name);
    spell.level = level;
    spell.klassNames = std::move(klassNames);
    return spell;
}

// Turns a result into names so that one comparison covers content, order and repeats. Each pointer
// must be non-null, which holds because the manager drops missing names and does not return null
// for them.
Strings Names(const std::vector<const Spell*>& spells) {
    Strings names;
    for (const Spell* spell : spells) {
        names.push_back(spell->name);
    }
    return names;
}

// A small catalogue: cantrips, three levels of cleric spells, and a wizard spell among them.
class SpellManagerTest : public ::testing::Test {
protected:
    // The order counts: Cure Wounds must stay at index 2, and the class and level lists are
    // expected in catalogue order. Lesser Restoration spells its class "cleric" on purpose, to
    // show that class names match in any case.
    std::vector<Spell> Catalogue() {
        return {Made("Sacred Flame", 0, {"Cleric"}), Made("Bless", 1, {"Cleric", "Paladin"}),
                Made("Cure Wounds", 1, {"Bard", "Cleric", "Druid"}), Made("Fire Bolt", 0, {"Wizard"}),
                Made("Magic Missile", 1, {"Wizard"}), Made("Lesser Restoration", 2, {"cleric"}),
                Made("Revivify", 3, {"Cleric"}),
                // Reduces to the form of Cure Wounds: never found.
                Made("Cure-Wounds 2", 1, {"Wizard"})};
    }

    // Must be declared before the two references, since members are initialised in this order and
    // both objects are created in its scene.
    testing::TestEnvironment env;
    CharacterClassManager& classes = env.scene.Create<CharacterClassManager>();
    SpellManager& spells = env.scene.Create<SpellManager>(Catalogue());
};

TEST_F(SpellManagerTest, ANameFindsTheFirstSpellOfItsLookupForm) {
    for (const char* asked :
         {"Cure Wounds", "cure-wounds", "CURE  WOUNDS", " cure wounds 2 ", "Cure-Wounds 2"}) {
        const Spell* found = spells.Get(asked);
        ASSERT_NE(found, nullptr) << asked;
        // Comparing addresses tells the two spells of the form "curewounds" apart: the result has
        // to be the entry at index 2 and not the last one, even when asked for by the last one's
        // exact name.
        EXPECT_EQ(found, &spells.All()[2]) << asked;
    }
    EXPECT_EQ(spells.Get("Nonesuch"), nullptr);
    EXPECT_EQ(spells.Get(""), nullptr);
    // A single name is the caller's to report.
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(SpellManagerTest, AListKeepsItsOrderAndRepeatsAndReportsEachMissingNameOncePerRun) {
    // A missing name is dropped and leaves no null behind, so three names give two spells here.
    EXPECT_EQ(Names(spells.Get(Strings{"Bless", "Nonesuch", "Bless"})), (Strings{"Bless", "Bless"}));
    EXPECT_EQ(env.Reports(), Strings{"could not find spell by name: Nonesuch"});

    // Lists are rebuilt at every listing: the same missing name is not reported again, another is.
    EXPECT_EQ(Names(spells.Get(Strings{"Nonesuch", "fire bolt", "Nowhere"})), Strings{"Fire Bolt"});
    EXPECT_EQ(env.Reports(),
              (Strings{"could not find spell by name: Nonesuch", "could not find spell by name: Nowhere"}));

    // An empty stored list reads as one empty name: nothing to find, nothing to report.
    EXPECT_TRUE(spells.Get(Strings{""}).empty());
    EXPECT_EQ(Names(spells.Get(Strings{"", "Revivify", ""})), Strings{"Revivify"});
    EXPECT_EQ(env.Reports().size(), 2u);
}

TEST_F(SpellManagerTest, ClassListsHoldTheLevelsAskedForAndCantripsOnlyWhereAsked) {
    const CharacterClass* cleric = CharacterClassManager::cleric();
    // The number is the highest level wanted, so 2 gives levels 1 and 2. Sacred Flame is left out
    // as a cantrip, which is also why level 0 gives an empty list.
    EXPECT_EQ(Names(spells.For(cleric, 2)), (Strings{"Bless", "Cure Wounds", "Lesser Restoration"}));
    EXPECT_TRUE(spells.For(cleric, 0).empty());
    EXPECT_EQ(Names(spells.For(cleric, 9)),
              (Strings{"Bless", "Cure Wounds", "Lesser Restoration", "Revivify"}));
    // A spell hidden from lookup by an earlier one of its form still appears in the lists by class
    // and level.
    EXPECT_EQ(Names(spells.For(CharacterClassManager::wizard(), 1)),
              (Strings{"Magic Missile", "Cure-Wounds 2"}));
    EXPECT_EQ(Names(spells.Cantrips(cleric)), Strings{"Sacred Flame"});
    // A class that is not built yet holds no spells.
    EXPECT_TRUE(spells.For(CharacterClassManager::druid(), 9).empty());

    // Unlike For, All with a level includes the cantrips: level 1 gives two cantrips and four
    // spells of 1st level. Without a level it is the whole catalogue.
    EXPECT_EQ(Names(spells.All(0)), (Strings{"Sacred Flame", "Fire Bolt"}));
    EXPECT_EQ(Names(spells.All(1)), (Strings{"Sacred Flame", "Bless", "Cure Wounds", "Fire Bolt",
                                             "Magic Missile", "Cure-Wounds 2"}));
    EXPECT_EQ(spells.All().size(), 8u);
}

TEST_F(SpellManagerTest, ItsCreationWritesWhichSpellsARulesClassCasts) {
    // The line comes from the rules classes and not from the fixture's catalogue, hence 54 keys
    // beside eight spells. Adding, removing or moving a rules class changes this text.
    EXPECT_TRUE(env.Logged(
        "supported spells (54): saveddamage, acidarrow, acidsplash, burninghands, firebolt, fireball, "
        "guidingbolt, inflictwounds, lightningbolt, magicmissile, poisonspray, sacredflame, shatter, "
        "thunderwave, viciousmockery, bane, bless, blindnessdeafness, charmperson, holdperson, "
        "holdmonster, hypnoticpattern, longstrider, invisibility, greaterinvisibility, guidance, resistance, "
        "shieldoffaith, waterwalk, disguiseself, jump, speakwithanimals, waterbreathing, curewounds, "
        "healingword, masscurewounds, masshealingword, prayerofhealing, sleep, colorspray, darkness, "
        "fogcloud, grease, spiritguardians, stinkingcloud, web, lesserrestoration, light, hideouslaughter, "
        "magearmor, truestrike, sparethedying, expeditiousretreat, mistystep"));
}

TEST(SpellKlassesTest, ClassNamesResolveOnlyOnceTheClassTableExists) {
    testing::TestEnvironment env;
    const Spell spell = Made("Cure Wounds", 1, {"Bard", "Druid", "CLERIC", "Nobody"});
    // Asked before the table exists, it must not stay class-less for the run.
    EXPECT_TRUE(spell.Klasses().empty());
    auto& classes = env.scene.Create<CharacterClassManager>();
    // Four names give two classes: "CLERIC" matches despite its case, the druid's class is not
    // built and "Nobody" names none. The result keeps the order of the names.
    const std::vector<const CharacterClass*> resolved{CharacterClassManager::bard(),
                                                      CharacterClassManager::cleric()};
    EXPECT_EQ(spell.Klasses(), resolved);
    // Kept: the answer stays once resolved.
    classes.Destroy();
    env.Frames(1);
    // Compares the pointers taken while the table existed, without following them.
    EXPECT_EQ(spell.Klasses(), resolved);
}

} // namespace
} // namespace talemoot
