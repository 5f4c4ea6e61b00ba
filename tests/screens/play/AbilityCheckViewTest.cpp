/*
 * Works the ability check dialog by picking dropdown options, queuing die results and reading the
 * chat lines a roll puts in the pending log. Tests act as the GM unless they call ActAsAnn, which
 * changes the rows on offer and the wording of the result. Show is static and brings up the
 * fixture's one view, so choices can carry over from one showing to the next. A log that is still
 * pending makes the next roll's send be refused, which is why the loops clear it before each case.
 */
#include "screens/play/AbilityCheckView.h"

#include "screens/common/DesignateCreaturesView.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "support/ScriptedRandom.h"
#include "ui/Dropdown.h"
#include "ui/Toggle.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
constexpr std::string_view form = "Canvas/AbilityCheckView/Panel/Body/Viewport/Content/";

// The check dialog on a phone, the GM's ogre beside Ann's hero; every ability score is 10, so a
// check's value is its d20.
class AbilityCheckViewTest : public testing::CatalogueRoom {
protected:
    AbilityCheckViewTest() {
        view.AttachView(phone.canvas);
        ogre.SetName("Ogre");
        ogre.mapId = "0";
        ogre.SetPositionInt({1, 0});
        scene.env.Frames(1);
    }

    static std::string Path(std::string_view rest) { return std::string(form) + std::string(rest); }
    // Picks the option by its text as a user would: opens the row's list and taps it.
    void Pick(std::string_view row, std::string_view option) {
        // The position in the options gives the name of the widget to tap: DC 1 is first, so it is
        // tapped as Option0. Both clicks must land, so a row that is hidden cannot be picked from.
        // A failed assertion here leaves only this helper; the calling test goes on.
        auto& dropdown =
            dynamic_cast<ui::Dropdown&>(*phone.canvas.Find(Path(std::string(row) + "/Dropdown")));
        const auto& options = dropdown.Options();
        const auto at = std::ranges::find(options, option);
        ASSERT_NE(at, options.end()) << option;
        ASSERT_TRUE(phone.canvas.Click(Path(std::string(row) + "/Dropdown/Button")));
        ASSERT_TRUE(phone.canvas.Click(
            Path(std::string(row) + "/Dropdown/List/Option" + std::to_string(at - options.begin()))));
    }
    // Tells whether the tap landed on the button, not whether a check was sent; refused rolls
    // return true as well.
    bool Roll() { return phone.canvas.Click("Canvas/AbilityCheckView/Panel/Buttons/Roll"); }
    Strings ChatLines() const {
        // Gathers the chat changes of the pending log as "subject: message" and skips other kinds
        // of change. No pending log gives an empty list.
        Strings lines;
        if (scene.logs.pendingLog) {
            for (const ChangeData& change : scene.logs.pendingLog->changes) {
                if (change.Get("type") == "chat") {
                    lines.push_back(change.Get("subject").value_or("") + ": " +
                                    change.Get("message").value_or(""));
                }
            }
        }
        return lines;
    }

    testing::ScriptedRandom random;
    testing::PhoneCanvas phone;
    AbilityCheckView& view = scene.env.scene.Create<AbilityCheckView>();
    DesignateCreaturesView& chooser = scene.env.scene.Create<DesignateCreaturesView>();
    testing::TestCreature& ogre = scene.open.Place("100000002", std::nullopt);
};

TEST_F(AbilityCheckViewTest, TheGmsDifficultyStartsAtOneAndARollEqualToItSucceeds) {
    struct Case {
        const char* dc;
        int32_t d20;
        const char* line;
    };
    // The bounds of the comparison: with no modifier, 10 against DC 10 succeeds and 9 fails. A
    // rolled 1 still succeeds against DC 1, so a 1 is no failure in itself.
    const Case cases[]{
        {"DC 1", 1, "Ogre: <b>succeeded</b> on a <i>Stealth</i> check."},
        {"DC 10", 10, "Ogre: <b>succeeded</b> on a <i>Stealth</i> check."},
        {"DC 10", 9, "Ogre: <b>failed</b> on a <i>Stealth</i> check."},
    };
    const auto& difficulty = dynamic_cast<ui::Dropdown&>(*phone.canvas.Find(Path("Difficulty/Dropdown")));
    EXPECT_EQ(difficulty.Options().front(), "DC 1");
    EXPECT_EQ(difficulty.Options().size(), 30u);
    for (const Case& c : cases) {
        scene.logs.pendingLog.reset();
        AbilityCheckView::Show(ogre);
        EXPECT_TRUE(phone.Visible(Path("Choose")));
        Pick("Type", "Skill");
        Pick("Skill", "Stealth");
        auto& toggle = dynamic_cast<ui::Toggle&>(*phone.canvas.Find(Path("ShowResult/Toggle")));
        // The view is reused between cases, so the toggle is clicked only while it is off; another
        // click would turn it off and hide the difficulty row.
        if (!toggle.IsOn()) {
            EXPECT_FALSE(phone.Visible(Path("Difficulty"))) << "until the result is shown";
            ASSERT_TRUE(phone.canvas.Click(Path("ShowResult/Toggle")));
        }
        EXPECT_TRUE(phone.Visible(Path("Difficulty")));
        Pick("Difficulty", c.dc);
        random.QueueInts({c.d20});
        ASSERT_TRUE(Roll());
        EXPECT_EQ(ChatLines(), Strings{c.line}) << c.dc << " " << c.d20;
        EXPECT_FALSE(view.ActiveSelf());
    }
}

