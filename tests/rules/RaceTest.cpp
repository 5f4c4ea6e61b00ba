/*
 * Pins the race table to its exact contents and checks how a ChangeData record stores a race and
 * finds it again. Races and ability records are compared by address, so a lookup has to return the
 * shared table object and not an equal copy. The record keeps the race's name as text, and GetRace
 * turns that text back into the table entry, or into nullptr plus a report when the name is
 * unknown.
 */
#include "rules/Race.h"

#include "rules/AbilityType.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Records = std::vector<const AbilityData*>;

class RaceTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(RaceTest, RacesAsTheTableGivesThem) {
    // The order counts as well as the contents: human comes first, then dwarf.
    EXPECT_EQ(Race::all, (std::array<const Race*, 2>{&Race::human, &Race::dwarf}));

    EXPECT_EQ(Race::human.name, "Human");
    EXPECT_EQ(Race::human.speed, 6);
    EXPECT_EQ(Race::human.abilityScoreIncreases, (std::array<int32_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Race::human.languages, std::vector<Language>{Language::common});
    EXPECT_EQ(Race::human.abilities, Records{&HumanAbilities::additonalLanguage});
    EXPECT_EQ(HumanAbilities::additonalLanguage.excludedLanguages,
              (std::vector<Language>{Language::thievesCant, Language::common, Language::druidic}));

    EXPECT_EQ(Race::dwarf.name, "Dwarf");
    EXPECT_EQ(Race::dwarf.speed, 5);
    EXPECT_EQ(Race::dwarf.abilityScoreIncreases, (std::array<int32_t, 6>{0, 0, 2, 0, 0, 0}));
    // The increases are indexed by AbilityType, so the 2 in the third place of the array above
    // belongs to Constitution.
    EXPECT_EQ(Race::dwarf.abilityScoreIncreases[static_cast<std::size_t>(AbilityType::Constitution)], 2);
    EXPECT_EQ(Race::dwarf.languages, (std::vector<Language>{Language::dwarvish, Language::common}));
    EXPECT_EQ(Race::dwarf.abilities,
              (Records{&SharedAbilities::darkvision, &DwarfAbilities::dwarvenResilience,
                       &DwarfAbilities::dwarvenCombatTraining, &DwarfAbilities::toolProficiency,
                       &DwarfAbilities::stonecunning}));
    Strings tools;
    for (const CustomizedPassiveAbilityData::IChoice* choice : DwarfAbilities::toolProficiency.choices) {
        tools.push_back(choice->Name());
    }
    EXPECT_EQ(tools, (Strings{"Smith's Tools", "Brewer's Supplies", "Mason's Tools"}));

    EXPECT_TRUE(Race::human.subraces.empty());
    EXPECT_TRUE(Race::dwarf.subraces.empty());
    EXPECT_TRUE(Race().subraces.empty());
}

TEST_F(RaceTest, LanguagesRunFromCommonToDruidic) {
    EXPECT_EQ(EnumName(Language::common), "common");
    EXPECT_EQ(static_cast<int>(Language::common), 0);
    EXPECT_EQ(EnumName(Language::deepSpeech), "deepSpeech");
    EXPECT_EQ(EnumFromName<Language>("thievesCant"), Language::thievesCant);
    // Values 0 to 17 make 18 entries; adding or dropping a language breaks this count.
    EXPECT_EQ(static_cast<int>(Language::druidic), 17);
    EXPECT_EQ(EnumNames<Language>::entries.size(), 18u);
}

TEST_F(RaceTest, RecordsHoldTheRaceByItsExactName) {
    ChangeData record;
    record.Set("race", Race::dwarf);
    EXPECT_EQ(record.Get("race"), "Dwarf");
    EXPECT_EQ(record.GetRace("race"), &Race::dwarf);
    // A key that was never set gives nullptr without a report, unlike a stored name that matches
    // no race.
    EXPECT_EQ(record.GetRace("missing"), nullptr);
    EXPECT_TRUE(env.Reports().empty());

    const struct {
        const char* text;
        std::string report;
    } unknown[] = {
        {"Elf", "Race not found: Elf"}, {"human", "Race not found: human"}, {"", "Race not found: "}};
    // The match is case-sensitive: "human" is refused although the table has "Human".
    for (const auto& c : unknown) {
        ChangeData bad;
        bad.Set("race", c.text, true);
        EXPECT_EQ(bad.GetRace("race"), nullptr) << c.text;
        EXPECT_EQ(env.Reports().back(), c.report);
    }
    // One report for each of the three failed lookups, and none from the dwarf or the missing key
    // above.
    EXPECT_EQ(env.Reports().size(), 3u);
    // The typed getters never tell the crash reporter.
    EXPECT_TRUE(env.crashReporter.Messages().empty());
}

} // namespace
} // namespace talemoot
