/*
 * Checks how a weapons table is read from JSON, searched by name and turned into the values of a
 * weapon. Damage dice are read with the table, and a row where they fail is dropped at once. Cost,
 * weight, range and damage type are read when their method is called, so their errors reach the
 * log only then and in the order of the calls. The tests therefore compare the log along with the
 * values.
 */
#include "rules/WeaponsData.h"

#include "platform/DiagnosticLog.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// A few rows of a weapons table as a rulebook writes them, one of them with dice that do not
// read and one with texts that do not.
constexpr std::string_view table = R"json([
  {"name": "Dagger", "category": "Simple Melee Weapons", "cost": "2 gp", "damage_dice": "1d4",
   "damage_type": "piercing", "weight": "1 lb.", "properties": ["finesse", "light", "thrown (range 20/60)"]
},
  {"name": "light hammer", "category": "Simple Melee Weapons", "cost": "2 gp", "damage_dice": "1d4",
   "damage_type": "bludgeoning", "weight": "2 lb.", "properties": ["light", "thrown (range 20/60)"]},
  {"name": "Net", "category": "Martial Ranged Weapons", "cost": "1 gp", "damage_dice": "-",
   "damage_type": "", "weight": "3 lb.", "properties": ["special", "thrown (range 5/15)"]},
  {"name": "Longsword", "category": "Martial Melee Weapons", "cost": "15 gp", "damage_dice": "1d8",
   "damage_type": "slashing", "weight": "3 lb.", "properties": ["versatile (1d10)"]},
  {"name": "Sling", "category": "Simple Ranged Weapons", "cost": "1 sp", "damage_dice": "1d4",
   "damage_type": "bludgeoning", "weight": "—", "properties": ["ammunition"]},
  {"name": "Glaive", "category": "Martial Melee Weapons", "cost": "20 pp", "damage_dice": "1d10",
   "damage_type": "cutting", "weight": "6 lb.", "properties": ["heavy", "reach", "two-handed", "Versatile"]},
  {"name": "Blowgun", "category": "Martial Ranged Weapons", "cost": "2 cp", "damage_dice": "1",
   "damage_type": "piercing", "weight": "1 lb.", "properties": ["ammunition (range 25/100)", "loading"]}
])json";

class WeaponsDataTest : public ::testing::Test {
protected:
    // Reads the table afresh on each call, so a test may change its copy; each call also logs the
    // line about the Net again.
    WeaponsData Table() { return WeaponsData::Read(table, log); }
    Strings Lines() const { return log.Texts(platform::LogKind::log); }

    platform::MemoryDiagnosticLog log;
};

TEST_F(WeaponsDataTest, ARecordWhoseDiceDoNotReadIsLeftOutAndTheRestAreKept) {
    const WeaponsData data = Table();
    Strings names;
    for (const auto& weapon : data.weapons) {
        names.push_back(weapon.name);
    }
    // The Net goes because its dice are "-", while the Blowgun stays: a bare "1" does read.
    EXPECT_EQ(names, (Strings{"Dagger", "light hammer", "Longsword", "Sling", "Glaive", "Blowgun"}));
    EXPECT_EQ(Lines(), (Strings{"could not parse damage dice of Net: -"}));
    EXPECT_FALSE(data.For("Net"));
}

TEST_F(WeaponsDataTest, NamesMatchIgnoringCapitalsAndBlanks) {
    WeaponsData data = Table();
    // Now two records match "Light Hammer" once capitals and blanks are ignored, and the first in
    // the table wins. With the old name back, the second one is found.
    data.weapons[0].name = "LightHammer";
    const auto found = data.For("Light Hammer");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name(), "LightHammer");
    data.weapons[0].name = "Dagger";
    EXPECT_EQ(data.For("Light Hammer")->Name(), "light hammer");
    // Blanks are ignored on either side: here the search has one that the record lacks.
    EXPECT_EQ(data.For("LONG SWORD")->Name(), "Longsword");
    EXPECT_FALSE(data.For("Greatsword"));
}

