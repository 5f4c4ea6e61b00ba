/*
 * Tests the dice roller in two layers. The parser tests turn typed expressions into rolls made of
 * terms, write them back and check the reason given for each refusal. The view tests then roll
 * with scripted random numbers and follow the result into the log's pending record, or into the
 * chat rows when the roll is secret. They also cover the recent list, which is kept in the stored
 * settings and offered as buttons.
 */
#include "screens/play/RollDiceView.h"

#include "screens/common/FlashView.h"
#include "screens/play/ChatLogView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/ScriptedRandom.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

using Part = RollDiceView::RollPart;

// The parse error's text of an expression, or "" when it parses.
std::string ParseError(std::string_view expression) {
    // Only the parser's own exception is turned into text; any other would escape and fail the
    // test.
    try {
        RollDiceView::ParseRollString(expression);
    } catch (const RollDiceView::RollParseException& error) {
        return error.what();
    }
    return "";
}

TEST(RollDiceParse, ExpressionsReadAndWriteBackAsTerms) {
    struct Case {
        const char* typed;
        const char* written;
    };
    // Writing back normalises: spaces are dropped, kh becomes k, and the stray x after a keep
    // count is ignored. The last row's terms would add up to more than 32 bits can hold, but
    // parsing keeps them apart and does not sum them.
    const Case cases[]{
        {"2d6+3", "2d6 + 3"},
        {"d20,d20", "d20, d20"},
        {"4d6k3", "4d6k3"},
        {"2d20kl1", "2d20kl1"},
        {"2d20kh1", "2d20k1"},
        {"2d6k1x", "2d6k1"},
        {"10-d4", "10 - d4"},
        {" 3 d 8 ", "3d8"},
        {"d1000000", "d1000000"},
        {"1000d6", "1000d6"},
        {"", ""},
        {"2000000000+2000000000", "2000000000 + 2000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RollDiceView::StringifyRolls(RollDiceView::ParseRollString(c.typed)), c.written) << c.typed;
    }
    // The first index picks the roll between commas, the second the term within it.
    const auto keep = RollDiceView::ParseRollString("2d20kl1")[0][0];
    EXPECT_EQ(keep.keepLowest, 1);
    EXPECT_EQ(keep.keepHighest, 0);
    const auto subtracted = RollDiceView::ParseRollString("10-d4")[0];
    // The minus is stored on the term that follows it, so the 10 stays positive and the d4 carries
    // the flag.
    EXPECT_FALSE(subtracted[0].negative);
    EXPECT_TRUE(subtracted[1].negative);
    EXPECT_EQ(subtracted[1].numSides, 4);
}

TEST(RollDiceParse, BadExpressionsAreRefusedWithTheirReason) {
    struct Case {
        const char* typed;
        const char* error;
    };
    // A keep count must be below the number of dice, so d20k1 fails with its single die. The limit
    // of 1000 dice covers the whole expression, across plus signs and commas: 600 + 401 and 500 +
    // 501 both make 1001. A number too large to read is refused as a number when it counts dice,
    // but as a keep count it gets the keep message.
    const Case cases[]{
        {"d20-", "expected roll after -"},
        {"d20+", "expected roll after +"},
        {"-3", "missing roll"},
        {"d20,,d6", "missing roll"},
        {"2d", "expected number: "},
        {"xd6", "expected number: x"},
        {"2dx", "expected number: x"},
        {"d20k1", "modifierNumber must be less than number of dice"},
        {"3d6k99999999999", "modifierNumber must be less than number of dice"},
        {"d0", "sides must be between 1 and 1000000"},
        {"d1000001", "sides must be between 1 and 1000000"},
        {"1001d6", "too many dice (at most 1000)"},
        {"600d6+401d4", "too many dice (at most 1000)"},
        {"500d6,501d6", "too many dice (at most 1000)"},
        {"99999999999d6", "expected number: 99999999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseError(c.typed), c.error) << c.typed;
    }
    // Constant terms are not dice.
    EXPECT_EQ(ParseError("1000d6+5000"), "");
    // A long chain of terms needs no deep stack.
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i) {
        chain += "+1";
    }
    // The leading 1 plus 100000 added terms, all in a single roll.
    EXPECT_EQ(RollDiceView::ParseRollString(chain)[0].size(), 100001u);
}

// The roller on a phone in an open game where Gwen, the GM, is signed in, with the chat log.
class RollDiceViewTest : public ::testing::Test {
protected:
    // Both views are attached before the scene starts, and the roller is shown last, so each test
    // begins with it open.
    RollDiceViewTest() {
        chatLog.AttachView(phone.canvas);
        view.AttachView(phone.canvas);
        scene.env.scene.Start();
        view.Show();
        phone.canvas.Update();
    }

    // Empty until a roll has been stored; the default entries offered before that are not written
    // to the settings.
    std::optional<std::string> Stored() const { return scene.open.api.Settings().Find("recent_rolls"); }

    testing::LogScene scene;
    testing::PhoneCanvas phone;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    ChatLogView& chatLog = scene.env.scene.Create<ChatLogView>(scene.chat);
    RollDiceView& view = scene.env.scene.Create<RollDiceView>();
};

TEST_F(RollDiceViewTest, ARollPostsItsTotalsAndDetailLinesAndHidesTheRoller) {
    EXPECT_EQ(view.DiceField().Text(), "d20");
    ASSERT_EQ(view.RecentButtons().size(), 3u);
    EXPECT_EQ(view.RecentButtons()[1]->rollString, "d6");
    testing::ScriptedRandom random;
    // The scripted dice show 4 and 5, so the total is 4 + 5 + 3 = 12.
    random.QueueInts({4, 5});
    view.DoRoll("2d6+3");
    ASSERT_TRUE(scene.logs.pendingLog);
    const ChangeData& record = scene.logs.pendingLog->changes.at(0);
    EXPECT_EQ(record.Get("message"), "rolled 2d6+3: 12");
    // Each term gets its own line: dice with their faces and sum, a constant just as its number.
    EXPECT_EQ(record.Get("rolls"), "2d6: 4, 5 = 9\n3");
    EXPECT_EQ(record.Get("subject"), "Gwen");
    EXPECT_EQ(record.GetBool("emote"), true);
    EXPECT_EQ(record.GetChatType("chattype"), ChatType::playerAction);
    EXPECT_FALSE(view.ActiveSelf());
    // The new roll goes in front of the three defaults, separated by semicolons.
    EXPECT_EQ(Stored(), "2d6+3;d20;d6;d8");

    // A refused log keeps the roller open.
    view.Show();
    // Nothing here has cleared the first roll's pending log when the second roll is made.
    random.QueueInts({7});
    view.DoRoll("d20");
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(view.DiceField().Text(), "d20");
}

TEST_F(RollDiceViewTest, TotalsOfSeveralRollsAndSubtractedDiceAndTheEmptyField) {
    view.SecretToggle().SetIsOn(true);
    testing::ScriptedRandom random;
    // One number per die in the order typed: 14, then 3, then 10 - 3 = 7 for the last roll.
    random.QueueInts({14, 3, 3});
    view.DoRoll("d20,d20,10-d4");
    ASSERT_FALSE(chatLog.rowsData.empty());
    const ChatRowData& row = chatLog.rowsData.back();
    EXPECT_EQ(row.message, "<i>secretly</i> rolled d20,d20,10-d4: 14, 3, 7");
    // The subtracted d4 is listed without its sign; only the total in the message reflects the
    // minus.
    EXPECT_EQ(row.rolls, "1d20: 14 = 14\n1d20: 3 = 3\n10\n1d4: 3 = 3");
    // A secret roll becomes a local chat row with this id instead of a log entry, and its row
    // shows no buttons.
    EXPECT_EQ(row.logId, -1);
    EXPECT_TRUE(row.emote);
    EXPECT_EQ(row.type, ChatType::playerAction);
    EXPECT_EQ(row.subject, "Gwen");
    // Nothing is sent.
    EXPECT_FALSE(scene.logs.pendingLog);
    EXPECT_FALSE(chatLog.rowsPool[0]->buttons.IsActive());

    view.Show();
    view.DoRoll("  ");
    // Blank input is no error: it rolls nothing and totals 0. The message keeps the two typed
    // spaces after its own, and the blank entry joins the recent list as well.
    EXPECT_EQ(chatLog.rowsData.back().message, "<i>secretly</i> rolled   : 0");
    EXPECT_EQ(RollDiceView::GetRecentRolls(),
              (std::vector<std::string>{"  ", "d20,d20,10-d4", "d20", "d6", "d8"}));
}

TEST_F(RollDiceViewTest, ParseErrorsFlashCapitalisedAndLeaveTheRollerOpen) {
    for (const char* typed : {"d20-", "d20k1", "d0", "1001d6"}) {
        view.DoRoll(typed);
    }
    // The parser's texts start in lower case without a full stop; the flash adds both.
    EXPECT_EQ(flash.Messages(), (std::vector<std::string>{"Expected roll after -.",
                                                          "ModifierNumber must be less than number of dice.",
                                                          "Sides must be between 1 and 1000000.",
                                                          "Too many dice (at most 1000)."}));
    EXPECT_TRUE(view.ActiveSelf());
    // A refused expression must not reach the recent list or the log.
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(scene.logs.pendingLog);

    view.helpText = "Type the dice to roll.";
    view.Help();
    EXPECT_EQ(scene.dialog.Message(), "Type the dice to roll.");
    // Leaving the game closes the roller.
    scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(view.ActiveSelf());
}

TEST_F(RollDiceViewTest, AddingADieCountsItIntoTheLastRoll) {
    struct Case {
        const char* field;
        int32_t sides;
        const char* after;
    };
    // A die of the same size as the last term raises that term's count, keeping its sign, so
    // adding a d4 to d20 - d4 subtracts two. Any other size is appended with a plus. After a comma
    // only the last roll changes, and an empty field starts a new one.
    const Case cases[]{{"d20 + 2", 6, "d20 + 2 + d6"},
                       {"d20 + 2 + d6", 6, "d20 + 2 + 2d6"},
                       {"d20 - d4", 4, "d20 - 2d4"},
                       {"", 8, "d8"},
                       {"d6, d20", 20, "d6, 2d20"}};
    for (const Case& c : cases) {
        view.DiceField().SetText(c.field);
        view.DoAdd(c.sides);
        EXPECT_EQ(view.DiceField().Text(), c.after) << c.field;
    }
    view.DiceField().SetText("d20-");
    view.DoAdd(6);
    // A field that does not parse is left as typed, and the parser's reason is flashed.
    EXPECT_EQ(view.DiceField().Text(), "d20-");
    EXPECT_EQ(flash.Messages().back(), "Expected roll after -.");

    // The chooser offers the sizes; one chosen is added.
    view.DiceField().SetText("d20");
    view.Add();
    EXPECT_EQ(scene.dialog.Buttons(),
              (std::vector<std::string>{"d4", "d6", "d8", "d10", "d12", "d20", "d100", "Cancel"}));
    // Buttons count from 0, so 6 is the d100.
    scene.dialog.Press(6);
    EXPECT_EQ(view.DiceField().Text(), "d20 + d100");
}

TEST_F(RollDiceViewTest, TheRecentListKeepsRepeatsAndItsNewestTwenty) {
    view.SecretToggle().SetIsOn(true);
    testing::ScriptedRandom random;
    // The first roll is written differently to mark the oldest entry. With the three defaults
    // there would be 22 entries, so the limit of 20 drops d6 and d8 and leaves d4 at index 18 and
    // d20 at 19.
    for (int i = 0; i < 19; ++i) {
        random.QueueInts({1});
        view.DoRoll(i == 0 ? "d4" : "1d4");
    }
    std::vector<std::string> recent = RollDiceView::GetRecentRolls();
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent[0], "1d4");
    EXPECT_EQ(recent[1], "1d4");
    EXPECT_EQ(recent[18], "d4");
    EXPECT_EQ(recent[19], "d20");
    view.Show();
    EXPECT_EQ(view.RecentButtons().size(), 20u);
    EXPECT_EQ(view.DiceField().Text(), "1d4");
    // The field lower-cases what is typed; the clear button shows while it holds text.
    phone.canvas.Update();
    // Edits through the canvas as typing would, unlike the SetText calls elsewhere, so the
    // lower-casing is exercised.
    phone.canvas.EditText("Canvas/RollDiceView/Panel/Dice/Field", "2D6");
    EXPECT_EQ(view.DiceField().Text(), "2d6");
    EXPECT_TRUE(view.ClearButton().IsActive());
    phone.canvas.Click("Canvas/RollDiceView/Panel/Dice/Clear");
    EXPECT_FALSE(view.ClearButton().IsActive());
    random.QueueInts({2});
    // The last button holds d20, and clicking it rolls at once. The roll enters at the front and
    // the oldest entry falls off, so the size stays at 20.
    view.RecentButtons()[19]->Click();
    EXPECT_EQ(RollDiceView::GetRecentRolls().front(), "d20");
    EXPECT_EQ(RollDiceView::GetRecentRolls().size(), 20u);
}

} // namespace
} // namespace talemoot
