/*
 * Checks how a colour is drawn from a named set and how the sets are loaded from colors.json. A
 * draw picks one of the set's colours, then a hue, saturation and value around it. Where exact
 * draws matter, a ScriptedRandom in scope supplies queued numbers and records the ranges asked
 * for. Parsing leaves out sets that break a rule and reports each one, and the generator then
 * finds a set by name. TestEnvironment gathers those reports, so a test can check both the result
 * and the message.
 */
#include "board/generators/ColorGenerator.h"

#include "platform/ContentFolder.h"
#include "platform/Files.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Color;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using Draw = testing::ScriptedRandom::Draw;
using FloatDraw = testing::ScriptedRandom::FloatDraw;
using IntDraw = testing::ScriptedRandom::IntDraw;
using Params = ColorGenerator::ColorGeneratorParams;

// The far end of each draw: +1 the top, -1 the bottom, 0 the base itself.
struct Ends {
    // Each end is multiplied by the variance and added to the base, so the zero default leaves
    // that component as it is.
    int hue = 0;
    int sat = 0;
    int val = 0;
};

// Draws the set's only colour with each component at the given end of its range.
ColorExtension::Hsv DrawAtEnds(const Params& set, Ends ends) {
    // Converted back from the stored colour, because the round trip through RGB may shift the last
    // digits of the numbers it was made from.
    const ColorExtension::Hsv base = ColorExtension::ToHsv(set.colors.at(0));
    testing::ScriptedRandom random;
    // The integer picks colour 0; the three floats are then used up in the order hue, saturation,
    // value.
    random.QueueInts({0});
    // The sum is queued as it is, even outside 0 to 1: hue 0.98 with variance 0.05 at the top
    // queues 1.03, and wrapping it is left to DrawHsv.
    random.QueueFloats({base.h + static_cast<float>(ends.hue) * set.hueVariance,
                        base.s + static_cast<float>(ends.sat) * set.satVariance,
                        base.v + static_cast<float>(ends.val) * set.valVariance});
    return set.DrawHsv();
}

Color OfHsv(float h, float s, float v) {
    return ColorExtension::FromHsv({h, s, v});
}

TEST(ColorGeneratorTest, DrawsTheColourThenHueSaturationAndValueAroundIt) {
    const Params set{"cloth", {OfHsv(0.5f, 0.5f, 0.5f), OfHsv(0.25f, 0.5f, 0.75f)}, 0.1f, 0.2f, 0.05f};
    const ColorExtension::Hsv base = ColorExtension::ToHsv(set.colors[1]);
    testing::ScriptedRandom random;
    // Picks the second colour, so a draw that ignored the index would show the wrong ranges below.
    random.QueueInts({1});
    random.QueueFloats({base.h, base.s, base.v});
    set.Generate();
    // ElementsAre fixes the number and order of draws as well as their bounds. The upper integer
    // bound is the count of colours, 2, while the last index is 1. For the hue the range is about
    // 0.15 to 0.35.
    EXPECT_THAT(random.Draws(),
                ElementsAre(Draw{IntDraw{0, 2}}, Draw{FloatDraw{base.h - 0.1f, base.h + 0.1f}},
                            Draw{FloatDraw{base.s - 0.2f, base.s + 0.2f}},
                            Draw{FloatDraw{base.v - 0.05f, base.v + 0.05f}}));
}

