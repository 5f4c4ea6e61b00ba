// The ogre's sheet as the GM: its challenge-rating estimate reaches the other device as its "cr", and
// the spellcasting editor, opened from the abilities page's Add and ticked row by row, writes a
// 5th-level wizard's paragraph into its abilities. At a phone's and a tablet's size, with screenshots
// of each window.
#include "AppWindow.h"
#include "OgreKeep.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "server/TestServer.h"
#include "sheets/monsters/CrEstimator.h"
#include "sheets/monsters/EditMonsterSpellcastingView.h"
#include "spells/Spell.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

namespace talemoot {
namespace {

// Works through two of the ogre's windows in one run: the estimate is read, applied and looked for
// in the other device's copy, then the spellcasting editor is filled in and its paragraph checked
// there as well. Values go from the window through the server into what OgreState returns, so each
// save is followed by a wait for that state. Spell rows are found through the editor object, while
// the clicks themselves go to paths on screen.
const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string basic = details + "Scroll/Viewport/Content/Pages/Basic/";
const std::string estimator = "Canvas/CrEstimator/Panel/";
const std::string editor = "Canvas/EditMonsterSpellcastingView/Panel/";
constexpr const char* ogreId = testing::keepOgreId;

// Adds the search for a spell's row to the shared ogre fixture, which supplies the window and the
// ogre's state.
class MonsterSheetFlow : public testing::OgreKeepFlow {
protected:
    // The path of the spellcasting editor's row of the spell.
    std::string RowOf(const std::string& spellName) {
        // Walks the editor's sections by level and builds the path from the section's level and
        // the row's own name, as the spell's name is not part of the path.
        for (const auto& section : window.Object<EditMonsterSpellcastingView>().levelSections) {
            for (const auto& row : section->spellRows) {
                if (row->spell->name == spellName) {
                    return editor + "Body/Viewport/Content/Spells/Section" + std::to_string(section->level) +
                           "/Rows/" + row->root->Name();
                }
            }
        }
        // An unknown spell gives an empty path, which the caller must check before adding "/Label"
        // to it.
        return {};
    }
};

TEST_P(MonsterSheetFlow, TheEstimateReachesTheOtherDeviceAndTheEditorWritesTheParagraph) {
    ASSERT_NO_FATAL_FAILURE(Furnish());

    window.Tap(window.PointOf(Ogre()->Position()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(basic + "name/Input"); }));
    // The button can lie below the visible part of the sheet, so it is scrolled into view before
    // the click.
    window.ScrollIntoView(details + "Scroll", basic + "CrEstimate");
    ASSERT_TRUE(window.Click(basic + "CrEstimate"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(estimator + "Buttons/Apply"); }));
    EXPECT_EQ(window.LabelText(estimator + "Body/Viewport/Content/Title"),
              "Challenge Rating Estimator: Ogre");
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("cr-estimator"));
    // Read while the window is still open, because Apply closes it and this is the value to look
    // for afterwards.
    const std::string estimate = window.Object<CrEstimator>().CleanedCR();
    EXPECT_EQ(window.LabelText(estimator + "Body/Viewport/Content/Hp/Value"),
              std::to_string(Ogre()->HPMax()));
    ASSERT_TRUE(window.Click(estimator + "Buttons/Apply"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(estimator + "Buttons/Apply"); }));
    const std::optional<float> applied = NumberText::ParseFloat(estimate);
    // Two empty optionals compare equal, so an estimate that could not be parsed would match an
    // unparsable "cr" below. Stopping here rules that out.
    ASSERT_TRUE(applied) << estimate;
    // Compared as numbers and not as text, so a different spelling of the same value still counts.
    EXPECT_TRUE(
        window.RunUntil([&] { return NumberText::ParseFloat(OgreState().value("cr", "")) == applied; }, 5000))
        << estimate << " " << OgreState().dump();

    // The abilities page's add menu opens the editor.
    const std::string abilitiesPage = details + "Scroll/Viewport/Content/Pages/Abilities/";
    ASSERT_TRUE(window.Click(details + "Tabs/Abilities/Background"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(abilitiesPage + "Add"); }));
    ASSERT_TRUE(window.Click(abilitiesPage + "Add"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(testing::DialogButton(2)); }));
    // The label is checked before the button is clicked by its position, so a changed order stops
    // the test here and not in a wrong editor.
    ASSERT_EQ(testing::DialogButtonLabels(window)[2], "Spellcasting");
    ASSERT_TRUE(window.Click(testing::DialogButton(2)));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(editor + "Buttons/Save"); }));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("spellcasting-editor-top"));
    const std::string level = editor + "Body/Viewport/Content/Level/Input";
    ASSERT_TRUE(window.Click(level));
    window.Key(Qt::Key_End);
    // Two Backspaces from the end clear a level of up to two digits; the check after typing
    // confirms that nothing but the 5 is left.
    window.Key(Qt::Key_Backspace);
    window.Key(Qt::Key_Backspace);
    ASSERT_TRUE(window.Type(level, "5"));
    EXPECT_EQ(window.LabelText(level), "5");
    // A cantrip and a 1st-level spell, so both kinds of line appear in the paragraph.
    for (const std::string spell : {"Fire Bolt", "Magic Missile"}) {
        const std::string row = RowOf(spell);
        ASSERT_FALSE(row.empty()) << spell;
        // The list is longer than the window may show, so each row is brought into view before it
        // is ticked.
        window.ScrollIntoView(editor + "Body", row + "/Label");
        ASSERT_TRUE(window.Click(row + "/Label")) << spell;
    }
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("spellcasting-editor"));
    // A row's info opens the spell's pop-up over the editor.
    ASSERT_TRUE(window.Click(RowOf("Magic Missile") + "/Info"));
    const std::string spellInfo = "Canvas/SpellInfoView/Panel/";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(spellInfo + "Buttons/Close"); }));
    EXPECT_EQ(window.LabelText(spellInfo + "Body/Viewport/Content/Info"), "1st evocation");
    // The support line leads the description in bold.
    const std::string description = spellInfo + "Body/Viewport/Content/Description";
    // Matches at position 0 only, so the bold line must come first and end with a line break.
    EXPECT_EQ(window.LabelText(description).rfind("<b>Compatible</b>\n", 0), 0u)
        << window.LabelText(description);
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("spellcasting-spell-info"));
    ASSERT_TRUE(window.Click(spellInfo + "Buttons/Close"));
    // The pop-up lies over the editor and must be gone before the editor's Save can be clicked.
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(spellInfo + "Buttons/Close"); }));
    ASSERT_TRUE(window.Click(editor + "Buttons/Save"));
    // The editor closing says nothing yet about the other device, so the record is waited for
    // separately.
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(editor + "Buttons/Save"); }));
    ASSERT_TRUE(window.RunUntil(
        [&] { return OgreState().value("abilities", "").find("Spellcasting;;") != std::string::npos; },
        5000));
    const std::string abilities = OgreState().value("abilities", "");
    // The "5th" comes from the typed level. The ability fits the Wizard list named in the next
    // check.
    EXPECT_NE(abilities.find("The Ogre is a 5th-level spellcaster. Its spellcasting ability is Intelligence"),
              std::string::npos)
        << abilities;
    // A 5th-level wizard has four 1st-level slots. The match runs through to the closing ";;0", so
    // the 2nd and 3rd levels, with slots but no ticked spell, must not add lines of their own.
    EXPECT_NE(
        abilities.find("It has the following Wizard spells prepared:\n\n\u2022 Cantrips (at will): Fire "
                       "Bolt\n\u2022 1st (4 slots): Magic Missile;;0"),
        std::string::npos)
        << abilities;
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("spellcasting-saved"));
}

// The whole run is repeated at both sizes, each with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Sizes, MonsterSheetFlow,
                         ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             // Names the runs by width and height, such as "1280x800".
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
