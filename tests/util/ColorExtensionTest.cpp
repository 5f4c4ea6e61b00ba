/*
 * Checks the text form of colours and the random choice of a colour between two others. The
 * fixture's TestEnvironment collects error reports, so tests can tell a clean read from one that
 * fell back to a substitute. Random goes through hue, saturation and value, and ScriptedRandom
 * shows the range of each draw.
 */
#include "util/ColorExtension.h"

#include "support/ScriptedRandom.h"
#include "support/TestEnvironment.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Color;
using Strings = std::vector<std::string>;

class ColorExtensionTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(ColorExtensionTest, TextFormReadsBack) {
    const Color color{0.1f, 1.0f / 3, 0, 0.00001f};
    const std::string text = ColorExtension::Serialize(color);
    EXPECT_EQ(text, "0.1,0.3333333,0,1E-05");
    const Color read = ColorExtension::Deserialize(text);
    // Text is compared with text because seven digits don't hold a third exactly; the component
    // itself is compared with a tolerance.
    EXPECT_EQ(ColorExtension::Serialize(read), text);
    EXPECT_FLOAT_EQ(read.g, 1.0f / 3);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ColorExtensionTest, MalformedTextStillGivesAColor) {
    struct Case {
        std::string text;
        Color color;
        int reports;
    };
    // A wrong number of parts gives white and one report. With four parts, each unreadable one
    // becomes 0 and is reported by itself, so "x,,0.5,1" gives two reports.
    const Case cases[] = {
        {"1,0,0", Color::White(), 1},          {"", Color::White(), 1},
        {"1,0,0,1,0", Color::White(), 1},      {"1,x,0,1", Color{1, 0, 0, 1}, 1},
        {"x,,0.5,1", Color{0, 0, 0.5f, 1}, 2},
    };
    for (const Case& c : cases) {
        // A new environment for each case keeps the reports of earlier cases out of the count.
        testing::TestEnvironment fresh;
        EXPECT_EQ(ColorExtension::Deserialize(c.text), c.color) << c.text;
        EXPECT_EQ(fresh.Reports(),
                  Strings(static_cast<std::size_t>(c.reports), "Color Deserialize Error: " + c.text));
        EXPECT_EQ(fresh.crashReporter.Messages(), fresh.Reports());
    }
}

TEST_F(ColorExtensionTest, RandomDrawsHueSaturationAndValueBetweenTheTwo) {
    testing::ScriptedRandom random;
    random.QueueFloats({0.5f, 1, 0.5f});
    // Blue has hue 4/6 and value 1, dark green hue 2/6 and value 0.5: each draw lies between
    // the two whichever comes first.
    const Color drawn = ColorExtension::Random(Color{0, 0, 1, 0.2f}, Color{0, 0.5f, 0, 0.5f});
    using Draw = testing::ScriptedRandom::FloatDraw;
    EXPECT_EQ(random.Draws(), (std::vector<testing::ScriptedRandom::Draw>{Draw{2.0f / 6, 4.0f / 6},
                                                                          Draw{1, 1}, Draw{0.5f, 1}}));
    // The queued numbers are the drawn values themselves: hue 0.5 with saturation 1 and value 0.5
    // is a half-bright cyan. The alphas 0.2 and 0.5 play no part, and the result is opaque.
    EXPECT_EQ(drawn, (Color{0, 0.5f, 0.5f, 1}));
}

TEST_F(ColorExtensionTest, RandomBetweenAColorAndItselfGivesItBackOpaque) {
    // Grey and black are included because they have no hue of their own, yet must come back
    // unchanged. The comparison allows for rounding on the way through hue, saturation and value.
    const Color colors[] = {{1, 0, 0, 0},          {0.2f, 0.4f, 0.6f, 0.5f}, {0.8f, 0.1f, 0.3f, 1},
                            {0.9f, 0.9f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 1},    {0, 0, 0, 1}};
    for (const Color& color : colors) {
        SCOPED_TRACE(ColorExtension::Serialize(color));
        const Color drawn = ColorExtension::Random(color, color);
        EXPECT_NEAR(drawn.r, color.r, 1e-5f);
        EXPECT_NEAR(drawn.g, color.g, 1e-5f);
        EXPECT_NEAR(drawn.b, color.b, 1e-5f);
        EXPECT_EQ(drawn.a, 1);
    }
}

} // namespace
} // namespace talemoot
