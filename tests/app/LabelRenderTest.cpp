#include "RenderedCanvas.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <QFont>
#include <QQuickItem>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// Labels side by side on a light panel: the left one rich, the right one plain, each as wide as half
// the window.
class LabelRender : public ::testing::Test, public testing::RenderedCanvas {
protected:
    LabelRender() { canvas.AddChild<ui::Image>("Panel").color = engine::Color{0.96f, 0.94f, 0.9f, 1}; }

    ui::Label& AddLabel(const char* name, float left, float top, const std::string& text, bool rich) {
        auto& label = canvas.AddChild<ui::Label>(name);
        label.placement = {{left, 0}, {left + 0.5f, 0}, {8, top}, {-8, top}};
        label.fitter.verticalFit = ui::FitMode::preferredSize;
        label.fontSize = 16;
        label.richText = rich;
        label.SetText(text);
        return label;
    }

    // The label's own pixels, drawn at its rectangle, in a frame.
    QImage Drawn(const QImage& frame, const char* name) {
        const std::string path = std::string("Canvas/") + name;
        return frame.copy(Pixels(path.c_str()));
    }

    static constexpr QRgb ink = 0xff1d232a;
};

TEST_F(LabelRender, RichTextIsStyledAndEverythingElseInItIsShownAsWritten) {
    struct Case {
        const char* rich;
        const char* plain;
    };
    // What is not our markup draws exactly as the same text in a plain label: no tag of Qt's acts,
    // no space folds, and the lines break where the layout broke them.
    const std::vector<Case> same{
        {"<img src=x> & <u>not</u> \"html\"", "<img src=x> & <u>not</u> \"html\""},
        {"two  spaces and <b", "two  spaces and <b"},
        {"a line long enough to be wrapped twice by the layout\nand a break of its own",
         "a line long enough to be wrapped twice by the layout\nand a break of its own"},
    };
    float top = 8;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < same.size(); ++i) {
        const std::string rich = "Rich" + std::to_string(i);
        const std::string plain = "Plain" + std::to_string(i);
        AddLabel(rich.c_str(), 0, top, same[i].rich, true);
        AddLabel(plain.c_str(), 0.5f, top, same[i].plain, false);
        pairs.emplace_back(rich, plain);
        top += 90;
    }
    AddLabel("Bold", 0, top, "<b>Bold</b> word", true);
    AddLabel("Regular", 0.5f, top, "Bold word", false);
    AddLabel("Red", 0, top + 40, "<color=#e01010>Red</color> <i>lean</i>", true);
    AddLabel("Blue", 0.5f, top + 40, "Blue words", false).color = engine::Color{0.1f, 0.2f, 0.9f, 1};
    ASSERT_TRUE(Show(640, 480));

    const QImage frame = Grab(QStringLiteral("labels"));
    for (const auto& [rich, plain] : pairs) {
        const QImage drawn = Drawn(frame, rich.c_str());
        EXPECT_GT(testing::CountColour(drawn, drawn.rect(), ink), 20) << rich;
        // Styled text may shade a few edge pixels a step apart.
        EXPECT_EQ(testing::DifferingPixels(drawn, Drawn(frame, plain.c_str()), 8), 0) << rich;
    }
    EXPECT_GE(dynamic_cast<ui::Label&>(*canvas.Find("Canvas/Rich2")).Lines().size(), 3u);
    QQuickItem* text = Part("Canvas/Rich0", "text");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->property("text").toString().contains(QStringLiteral("&lt;img src=x&gt;")));

    // Bold draws more ink than the same words in the regular weight; the colour is drawn.
    const QImage bold = Drawn(frame, "Bold");
    const QImage regular = Drawn(frame, "Regular");
    EXPECT_GT(testing::CountColour(bold, bold.rect(), ink, 60),
              testing::CountColour(regular, regular.rect(), ink, 60) * 11 / 10);
    const QImage red = Drawn(frame, "Red");
    EXPECT_GT(testing::CountColour(red, red.rect(), 0xffe01010, 40), 20);
    // A plain label in a colour of its own.
    const QImage blue = Drawn(frame, "Blue");
    EXPECT_GT(testing::CountColour(blue, blue.rect(), 0xff1a33e6, 40), 20);
    EXPECT_EQ(testing::CountColour(blue, blue.rect(), ink, 40), 0);
}

