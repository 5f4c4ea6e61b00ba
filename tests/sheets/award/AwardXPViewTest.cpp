/*
 * Checks how experience from slain monsters, plus an extra typed in, is shared among the chosen
 * characters and sent as one log. A test fills the game with Hero and Slain, calls Show, changes
 * the extra or the toggles, and then takes the records that Award left pending. Those records come
 * in a fixed order: the game's slain list, one modify for each chosen character, and the chat
 * line. Taking them does not apply them, so characters and monsters stay as they were for the next
 * Show.
 */
#include "sheets/award/AwardXPView.h"

#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "rules/SlainMonster.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "sync/ChangeData.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class AwardXPViewTest : public ::testing::Test {
protected:
    AwardXPViewTest() {
        scene.dialog.AttachView(phone.canvas);
        view.AttachView(phone.canvas);
        scene.Connect();
        scene.Frames(1);
    }

    // A first-level fighter.
    static PlayerCharacter& Hero(testing::LogScene& in, const std::string& id, const std::string& name,
                                 int32_t xp) {
        PlayerCharacter& pc = in.Make<PlayerCharacter>(id, name);
        // The list is replaced by a single class at level 1, so the next level to reach is the
        // second.
        pc.classLevels = {ClassLevel(*CharacterClassManager::fighter(), StringMap::Parse("level:1"))};
        pc.xp = xp;
        return pc;
    }
    PlayerCharacter& Hero(const std::string& id, const std::string& name, int32_t xp = 0) {
        return Hero(scene, id, name, xp);
    }
    // Changes the game's list and not an open view, so it has to come before Show, which takes the
    // monsters over.
    void Slain(std::vector<SlainMonster> monsters) { scene.open.game->slainMonsters = std::move(monsters); }
    void Extra(std::string_view text) { view.AdditionalXPField().Edit(text); }
    bool Shown() { return phone.Visible("Canvas/AwardXPView"); }
    std::string LastPrompt() { return scene.dialog.History().empty() ? "" : scene.dialog.History().back(); }
    // The records of the award, which the test then takes off the pending log.
    std::vector<ChangeData> Awarded() {
        view.Award();
        // With nothing pending this gives an empty list, which is how the tests recognise a
        // refused award.
        return scene.TakeSent().value_or(std::vector<ChangeData>{});
    }
    Strings MonsterRows() {
        Strings rows;
        for (const auto& row : view.MonsterRows()) {
            rows.push_back(row->nameText.Text() + " " + row->xpText.Text());
        }
        return rows;
    }
    Strings Xps(const std::vector<ChangeData>& records) {
        Strings xps;
        for (const ChangeData& record : records) {
            // The game and chat records are passed over. What remains reads like "pc-1 34", with
            // "?" in place of a field the record lacks.
            if (record.Get("type") == "modify") {
                xps.push_back(record.Get("entity_id").value_or("?") + " " + record.Get("xp").value_or("?"));
            }
        }
        return xps;
    }

    // The scene stands first because the members below are created in it and are built in the
    // order of their declaration.
    testing::LogScene scene;
    // Created before the first call of Hero, which dereferences the fighter class that
    // CharacterClassManager gives.
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    testing::PhoneCanvas phone;
    AwardXPView& view = scene.env.scene.Create<AwardXPView>();
};

TEST_F(AwardXPViewTest, ThePoolIsSharedRoundingUpAndTheLogClearsNamesAndRaisesEveryChosenCharacter) {
    Hero("pc-1", "Scout");
    Hero("pc-2", "Healer", 100);
    Hero("pc-3", "Warden");
    Slain({{"Goblin", 50}, {"Wolf", 25}});
    view.Show();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(MonsterRows(), (Strings{"Goblin 50", "Wolf 25"}));
    EXPECT_TRUE(view.ClearButton().IsActiveInHierarchy());
    Extra("25");
    EXPECT_EQ(view.TotalText().Text(), "100");
    // The pool is 50 + 25 + 25 = 100. A third of it is 33.3, rounded up to 34, so the three
    // together receive 102.
    EXPECT_EQ(view.PlayerTotalText().Text(), "34");

    const std::vector<ChangeData> records = Awarded();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].Get("type"), "game");
    // An emptied monster list is written as the word "none".
    EXPECT_EQ(records[0].Get("slain_monsters"), "none");
    // The record carries the character's new total and not the gain: Healer had 100 and goes to
    // 134.
    EXPECT_EQ(Xps(records), (Strings{"pc-1 34", "pc-2 134", "pc-3 34"}));
    EXPECT_EQ(records[4].Get("type"), "chat");
    EXPECT_EQ(records[4].Get("message"), "awarded Scout, Healer, and Warden 34xp.");
    EXPECT_EQ(records[4].Get("subject"), scene.open.gm.name);
    EXPECT_FALSE(Shown());
}

