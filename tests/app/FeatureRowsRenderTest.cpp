/*
 * Lays out feature rows in a scrolled page, works their dropdowns by clicks and checks the picks
 * in the tree, in the items and in the drawn frame. The fixture is itself the owner of the rows:
 * it hands itself to the list, and PathChanged records what comes back. Each click is followed by
 * model.Refresh(), because the next one takes its position from the layout, and a list just opened
 * has to be laid out first.
 */
#include "RenderedCanvas.h"
#include "features/ChoosePathData.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassPath.h"
#include "sheets/creation/FeatureRowList.h"
#include "sheets/creation/LevelUpAbilityView.h"
#include "support/TestEnvironment.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"

#include <QImage>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* rows = "Canvas/Page/Viewport/Content/Rows/";

// The full tree path of something in the list. Siblings of one name are numbered from the second
// on: Row, Row#2, Row#3. The result is a temporary, so its c_str() may be used within the same
// statement but not kept.
std::string In(const char* rest) {
    return std::string(rows) + rest;
}

// A page of feature rows as the builder's class page holds them: a plain feature, a two-pick
// feature and a path choice, in a scrolled column.
class FeatureRowsRender : public ::testing::TestWithParam<testing::ScreenSize>,
                          public testing::RenderedCanvas,
                          public FeatureRowsOwner {
protected:
    void SetUp() override {
        // The path choice offers the paths of the class: order itself has only a name, while Ash
        // and Tide come from here, in this order.
        warden.name = "Warden";
        warden.abilities = {{1, order}};
        warden.paths = {&ash, &tide};
        canvas.AddChild<ui::Image>("Backdrop").color = engine::Color{0.96f, 0.94f, 0.9f, 1};
        auto& page = canvas.AddChild<ui::ScrollView>("Page");
        page.placement = {{0, 0}, {1, 1}, {16, 16}, {-16, -16}, 600};
        auto& column = page.Content().SetLayoutGroup<ui::VerticalLayoutGroup>();
        column.childForceExpandWidth = true;
        auto& list = page.Content().AddChild<FeatureRowList>("Rows", *this);
        const ClassLevel level(warden);
        list.Add(&watch, &level, nullptr);
        list.Add(&skills, &level, nullptr);
        list.Add(&order, &level, nullptr);
        ASSERT_TRUE(Show(GetParam().width, GetParam().height));
    }
    // The name is optional, so a report of no path is recorded as an empty entry and can be told
    // from no report at all.
    void PathChanged(const std::optional<std::string>& pathName) override { paths.push_back(pathName); }
    QString Shot(const char* what) const {
        return QStringLiteral("feature-rows-%1-%2x%3").arg(what).arg(GetParam().width).arg(GetParam().height);
    }

    testing::TestEnvironment env;
    const AbilityData watch{"Night Watch", "You need no more than four hours of rest."};
    const CustomizedPassiveAbilityData::Choice stealth{"Stealth", "Move unseen and unheard."};
    const CustomizedPassiveAbilityData::Choice survival{"Survival", "Track, hunt and find the way."};
    const CustomizedPassiveAbilityData::Choice history{"History"};
    // Two picks from three options. It holds the addresses of the choices, so they are declared
    // before it and outlive it.
    const CustomizedPassiveAbilityData skills{"Warden Skills", {&stealth, &survival, &history}, 2, false};
    const ChoosePathData order{"Order"};
    const CharacterClassPath ash{"Ash", "Wardens who walk through fire.", {}};
    const CharacterClassPath tide{"Tide", "Wardens who call the sea.", {}};
    CharacterClass warden;
    std::vector<std::optional<std::string>> paths;
};

TEST_P(FeatureRowsRender, PicksAreMadeByTapsAndEachShowsItsOptionsDescription) {
    // Every row, one under the other, inside the page.
    int bottom = 0;
    for (const char* row : {"Row", "Row#2", "Row#3"}) {
        SCOPED_TRACE(row);
        const QRect pixels = Pixels(In(row).c_str());
        // Pixels rounds outwards, so neighbours may share a pixel row. With an edge at 100.5 the
        // upper row's last pixel is 100 and the lower row's first is 100 too, which still passes.
        EXPECT_GE(pixels.top(), bottom);
        EXPECT_GT(pixels.height(), 0);
        bottom = pixels.bottom();
    }
    // The last row ends inside the window, so the clicks below need no scrolling.
    EXPECT_LT(bottom, GetParam().height);
    EXPECT_TRUE(Item(In("Row/Description").c_str())->isVisible());
    // Each pick's description lies between its dropdown and the next pick.
    EXPECT_GT(Pixels(In("Row#2/Choices/Choice#2/Dropdown").c_str()).top(),
              Pixels(In("Row#2/Choices/Choice/Description").c_str()).bottom());
    Grab(Shot("start"));

    // The second pick of the two-pick row goes from Survival to History, which has no description.
    Click(In("Row#2/Choices/Choice#2/Dropdown/Button").c_str());
    model.Refresh();
    Grab(Shot("open"));
    // Options are numbered from zero: 0 is Stealth, 1 Survival, 2 History.
    Click(In("Row#2/Choices/Choice#2/Dropdown/List/Option2").c_str());
    model.Refresh();
    auto& second = dynamic_cast<ui::Dropdown&>(*canvas.Find(In("Row#2/Choices/Choice#2/Dropdown")));
    EXPECT_EQ(second.Index(), 2);
    EXPECT_FALSE(Item(In("Row#2/Choices/Choice#2/Description").c_str())->isVisible());
    EXPECT_TRUE(paths.empty());

    // The path pick tells the page's owner.
    Click(In("Row#3/Choices/Choice/Dropdown/Button").c_str());
    model.Refresh();
    Click(In("Row#3/Choices/Choice/Dropdown/List/Option1").c_str());
    model.Refresh();
    // Exactly one entry: neither building the rows nor opening the list reported a path.
    EXPECT_EQ(paths, (std::vector<std::optional<std::string>>{"Tide"}));
    // One pixel near the colour is enough. Its red is 208, so with a tolerance of 40 a red from
    // 168 to 248 counts.
    const QImage frame = Grab(Shot("picked"));
    EXPECT_GT(testing::CountColour(frame, Pixels(In("Row#3/Choices/Choice/Dropdown/Button").c_str()),
                                   0xffd0deec, 40),
              0)
        << "the path dropdown is drawn";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FeatureRowsRender,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         testing::SizeName);

} // namespace
} // namespace talemoot
