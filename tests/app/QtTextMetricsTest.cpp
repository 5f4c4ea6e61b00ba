#include "render/QtTextMetrics.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

// A width measured again comes from what the metrics kept; it must be the width of that very text
// at that size and in that style, as metrics that never measured anything give it.
TEST(QtTextMetrics, AWidthMeasuredAgainIsThatOfItsOwnTextSizeAndStyle) {
    const std::string text = "Mira swings her staff";
    app::QtTextMetrics kept;
    const float plain = kept.Width(text, 12);
    struct Case {
        std::string text;
        float fontSize;
        ui::TextStyle style;
    };
    const Case cases[] = {
        {text, 12, {}},
        {text, 24, {}},
        {text, 12.2f, {}},
        {text, 12, {true, false}},
        {text, 12, {false, true}},
        {text, 12, {true, true}},
        {text.substr(0, 4), 12, {}},
        {text + " ", 12, {}},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& measured : cases) {
            SCOPED_TRACE(measured.text + " at " + std::to_string(measured.fontSize));
            EXPECT_EQ(kept.Width(measured.text, measured.fontSize, measured.style),
                      app::QtTextMetrics().Width(measured.text, measured.fontSize, measured.style));
        }
    }
    // The cases differ from each other, so a width handed back for the wrong key shows.
    EXPECT_GT(kept.Width(text, 24), plain);
    EXPECT_NE(kept.Width(text, 12, {true, false}), plain);
    EXPECT_LT(kept.Width(text.substr(0, 4), 12), plain);
}

} // namespace
} // namespace talemoot