// A hue of 0.98 + 0.05 = 1.03 becomes 0.03, and 0.02 - 0.05 = -0.03 becomes 0.97, as hue is a
// circle. Saturation and value are not: 0.97 + 0.1 = 1.07 stops at 1, and 0.04 - 0.1 = -0.06 stops
// at 0.
TEST(ColorGeneratorTest, HueWrapsAroundWhileSaturationAndValueStopAtTheirEnds) {
    const Params nearRed{"red", {OfHsv(0.98f, 0.5f, 0.5f)}, 0.05f, 0, 0};
    EXPECT_THAT(DrawAtEnds(nearRed, {.hue = 1}).h, FloatNear(0.03f, 1e-5f));
    EXPECT_THAT(DrawAtEnds(nearRed, {.hue = -1}).h, FloatNear(0.93f, 1e-5f));
    const Params pastRed{"red", {OfHsv(0.02f, 0.5f, 0.5f)}, 0.05f, 0, 0};
    EXPECT_THAT(DrawAtEnds(pastRed, {.hue = -1}).h, FloatNear(0.97f, 1e-5f));

    const Params bright{"bright", {OfHsv(0.5f, 0.97f, 0.97f)}, 0, 0.1f, 0.1f};
    const ColorExtension::Hsv top = DrawAtEnds(bright, {.sat = 1, .val = 1});
    // Compared exactly, since a stopped value is the end itself and carries no rounding.
    EXPECT_EQ(top.s, 1.0f);
    EXPECT_EQ(top.v, 1.0f);
    const Params dull{"dull", {OfHsv(0.5f, 0.04f, 0.03f)}, 0, 0.1f, 0.1f};
    const ColorExtension::Hsv bottom = DrawAtEnds(dull, {.sat = -1, .val = -1});
    EXPECT_EQ(bottom.s, 0.0f);
    EXPECT_EQ(bottom.v, 0.0f);

    // Whatever the draws, the hue stays below 1 and the colour inside 0 to 1.
    const Params both{"both", {OfHsv(0.98f, 0.5f, 0.97f)}, 0.05f, 0, 0.1f};
    // No ScriptedRandom is in scope here, so the draws are not fixed and only their limits can be
    // checked.
    for (int i = 0; i < 2000; ++i) {
        const ColorExtension::Hsv drawn = both.DrawHsv();
        // The allowed hues cross the wrap, so they form two pieces, 0.93 up to 1 and 0 up to 0.03,
        // with a little room for rounding.
        EXPECT_TRUE(drawn.h >= 0 && drawn.h < 1 && (drawn.h >= 0.93f - 1e-5f || drawn.h <= 0.03f + 1e-5f))
            << drawn.h;
        const Color color = ColorExtension::FromHsv(drawn);
        EXPECT_TRUE(color.r <= 1 && color.g <= 1 && color.b <= 1)
            << color.r << " " << color.g << " " << color.b;
    }
}

TEST(ColorGeneratorTest, NoVarianceGivesTheBaseColourWithAlphaOne) {
    // Black, white and grey have no hue of their own, yet must come back unchanged. The alphas of
    // 0.5, 0 and 0.25 show that the base's alpha is not carried over.
    for (const Color base : {Color{0.8f, 0.6f, 0.45f, 0.5f}, Color{0.3f, 0.3f, 0.3f, 0}, Color{0, 0, 0, 1},
                             Color{1, 1, 1, 1}, Color{0.1f, 0.2f, 0.9f, 0.25f}, Color{0.9f, 0.1f, 0.3f, 1}}) {
        const Params set{"plain", {base}, 0, 0, 0};
        const Color drawn = set.Generate();
        EXPECT_NEAR(drawn.r, base.r, 1e-5f);
        EXPECT_NEAR(drawn.g, base.g, 1e-5f);
        EXPECT_NEAR(drawn.b, base.b, 1e-5f);
        EXPECT_EQ(drawn.a, 1.0f);
    }
}

TEST(ColorGeneratorTest, TheFirstSetOfTheNameIsUsedAndAnUnknownNameGivesCyan) {
    testing::TestEnvironment env;
    const Color oak{0.5f, 0.35f, 0.2f, 1};
    const Color pine{0.7f, 0.6f, 0.4f, 1};
    // Stone comes first, so taking the first set whatever its name would fail, and the second wood
    // set shows that a later duplicate is ignored.
    const auto& generator = env.scene.Create<ColorGenerator>(std::vector<Params>{
        {"stone", {{0.5f, 0.5f, 0.5f, 1}}, 0, 0, 0}, {"wood", {oak}, 0, 0, 0}, {"wood", {pine}, 0, 0, 0}});
    const Color wood = generator.Generate("wood");
    EXPECT_NEAR(wood.r, oak.r, 1e-5f);
    EXPECT_NEAR(wood.g, oak.g, 1e-5f);
    EXPECT_NEAR(wood.b, oak.b, 1e-5f);
    // Checked before the unknown name is asked for, because that call adds a report.
    EXPECT_TRUE(env.Reports().empty());

    // Names are matched with their case, so the capital letter alone makes this one unknown.
    EXPECT_EQ(generator.Generate("Wood"), (Color{0, 1, 1, 1}));
    EXPECT_THAT(env.Reports(), ElementsAre("Color generator not found: Wood"));
}