TEST_F(AwardXPViewTest, TheExtraCountsOnlyAsA32BitIntegerAndThePoolMustBePositive) {
    struct Case {
        const char* extra;
        int64_t total;
    };
    Hero("pc-1", "Scout");
    Slain({{"Goblin", 100}});
    view.Show();
    // Text that is not a whole number within 32 bits counts as no extra, while spaces around a
    // number are allowed. The largest extra gives 2147483647 + 100 = 2147483747, so the total
    // itself needs 64 bits.
    for (const Case& c :
         {Case{"", 100}, Case{"abc", 100}, Case{"25", 125}, Case{" -30 ", 70}, Case{"2.5", 100},
          Case{"2147483647", 2147483747}, Case{"2147483648", 100}, Case{"-2147483649", 100}}) {
        Extra(c.extra);
        EXPECT_EQ(view.GetTotal(), c.total) << c.extra;
        EXPECT_EQ(view.TotalText().Text(), std::to_string(c.total)) << c.extra;
    }
    // With the goblin's 100 these leave pools of 0 and -100. Both are refused, and the view stays
    // open for another try.
    for (const char* extra : {"-100", "-200"}) {
        Extra(extra);
        EXPECT_TRUE(Awarded().empty()) << extra;
        EXPECT_EQ(LastPrompt(), "Cannot award zero or negative xp.") << extra;
        EXPECT_TRUE(Shown());
    }
}

TEST_F(AwardXPViewTest, TheShareIsTheExactCeilingAndExperienceStopsAtTheLargestItCanHold) {
    struct Case {
        int64_t pool;
        int64_t count;
        int64_t share;
    };
    // The ceiling of a negative pool goes towards zero, so -5 among 2 is -2.5 and then -2. A count
    // of 0 gives 0 instead of a division. In 16777216 among 7 the remainder is 1, which is enough
    // to raise the share from 2396745 to 2396746.
    for (const Case& c :
         {Case{100, 3, 34}, Case{99, 3, 33}, Case{1, 64, 1}, Case{16777216, 64, 262144},
          Case{16777216, 7, 2396746}, Case{4294967294, 3, 1431655765}, Case{-5, 2, -2}, Case{7, 0, 0}}) {
        EXPECT_EQ(AwardXPView::Share(c.pool, c.count), c.share) << c.pool << "/" << c.count;
    }
    // Up to 2^24 the exact ceiling agrees with a single-precision division.
    for (int64_t pool = 16777216 - 2000; pool <= 16777216; ++pool) {
        for (int64_t count = 1; count <= 64; ++count) {
            const float share = std::ceil(static_cast<float>(pool) / static_cast<float>(count));
            ASSERT_EQ(AwardXPView::Share(pool, count), static_cast<int64_t>(share)) << pool << "/" << count;
        }
    }

    // 2147483000 + 1000 would pass the largest 32-bit value, so the record must hold 2147483647
    // and not a wrapped negative number.
    Hero("pc-1", "Veteran", 2147483000);
    Slain({});
    view.Show();
    Extra("1000");
    EXPECT_EQ(Xps(Awarded()), (Strings{"pc-1 2147483647"}));
}

