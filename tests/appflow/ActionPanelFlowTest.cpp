// Acting on the board as the GM: a tap on a sleeping ogre shows the action panel under it, its
// ability check rolls a Stealth check into the chat, and the check's chooser flashes its minimum.
// At a phone's and a tablet's size, with screenshots of the panel, the check and the chooser.
#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/FlashView.h"
#include "screens/play/ActionsView.h"
#include "screens/play/ChatLogView.h"
#include "server/TestServer.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

// These paths end in a slash so that a child's name can be appended directly. They are built from
// one another while the program starts, in the order written here, so a path must stay below the
// one it extends.
const std::string panel = "Canvas/ActionPanel/Panel/";
const std::string check = "Canvas/AbilityCheckView/Panel/";
const std::string form = check + "Body/Viewport/Content/";
const std::string chooser = "Canvas/DesignateCreaturesView/Panel/";
// Both ids are written out again in the records that Furnish sends; a change here must be made
// there too, or the lookups below never find their entity.
constexpr const char* ogreId = "200000001";
constexpr const char* heroId = "100000001";
const std::string sheet = "Canvas/PlayScreen/BottomPanel/Sheet/";
const std::string actions = sheet + "Panels/Actions/ActionsView/";
// Unlike the paths above, this one has no closing slash, so its users append "/Buttons/GoButton"
// and the like.
const std::string bar = "Canvas/ConfirmedActionView/Bar";

// The parameter is the window's width and height. Every test gets its own server, client and
// window, so nothing done to the board in one test reaches the next.
class ActionPanelFlow : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    // Runs while the members still exist, so the window can print the state it had when the test
    // failed.
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // Looked up afresh on each call instead of being kept, because the entity appears only after
    // the window has opened the game; until then callers have to reckon with null.
    Entity* Ogre() const { return window.app->scene.FindFirst<ModelManager>()->GetEntity(ogreId); }
    Entity* Hero() const { return window.app->scene.FindFirst<ModelManager>()->GetEntity(heroId); }
    // The GM's game: a floor, a sleeping ogre, a chest and the GM's own adventurer.
    void Furnish() {
        // The account's id goes into the adventurer's record as its player_id, which is what makes
        // that character the GM's own. The ogre and the chest are sent without one.
        const std::string gmId = integration::Account(gm);
        const integration::CreatedGame game = integration::Create(gm, "Keep");
        gm.Ok("connect " + game.id);
        gm.Ok("draw 0 0 6 4 stone_floor:0:");
        // The raw string pieces and the id join into one JSON array of three records, so the id
        // lands between the quotes that the second piece opens and the last one closes.
        gm.Ok(
            R"j(records [{"type":"place","model":"ogre","entity_id":"200000001","position":"3,1","name":"Ogre"},)j"
            R"j({"type":"place","model":"chest","entity_id":"200000002","position":"5,2"},)j"
            R"j({"type":"place","model":"adventurer","entity_id":"100000001","position":"1,1","player_id":")j" +
            gmId + R"j("}])j");
        gm.Ok("add-effect 200000001 Asleep");
        ASSERT_TRUE(window.SignInAndOpenFirstGame("gwen@example.com"));
        // The ogre and its effect are separate commands, so the ogre may be there before it
        // sleeps. Waiting for both keeps a test from tapping an ogre that is still awake; the null
        // test has to come first.
        ASSERT_TRUE(window.RunUntil([&] { return Ogre() != nullptr && !Ogre()->effects.empty(); }));
        window.RunFor(500);
    }
    std::string RowPath(std::string_view name) const { return testing::ActionsRowPath(window, name); }
    // Whether the chat holds a row with the message.
    bool ChatHas(std::string_view message) const {
        // The whole message has to match, markup included; a row that merely contains the text
        // does not count.
        const ChatLogView& chat = window.Object<ChatLogView>();
        return std::ranges::any_of(chat.rowsData,
                                   [&](const ChatRowData& row) { return row.message == message; });
    }
    QString Shot(const char* name) const { return QString::fromLatin1(name); }
    // Brings the form's widget into the scrolled body's view, as a user's scrolling would.
    void ScrollTo(const std::string& path) { window.ScrollIntoView(check + "Body", path); }
    // Chooses an option of a dropdown in the ability check's form by clicking as a user would. It
    // returns false as soon as a step fails, and true only when the dropdown's index has ended up
    // at the option asked for.
    bool Pick(const std::string& row, const std::string& option) {
        const std::string dropdown = form + row + "/Dropdown";
        // The cast gives null both when nothing is at the path and when the widget there is not a
        // dropdown.
        auto* widget = dynamic_cast<ui::Dropdown*>(window.app->canvas.Find(dropdown));
        if (widget == nullptr) {
            return false;
        }
        const auto& options = widget->Options();
        const auto at = std::ranges::find(options, option);
        if (at == options.end()) {
            return false;
        }
        ScrollTo(dropdown + "/Button");
        if (!window.Click(dropdown + "/Button")) {
            return false;
        }
        // List items are named by position, not by text: an option found at index 3 is clicked at
        // "/List/Option3".
        const std::string item = dropdown + "/List/Option" + std::to_string(at - options.begin());
        window.RunFor(50);
        ScrollTo(item);
        // The click must come before the index is read, since it is the click that changes it.
        return window.Click(item) && widget->Index() == at - options.begin();
    }

    // The client and the window are constructed with the server's port and origin, so the server
    // has to be declared first. Destruction runs the other way round, and the server outlives
    // both.
    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    testing::AppWindow window{server.Origin(), std::get<0>(GetParam()), std::get<1>(GetParam())};
};

