// Experience and levels on screen with real input: the app is the GM; a player's fighter is on the
// board and two slain monsters on the game's list. The GM awards their experience with an extra
// amount, then raises the fighter twice through the level-up dialog, the second time with
// experience for yet another level, so the dialog waits for the log and opens again. The award
// opens from the game menu's entry, the level-up from the details panel's row after the GM's
// question, as a user reaches them.
#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DialogView.h"
#include "screens/common/MenuButton.h"
#include "screens/play/ChatLogView.h"
#include "server/TestServer.h"
#include "sheets/creation/LevelUpView.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Dropdown.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;
using testing::ScreenSize;

const std::string award = "Canvas/AwardXPView/Panel/";
const std::string awardBody = award + "Body/Viewport/Content/";
const std::string levelUp = "Canvas/LevelUpView/Panel/";
const std::string page = levelUp + "Body/Viewport/Content/";
const std::string confirm = page + "Confirm/";
const std::string heroId = "100000001";
const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string basic = details + "Scroll/Viewport/Content/Pages/Basic/";
const std::string awardNotice = "Canvas/PlayScreen/MenuButton/Button/AwardXPNotification";

class ExperienceFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    PlayerCharacter* Hero() const { return window.Object<ModelManager>().GetEntity<PlayerCharacter>(heroId); }
    const ChatRowData* ChatRow(const std::string& message) const {
        const ChatLogView* log = ChatLogView::instance;
        if (log == nullptr) {
            return nullptr;
        }
        const auto found = std::ranges::find_if(
            log->rowsData, [&](const ChatRowData& row) { return row.message == message; });
        return found == log->rowsData.end() ? nullptr : &*found;
    }
    bool Settled() const { return !window.Object<LogManager>().pendingLog; }
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }
    // The player's device's own record of the hero.
    std::string PlayersHero() { return player.Ok("state " + heroId); }
    // Brings the widget into the scrolled body's view, as a user's scrolling would.
    // settle: frames run after the tap, as a user's next look would see them.
    bool Click(const std::string& body, const std::string& path, bool settle = true) {
        for (int i = 0; i < 60; ++i) {
            const QRect shown = window.PixelsOf(body);
            const QRect wanted = window.PixelsOf(path);
            if (wanted.bottom() <= shown.bottom() && wanted.top() >= shown.top()) {
                break;
            }
            window.app->canvas.Scroll(body, wanted.top() < shown.top() ? -60.0f : 60.0f);
            window.RunFor(30);
        }
        if (settle) {
            return window.Click(path);
        }
        if (!window.Shows(path)) {
            return false;
        }
        QTest::mouseClick(&window.view, Qt::LeftButton, {}, window.PixelsOf(path).center());
        return true;
    }
    // The game menu's entry, scrolled to where a phone's screen shows it.
    void OpenAward() {
        ASSERT_TRUE(window.OpenMenu());
        window.ScrollIntoView("Canvas/Menu/Panel/Body", menu + "GMMenu/AwardExperience");
        ASSERT_TRUE(window.Click(menu + "GMMenu/AwardExperience"));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(awardBody + "AdditionalXP"); }));
        EXPECT_FALSE(window.Shows("Canvas/Menu/Panel")) << "the menu makes way for the dialog";
    }
    void Award(const std::string& extra) {
        ASSERT_NO_FATAL_FAILURE(OpenAward());
        ASSERT_TRUE(window.Type(awardBody + "AdditionalXP", extra));
    }
    // The GM taps Scout on the board behind the details tab, presses the level-up row's button and
    // confirms the question about levelling up a player's character.
    void OpenLevelUp() {
        ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Details"));
        bool shown = false;
        // A tap on the creature already selected may let go of it: then the next tap takes it again.
        for (int tap = 0; tap < 2 && !shown; ++tap) {
            window.Tap(window.PointOf(Hero()->Position()));
            shown = window.RunUntil([&] { return window.LabelText(basic + "name/Input") == "Scout"; }, 3000);
        }
        ASSERT_TRUE(shown) << "the details show Scout";
        ASSERT_TRUE(window.Click(details + "Tabs/Basic/Background"));
        window.ScrollIntoView(details + "Scroll", basic + "LevelUp/LevelUpButton");
        ASSERT_TRUE(window.Click(basic + "LevelUp/LevelUpButton"));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(testing::DialogButton(1)); }));
        EXPECT_EQ(window.app->dialog.Message(),
                  "As GM, are you sure you want to level up piet's character?  It's weird.");
        const std::vector<std::string> labels = testing::DialogButtonLabels(window);
        const auto confirmAt = std::ranges::find(labels, "Confirm");
        ASSERT_NE(confirmAt, labels.end()) << ::testing::PrintToString(labels);
        ASSERT_TRUE(
            window.Click(testing::DialogButton(static_cast<std::size_t>(confirmAt - labels.begin()))));
        ASSERT_TRUE(
            window.RunUntil([&] { return window.Shows(page + "ChooseClass/ExistingClasses/Class0"); }));
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    integration::ClientProcess player{"piet", server.Port()};
};

