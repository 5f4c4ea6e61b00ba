/*
 * Drives the in-game menu through taps on a phone canvas and checks which entries it offers, what
 * each opens and when the menu closes. The fixture puts the menu and the dialog on one canvas over
 * an open game; Shown and Tap address entries by their path below the menu's content. Tests set up
 * the user, the active entity or the game first and then call Show, because the visible entries
 * depend on that state. Most entries must close the menu as they act, while a refused or
 * unimplemented one leaves it open.
 */
#include "screens/play/Menu.h"

#include "board/LightingManager.h"
#include "platform/DeviceInfo.h"
#include "platform/ShareSheet.h"
#include "platform/StoredSettings.h"
#include "platform/UrlOpener.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/FlashView.h"
#include "screens/lobby/FeedbackView.h"
#include "screens/lobby/TutorialsView.h"
#include "screens/play/AbilityCheckView.h"
#include "screens/play/ChoosePlayerView.h"
#include "screens/play/EditGameView.h"
#include "screens/play/GameDetailsView.h"
#include "screens/play/InviteView.h"
#include "screens/play/TimeView.h"
#include "support/PhoneCanvas.h"
#include "support/TileScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

constexpr std::string_view content = "Canvas/Menu/Panel/Body/Viewport/Content/";

// The game menu on a phone over an open game on map "0", the GM signed in viewing as themself, Ann's
// hero on the board.
class MenuTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the menu, the hero and the chest
    // already exist here. The error list is handed to the menu before it is attached, and one
    // frame passes before a test begins.
    MenuTest() {
        scene.Connect();
        hero.mapId = "0";
        menu.errorLog = &scene.env.errorLogView;
        menu.AttachView(phone.canvas);
        scene.dialog.AttachView(phone.canvas);
        scene.Frames(1);
    }

    // The entry is a path below the content, so one inside the GM section is written with its
    // parent, as in GMMenu/RestAndTime.
    bool Shown(std::string_view entry) { return phone.Visible(std::string(content) + std::string(entry)); }
    bool Tap(std::string_view entry) { return phone.canvas.Click(std::string(content) + std::string(entry)); }

    // Declared first because the initialisers of the members that follow reach into it, and
    // members are initialised in declaration order.
    testing::TileScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    FlashView& flash = scene.flash;
    AbilityCheckView& check = scene.env.scene.Create<AbilityCheckView>();
    Menu& menu = scene.env.scene.Create<Menu>();
    testing::PhoneCanvas phone;
    PlayManager& play = scene.open.play;
    testing::TestCreature& hero = scene.open.Place("100000001", scene.open.ann);
    // A plain entity rather than a creature, for the cases where something is active but cannot
    // make an ability check.
    Entity& chest = scene.Make<Entity>("300000001", "chest");
};