TEST_F(LabelRender, ALongUnbrokenWordWrapsInsideItsLabelAndLosesNoLetter) {
    const std::string word =
        "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!";
    AddLabel("Rich", 0, 8, "<b>Ann</b> says " + word + " ok", true);
    AddLabel("Plain", 0.5f, 8, "Ann says " + word + " ok", false);
    ASSERT_TRUE(Show(640, 320));
    for (const char* name : {"Rich", "Plain"}) {
        const std::string path = std::string("Canvas/") + name;
        QQuickItem* text = Part(path.c_str(), "text");
        ASSERT_NE(text, nullptr) << name;
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << name;
        EXPECT_GT(text->property("lineCount").toInt(), 2) << name;
        // Every letter is drawn, only broken into lines.
        QString shown = text->property("text").toString();
        shown.replace(QStringLiteral("<br>"), QString()).replace(QLatin1Char('\n'), QString());
        EXPECT_TRUE(shown.contains(QString::fromStdString(word))) << name;
    }
    Grab(QStringLiteral("label-long-word"));
}

TEST_F(LabelRender, ABoldNameAndTextOnANarrowScreenDrawEveryLineInsideTheRow) {
    // A chat row's report, in rows a few pixels narrower each, so some line breaks fall just where
    // the wider bold name and the rest of the text share a line.
    const std::string report =
        "<b>Red Dragon Wyrmling</b> hit Goblin with <i>Fire Breath</i> for 10 Fire killing them";
    std::vector<std::string> names;
    float top = 8;
    for (int narrower = 0; narrower < 48; narrower += 4) {
        names.push_back("Row" + std::to_string(narrower));
        auto& row = canvas.AddChild<ui::Label>(names.back());
        row.placement = {{0, 0}, {1, 0}, {8, top}, {-8.0f - static_cast<float>(narrower), top}};
        row.fitter.verticalFit = ui::FitMode::preferredSize;
        row.fontSize = 15;
        row.richText = true;
        row.SetText(report);
        top += 56;
    }
    ASSERT_TRUE(Show(390, 844));
    Grab(QStringLiteral("label-bold-name-390"));

    for (const std::string& name : names) {
        const std::string path = "Canvas/" + name;
        QQuickItem* text = Part(path.c_str(), "text");
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GE(text->property("lineCount").toInt(), 2) << name;
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << name;
    }
}

TEST_F(LabelRender, TextIsDrawnInTheFontItWasMeasuredInAndFitsItsRectangle) {
    const std::vector<float> sizes{11, 14, 16.4f, 22, 30};
    std::vector<std::string> names;
    float top = 8;
    for (const float size : sizes) {
        names.push_back("Size" + std::to_string(names.size()));
        ui::Label& label = AddLabel(names.back().c_str(), 0, top, "Wimpy quilt jogs 0123", false);
        label.fontSize = size;
        label.fitter.horizontalFit = ui::FitMode::preferredSize;
        top += 50;
    }
    auto& button = canvas.AddChild<ui::Button>("Join");
    button.placement = {{0.5f, 0}, {1, 0}, {0, 8}, {-8, 56}};
    button.GetLabel().fontSize = 16;
    button.GetLabel().SetText("Join");
    ASSERT_TRUE(Show(640, 320));

    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string path = "Canvas/" + names[i];
        QQuickItem* text = Part(path.c_str(), "text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("font").value<QFont>(), metrics.FontFor(sizes[i])) << sizes[i];
        // Qt rounds the drawn height up to whole pixels.
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << sizes[i];
        EXPECT_LE(text->property("contentHeight").toReal(), std::ceil(text->height())) << sizes[i];
    }

    // The button's label is centred in it.
    const QImage frame = Grab(QStringLiteral("label-sizes"));
    const QRect area = Pixels("Canvas/Join").adjusted(2, 2, -2, -2);
    QRect inked;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (testing::CountColour(frame, QRect(x, y, 1, 1), ink, 60) == 1) {
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_NEAR(inked.center().x(), area.center().x(), 2);
    EXPECT_NEAR(inked.center().y(), area.center().y(), 3);
}

} // namespace
} // namespace talemoot
