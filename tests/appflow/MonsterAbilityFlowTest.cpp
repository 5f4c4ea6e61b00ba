// The GM adds a melee "Tail" to the ogre from its abilities page: the add menu offers the editors,
// the basic-attack form takes the numbers with real clicks and keys, and the saved entry reaches
// the other device and the page; a multiattack of the Greatclub and the Tail follows. At a phone's and a
// tablet's size, with screenshots of each window.
#include "AppWindow.h"
#include "OgreKeep.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "server/TestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

// Adds two abilities to the ogre through the editors and follows each from the form's fields,
// through Save, into the text that OgreState returns and back onto the abilities page. The order
// matters: the multiattack picks the Tail from a list, so the Tail has to be saved first. Dialog
// buttons, dropdown options and list rows are addressed by position, which is why labels are
// checked around those clicks.
const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string abilities = details + "Scroll/Viewport/Content/Pages/Abilities/";
const std::string form = "Canvas/MonsterBasicAttackView/Panel/Body/Viewport/Content/";
const std::string multiForm = "Canvas/EditMonsterMultiattackView/Panel/Body/Viewport/Content/";
constexpr const char* ogreId = testing::keepOgreId;

// The base fixture supplies the window, the gm client and the access to the ogre; this class adds
// the typing and screenshot helpers.
class MonsterAbilityFlow : public testing::OgreKeepFlow {
protected:
    // Empties the field with real keys, then types the text.
    bool Retype(const std::string& path, const std::string& text) {
        // The click puts the focus in the field; without it the keys below would go elsewhere.
        if (!window.Click(path)) {
            return false;
        }
        // The caret has to stand behind the last character, because Backspace deletes to the left.
        window.Key(Qt::Key_End);
        // The length is read once, before the first deletion: a field showing "12" gets two
        // Backspaces.
        for (std::size_t i = window.LabelText(path).size(); i > 0; --i) {
            window.Key(Qt::Key_Backspace);
        }
        // Reading the field back catches a key that was refused or altered, so a true result means
        // the field holds exactly this text.
        return window.Type(path, text) && window.LabelText(path) == text;
    }
    // Lets the window run on before the grab, so the picture shows more than the first frame after
    // a change.
    std::string Save(const std::string& name) {
        window.RunFor(300);
        window.Save(window.Grab(), QString::fromStdString(name));
        return name;
    }
};

