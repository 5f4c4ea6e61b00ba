/*
 * Exercises the dialog that divides a pool of healing among several creatures. Open sends a
 * request whose callback stores each answer and returns the accept flag, which decides whether the
 * dialog closes. The tests drag sliders and press buttons on a phone canvas, then compare the
 * limits, the unallocated rest and the answers. Row numbers follow the order of the candidates in
 * the request: scout, squire, ogre, knight, fallen.
 */
#include "screens/play/PreserveLifeView.h"

#include "play/PlayManager.h"
#include "support/AttackScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Label.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
constexpr std::string_view content = "Canvas/PreserveLifeView/Panel/Body/Viewport/Content/";

// The dialog on a phone for Hero, the friendly healer, with two hurt friends, a hurt enemy whose
// name holds markup, a friend at full health and a dead one.
class PreserveLifeViewTest : public ::testing::Test {
protected:
    // The creatures already exist when this body runs. It gives each its hit points, from which
    // the tests' slider limits follow, and makes the healer the active entity.
    PreserveLifeViewTest() {
        view.AttachView(phone.canvas);
        scene.scene.dialog.AttachView(phone.canvas);
        healer.friendly = true;
        Hurt(scout, 27, 30);
        Hurt(squire, 10, 20);
        Hurt(ogre, 3, 20);
        Hurt(knight, 20, 20);
        Hurt(fallen, 0, 10);
        fallen.dead = true;
        scene.scene.open.play.SetActiveEntity(&healer);
        scene.scene.Frames(1);
    }
    // Sets the current and the new hit points to the same value, so no change is left pending on
    // the creature.
    static void Hurt(Entity& creature, int32_t hp, int32_t hpMax) {
        creature.hpMax = hpMax;
        creature.hp = creature.newHp = hp;
    }
    void Open(int32_t pool) {
        HpPoolRequest request;
        request.healerId = healer.id;
        request.candidateIds = {scout.id, squire.id, ogre.id, knight.id, fallen.id};
        request.totalHp = pool;
        // Every answer is recorded, including refused ones; the returned flag tells the dialog
        // whether the send was accepted.
        request.result = [this](std::vector<HpAllocation> shares) {
            answers.push_back(shares);
            return accept;
        };
        PreserveLifeView::Show(std::move(request));
        // Laid out here because Slide works from the sliders' rectangles.
        phone.canvas.Layout();
    }
    static std::string Row(int row, std::string_view rest) {
        return std::string(content) + "Rows/Row" + std::to_string(row) + "/" + std::string(rest);
    }
    // The slider must exist but need not be visible: the limits of the full and the dead creature
    // are read through here too.
    ui::Slider& Slider(int row) {
        return dynamic_cast<ui::Slider&>(*phone.canvas.Find(Row(row, "Amount/Slider")));
    }
    // Drags the row's slider to the fraction of its track, as a finger would.
    void Slide(int row, float fraction) {
        const ui::Rect& rect = Slider(row).GetRect();
        // The usable track starts and ends half the slider's height inside its rectangle. For a
        // slider at x 0, 200 wide and 20 high, fraction 0.5 gives 10 + 0.5 * 180 = 100 and
        // fraction 1 gives 190.
        const float inset = rect.height / 2;
        ASSERT_TRUE(phone.canvas.Slide(Row(row, "Amount/Slider"),
                                       rect.x + inset + fraction * (rect.width - 2 * inset)));
    }
    std::string Unallocated() { return phone.LabelText(std::string(content) + "Unallocated"); }
    bool Press(std::string_view button) {
        return phone.canvas.Click("Canvas/PreserveLifeView/Panel/Buttons/" + std::string(button));
    }
    // Each answer as "id:hp" texts.
    static Strings Shares(const std::vector<HpAllocation>& shares) {
        Strings texts;
        for (const HpAllocation& share : shares) {
            texts.push_back(share.entityId + ":" + std::to_string(share.hp));
        }
        return texts;
    }
    // Removes an entity by passing a delete record to the game's models, so the dialog has to
    // notice the loss itself.
    void Delete(const std::string& id) {
        ChangeData record;
        record.Set("type", "delete");
        record.Set("entity_id", id);
        scene.scene.open.models.ProcessDelete(nullptr, record);
    }