TEST_F(WeaponsDataTest, ARecordGivesTheValuesOfAWeaponTemplate) {
    const WeaponsData data = Table();
    const auto dagger = data.For("dagger");
    ASSERT_TRUE(dagger);
    EXPECT_EQ(dagger->Type(), Weapon::Type::simple);
    EXPECT_EQ(dagger->NumDamageDice(), 1);
    EXPECT_EQ(dagger->DamageDiceSize(), 4);
    EXPECT_EQ(dagger->DamageType(), DamageType::Piercing);
    EXPECT_TRUE(dagger->Finesse() && dagger->Light() && dagger->Thrown());
    EXPECT_FALSE(dagger->Heavy() || dagger->Reach() || dagger->Loading() || dagger->TwoHanded() ||
                 dagger->Versatile() || dagger->Ammunition());
    EXPECT_FLOAT_EQ(dagger->Value(), 2);
    EXPECT_FLOAT_EQ(dagger->Weight(), 1);
    // Ranges are divided by 5: "range 20/60" gives 4 and 12, and the Blowgun's 25/100 gives 5 and
    // 20.
    EXPECT_EQ(dagger->Range(), 4);
    EXPECT_EQ(dagger->LongRange(), 12);

    const auto sword = data.For("longsword");
    EXPECT_EQ(sword->Type(), Weapon::Type::martial);
    EXPECT_TRUE(sword->Versatile());
    EXPECT_EQ(sword->VersatileDamageDiceSize(), 10);
    // No property of the sword speaks of a range, which is no error: it gets 1, a long range of 0,
    // and no line in the log.
    EXPECT_EQ(sword->Range(), 1);
    EXPECT_EQ(sword->LongRange(), 0);

    const auto blowgun = data.For("blowgun");
    EXPECT_EQ(blowgun->NumDamageDice(), 1);
    // Dice of "1" count as one die with one side, so the damage is always 1.
    EXPECT_EQ(blowgun->DamageDiceSize(), 1);
    // Values are in gold pieces: 2 cp is 0.02, and the 1 sp of the Sling is 0.1.
    EXPECT_FLOAT_EQ(blowgun->Value(), 0.02f);
    EXPECT_TRUE(blowgun->Ammunition() && blowgun->Loading());
    EXPECT_EQ(blowgun->Range(), 5);
    EXPECT_EQ(blowgun->LongRange(), 20);
    // Still just the line about the Net: none of the values read in this test caused an error.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(WeaponsDataTest, TextsThatDoNotReadAreSaidAndGivePlainValues) {
    const WeaponsData data = Table();
    const auto sling = data.For("sling");
    EXPECT_FLOAT_EQ(sling->Value(), 0.1f);
    EXPECT_FLOAT_EQ(sling->Weight(), 0);
    // "ammunition" without a range.
    EXPECT_EQ(sling->Range(), 0);
    EXPECT_EQ(sling->LongRange(), 0);

    const auto glaive = data.For("glaive");
    // The unit pp is not one that reads, so the whole cost falls to 0 instead of keeping the 20.
    EXPECT_FLOAT_EQ(glaive->Value(), 0);
    // An unknown damage type such as "cutting" falls back to Bludgeoning and is logged.
    EXPECT_EQ(glaive->DamageType(), DamageType::Bludgeoning);
    EXPECT_TRUE(glaive->Heavy() && glaive->Reach() && glaive->TwoHanded());
    // "Versatile" is not "versatile": no versatile property, so the plain die.
    EXPECT_FALSE(glaive->Versatile());
    EXPECT_EQ(glaive->VersatileDamageDiceSize(), 6);
    EXPECT_EQ(glaive->Range(), 2);
    // After the Net come the errors in the order of the calls above. The Sling's range is logged
    // once, though both of its ranges were asked for.
    EXPECT_EQ(Lines(), (Strings{"could not parse damage dice of Net: -", "error parsing weight: —",
                                "range parse error on Sling", "error2 parsing value: 20 pp",
                                "could not parse damage type: cutting"}));
}

TEST_F(WeaponsDataTest, TheTableIsReadFromTheDataFolderAndATextThatIsNoTableGivesNone) {
    testing::TempFolder folder;
    // The folder has no Data folder yet. A missing table gives an empty one and, unlike text that
    // does not read, no line in the log.
    EXPECT_TRUE(WeaponsData::Load(folder.Path(), log).weapons.empty());
    EXPECT_TRUE(Lines().empty());

    std::filesystem::create_directory(folder.Path() / "Data");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder.Path() / "Data" / "weapons.json") << table;
    EXPECT_EQ(WeaponsData::Load(folder.Path(), log).weapons.size(), 6u);

    // Valid JSON, but an object where a list is expected. The next text breaks off halfway; both
    // give an empty table and the same line in the log.
    EXPECT_TRUE(WeaponsData::Read("{\"name\": \"Dagger\"}", log).weapons.empty());
    EXPECT_TRUE(WeaponsData::Read("[{", log).weapons.empty());
    EXPECT_EQ(Lines(), (Strings{"could not parse damage dice of Net: -", "could not read the weapons table",
                                "could not read the weapons table"}));
}

} // namespace
} // namespace talemoot
