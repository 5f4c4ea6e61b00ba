/*
 * Checks the text form of the lighting settings, level, hour and overcast flag divided by commas,
 * both directly and as a value in a change record. Reading is lenient about numbers and strict
 * about shape: a level or hour out of range is kept, while a text that does not read gives the
 * defaults and one report.
 */
#include "board/LightingSettings.h"

#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class LightingSettingsTest : public ::testing::Test {
protected:
    // Collects the reports and the crash reporter's messages that the tests count.
    testing::TestEnvironment env;
};

TEST_F(LightingSettingsTest, TheTextFormReadsBack) {
    EXPECT_EQ(LightingSettings{}.ToString(), "bright,10,False");
    const LightingSettings night{LightLevel::darkness, 22, true};
    EXPECT_EQ(night.ToString(), "darkness,22,True");
    EXPECT_EQ(LightingSettings::FromString("darkness,22,True"), night);

    ChangeData record;
    record.Set("lighting", night);
    EXPECT_EQ(record.Get("lighting"), "darkness,22,True");
    EXPECT_EQ(record.GetLightingSettings("lighting"), night);
    // An absent key gives no value and no report, which differs from a text that does not read.
    EXPECT_EQ(record.GetLightingSettings("absent"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(LightingSettingsTest, TheLevelIsItsExactNameOrAnyNumberAndTheFlagIgnoresCase) {
    struct Case {
        std::string text;
        LightingSettings settings;
    };
    // 1 is the number of dim. 7 has no name and -3 is no hour, yet both are kept, so code that
    // uses the settings has to deal with such values itself.
    const Case cases[] = {
        {"dim,6,false", {LightLevel::dim, 6, false}},
        {"1,10,False", {LightLevel::dim, 10, false}},
        {"7,-3,TRUE", {static_cast<LightLevel>(7), -3, true}},
        {"bright,0,fAlSe", {LightLevel::bright, 0, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightingSettings::FromString(c.text), c.settings) << c.text;
    }
    // A level without a name is written as its number, so it reads back unchanged.
    EXPECT_EQ((LightingSettings{static_cast<LightLevel>(7), 1, false}).ToString(), "7,1,False");
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(LightingSettingsTest, ATextThatDoesNotReadGivesTheDefaultsAndOneSentReport) {
    struct Case {
        std::string text;
        std::string report;
    };
    // There must be exactly three parts. "Dim" fails because names are matched by case, unlike the
    // flag. The report quotes the whole text when the count is wrong, and otherwise the part that
    // failed.
    const Case cases[] = {
        {"dim,6", "error parsing lightingSettings: dim,6"},
        {"dim,6,False,x", "error parsing lightingSettings: dim,6,False,x"},
        {"Dim,6,False", "error parsing LightLevel: Dim"},
        {",6,False", "error parsing LightLevel: "},
        {"dim,6.5,False", "error parsing timeOfDay: 6.5"},
        {"dim,6,yes", "error parsing overcast: yes"},
    };
    for (const Case& c : cases) {
        ChangeData record;
        record.Set("lighting", c.text);
        // One bad part discards the good ones too: the level dim in "dim,6,yes" is not kept.
        EXPECT_EQ(record.GetLightingSettings("lighting"), LightingSettings{}) << c.text;
    }
    Strings expected;
    for (const Case& c : cases) {
        expected.push_back(c.report);
    }
    // The reports are compared in the order of the cases, so one too many or too few shows up as
    // well.
    EXPECT_EQ(env.Reports(), expected);
    EXPECT_EQ(env.crashReporter.Messages().size(), expected.size());
}

} // namespace
} // namespace talemoot