    testing::AttackScene scene;
    testing::PhoneCanvas phone;
    PreserveLifeView& view = scene.scene.env.scene.Create<PreserveLifeView>();
    PlayerCharacter& healer = scene.Hero("healer-1", 0);
    testing::TestCreature& scout = scene.Creature("scout-1", "Scout", 1, true);
    testing::TestCreature& squire = scene.Creature("squire-1", "Squire", 2, true);
    testing::TestCreature& ogre = scene.Creature("ogre-1", "Ogre <b>", 3);
    testing::TestCreature& knight = scene.Creature("knight-1", "Knight", 4, true);
    testing::TestCreature& fallen = scene.Creature("fallen-1", "Fallen", 5, true);
    std::vector<std::vector<HpAllocation>> answers;
    // Tests clear this to play a refused send, after which the dialog must stay open.
    bool accept = true;
};

TEST_F(PreserveLifeViewTest, RowsShowNamesAsWrittenEnemiesInRedAndNoSliderForTheFullOrDead) {
    Open(10);
    ASSERT_TRUE(view.Shown());
    ASSERT_EQ(view.Rows().size(), 5u);
    EXPECT_EQ(Unallocated(), "Unallocated: 10");
    // The markup in the name must come out as plain characters, not as formatting.
    EXPECT_EQ(phone.LabelText(Row(2, "Name")), "Ogre <b>");
    const auto colour = [this](int row) {
        return dynamic_cast<ui::Label&>(*phone.canvas.Find(Row(row, "Name"))).color;
    };
    // Loose bounds are enough to tell the enemy's red from the friend's darker text without fixing
    // exact colours.
    EXPECT_GT(colour(2).r, 0.6f);
    EXPECT_LT(colour(2).g, 0.2f);
    EXPECT_LT(colour(0).r, 0.3f);
    struct Case {
        int row;
        bool slider;
        float most;
    };
    // The scout misses 3, the squire may take half its 20, the ogre what is in the pool.
    for (const Case c :
         {Case{0, true, 3}, Case{1, true, 10}, Case{2, true, 10}, Case{3, false, 0}, Case{4, false, 0}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(phone.Visible(Row(c.row, "Amount/Slider")), c.slider);
        EXPECT_EQ(phone.Visible(Row(c.row, "CannotHeal")), !c.slider);
        // The rows that cannot be healed still have a slider behind the hidden one, with a limit
        // of 0.
        EXPECT_EQ(Slider(c.row).MaxValue(), c.most);
        EXPECT_EQ(phone.LabelText(Row(c.row, "Amount/HP")), "0");
    }
}

TEST_F(PreserveLifeViewTest, SlidingOneRowSharesWhatIsLeftWithTheOthersAndResetGivesAllBack) {
    Open(10);
    Slide(1, 1);
    EXPECT_EQ(phone.LabelText(Row(1, "Amount/HP")), "10");
    EXPECT_EQ(Unallocated(), "Unallocated: 0");
    // With the pool empty the scout can take nothing, while the squire keeps its limit of 10
    // because its own share counts as available to it.
    EXPECT_EQ(Slider(0).MaxValue(), 0);
    EXPECT_EQ(Slider(1).MaxValue(), 10);
    Slide(1, 0.5f);
    EXPECT_EQ(Slider(1).Value(), 5);
    EXPECT_EQ(Unallocated(), "Unallocated: 5");
    // With 5 left the scout is held by its 3 missing points and the ogre by the pool.
    EXPECT_EQ(Slider(0).MaxValue(), 3);
    EXPECT_EQ(Slider(2).MaxValue(), 5);

    ASSERT_TRUE(Press("Reset"));
    EXPECT_EQ(Unallocated(), "Unallocated: 10");
    EXPECT_EQ(Slider(1).Value(), 0);
    EXPECT_EQ(phone.LabelText(Row(1, "Amount/HP")), "0");
    EXPECT_EQ(Slider(2).MaxValue(), 10);
}

TEST_F(PreserveLifeViewTest, UseRefusesNothingAndAsksOnlyWhileAFriendCouldTakeMore) {
    Open(10);
    ASSERT_TRUE(Press("Use"));
    EXPECT_EQ(scene.scene.dialog.Message(), "No HP allocated.");
    // Dismisses the notice; nothing may have been sent.
    scene.scene.dialog.Press(0);
    EXPECT_TRUE(answers.empty());

    // The scout at its cap, 7 left that the squire could take.
    Slide(0, 1);
    ASSERT_TRUE(Press("Use"));
    EXPECT_EQ(scene.scene.dialog.Message(), "You could allocate 7 more hp, are you sure?");
    EXPECT_TRUE(answers.empty());
    // The first button confirms, and only then is the answer sent. It lists every candidate, also
    // those with a share of 0.
    scene.scene.dialog.Press(0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Shares(answers[0]),
              (Strings{"scout-1:3", "squire-1:0", "ogre-1:0", "knight-1:0", "fallen-1:0"}));
    EXPECT_FALSE(view.Shown());

    // Friends at their caps and room left only for the enemy: no question.
    Open(15);
    Slide(0, 1);
    Slide(1, 1);
    // 15 less 3 for the scout and 10 for the squire leaves 2, which only the ogre could still
    // take.
    EXPECT_EQ(Unallocated(), "Unallocated: 2");
    const std::size_t dialogs = scene.scene.dialog.History().size();
    ASSERT_TRUE(Press("Use"));
    // An unchanged dialog history shows that no question was asked, which the last message alone
    // could not tell.
    EXPECT_EQ(scene.scene.dialog.History().size(), dialogs);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Shares(answers[1]),
              (Strings{"scout-1:3", "squire-1:10", "ogre-1:0", "knight-1:0", "fallen-1:0"}));
}

