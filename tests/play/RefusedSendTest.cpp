/*
 * Runs six player actions, first with their log taken and then under two kinds of refusal, and
 * checks that a refused one leaves no trace. Taking a log shows the chat tab and leaves the log
 * pending; a refusal must leave the tab, the recent abilities and the pending log as they were.
 * Every pass resets this shared state first, as the actions all go through the same hero and log
 * manager.
 */
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "play/BasicActions.h"
#include "rules/Openable.h"
#include "support/CatalogueRoom.h"
#include "support/LogScene.h"
#include "support/Paths.h"
#include "sync/ScreenPort.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Strings = std::vector<std::string>;

// Ann's hero beside a chest, a locked chest and a torch, each a player's action that sends one
// log and then shows the chat.
class RefusedSendTest : public testing::CatalogueRoom {
protected:
    // The model's name is part of the settings key "hero-recent-abilities", which the test deletes
    // before every pass.
    RefusedSendTest() { hero.model = "hero"; }

    bool ChatTabSelected() const {
        const BottomPanelTab* tab = scene.bottom.chatTab;
        return tab && tab->panel.IsActive();
    }
    std::optional<int32_t> PendingId() const {
        return scene.logs.pendingLog ? std::optional<int32_t>(scene.logs.pendingLog->log_id) : std::nullopt;
    }

    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
};

TEST_F(RefusedSendTest, ARefusedLogShowsNoChatAndMarksNoAbilityRecent) {
    // The outer optional says whether the action was refused, the inner one which log waits then.
    // With 99 the earlier log must still be waiting, and with an empty inner value none may be. A
    // bare nullopt would mean the action was taken.
    struct Refusal {
        const char* label;
        std::function<void()> arrange;
        // The log waiting after the action when it was refused; none when it was taken.
        std::optional<std::optional<int32_t>> waiting;
    };
    const std::vector<Refusal> refusals{
        {"taken", [] {}, std::nullopt},
        {"a log still pending",
         [&] { scene.logs.pendingLog = LogScene::MakeLog(99, {LogScene::Chat("on its way")}); },
         std::optional<int32_t>(99)},
        {"the GM viewing as Ann",
         [&] {
             scene.open.SignInAs(scene.open.gm);
             scene.open.play.ShowPlayerView(scene.open.ann);
         },
         std::optional<int32_t>()},
    };
    Entity& chest = Place("chest", {1, 0});
    Entity& locked = Place("locked_chest", {0, 1});
    Entity& torch = Place("torch", {1, 1});
    struct Case {
        const char* label;
        std::function<void()> act;
        bool marksRecent;
    };
    const std::vector<Case> cases{
        {"opening a chest", [&] { PartOf<Openable>(chest).DoOpenChange(true); }, false},
        {"trying a locked chest", [&] { PartOf<Openable>(locked).DoOpenChange(true); }, false},
        {"lighting a torch", [&] { PartOf<LightSource>(torch).Light(); }, false},
        {"a move",
         [&] {
             scene.logs.Move(hero, testing::Path({{0, 0}, {-1, 0}}));
         },
         false},
        {"an ability's use", [&] { Dodge(&hero).TargetSelected(nullptr); }, true},
        {"an action of its own records", [&] { DropProne(&hero).TargetSelected(nullptr); }, false},
    };
    for (const Refusal& refusal : refusals) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.label) + ", " + refusal.label;
            // The order matters: the traces of the last pass go first, then Ann is signed in, and
            // the refusal comes last, because one of them signs in the GM instead.
            scene.logs.pendingLog.reset();
            scene.open.ports.settings.DeleteKey("hero-recent-abilities");
            ActAsAnn();
            refusal.arrange();
            // The map tab stands in for a tab a screen has filled, so that the chat tab can be left.
            scene.bottom.mapTab->filled = true;
            ScreenPort::Get().SelectMapTab();
            ASSERT_FALSE(ChatTabSelected()) << label;
            c.act();
            const bool taken = !refusal.waiting;
            EXPECT_EQ(ChatTabSelected(), taken) << label;
            // Dodge alone marks itself recent, and only when its log was taken; the other actions
            // must leave the list empty even then.
            EXPECT_EQ(hero.RecentAbilities(), taken && c.marksRecent ? Strings{"Dodge"} : Strings{}) << label;
            if (taken) {
                EXPECT_TRUE(scene.logs.pendingLog) << label;
            } else {
                EXPECT_EQ(PendingId(), *refusal.waiting) << label;
            }
        }
    }
}

} // namespace
} // namespace talemoot