TEST(ColorGeneratorTest, ASetThatIsNotWhatItShouldBeIsReportedAndLeftOut) {
    testing::TestEnvironment env;
    // Each bad entry breaks one rule, so its message shows which check caught it. Entries are
    // numbered from 0 by their place in the array, counting the good one, which makes the plain
    // string at the end number 8. A variance given as text and one left out get the same message.
    const auto sets = ColorGenerator::Parse(R"({"colors": [
        {"name": "wood", "colors": [[0.5, 0.35, 0.2, 1]], "hueVariance": 0.01, "satVariance": 0.1, "valVariance": 0.2},
        {"colors": [[0.5, 0.35, 0.2, 1]], "hueVariance": 0, "satVariance": 0, "valVariance": 0},
        {"name": "empty", "colors": [], "hueVariance": 0, "satVariance": 0, "valVariance": 0},
        {"name": "three", "colors": [[0.5, 0.35, 0.2]], "hueVariance": 0, "satVariance": 0, "valVariance": 0},
        {"name": "bright", "colors": [[1.5, 0.35, 0.2, 1]], "hueVariance": 0, "satVariance": 0, "valVariance": 0},
        {"name": "wild", "colors": [[0.5, 0.35, 0.2, 1]], "hueVariance": -0.1, "satVariance": 0, "valVariance": 0},
        {"name": "unsure", "colors": [[0.5, 0.35, 0.2, 1]], "hueVariance": 0, "satVariance": "0", "valVariance": 0},
        {"name": "vague", "colors": [[0.5, 0.35, 0.2, 1]], "hueVariance": 0, "satVariance": 0},
        "stone"
    ]})");
    // Must hold before sets[0] is read.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].name, "wood");
    EXPECT_EQ(sets[0].colors, (std::vector<Color>{{0.5f, 0.35f, 0.2f, 1}}));
    EXPECT_EQ(sets[0].hueVariance, 0.01f);
    EXPECT_EQ(sets[0].satVariance, 0.1f);
    EXPECT_EQ(sets[0].valVariance, 0.2f);
    EXPECT_THAT(env.Reports(),
                ElementsAre("colors.json: color set 1 left out: no name",
                            "colors.json: color set 2 left out: no colors",
                            "colors.json: color set 3 left out: a color that is not four numbers from 0 to 1",
                            "colors.json: color set 4 left out: a color that is not four numbers from 0 to 1",
                            "colors.json: color set 5 left out: hueVariance is not a number from 0 to 1",
                            "colors.json: color set 6 left out: satVariance is not a number from 0 to 1",
                            "colors.json: color set 7 left out: valVariance is not a number from 0 to 1",
                            "colors.json: color set 8 left out: not an object"));
}

TEST(ColorGeneratorTest, AFileThatDoesNotReadGivesNoSets) {
    testing::TestEnvironment env;
    testing::TempFolder folder;
    // The new folder has no colors.json, which is reported as a failed read and not as a missing
    // array.
    EXPECT_TRUE(ColorGenerator::Read(platform::Files(folder.Path())).empty());
    // Broken JSON, a top level that is not an object and a misspelt key all end in the same report
    // and an empty list.
    for (const char* text : {"{\"colors\": [", "[]", "{\"colours\": []}"}) {
        EXPECT_TRUE(ColorGenerator::Parse(text).empty()) << text;
    }
    EXPECT_THAT(env.Reports(),
                ElementsAre("colors.json could not be read: no such file",
                            "colors.json has no \"colors\" array", "colors.json has no \"colors\" array",
                            "colors.json has no \"colors\" array"));
}

TEST(ColorGeneratorTest, TheShippedSetsAllLoad) {
    testing::TestEnvironment env;
    const auto& generator =
        env.scene.Create<ColorGenerator>(ColorGenerator::Read(platform::Files(platform::ContentFolder())));
    std::vector<std::string> names;
    for (const Params& set : generator.colors) {
        names.push_back(set.name);
    }
    // Names and order are both fixed here, so adding, renaming or moving a shipped set means
    // changing this list too.
    EXPECT_THAT(names,
                ElementsAre("skin", "hair", "cloth", "wood", "stone", "summer leaves", "autumn leaves"));
    // A set left out on loading would leave a report, so this covers the contents of the sets as
    // well as their names.
    EXPECT_TRUE(env.Reports().empty());
}

} // namespace
} // namespace talemoot
