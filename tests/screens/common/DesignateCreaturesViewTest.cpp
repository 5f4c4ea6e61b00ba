/*
 * Takes the creature chooser from a request to its answer. An EntityChoice lists the eligible ids
 * and the limits, the view turns them into rows with toggles, and the all and group toggles both
 * set the rows and follow them. Confirm checks the number of chosen rows and either calls back
 * with their ids or flashes a message and stays open, while closing and disconnecting give no
 * answer. The last test goes through MultiDeleteTool, which puts its own question after the
 * chooser's answer.
 */
#include "screens/common/DesignateCreaturesView.h"

#include "board/MultiDeleteTool.h"
#include "rules/PlayerCharacter.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "ui/Label.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
constexpr std::string_view content = "Canvas/DesignateCreaturesView/Panel/Body/Viewport/Content/";

// The chooser on a phone, with Ann's friendly hero, a friendly ally, an unfriendly ogre and a chest.
class DesignateCreaturesViewTest : public testing::CatalogueRoom {
protected:
    DesignateCreaturesViewTest() {
        view.AttachView(phone.canvas);
        pc.SetName("Pip");
        pc.friendly = true;
        ally.friendly = true;
        ally.SetName("Ally");
        ogre.SetName("Ogre <b>");
        scene.env.Frames(1);
    }

    static std::string Path(std::string_view rest) { return std::string(content) + std::string(rest); }
    bool On(std::string_view toggle) {
        return dynamic_cast<ui::Toggle&>(*phone.canvas.Find(Path(std::string(toggle) + "/Toggle"))).IsOn();
    }
    bool Tap(std::string_view toggle) { return phone.canvas.Click(Path(std::string(toggle) + "/Toggle")); }
    bool Confirm() { return phone.canvas.Click("Canvas/DesignateCreaturesView/Panel/Buttons/Confirm"); }
    // Rows follow the order of the ids: Row0 is the player character, Row1 the ally, Row2 the ogre
    // and Row3 the chest, all switched on at the start. A maximum of -1 sets no upper limit.
    void ShowAll(int32_t minimum = 0, int32_t maximum = -1) {
        EntityChoice choice;
        choice.heading = "Pick";
        choice.eligibleIds = {pc.id, ally.id, ogre.id, chest.id};
        // Each answer is kept as its own list, so an empty answer can be told apart from no
        // answer.
        choice.result = [this](Strings ids) {
            answers.push_back(ids);
        };
        choice.defaultSelection = true;
        choice.additionalFilters = true;
        choice.minimum = minimum;
        choice.maximum = maximum;
        DesignateCreaturesView::Show(std::move(choice));
    }

    testing::PhoneCanvas phone;
    DesignateCreaturesView& view = scene.env.scene.Create<DesignateCreaturesView>();
    PlayerCharacter& pc = scene.LogScene::Make<PlayerCharacter>("100000005", "Pip");
    testing::TestCreature& ally = scene.open.Place("100000002", std::nullopt);
    testing::TestCreature& ogre = scene.open.Place("100000003", std::nullopt);
    Entity& chest = Place("chest", {2, 2});
    std::vector<Strings> answers;
};

TEST_F(DesignateCreaturesViewTest, NoRowsLeaveTheAllToggleOnAndTheGroupFiltersHidden) {
    for (const int32_t minimum : {0, 1}) {
        EntityChoice choice;
        choice.heading = "Nobody";
        choice.additionalFilters = true;
        choice.minimum = minimum;
        choice.result = [this](Strings ids) {
            answers.push_back(ids);
        };
        DesignateCreaturesView::Show(std::move(choice));
        // With no rows there is none that is switched off, so the all toggle counts as on.
        EXPECT_TRUE(On("All"));
        for (const char* group :
             {"AdditionalFilters/PCs", "AdditionalFilters/Friendly", "AdditionalFilters/Unfriendly"}) {
            EXPECT_FALSE(phone.Visible(Path(group))) << group;
        }
        EXPECT_EQ(phone.LabelText("Canvas/DesignateCreaturesView/Panel/Buttons/Confirm/Label"), "Designate");
        ASSERT_TRUE(Confirm());
    }
    EXPECT_EQ(answers, std::vector<Strings>{Strings{}}) << "only the call with minimum 0 answered";
    // The second pass asks for at least one, so its empty choice is refused and the chooser stays
    // open.
    EXPECT_EQ(flash.Text(), "1 creatures are required.");
    EXPECT_TRUE(view.Shown());
}