TEST_F(AwardXPViewTest, AnEmptyListShowsANoneRowWithoutClearButtonAndStillSendsTheClearingFirst) {
    Hero("pc-1", "Scout");
    Slain({});
    view.Show();
    // The "none" row is a placeholder, not a monster, and adds nothing to the total.
    EXPECT_EQ(MonsterRows(), (Strings{"none 0"}));
    EXPECT_FALSE(view.ClearButton().IsActiveInHierarchy());
    EXPECT_EQ(view.TotalText().Text(), "0");
    Extra("40");
    const std::vector<ChangeData> records = Awarded();
    // The clearing record goes out even though there was nothing to clear, so the modify and the
    // chat keep their positions.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Get("type"), "game");
    EXPECT_EQ(records[0].Get("slain_monsters"), "none");
    EXPECT_EQ(Xps(records), (Strings{"pc-1 40"}));

    // Opened again, the extra of the last award is not offered twice.
    view.Show();
    EXPECT_EQ(view.AdditionalXPField().Text(), "");
    EXPECT_EQ(view.TotalText().Text(), "0");
}

TEST_F(AwardXPViewTest, NothingToAwardToIsRefused) {
    // Without a character the view does not open at all; with one that is not chosen, further
    // down, it opens and the award is refused.
    view.Show();
    EXPECT_EQ(LastPrompt(), "There are no player characters to recieve experience");
    EXPECT_FALSE(Shown());

    Hero("pc-1", "Scout");
    Slain({{"Goblin", 50}});
    view.Show();
    // Flipping the toggle from on to off takes the only character out, and a share among nobody
    // shows as 0.
    view.AllToggle().Flip();
    EXPECT_EQ(view.PlayerTotalText().Text(), "0");
    EXPECT_TRUE(Awarded().empty());
    EXPECT_EQ(LastPrompt(), "Must choose one or more players.");
    EXPECT_TRUE(Shown());
}

TEST_F(AwardXPViewTest, TheAllToggleFollowsTheRowsAndSetsThem) {
    Hero("pc-1", "Scout");
    Hero("pc-2", "Healer");
    Slain({{"Goblin", 50}});
    view.Show();
    const std::vector<AwardXPPlayerRow*> rows = view.PlayerRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->toggle.toggle.IsOn());
    EXPECT_TRUE(view.AllToggle().IsOn());

    // One row switched off is enough to switch the All toggle off, and the remaining character
    // takes the whole 50. With both rows on the share is 25 again.
    rows[1]->toggle.toggle.Flip();
    EXPECT_FALSE(view.AllToggle().IsOn());
    EXPECT_EQ(view.PlayerTotalText().Text(), "50");
    rows[1]->toggle.toggle.Flip();
    EXPECT_TRUE(view.AllToggle().IsOn());
    EXPECT_EQ(view.PlayerTotalText().Text(), "25");

    // In the other direction, the All toggle sets both rows at once and the share follows.
    view.AllToggle().Flip();
    EXPECT_FALSE(rows[0]->toggle.toggle.IsOn());
    EXPECT_FALSE(rows[1]->toggle.toggle.IsOn());
    EXPECT_EQ(view.PlayerTotalText().Text(), "0");
    view.AllToggle().Flip();
    EXPECT_TRUE(rows[0]->toggle.toggle.IsOn() && rows[1]->toggle.toggle.IsOn());
    EXPECT_EQ(view.PlayerTotalText().Text(), "25");
}

TEST_F(AwardXPViewTest, TheChatNamesThoseWhoseShareReachesTheirNextLevel) {
    // Level 2 is reached at 300 experience: Scout needs 10, Healer 5, Warden 11.
    Hero("pc-1", "Scout", 290);
    Hero("pc-2", "Healer", 295);
    Hero("pc-3", "Warden", 289);
    Slain({{"Goblin", 30}});
    view.Show();
    // The share is 30 / 3 = 10. Scout reaches exactly 300 and Healer 305, which both count; Warden
    // stops at 299 and is not named.
    EXPECT_EQ(Awarded().back().Get("message"),
              "awarded Scout, Healer, and Warden 10xp. Scout and Healer have enough xp to level up.");

    view.Show();
    // The goblin is still on the game's list, so the pool is 30 - 20 = 10, and Scout alone gets
    // the same 10 as before.
    Extra("-20");
    const std::vector<AwardXPPlayerRow*> rows = view.PlayerRows();
    rows[1]->toggle.toggle.Flip();
    rows[2]->toggle.toggle.Flip();
    EXPECT_EQ(Awarded().back().Get("message"), "awarded Scout 10xp. Scout has enough xp to level up.");

    view.Show();
    Extra("-20");
    // Show has chosen all the characters again, so switching off the first two leaves Warden. The
    // rows are asked for anew after each Show.
    view.PlayerRows()[0]->toggle.toggle.Flip();
    view.PlayerRows()[1]->toggle.toggle.Flip();
    EXPECT_EQ(Awarded().back().Get("message"), "awarded Warden 10xp.");
}