TEST_P(ExperienceFlow, TheGmAwardsTheSlainMonstersAndRaisesTheFighterTwice) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    const std::string playerId = player.Ok("signup piet@example.com secret1");
    const std::string gameId = player.Ok("join " + window.app->play.currentGame->invite_code);
    player.Ok("connect " + gameId);
    player.Ok("draw 0 0 6 4 stone_floor:0:");
    player.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":")j" + heroId +
        R"j(","position":"1,1","name":"Scout","player_id":")j" + playerId +
        R"j("},{"type":"modify","entity_id":")j" + heroId +
        R"j(","Fighter":"level:1","constitution":"14","intelligence":"10","xp":"0","hpMax":"12","hp":"12"},)j"
        R"j({"type":"game","slain_monsters":"Goblin,50;Wolf,50"}])j");
    ASSERT_TRUE(window.RunUntil([&] {
        const PlayerCharacter* hero = Hero();
        return hero != nullptr && !hero->classLevels.empty() &&
               window.app->play.currentGame->slainMonsters.size() == 2;
    }));

    // The award: the rows, the pool with the extra, the chat line, the player's record. The menu
    // button's notice of monsters to award goes once the dialog has opened.
    ASSERT_TRUE(MenuButton::instance != nullptr);
    MenuButton::instance->ShowAwardXPNotification();
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(awardNotice); }));
    ASSERT_NO_FATAL_FAILURE(Award("200"));
    EXPECT_EQ(window.LabelText(awardBody + "Players/Row0/Label/Text"), "Scout");
    EXPECT_EQ(window.LabelText(awardBody + "Monsters/Row0/Name"), "Goblin");
    EXPECT_EQ(window.LabelText(awardBody + "Monsters/Row1/XP"), "50");
    EXPECT_EQ(window.LabelText(awardBody + "Total/Value"), "300");
    EXPECT_EQ(window.LabelText(awardBody + "Each/Value"), "300");
    Shot("award");
    ASSERT_TRUE(window.Click(award + "Buttons/Award"));
    const std::string awarded = "awarded Scout 300xp. Scout has enough xp to level up.";
    ASSERT_TRUE(window.RunUntil([&] { return Settled() && ChatRow(awarded) != nullptr; }));
    EXPECT_FALSE(window.Shows(award + "Buttons/Award"));
    EXPECT_NE(PlayersHero().find(R"("xp":"300")"), std::string::npos) << PlayersHero();
    EXPECT_NE(player.Ok("game").find(R"("slain_monsters":"none")"), std::string::npos) << player.Ok("game");
    EXPECT_FALSE(window.Shows(awardNotice)) << "cleared by the award";
    ASSERT_NO_FATAL_FAILURE(OpenAward());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(awardBody + "Monsters/Row0/Name"); }));
    EXPECT_EQ(window.LabelText(awardBody + "Monsters/Row0/Name"), "none");
    EXPECT_EQ(window.LabelText(awardBody + "Monsters/Row0/XP"), "0");
    EXPECT_FALSE(window.Shows(awardBody + "Clear"));
    ASSERT_TRUE(window.Click(award + "Buttons/Close"));

    // The first level: the class page, Multiclass, a refused Wizard, then Fighter.
    ASSERT_NO_FATAL_FAILURE(OpenLevelUp());
    EXPECT_EQ(window.LabelText(page + "ChooseClass/ExistingClasses/Class0/Label"), "Fighter Level 1");
    ASSERT_TRUE(Click(levelUp + "Body", page + "ChooseClass/Multiclass"));
    ASSERT_TRUE(window.RunUntil(
        [&] { return window.Shows(page + "ChooseClass/MulticlassSection/NewClasses/Class4"); }));
    std::vector<std::string> offered;
    for (int i = 0; i < 5; ++i) {
        offered.push_back(window.LabelText(page + "ChooseClass/MulticlassSection/NewClasses/Class" +
                                           std::to_string(i) + "/Label"));
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Barbarian", "Bard", "Cleric", "Rogue", "Wizard"}));
    Shot("levelup-classes");
    ASSERT_TRUE(Click(levelUp + "Body", page + "ChooseClass/MulticlassSection/NewClasses/Class4"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    EXPECT_EQ(window.app->dialog.History().back(), "Multiclassing to Wizard requires Intelligence 13");
    ASSERT_TRUE(window.Click(dialogOk));
    ASSERT_TRUE(Click(levelUp + "Body", page + "ChooseClass/ExistingClasses/Class0"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(confirm + "ConfirmButton"); }));
    EXPECT_EQ(window.LabelText(confirm + "HitPoints/Value"), "1d10+2");
    EXPECT_EQ(window.LabelText(confirm + "Class"), "Fighter");
    EXPECT_EQ(window.LabelText(confirm + "ClassLevel"), "1 -> 2");
    const LevelUpRows* rows = window.Object<LevelUpView>().Rows();
    ASSERT_TRUE(rows != nullptr && rows->classAbilities.Rows().size() == 1u);
    EXPECT_EQ(rows->classAbilities.Rows().front()->ability->name, "Action Surge");
    Shot("levelup-confirm");
    ASSERT_TRUE(Click(levelUp + "Body", confirm + "ConfirmButton"));
    ASSERT_TRUE(window.RunUntil([&] { return Settled() && ChatRow("leveled up!") != nullptr; }));
    EXPECT_FALSE(window.Shows(confirm + "ConfirmButton"));
    const ChatRowData& raised = *ChatRow("leveled up!");
    EXPECT_EQ(raised.subject, "Scout");
    // "HP Roll: 1d10: N = N ..." with the minimum of 6 and Constitution's +2.
    const std::string rolls = raised.rolls;
    ASSERT_EQ(rolls.rfind("HP Roll: 1d10: ", 0), 0u) << rolls;
    const int die = std::stoi(rolls.substr(std::string("HP Roll: 1d10: ").size()));
    const int gain = 2 + std::max(die, 6);
    ASSERT_TRUE(window.RunUntil([&] {
        return PlayersHero().find(R"("hpMax":")" + std::to_string(12 + gain) + "\"") != std::string::npos;
    })) << PlayersHero();
    EXPECT_NE(PlayersHero().find(R"("hp":")" + std::to_string(12 + gain) + "\""), std::string::npos);

    // 2700 experience at level 2: the confirmation waits for the log, then the class page again.
    ASSERT_NO_FATAL_FAILURE(Award("2400"));
    ASSERT_TRUE(window.Click(award + "Buttons/Award"));
    ASSERT_TRUE(window.RunUntil([&] {
        const PlayerCharacter* hero = Hero();
        return Settled() && hero != nullptr && hero->xp == 2700;
    }));
    ASSERT_NO_FATAL_FAILURE(OpenLevelUp());
    EXPECT_EQ(window.LabelText(page + "ChooseClass/ExistingClasses/Class0/Label"), "Fighter Level 2");
    ASSERT_TRUE(Click(levelUp + "Body", page + "ChooseClass/ExistingClasses/Class0"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(confirm + "ConfirmButton"); }));
    EXPECT_EQ(window.LabelText(confirm + "ClassLevel"), "2 -> 3");
    rows = window.Object<LevelUpView>().Rows();
    ASSERT_FALSE(rows->classAbilities.Rows().empty());
    const LevelUpAbilityView* archetype = rows->classAbilities.Rows().front();
    EXPECT_EQ(archetype->ability->name, "Martial Archetype");
    ASSERT_FALSE(archetype->Dropdowns().empty());
    const ui::Dropdown& path = *archetype->Dropdowns().front();
    EXPECT_EQ(path.Options().at(static_cast<std::size_t>(path.Index())), "champion");
    ASSERT_FALSE(rows->pathAbilities.Rows().empty());
    EXPECT_EQ(rows->pathAbilities.Rows().front()->ability->name, "Improved Critial");
    Shot("levelup-path");
    // The local server answers within a frame or two: the waiting state is read at the tap itself
    // (a grab would already show the page that follows).
    ASSERT_TRUE(Click(levelUp + "Body", confirm + "ConfirmButton", false));
    EXPECT_TRUE(window.Object<LevelUpView>().AgainLoading().IsActiveInHierarchy());
    EXPECT_FALSE(window.Object<LevelUpView>().ConfirmSection().IsActiveInHierarchy());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "ChooseClass/ExistingClasses/Class0"); }));
    EXPECT_EQ(window.LabelText(page + "ChooseClass/ExistingClasses/Class0/Label"), "Fighter Level 3");
    EXPECT_FALSE(window.Shows(page + "AgainLoading"));
    Shot("levelup-again");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExperienceFlow,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