TEST_F(AbilityCheckViewTest, APlayersCheckSaysWhatWasRolledAndOffersNoChooser) {
    ActAsAnn();
    AbilityCheckView::Show(hero);
    EXPECT_FALSE(phone.Visible(Path("Choose")));
    EXPECT_FALSE(phone.Visible(Path("ShowResult")));
    // Called directly because the button is hidden for Ann: the method itself has to refuse too.
    view.ChooseCharacters();
    EXPECT_EQ(flash.Text(), "Only Dm can do this.");
    EXPECT_FALSE(chooser.Shown());

    // No type is picked first; the skill row is already available when the dialog opens for her.
    Pick("Skill", "Stealth");
    random.QueueInts({14});
    ASSERT_TRUE(Roll());
    EXPECT_EQ(ChatLines(), Strings{"Hero: rolled 14 on a <i>Stealth</i> check."});
    // A sent roll also brings the chat tab to the front.
    EXPECT_TRUE(scene.bottom.chatTab->panel.IsActive());
}

TEST_F(AbilityCheckViewTest, EachTypeNamesItsCheckAndShowsItsRows) {
    struct Case {
        const char* type;
        bool skillRow;
        bool toolRow;
        bool abilityRow;
        const char* line;
    };
    // Each case switches the type on the same view, so a row left over from the case before would
    // fail the visibility checks. A tool check uses two rows and names the ability in brackets
    // after the tool.
    const Case cases[]{
        {"Tool", false, true, true, "Ogre: rolled 12 on a <i>Thieves' tools (Dexterity)</i> check."},
        {"Saving throw", false, false, true, "Ogre: rolled 12 on a <i>Dexterity save</i> check."},
        {"Ability check", false, false, true, "Ogre: rolled 12 on a <i>Dexterity</i> check."},
        {"Skill", true, false, false, "Ogre: rolled 12 on a <i>Stealth</i> check."},
    };
    for (const Case& c : cases) {
        scene.logs.pendingLog.reset();
        AbilityCheckView::Show(ogre);
        Pick("Type", c.type);
        EXPECT_EQ(phone.Visible(Path("Skill")), c.skillRow) << c.type;
        EXPECT_EQ(phone.Visible(Path("Tool")), c.toolRow) << c.type;
        EXPECT_EQ(phone.Visible(Path("Ability")), c.abilityRow) << c.type;
        if (c.skillRow) {
            Pick("Skill", "Stealth");
        }
        if (c.toolRow) {
            Pick("Tool", "Thieves' tools");
        }
        if (c.abilityRow) {
            Pick("Ability", "Dexterity");
        }
        random.QueueInts({12});
        ASSERT_TRUE(Roll());
        EXPECT_EQ(ChatLines(), Strings{c.line}) << c.type;
    }
}

TEST_F(AbilityCheckViewTest, ChosenCreaturesRollInOneLogInOrderAndADeletedOneIsLeftOut) {
    testing::TestCreature& goblin = scene.open.Place("100000003", std::nullopt);
    goblin.SetName("Goblin <b>");
    goblin.mapId = "0";
    AbilityCheckView::Show(ogre);
    view.ChooseCharacters();
    ASSERT_TRUE(chooser.Shown());
    EXPECT_EQ(chooser.Request()->heading, "Choose Creatures for Ability Check");
    EXPECT_EQ(chooser.Request()->preselectedIds, Strings{ogre.id});
    // The ids go in as goblin, hero, ogre but come back as hero, ogre, goblin: the order of
    // choosing has no effect.
    ASSERT_TRUE(chooser.Choose({goblin.id, hero.id, ogre.id}));
    EXPECT_EQ(view.CharacterIds(), (Strings{hero.id, ogre.id, goblin.id})) << "in the chooser's order";
    EXPECT_EQ(phone.LabelText(Path("Names")), "Hero, Ogre, Goblin <b>");

    scene.open.models.DeleteEntity(ogre.id);
    Pick("Type", "Skill");
    Pick("Skill", "Stealth");
    // Two values for three chosen creatures: the deleted ogre takes no die, so the hero gets 3 and
    // the goblin 4.
    random.QueueInts({3, 4});
    ASSERT_TRUE(Roll());
    EXPECT_EQ(ChatLines(), (Strings{"Hero: rolled 3 on a <i>Stealth</i> check.",
                                    "Goblin <b>: rolled 4 on a <i>Stealth</i> check."}));

    scene.logs.pendingLog.reset();
    AbilityCheckView::Show(goblin);
    scene.open.models.DeleteEntity(goblin.id);
    // The only creature is gone by now, so the roll ends in a prompt, with the view still open and
    // no log made.
    ASSERT_TRUE(Roll());
    EXPECT_EQ(scene.dialog.Message(), "No characters selected.");
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_FALSE(scene.logs.pendingLog);
}

TEST_F(AbilityCheckViewTest, ARefusedSendKeepsTheViewOpenWithItsChoices) {
    AbilityCheckView::Show(ogre);
    Pick("Type", "Ability check");
    Pick("Ability", "Wisdom");
    // A log already on its way blocks the send; it must still be log 99 afterwards, not replaced
    // by the roll.
    scene.logs.pendingLog = testing::LogScene::MakeLog(99, {testing::LogScene::Chat("on its way")});
    random.QueueInts({8});
    ASSERT_TRUE(Roll());
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(scene.logs.pendingLog->log_id, 99);
    // Wisdom is the fifth ability in the list, so index 4 shows that the choice survived the
    // refusal.
    EXPECT_EQ(dynamic_cast<ui::Dropdown&>(*phone.canvas.Find(Path("Ability/Dropdown"))).Index(), 4);
    EXPECT_EQ(view.CharacterIds(), Strings{ogre.id});
}

} // namespace
} // namespace talemoot