TEST_F(MenuTest, TheEntriesFollowTheUserAndTheActiveEntity) {
    // The first fields set up the user and the game; the second row of flags says which entries
    // must then be visible.
    struct Case {
        const char* who;
        bool gm;
        bool viewingAsAnn;
        bool inInitiative;
        Entity* active;
        bool gmSection, rest, clear, details, back, check;
    };
    // Rest needs a GM outside initiative, and clearing needs a GM with an active entity. The check
    // needs a creature, whoever is signed in: the hero gives true, the chest false. A GM viewing
    // as Ann gets the player's entries plus the way back, and loses the GM section.
    const std::vector<Case> cases{
        {"GM in GM mode", true, false, false, nullptr, true, true, false, false, false, false},
        {"GM acting for a creature", true, false, false, &hero, true, true, true, false, false, true},
        {"GM acting for a chest", true, false, false, &chest, true, true, true, false, false, false},
        {"GM in initiative", true, false, true, &hero, true, false, true, false, false, true},
        {"player", false, false, false, nullptr, false, false, false, true, false, false},
        {"player with a creature", false, false, false, &hero, false, false, false, true, false, true},
        {"GM viewing as a player", true, true, false, &hero, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        scene.open.SignInAs(c.gm ? scene.open.gm : scene.open.ann);
        if (c.viewingAsAnn) {
            // Only the last row views as a player, so no later row inherits that state from this
            // shared fixture.
            play.ShowPlayerView(scene.open.ann);
        }
        // The hero's id stands for a running initiative and the empty text for none; the value is
        // written in each pass so that the initiative row does not leak into the next one.
        scene.open.game->current_initiative = c.inInitiative ? "100000001" : "";
        play.SetActiveEntity(c.active);
        // Called after the user, initiative and active entity are set, so the entries are judged
        // against this row's state.
        menu.Show();
        EXPECT_TRUE(menu.ActiveSelf());
        EXPECT_EQ(Shown("GMMenu"), c.gmSection);
        EXPECT_EQ(Shown("GMMenu/ViewAsPlayer"), c.gmSection);
        EXPECT_EQ(Shown("GMMenu/GameSettings"), c.gmSection);
        EXPECT_EQ(Shown("GMMenu/RestAndTime"), c.rest);
        EXPECT_EQ(Shown("GMMenu/ClearActiveEntity"), c.clear);
        EXPECT_EQ(Shown("GameDetails"), c.details);
        EXPECT_EQ(Shown("BackToGMView"), c.back);
        EXPECT_EQ(Shown("AbilityCheck"), c.check);
        EXPECT_TRUE(Shown("Invite") && Shown("Rules") && Shown("Exit"));
        // Closed again so that the next row's check for an active menu proves that its own Show
        // opened it.
        menu.SetActive(false);
    }
}

TEST_F(MenuTest, TheEntriesOpenTheirViewsOverTheClosedMenu) {
    platform::MemoryShareSheet share;
    engine::Scene& objects = scene.env.scene;
    // The scene creates the views and the list only points at them; the common base type lets one
    // loop check them all.
    const std::vector<std::pair<std::string_view, ScreenView*>> entries{
        {"GMMenu/ViewAsPlayer", &objects.Create<ChoosePlayerView>()},
        {"GMMenu/GameSettings", &objects.Create<EditGameView>()},
        {"GMMenu/RestAndTime", &objects.Create<TimeView>()},
        {"Invite", &objects.Create<InviteView>(share, platform::DevicePlatform::other)},
        {"GameDetails", &objects.Create<GameDetailsView>()},
    };
    for (const auto& [entry, view] : entries) {
        SCOPED_TRACE(entry);
        view->AttachView(phone.canvas);
        // The details are a player's entry.
        scene.open.SignInAs(entry == "GameDetails" ? scene.open.ann : scene.open.gm);
        menu.Show();
        ASSERT_TRUE(Tap(entry));
        EXPECT_TRUE(view->ActiveSelf());
        EXPECT_FALSE(menu.ActiveSelf());
        // Hidden again so that the next entry starts with only the menu open.
        view->SetActive(false);
    }
}

TEST_F(MenuTest, EditMapOpensTheSheetsMapTab) {
    BottomPanel& bottom = scene.env.scene.Create<BottomPanel>();
    bottom.Attach(phone.canvas, nullptr);
    bottom.mapTab->filled = true;
    bottom.chatTab->filled = true;
    bottom.chatTab->Select();
    // The map panel must start closed, otherwise its being open after the tap would prove nothing
    // about the entry.
    ASSERT_FALSE(bottom.mapTab->panel.IsActive());
    menu.Show();
    ASSERT_TRUE(Tap("GMMenu/EditMap"));
    EXPECT_TRUE(bottom.mapTab->panel.IsActive());
    EXPECT_FALSE(bottom.chatTab->panel.IsActive());
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(MenuTest, ClearingTheActiveEntityForgetsThisGamesStoredOneOnlyAndShowsEverything) {
    platform::StoredSettings& settings = scene.open.api.Settings();
    // The key is derived from the game's id, so two games keep separate stored entities.
    const std::string mine = PlayManager::ActiveEntityKey(scene.open.game->id);
    const std::string other = PlayManager::ActiveEntityKey("another-game");
    settings.SetString(mine, "100000001");
    settings.SetString(other, "100000009");
    play.SetActiveEntity(&hero);
    // Vision is switched off first, so finding it on after the tap shows that clearing switched it
    // back.
    lighting.SetVisionToggle(false);
    menu.Show();

    ASSERT_TRUE(Tap("GMMenu/ClearActiveEntity"));
    EXPECT_EQ(play.activeEntity, nullptr);
    EXPECT_TRUE(lighting.visionToggled);
    EXPECT_FALSE(settings.Find(mine).has_value());
    // The other game's value must survive, which rules out clearing by wiping all stored entities.
    EXPECT_EQ(settings.Find(other), "100000009");
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(MenuTest, TheAbilityCheckNeedsAnActiveCreature) {
    play.SetActiveEntity(&chest);
    menu.Show();
    // Called directly because the entry is hidden while a chest is active, so it could not be
    // tapped. The method has to refuse by itself, with a flash message.
    menu.AbilityCheck();
    EXPECT_EQ(flash.Messages(), std::vector<std::string>{"No active character."});
    EXPECT_TRUE(menu.ActiveSelf()) << "the menu stays";
    EXPECT_FALSE(check.ActiveSelf());

    play.SetActiveEntity(&hero);
    menu.Show();
    ASSERT_TRUE(Tap("AbilityCheck"));
    EXPECT_TRUE(check.ActiveSelf());
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(MenuTest, BackToTheGmViewEndsViewingAsThePlayer) {
    // The GM stays signed in and only the view changes, so the tap has something to undo.
    play.ShowPlayerView(scene.open.ann);
    menu.Show();
    ASSERT_TRUE(Tap("BackToGMView"));
    EXPECT_TRUE(play.IsGmMode());
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(MenuTest, EveryoneCanOpenTheTutorialsAndTheFeedbackDialog) {
    platform::MemoryUrlOpener urls;
    auto& tutorials = scene.env.scene.Create<TutorialsView>(urls);
    scene.env.scene.Create<FeedbackView>(urls, FeedbackLinks{});
    for (const Player& who : {scene.open.gm, scene.open.ann}) {
        SCOPED_TRACE(who.name);
        scene.open.SignInAs(who);
        menu.Show();
        phone.canvas.Update();
        ASSERT_TRUE(Tap("Tutorials"));
        EXPECT_TRUE(tutorials.ActiveSelf());
        EXPECT_FALSE(menu.ActiveSelf());
        tutorials.SetActive(false);
        menu.Show();
        phone.canvas.Update();
        ASSERT_TRUE(Tap("Feedback"));
        EXPECT_EQ(scene.dialog.Message(), "<b>Feedback</b>");
        // The dialog is answered before the next user's pass opens it again.
        scene.dialog.Press(4);
    }
}

TEST_F(MenuTest, RulesAreNotThereYetAndTheMenuStays) {
    menu.Show();
    ASSERT_TRUE(Tap("Rules"));
    EXPECT_EQ(scene.dialog.Message(), "Not yet implemented.");
    EXPECT_TRUE(menu.ActiveSelf());
}

TEST_F(MenuTest, ExitThrowsAwayUnsavedMapEditsBeforeTheGameCloses) {
    scene.maps.Set({3, 3}, "floor:0:Stone,0.5,0.5,0.5");
    // Confirms that the edit took hold, so that the empty square after the exit means it was
    // reverted.
    ASSERT_NE(scene.maps.Get(Square{3, 3}), nullptr);
    // What the map's first change after the tap found.
    std::optional<std::string> coverWhenReverted;
    // Records what the loading cover said at the first map change only; later changes leave the
    // value alone. With no cover showing it records "none", which tells that case apart from never
    // having been called.
    scene.maps.delegates.Add([&] {
        if (!coverWhenReverted) {
            coverWhenReverted = LoadingView::Showing() ? LoadingView::WaitingFor() : "none";
        }
    });
    menu.Show();
    ASSERT_TRUE(Tap("Exit"));
    EXPECT_EQ(scene.maps.Get(Square{3, 3}), nullptr) << "the edit is gone";
    const std::string closing = "Closing " + scene.open.game->name + "...";
    ASSERT_TRUE(coverWhenReverted.has_value());
    // The end state alone cannot show the order. If the close had begun first, the recorded cover
    // would already carry the closing text.
    EXPECT_NE(*coverWhenReverted, closing) << "reverted before the close began";
    EXPECT_TRUE(LoadingView::Showing());
    EXPECT_EQ(LoadingView::WaitingFor(), closing);
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(MenuTest, TheErrorsEntryComesWithTheFirstErrorAndOpensTheList) {
    menu.Show();
    EXPECT_FALSE(Shown("Errors"));
    // Logged while the menu is open, and the tap follows without another Show, so the entry has to
    // appear in the open menu.
    ErrorLogger::Log("broken", false);
    ASSERT_TRUE(Tap("Errors"));
    EXPECT_TRUE(scene.env.errorLogView.ActiveSelf());
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(MenuTest, TheMenuHidesWhenTheGameCloses) {
    menu.Show();
    scene.Frames(1);
    // Nothing is tapped here: the menu has to react to the game closing by itself.
    scene.Close();
    EXPECT_FALSE(menu.ActiveSelf());
}

} // namespace
} // namespace talemoot
