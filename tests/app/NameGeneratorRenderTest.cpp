/*
 * Takes the name dialog through one whole use: it opens with a generated name, the gender is
 * switched, a name is typed over it and handed to the caller. The word lists hold one word each,
 * so the generated names are known in advance and can be compared as text. The callback given to
 * ChooseName fills the fixture's list, which must hold the final name and nothing else.
 */
#include "RenderedCanvas.h"
#include "board/generators/NameGenerator.h"
#include "rules/Race.h"
#include "sheets/creation/NameGeneratorView.h"
#include "support/OneWordLists.h"
#include "support/TestEnvironment.h"
#include "ui/TextField.h"

#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* content = "Canvas/NameGeneratorView/Panel/Content/";

std::string In(const char* rest) {
    return std::string(content) + rest;
}

class NameGeneratorRender : public ::testing::TestWithParam<testing::ScreenSize>,
                            public testing::RenderedCanvas {
protected:
    void SetUp() override {
        // The generator has to be in the scene before ChooseName is called, since the dialog shows
        // a generated name as soon as it opens.
        env.scene.Create<NameGenerator>(testing::OneWordLists());
        dialog.AttachView(canvas);
        ASSERT_TRUE(Show(GetParam().width, GetParam().height));
    }
    QString Shot(const char* what) const {
        return QStringLiteral("name-generator-%1-%2x%3")
            .arg(what)
            .arg(GetParam().width)
            .arg(GetParam().height);
    }

    testing::TestEnvironment env;
    NameGeneratorView& dialog = env.scene.Create<NameGeneratorView>();
    std::vector<std::string> chosen;
};

TEST_P(NameGeneratorRender, TheUserSwitchesGenderTypesANameAndUsesIt) {
    NameGeneratorView::ChooseName([this](std::string name) { chosen.push_back(std::move(name)); },
                                  &Race::dwarf, "", "");
    model.Refresh();
    for (const char* path :
         {"Canvas/NameGeneratorView/Panel/Buttons/Use", "Canvas/NameGeneratorView/Panel/Buttons/Generate",
          "Canvas/NameGeneratorView/Panel/Buttons/Close"}) {
        SCOPED_TRACE(path);
        QQuickItem* item = Item(path);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        // The whole button must lie in the window, which is hardest to meet at a width of 390.
        EXPECT_TRUE(QRect(0, 0, GetParam().width, GetParam().height).contains(Pixels(path)));
    }
    EXPECT_EQ(dialog.PreviewText().Text(), "Adrik Stonestone");
    Grab(Shot("dwarf"));

    Click(In("Gender/Female/Label/Text").c_str());
    model.Refresh();
    // Only the first name follows the gender; the family name stays the same.
    EXPECT_EQ(dialog.PreviewText().Text(), "Dagna Stonestone");

    Click(In("Preview").c_str());
    // Selects the generated name, so that typing replaces it. Without this the letters would be
    // added to "Dagna Stonestone".
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    Type("Flintwise");
    model.Refresh();
    EXPECT_EQ(dialog.PreviewText().Text(), "Flintwise");
    Grab(Shot("edited"));

    Click("Canvas/NameGeneratorView/Panel/Buttons/Use");
    model.Refresh();
    // A single entry shows that neither the switch of gender nor the typing called back, only Use.
    EXPECT_EQ(chosen, std::vector<std::string>{"Flintwise"});
    EXPECT_FALSE(Item("Canvas/NameGeneratorView")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, NameGeneratorRender,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         testing::SizeName);

} // namespace
} // namespace talemoot