TEST_F(DesignateCreaturesViewTest, TheFiltersFollowTheRowsAndSetTheirGroupOnly) {
    ShowAll();
    EXPECT_EQ(phone.LabelText(Path("Rows/Row2/Label/Text")), "Ogre <b>") << "names are literal";
    EXPECT_FALSE(dynamic_cast<ui::Label&>(*phone.canvas.Find(Path("Rows/Row2/Label/Text"))).richText);
    EXPECT_TRUE(On("All") && On("AdditionalFilters/PCs") && On("AdditionalFilters/Friendly") &&
                On("AdditionalFilters/Unfriendly"));

    // The player character belongs to two groups, so switching this one row off clears both of
    // their toggles as well as the all toggle.
    ASSERT_TRUE(Tap("Rows/Row0"));
    EXPECT_FALSE(On("All"));
    EXPECT_FALSE(On("AdditionalFilters/PCs"));
    EXPECT_FALSE(On("AdditionalFilters/Friendly"));
    EXPECT_TRUE(On("AdditionalFilters/Unfriendly"));
    ASSERT_TRUE(Tap("Rows/Row0"));
    EXPECT_TRUE(On("All") && On("AdditionalFilters/PCs") && On("AdditionalFilters/Friendly"));

    ASSERT_TRUE(Tap("AdditionalFilters/Friendly"));
    EXPECT_FALSE(On("Rows/Row0")) << "the friendly player character goes too";
    EXPECT_FALSE(On("Rows/Row1"));
    EXPECT_TRUE(On("Rows/Row2"));
    EXPECT_TRUE(On("Rows/Row3"));
    // The group's only member went off with the friendly ones, so its toggle follows although it
    // was not tapped.
    EXPECT_FALSE(On("AdditionalFilters/PCs"));

    // Two rows are off at this point, so the first tap switches everything on and just the next
    // one switches everything off.
    ASSERT_TRUE(Tap("All"));
    EXPECT_TRUE(On("Rows/Row0") && On("Rows/Row1") && On("Rows/Row3"));
    ASSERT_TRUE(Tap("All"));
    EXPECT_FALSE(On("Rows/Row3")) << "a chest follows the all toggle";
    ASSERT_TRUE(Tap("AdditionalFilters/Unfriendly"));
    EXPECT_TRUE(On("Rows/Row2"));
    EXPECT_FALSE(On("Rows/Row3")) << "...and no group";
}

TEST_F(DesignateCreaturesViewTest, ConfirmingAnswersTheRowsStillThereAndClosingAnswersNothing) {
    ShowAll(1);
    ASSERT_TRUE(Tap("Rows/Row1"));
    // The ogre's row is still switched on when its entity disappears. The answer must leave it
    // out, and with the ally switched off by hand the player character and the chest remain.
    scene.open.models.DeleteEntity(ogre.id);
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(answers, (std::vector<Strings>{{pc.id, chest.id}}));
    EXPECT_FALSE(phone.Visible("Canvas/DesignateCreaturesView"));

    ShowAll();
    ASSERT_TRUE(phone.canvas.Click("Canvas/DesignateCreaturesView/Panel/Buttons/Close"));
    EXPECT_FALSE(view.Shown());
    ShowAll();
    // Running the callbacks directly stands for a lost connection. The answer counted below is
    // still the one from the first confirmation.
    scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(view.Shown());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DesignateCreaturesViewTest, ChooseOneTakesExactlyOne) {
    std::vector<std::string> chosen;
    DesignateCreaturesView::ChooseOne("Who?", {pc.id, ogre.id},
                                      [&](std::string id) { chosen.push_back(id); });
    // No row is switched on at the start here, so confirming at once falls short of the minimum.
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(flash.Text(), "1 creatures are required.");
    ASSERT_TRUE(Tap("Rows/Row0"));
    // Only two ids were passed, so Row1 is the ogre here. With both rows on, the choice exceeds
    // the maximum of one, and switching Row0 off leaves the ogre.
    ASSERT_TRUE(Tap("Rows/Row1"));
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(flash.Text(), "Maximum of 1 creatures.");
    ASSERT_TRUE(Tap("Rows/Row0"));
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(chosen, Strings{ogre.id});
}

TEST_F(DesignateCreaturesViewTest, TheMultiDeletesRequestShowsItsRowsAndDeletesWhatIsConfirmed) {
    scene.open.SignInAs(scene.open.gm);
    MultiDeleteTool::Show();
    ASSERT_TRUE(view.Shown());
    EXPECT_EQ(phone.LabelText(Path("Heading")), "Delete which things?");
    EXPECT_TRUE(phone.Visible(Path("Rows/Row0")));
    // The tool makes up this list itself, so the chest's row is looked up by its id instead of
    // relying on a position.
    for (std::size_t i = 0; i < view.Rows().size(); ++i) {
        if (view.Rows()[i]->entityId == chest.id) {
            ASSERT_TRUE(Tap("Rows/Row" + std::to_string(i)));
        }
    }
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(scene.dialog.IsShowing()) << "the multi-delete asks once more";
    scene.dialog.Press(0);
    // One chosen row leads to one delete message, checked after the second question has been
    // answered.
    EXPECT_EQ(Sent(), Strings{"delete"});
}

} // namespace
} // namespace talemoot