TEST_P(MonsterAbilityFlow, TheGmAddsAMeleeTailToTheOgre) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenOgreKeep(gm, window));
    // The ogre's position on the board is turned into a point of the window, and tapping it brings
    // up the sheet.
    window.Tap(window.PointOf(Ogre()->Position()));
    ASSERT_TRUE(window.Click(details + "Tabs/Abilities/Background"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(abilities + "Add"); }));
    // The first of several rows with the same name has no suffix; the later ones are reached as
    // "#2", "#3" and so on.
    EXPECT_EQ(window.LabelText(abilities + "AbilitiesList/AbilityDetailRow/Details/Label"), "Greatclub");
    Save("abilities-page");

    ASSERT_TRUE(window.Click(abilities + "Add"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(testing::DialogButton(0)); }));
    const std::vector<std::string> offered = testing::DialogButtonLabels(window);
    // The order is checked along with the labels, since the test picks button 0 for the basic
    // attack and button 1 for the multiattack.
    EXPECT_EQ(offered, (std::vector<std::string>{"Basic Attack", "Multiattack", "Spellcasting", "Cancel"}));
    Save("abilities-add");

    ASSERT_TRUE(window.Click(testing::DialogButton(0)));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(form + "NameRow/Name"); }));
    EXPECT_EQ(window.LabelText(form + "Title"), "Add Basic Attack");
    // The ogre's Strength and proficiency.
    EXPECT_EQ(window.LabelText(form + "AttackModRow/AttackMod"), "6");
    // Damage takes the Strength modifier of 4 alone; the attack's 6 is that 4 plus a proficiency
    // bonus of 2.
    EXPECT_EQ(window.LabelText(form + "DamageRow/DamageMod"), "4");
    ASSERT_TRUE(window.Type(form + "NameRow/Name", "Tail"));
    ASSERT_TRUE(Retype(form + "DamageRow/DiceCount", "2"));
    ASSERT_TRUE(Retype(form + "DamageRow/DiceSize", "8"));
    ASSERT_TRUE(Retype(form + "ReachRow/Reach", "10"));
    ASSERT_TRUE(window.Click(form + "DamageTypeRow/DamageType/Button"));
    ASSERT_TRUE(window.Click(form + "DamageTypeRow/DamageType/List/Option1"));
    // rfind with position 0 matches only at the start, so the label may carry more text after the
    // name.
    EXPECT_EQ(window.LabelText(form + "DamageTypeRow/DamageType/Button/Label").rfind("Bludgeoning", 0), 0u);
    Save("basic-attack-editor");

    ASSERT_TRUE(window.Click("Canvas/MonsterBasicAttackView/Panel/Buttons/Save"));
    // Name, text and attack bonus are joined by ";;". The average of 2d8 is 2 x 4.5 = 9, and 9 + 4
    // gives the 13 in the text.
    const std::string tail = "Tail;;Melee Weapon Attack: +6 to hit, reach 10 ft., one creature, Hit: 13 (2d8 "
                             "+ 4) Bludgeoning damage.;;6";
    // A missing "abilities" key reads as an empty string, so polling simply goes on until the
    // entry arrives.
    ASSERT_TRUE(window.RunUntil([&] {
        return OgreState().value("abilities", "").find(tail) != std::string::npos;
    })) << OgreState().dump();
    EXPECT_FALSE(window.Shows(form + "NameRow/Name"));
    ASSERT_TRUE(
        window.RunUntil([&] { return window.Shows(abilities + "AbilitiesList/AbilityDetailRow#3"); }));
    EXPECT_EQ(window.LabelText(abilities + "AbilitiesList/AbilityDetailRow#3/Details/Label"), "Tail");
    Save("abilities-saved");

    // A multiattack of the Greatclub and the new Tail.
    ASSERT_TRUE(window.Click(abilities + "Add"));
    ASSERT_TRUE(window.Click(testing::DialogButton(1)));
    const std::string option = multiForm + "Options/Option/Attacks/";
    // The form opens with two attack rows in its first option; the second is waited for because
    // both are filled in.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(option + "Attack#2/Attack/Button"); }));
    EXPECT_EQ(window.LabelText(multiForm + "Title"), "Add Multiattack");
    ASSERT_TRUE(window.Click(option + "Attack/Attack/Button"));
    ASSERT_TRUE(window.Click(option + "Attack/Attack/List/Option1"));
    ASSERT_TRUE(window.Click(option + "Attack#2/Attack/Button"));
    // Option1 is the Greatclub and Option3 the Tail, matching the first and third rows of the
    // abilities list.
    ASSERT_TRUE(window.Click(option + "Attack#2/Attack/List/Option3"));
    EXPECT_EQ(window.LabelText(option + "Attack#2/Attack/Button/Label").rfind("Tail", 0), 0u);
    Save("multiattack-editor");
    ASSERT_TRUE(window.Click("Canvas/EditMonsterMultiattackView/Panel/Buttons/Save"));
    // The names are also kept in a field of their own, joined by a comma, and compared here as a
    // whole.
    ASSERT_TRUE(window.RunUntil([&] { return OgreState().value("multiattacks", "") == "Greatclub,Tail"; }))
        << OgreState().dump();
    // The leading ";;;" shows that the entry was appended behind another one. It ends in 0 where
    // the Tail's entry has its attack bonus of 6.
    EXPECT_NE(OgreState()
                  .value("abilities", "")
                  .find(";;;Multiattack;;The Ogre makes a Greatclub attack and a Tail attack.;;0"),
              std::string::npos);
    const std::string fourth = abilities + "AbilitiesList/AbilityDetailRow#4";
    // The new row may lie outside the visible part of the list, so the wait is for its existence;
    // only after scrolling is it expected to show.
    ASSERT_TRUE(window.RunUntil([&] { return window.Item(fourth) != nullptr; }));
    window.ScrollIntoView(details + "Scroll", fourth);
    EXPECT_TRUE(window.Shows(fourth));
    EXPECT_EQ(window.LabelText(fourth + "/Details/Label"), "Multiattack");
    Save("multiattack-saved");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterAbilityFlow,
                         ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             // Builds the test's suffix from the size, for example "390x844".
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
