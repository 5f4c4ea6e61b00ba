/*
 * Checks the values a weapon derives from its fields: whether it is melee or ranged, how far it
 * reaches, its damage dice and their text, its listed properties, its proficiency name and the
 * ability an attack uses. The fixture builds a versatile longsword and a thrown dagger, and single
 * tests change their flags to tell the rules apart.
 */
#include "rules/Weapon.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

class WeaponTest : public ::testing::Test {
protected:
    Weapon& Make(const std::string& name) { return env.scene.Create<Weapon>(name); }
    // A 1d8 slashing sword, versatile with 1d10.
    Weapon& Longsword() {
        Weapon& sword = Make("Longsword");
        sword.damageDiceSize = 8;
        sword.versatile = true;
        sword.versatileDiceSize = 10;
        return sword;
    }
    // Has both a long range and the thrown property, so it counts as a ranged and a melee weapon
    // at once.
    Weapon& Dagger() {
        Weapon& dagger = Make("Dagger");
        dagger.damageDiceSize = 4;
        dagger.damageType = DamageType::Piercing;
        dagger.finesse = dagger.light = dagger.thrown = true;
        dagger.range = 4;
        dagger.longRange = 12;
        return dagger;
    }

    testing::TestEnvironment env;
};

TEST_F(WeaponTest, AWeaponIsWieldedInTheHandsAndDefaultsToOneSixSidedSlashingDie) {
    const Weapon& club = Make("Club");
    EXPECT_EQ(club.slot, Equipment::Slot::hands);
    EXPECT_TRUE(club.arbiraryRotation);
    EXPECT_TRUE(club.Pickup());
    // The die, its size and the damage type come from the defaults, as nothing but the name was
    // set. A modifier of 0 is left out of the text.
    EXPECT_EQ(club.DamageString(0), "1d6 Slashing");
    EXPECT_EQ(club.Properties(), "");
    EXPECT_EQ(club.type, Weapon::Type::simple);
}

TEST_F(WeaponTest, ALongRangeMakesItRangedAndThrowingKeepsItMelee) {
    Weapon& longbow = Make("Longbow");
    longbow.range = 30;
    longbow.longRange = 120;
    const Weapon& sword = Longsword();
    const Weapon& dagger = Dagger();
    EXPECT_TRUE(dagger.Ranged());
    EXPECT_TRUE(dagger.Melee());
    // The longbow has a long range but is not thrown, so it is no melee weapon.
    EXPECT_TRUE(longbow.Ranged());
    EXPECT_FALSE(longbow.Melee());
    EXPECT_FALSE(sword.Ranged());
    EXPECT_TRUE(sword.Melee());

    Weapon& pike = Make("Pike");
    pike.reach = true;
    // A ranged weapon gives its long range, 120 here and not 30. Others give 2 with reach and 1
    // without.
    EXPECT_EQ(longbow.Range(), 120);
    EXPECT_EQ(pike.Range(), 2);
    EXPECT_EQ(sword.Range(), 1);
}

TEST_F(WeaponTest, BaseDamageDoublesTheDiceOnACriticalAndTakesTheVersatileDieWithTwoHands) {
    struct Case {
        bool versatile;
        bool critical;
        bool twoHands;
        int32_t dice;
        int32_t sides;
    };
    // A critical doubles the number of dice and never their sides. The second hand matters only
    // for a versatile weapon: 1d8 becomes 1d10, but stays 1d8 without the property.
    const Case cases[] = {
        {true, true, true, 2, 10},  {true, true, false, 2, 8},  {true, false, true, 1, 10},
        {true, false, false, 1, 8}, {false, false, true, 1, 8}, {false, true, true, 2, 8},
    };
    Weapon& sword = Longsword();
    for (const Case& c : cases) {
        // The versatile die size stays at 10 throughout, so the flag alone must decide whether it
        // is used.
        sword.versatile = c.versatile;
        const Damage damage = sword.BaseDamage(c.critical, c.twoHands);
        // Stops the test if the damage is empty, since front() below needs an entry.
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage.PrimaryType(), DamageType::Slashing);
        const Roll& roll = *damage.front()->roll;
        EXPECT_EQ(roll.numDice, c.dice) << c.versatile << c.critical << c.twoHands;
        EXPECT_EQ(roll.NumSides(), c.sides) << c.versatile << c.critical << c.twoHands;
        // Base damage holds the dice only; no ability modifier is mixed in at this stage.
        EXPECT_EQ(roll.modifier, 0);
        EXPECT_EQ(roll.roll.size(), static_cast<std::size_t>(c.dice));
    }
}