TEST_F(PreserveLifeViewTest, ARefusedSendKeepsTheSharesADeletedCandidateIsDroppedAndTheHealerGoingCloses) {
    Open(10);
    Slide(1, 0.5f);
    // The squire's 5 leave 5 in the pool, which is now the ogre's limit, so 0.6 of the track is 3
    // and 2 remain.
    Slide(2, 0.6f);
    EXPECT_EQ(Unallocated(), "Unallocated: 2");
    accept = false;
    ASSERT_TRUE(Press("Use"));
    // Confirms the question, which comes up because the scout could still take the 2 left.
    scene.scene.dialog.Press(0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(view.Shown());
    // The refused answer was recorded, but the dialog keeps the shares so that they can be sent
    // again.
    EXPECT_EQ(Slider(1).Value(), 5);

    // The squire deleted: its share goes back to the pool and it is not in the answer.
    Delete("squire-1");
    EXPECT_EQ(view.Rows().size(), 4u);
    // The 2 left over plus the squire's 5; the ogre's 3 stay allocated.
    EXPECT_EQ(Unallocated(), "Unallocated: 7");
    accept = true;
    ASSERT_TRUE(Press("Use"));
    scene.scene.dialog.Press(0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Shares(answers[1]), (Strings{"scout-1:0", "ogre-1:3", "knight-1:0", "fallen-1:0"}));

    // The healer deleted: the dialog closes without an answer.
    Open(10);
    ASSERT_TRUE(view.Shown());
    Delete("healer-1");
    EXPECT_FALSE(view.Shown());
    // The count is unchanged, so closing this way did not call back.
    EXPECT_EQ(answers.size(), 2u);
}

} // namespace
} // namespace talemoot
