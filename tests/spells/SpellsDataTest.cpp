/*
 * Loads spells.json from a temporary folder in three states: absent, a list that mixes good and
 * bad records, and an object where a list is expected. Load returns data in each case and passes
 * its complaints to the environment, whose reports pile up over the whole test. The steps
 * therefore build on each other, and another failing load in between would change the later
 * expectations.
 */
#include "spells/SpellsData.h"

#include "platform/Files.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

TEST(SpellsDataTest, TheRawFileReadsWithItsClassKeyAsKlassAndLeavesOutWhatDoesNotRead) {
    testing::TestEnvironment env;
    testing::TempFolder folder;
    platform::Files files(folder.Path());
    EXPECT_TRUE(SpellsData::Load(files).spells.empty());
    EXPECT_EQ(env.Reports(), Strings{"spells.json: cannot read: no such file"});

    std::string error;
    ASSERT_TRUE(files.Write("spells.json", R"([
        {"name": "Light", "desc": "Glows.", "level_int": 0, "class": "Bard, Cleric", "school": "Evocation",
         "components": "V, M", "concentration": "no", "ritual": "no", "domains": null},
        {"name": "Bad Level", "level_int": "one"},
        {"name": "Wish", "level_int": 9, "class": "Sorcerer, Wizard", "range": "Self"},
        "not a record"
    ])",
                            error))
        << error;
    const SpellsData data = SpellsData::Load(files);
    ASSERT_EQ(data.spells.size(), 2u);
    const SpellsData::SpellDataRaw& light = data.spells[0];
    EXPECT_EQ(light.name, "Light");
    EXPECT_EQ(light.desc, "Glows.");
    EXPECT_EQ(light.klass, "Bard, Cleric");
    EXPECT_EQ(light.school, "Evocation");
    EXPECT_EQ(light.components, "V, M");
    // A JSON null reads as empty text and does not cost the record its place.
    EXPECT_EQ(light.domains, "");
    EXPECT_EQ(light.level_int, 0);
    // Skipped records leave no gap: Wish is at index 2 in the file and at index 1 here.
    EXPECT_EQ(data.spells[1].name, "Wish");
    EXPECT_EQ(data.spells[1].level_int, 9);
    EXPECT_EQ(data.spells[1].range, "Self");
    // Positions count from 0 in the file, so the text level is record 1 and the bare string is
    // record 3.
    EXPECT_EQ(env.Reports(),
              (Strings{"spells.json: cannot read: no such file",
                       "spells.json: record 1 is not an object of texts and a whole level_int",
                       "spells.json: record 3 is not an object of texts and a whole level_int"}));

    ASSERT_TRUE(files.Write("spells.json", "{\"name\": \"not a list\"}", error)) << error;
    EXPECT_TRUE(SpellsData::Load(files).spells.empty());
    EXPECT_EQ(env.Reports().back(), "spells.json: not a JSON list");
}

} // namespace
} // namespace talemoot