TEST_F(WeaponTest, TheDamageTextShowsTheVersatileDieAndANonZeroModifier) {
    const Weapon& sword = Longsword();
    // The modifier follows both dice and is written once. A positive one gets a plus sign, and a
    // negative one brings its own minus, as in "1d4-1" below.
    EXPECT_EQ(sword.DamageString(3), "1d8 (1d10)+3 Slashing");
    EXPECT_EQ(sword.DamageString(0), "1d8 (1d10) Slashing");
    EXPECT_EQ(Dagger().DamageString(-1), "1d4-1 Piercing");
}

TEST_F(WeaponTest, PropertiesAreListedInTheirFixedOrder) {
    Weapon& greataxe = Make("Greataxe");
    greataxe.twoHanded = true;
    greataxe.heavy = true;
    EXPECT_EQ(greataxe.Properties(), "heavy, two handed");
    EXPECT_EQ(Dagger().Properties(), "finesse, light, thrown");
    Weapon& all = Make("All");
    // With every flag on, the text pins the whole order, which is alphabetical and does not depend
    // on the order of setting.
    all.finesse = all.heavy = all.light = all.loading = all.reach = all.thrown = all.twoHanded =
        all.versatile = true;
    EXPECT_EQ(all.Properties(), "finesse, heavy, light, loading, reach, thrown, two handed, versatile");
}

TEST_F(WeaponTest, TheProficiencyNameIsTheTemplatesOrElseTheWeaponsName) {
    Weapon& crossbow = Make("Hand Crossbow");
    EXPECT_EQ(crossbow.ProficiencyName(), "Hand Crossbow");
    // Differs from the weapon's name only in capitals, enough to tell which of the two is
    // returned.
    crossbow.proficencyName = "hand crossbow";
    EXPECT_EQ(crossbow.ProficiencyName(), "hand crossbow");
}

TEST_F(WeaponTest, TheAbilityOfAnAttackFollowsFinesseThenTheKindOfAttackThenThrowing) {
    using Modifier = Weapon::ModifierType;
    Weapon& dagger = Dagger();
    EXPECT_EQ(dagger.AbilityModifier(AttackType::Ranged), Modifier::Either);
    // Flags are taken off the same dagger one at a time. Finesse leaves the choice open; without
    // it, a thrown weapon uses Strength even at range; without both, a ranged attack uses
    // Dexterity and a melee attack Strength.
    dagger.finesse = false;
    EXPECT_EQ(dagger.AbilityModifier(AttackType::Ranged), Modifier::Strength);
    EXPECT_EQ(dagger.AbilityModifier(AttackType::Melee), Modifier::Strength);
    dagger.thrown = false;
    EXPECT_EQ(dagger.AbilityModifier(AttackType::Ranged), Modifier::Dexterity);
    EXPECT_EQ(dagger.AbilityModifier(AttackType::Melee), Modifier::Strength);
    // The average of 1d8 is (1 + 8) / 2 = 4.5. The versatile 1d10, which would give 5.5, does not
    // count.
    EXPECT_FLOAT_EQ(Longsword().AverageDamage(), 4.5f);
}

} // namespace
} // namespace talemoot