TEST_P(ActionPanelFlow, ATapOnTheOgreOffersTheGmsButtonsAndItsCheckGoesToTheChat) {
    // A fatal assertion inside Furnish only leaves Furnish; this wrapper ends the test as well, so
    // it does not go on to use an ogre that never arrived.
    ASSERT_NO_FATAL_FAILURE(Furnish());

    window.Tap(window.PointOf(Ogre()->Position()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(panel + "SkillCheck"); }));
    EXPECT_TRUE(window.Shows(panel + "SetActive"));
    EXPECT_FALSE(window.Shows(panel + "PickUp"));
    EXPECT_FALSE(window.Shows(panel + "WakeUp"));
    // Under the ogre: its top edge 40 units below the ogre's screen point.
    const QRect shownAt = window.PixelsOf("Canvas/ActionPanel");
    // Both positions are in window pixels while the gap is in canvas units, hence the scale: at a
    // scale of 2 the panel's top is expected 80 pixels below the ogre's point, give or take 4.
    const QPoint ogreAt = window.PointOf(Ogre()->Position());
    const float scale = window.app->canvas.ScaleFactor();
    EXPECT_NEAR(static_cast<float>(shownAt.top()), static_cast<float>(ogreAt.y()) + 40 * scale, 2 * scale);
    EXPECT_NEAR(static_cast<float>(shownAt.center().x()), static_cast<float>(ogreAt.x()), 2 * scale);
    window.Save(window.Grab(), Shot("action-panel"));

    ASSERT_TRUE(window.Click(panel + "SkillCheck"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(form + "Type/Dropdown/Button"); }));
    EXPECT_FALSE(window.Shows("Canvas/ActionPanel"));
    EXPECT_EQ(window.LabelText(form + "Names"), "Ogre");
    ASSERT_TRUE(Pick("Type", "Skill"));
    ASSERT_TRUE(Pick("Skill", "Stealth"));
    ScrollTo(form + "ShowResult/Toggle");
    ASSERT_TRUE(window.Click(form + "ShowResult/Toggle"));
    ASSERT_TRUE(Pick("Difficulty", "DC 10"));
    window.Save(window.Grab(), Shot("ability-check"));

    // The chooser: turning "All" off leaves nobody, and the check needs one.
    ScrollTo(form + "Choose");
    ASSERT_TRUE(window.Click(form + "Choose"));
    const std::string chooserForm = chooser + "Body/Viewport/Content/";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chooserForm + "Rows/Row0/Toggle"); }));
    window.Save(window.Grab(), Shot("creature-chooser"));
    // With only the ogre chosen "All" starts off: a first tap turns every row on, the next off.
    ASSERT_TRUE(window.Click(chooserForm + "All/Toggle"));
    ASSERT_TRUE(window.Click(chooserForm + "All/Toggle"));
    const DesignateCreaturesView* shownChooser = window.app->scene.FindFirst<DesignateCreaturesView>();
    ASSERT_NE(shownChooser, nullptr);
    ASSERT_FALSE(shownChooser->Rows().empty());
    // Checks the rows themselves before confirming, so that the notice expected next is known to
    // come from an empty choice.
    for (const auto& row : shownChooser->Rows()) {
        EXPECT_FALSE(row->Selected()) << row->entityId;
    }
    ASSERT_TRUE(window.Click(chooser + "Buttons/Confirm"));
    FlashView* flash = window.app->scene.FindFirst<FlashView>();
    ASSERT_TRUE(window.RunUntil([&] { return flash->Text() == "1 creatures are required."; }));
    window.Save(window.Grab(), Shot("creature-chooser-flash"));
    // The notice lies over the buttons until it fades.
    ASSERT_TRUE(window.RunUntil([&] { return !flash->ActiveSelf(); }));
    // The refused choice is left with Close, not Confirm, and the check behind it can still be
    // rolled.
    ASSERT_TRUE(window.Click(chooser + "Buttons/Close"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/DesignateCreaturesView"); }));

    ASSERT_TRUE(window.Click(check + "Buttons/Roll"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/AbilityCheckView"); }));
    const ChatLogView& chat = *window.app->scene.FindFirst<ChatLogView>();
    // Searches the chat again on each call and returns the first matching message, or an empty
    // string, which the wait below takes as "not there yet".
    const auto Line = [&] {
        for (const ChatRowData& row : chat.rowsData) {
            if (row.message.find("<i>Stealth</i> check.") != std::string::npos) {
                return row.message;
            }
        }
        return std::string();
    };
    ASSERT_TRUE(window.RunUntil([&] { return !Line().empty(); }));
    // The die decides the outcome, so either wording passes, but the rest of the message must
    // match exactly.
    EXPECT_TRUE(Line() == "<b>succeeded</b> on a <i>Stealth</i> check." ||
                Line() == "<b>failed</b> on a <i>Stealth</i> check.")
        << Line();
    window.RunFor(300);
    window.Save(window.Grab(), Shot("ability-check-chat"));
    const std::string seen = gm.Ok("idle 0");
    (void)seen;
    // The client is signed in as the same GM as the window, so finding the line there shows that
    // the roll left the window through the server. Only a fragment is sought, as the client's
    // lines may hold more than the message.
    bool clientHasIt = false;
    for (const std::string& line : integration::Lines(gm, "chat")) {
        clientHasIt = clientHasIt || line.find("<i>Stealth</i> check.") != std::string::npos;
    }
    EXPECT_TRUE(clientHasIt) << "the GM's other device holds the line";
}

TEST_P(ActionPanelFlow, TheActiveCharactersActionsAreListedSearchedAndUsed) {
    ASSERT_NO_FATAL_FAILURE(Furnish());
    // The GM's own character may be active already; else the panel's button makes it so.
    ASSERT_TRUE(testing::OpenActionsOf(window, *Hero()));
    const ActionsView& list = window.Object<ActionsView>();
    window.RunFor(300);
    window.Save(window.Grab(), Shot("actions-tab"));
    // Without recent abilities it lands on the attacks; the other tab groups the rest.
    EXPECT_EQ(list.SelectedCategory(), std::optional<std::string>("attacks"));
    ASSERT_TRUE(window.Click(actions + "Tabs/Other"));
    ASSERT_TRUE(
        window.RunUntil([&] { return list.SelectedCategory() == std::optional<std::string>("other"); }));
    window.RunFor(300);
    window.Save(window.Grab(), Shot("actions-other"));

    // The search hides the tabs and lists what matches.
    ASSERT_TRUE(window.Type(actions + "Search/Field", "dod"));
    // An empty path means that no row has the name. "dod" occurs in "Dodge" but not in "Dash", so
    // one row must appear and the other must be gone.
    ASSERT_TRUE(window.RunUntil([&] { return !RowPath("Dodge").empty(); }));
    EXPECT_FALSE(window.Shows(actions + "Tabs"));
    EXPECT_TRUE(RowPath("Dash").empty());
    window.RunFor(300);
    window.Save(window.Grab(), Shot("actions-search"));

    // Use does not finish the action; it brings up a bar naming the action and its target, and the
    // chat line is awaited only after its Go button is clicked.
    ASSERT_TRUE(window.Click(RowPath("Dodge") + "/Use"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(bar + "/Buttons/GoButton"); }));
    EXPECT_EQ(window.LabelText(bar + "/ActionText"), "Dodge: self");
    window.Save(window.Grab(), Shot("actions-dodge-bar"));
    ASSERT_TRUE(window.Click(bar + "/Buttons/GoButton"));
    ASSERT_TRUE(window.RunUntil([&] { return ChatHas("dodged."); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ActionPanelFlow,
                         ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             // Names each case by its size, such as "390x844". The "x" matters
                             // because GoogleTest accepts only letters, digits and underscores in
                             // these names.
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
