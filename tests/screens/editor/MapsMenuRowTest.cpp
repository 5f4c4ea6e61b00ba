/*
 * Checks how a row of the maps menu presents a map: the name it shows, the marker for the current
 * map and whether its view button can be pressed.
 */
#include "screens/editor/MapsMenuRow.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "support/LogScene.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

TEST(MapsMenuRowTest, NamesAreCapitalizedCutAfterThirtyTwoCharactersAndShownLiterally) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const std::string forty(40, 'x');
    // Forty characters keep the first 32 and gain three dots, while exactly 32 stay whole. A name
    // that starts with "<" has no letter in front to capitalize.
    for (const Case& c : {
             Case{"crypt", "Crypt"},
             Case{forty, "X" + std::string(31, 'x') + "..."},
             Case{std::string(32, 'y'), "Y" + std::string(31, 'y')},
             Case{"<b>vault</b>", "<b>vault</b>"},
         }) {
        EXPECT_EQ(MapsMenuRow::RowName(c.name), c.shown) << c.name;
    }
    ui::Widget root;
    MapsMenuRow row(root, "Row");
    // RowName leaves tags as they are, so the escaping has to happen when the row fills its label.
    row.Initialize(Map("3", "<b>vault</b>"));
    EXPECT_EQ(row.nameText.Text(), ui::LiteralText("<b>vault</b>"));
    EXPECT_NE(row.nameText.Text(), "<b>vault</b>") << "markup in a name is escaped";
}

TEST(MapsMenuRowTest, OnlyTheCurrentMapIsMarkedAndAPlaceholderCannotBeViewed) {
    testing::LogScene scene;
    ui::Widget root;
    MapsMenuRow current(root, "Current");
    current.Initialize(*scene.maps.CurrentMap());
    EXPECT_TRUE(current.activeIndicator.IsActive());
    EXPECT_TRUE(current.viewButton.interactable);

    MapsMenuRow other(root, "Other");
    other.Initialize(Map("7", "Crypt"));
    EXPECT_FALSE(other.activeIndicator.IsActive());
    EXPECT_TRUE(other.viewButton.interactable);

    MapsMenuRow placeholder(root, "Placeholder");
    // The empty id is what turns the button off: map "7" above is not the current map either, yet
    // it can be viewed.
    placeholder.Initialize(Map("", "Adding: Tower"));
    EXPECT_FALSE(placeholder.activeIndicator.IsActive());
    EXPECT_FALSE(placeholder.viewButton.interactable);
    EXPECT_EQ(placeholder.mapId, "");
}

} // namespace
} // namespace talemoot