TEST_F(AwardXPViewTest, MonstersSlainAndCharactersDeletedWhileOpenAreNeitherLostNorRead) {
    Hero("pc-1", "Scout");
    Hero("pc-2", "Healer");
    Slain({{"Goblin", 50}, {"Wolf", 50}});
    view.Show();
    // The orc comes after Show, so it is not in the total. The clearing takes away only the
    // monsters that were shown, and "Orc,100" stays on the list for the next award.
    scene.open.game->slainMonsters.push_back({"Orc", 100});
    scene.open.models.DeleteEntity("pc-2");
    // Refresh drops the deleted character from the division: 100 goes to one instead of 50 to each
    // of two.
    view.Refresh();
    EXPECT_EQ(view.TotalText().Text(), "100");
    EXPECT_EQ(view.PlayerTotalText().Text(), "100");

    const std::vector<ChangeData> records = Awarded();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Get("slain_monsters"), "Orc,100");
    EXPECT_EQ(Xps(records), (Strings{"pc-1 100"}));
    EXPECT_EQ(records[2].Get("message"), "awarded Scout 100xp.");
}

TEST_F(AwardXPViewTest, ClearingAsksThenSendsTheClearingAloneAndShowsTheNoneRow) {
    Hero("pc-1", "Scout");
    Slain({{"Goblin", 50}});
    view.Show();
    scene.open.game->slainMonsters.push_back({"Wolf", 25});
    view.ClearMonsters();
    EXPECT_EQ(LastPrompt(), "Are you sure you wish to clear the slain monster list?");
    // Button 1 declines and button 0 confirms. Declining must leave both the pending log and the
    // shown rows untouched.
    scene.dialog.Press(1);
    EXPECT_FALSE(scene.TakeSent()) << "not confirmed, nothing goes";
    EXPECT_EQ(MonsterRows(), (Strings{"Goblin 50"}));

    view.ClearMonsters();
    scene.dialog.Press(0);
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ((*sent)[0].Get("slain_monsters"), "Wolf,25");
    // The view shows the cleared state although the wolf, slain after Show, is still in the game's
    // list.
    EXPECT_EQ(MonsterRows(), (Strings{"none 0"}));
    EXPECT_FALSE(view.ClearButton().IsActiveInHierarchy());
    EXPECT_EQ(view.TotalText().Text(), "0");
}

TEST_F(AwardXPViewTest, ARefusedLogKeepsTheDialogAndDisconnectionHidesIt) {
    Hero("pc-1", "Scout");
    Slain({{"Goblin", 50}});
    view.Show();
    // This chat stays pending, and a second log cannot go out until it is taken. The award fails
    // for that reason, and the one record taken afterwards is the chat.
    ASSERT_TRUE(scene.logs.SendChange(testing::LogScene::Chat("first")));
    view.Award();
    EXPECT_TRUE(Shown()) << "another log was pending";
    EXPECT_EQ(scene.TakeSent()->size(), 1u);

    scene.open.play.Disconnected(1000, "");
    EXPECT_FALSE(Shown());
}

TEST_F(AwardXPViewTest, NamesAreShownAsTheyAre) {
    Hero("pc-1", "<b>Scout</b>");
    Slain({{"<i>Goblin</i>", 50}});
    view.Show();
    const AwardXPPlayerRow& row = *view.PlayerRows().front();
    // With rich text off, the tags in a name appear as characters and do not style the label.
    EXPECT_FALSE(row.toggle.label.richText);
    EXPECT_EQ(row.toggle.label.Text(), "<b>Scout</b>");
    EXPECT_FALSE(view.MonsterRows().front()->nameText.richText);
    EXPECT_EQ(MonsterRows(), (Strings{"<i>Goblin</i> 50"}));
}

} // namespace
} // namespace talemoot
