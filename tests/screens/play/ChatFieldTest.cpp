/*
 * Drives a chat field through a simulated phone canvas and checks what reaches the log, the
 * dialog, the flash messages and the field itself. Text, focus and submits enter through the
 * canvas by path; a send that is taken shows up as the scene's pending log, while a refused one
 * leaves none. The second fixture builds on the first and adds a fake server, so a connection can
 * drop while a line is pending and reopen with chosen logs. Those tests depend on order: the drop
 * comes first, then the new channel opens and sends its logs, and then the field's text is judged.
 */
#include "screens/play/ChatField.h"

#include "screens/common/FlashView.h"
#include "support/FakeWebSocket.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr std::string_view fieldPath = "Canvas/ChatField/Input/Field";

// The chat field on a phone in an open game where Gwen, the GM, is signed in.
class ChatFieldTest : public ::testing::Test {
protected:
    ChatFieldTest() {
        field.AttachView(phone.canvas);
        scene.env.scene.Start();
        phone.canvas.Update();
    }

    void Type(std::string_view text) { phone.canvas.EditText(fieldPath, text); }
    std::optional<std::string> SentMessage() const {
        if (!scene.logs.pendingLog || scene.logs.pendingLog->changes.empty()) {
            return std::nullopt;
        }
        return scene.logs.pendingLog->changes[0].Get("message");
    }

    // Declaration order matters: the initialisers of flash and field create them inside scene, so
    // scene has to be constructed before both.
    testing::LogScene scene;
    testing::PhoneCanvas phone;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    ChatField& field = scene.env.scene.Create<ChatField>();
};

TEST_F(ChatFieldTest, ARefusedSendKeepsWhatWasTyped) {
    testing::TestCreature& ogre = scene.open.Place("100000001", std::nullopt);
    ogre.SetName("Ogre");
    testing::TestCreature& bobs = scene.open.Place("100000002", scene.open.bob);
    struct Case {
        const char* what;
        Entity* active;
        bool dead;
        bool emote;
        const char* prompt;
        const char* flash;
    };
    // A null prompt or flash means that outlet is not checked for the case, not that it stayed
    // silent.
    const Case cases[]{
        {"no entity", nullptr, false, false,
         "No current entity, uncheck the box if you want to chat out of character", nullptr},
        {"dead", &ogre, true, false, "Ogre can't chat because they are dead.", nullptr},
        {"dead emote", &ogre, true, true, "Ogre can't emote because they are dead.", nullptr},
        {"another player's, even for the GM", &bobs, false, false, nullptr,
         "Can't chat as another player's character."},
    };
    // The cases share one field and one ogre, so each pass sets the entity, the dead flag, both
    // toggles, the options and the text again before it submits. Otherwise the emote turned on for
    // the third case would carry over into the fourth.
    for (const Case& c : cases) {
        scene.open.play.activeEntity = c.active;
        ogre.dead = c.dead;
        field.InCharacter().SetIsOn(true);
        field.EmoteToggle().SetIsOn(c.emote);
        field.ChatOptions().SetActive(true);
        Type("Hello there");
        phone.canvas.Submit(fieldPath);
        if (c.prompt != nullptr) {
            EXPECT_EQ(scene.dialog.Message(), c.prompt) << c.what;
        }
        if (c.flash != nullptr) {
            // ASSERT rather than EXPECT, because back() on an empty list is undefined and the test
            // has to stop first.
            ASSERT_FALSE(flash.Messages().empty()) << c.what;
            EXPECT_EQ(flash.Messages().back(), c.flash) << c.what;
        }
        EXPECT_FALSE(scene.logs.pendingLog) << c.what;
        // A refusal costs the user nothing: the text, the emote choice and the open options all
        // stay for another try.
        EXPECT_EQ(field.Input().Text(), "Hello there") << c.what;
        EXPECT_EQ(field.EmoteToggle().IsOn(), c.emote) << c.what;
        EXPECT_TRUE(field.ChatOptions().IsActive()) << c.what;
    }

    // The log itself refuses the GM viewing as a player.
    scene.open.play.activeEntity = nullptr;
    // Speaking out of character takes the entity checks out of play, so the refusal below comes
    // from viewPlayer being Ann while Gwen is signed in. The field still holds "Hello there" from
    // the last case, so nothing is typed again.
    field.InCharacter().SetIsOn(false);
    scene.open.play.viewPlayer = scene.open.ann;
    phone.canvas.Submit(fieldPath);
    EXPECT_FALSE(scene.logs.pendingLog);
    EXPECT_EQ(field.Input().Text(), "Hello there");
}

TEST_F(ChatFieldTest, ATakenSendClearsTheInputTheEmoteAndTheOptions) {
    field.InCharacter().SetIsOn(false);
    field.EmoteToggle().SetIsOn(true);
    // Focus alone opens the options; the field is still empty at this point.
    phone.canvas.FocusChanged(fieldPath, true);
    EXPECT_TRUE(field.ChatOptions().IsActive());
    // An empty send only hides the options.
    phone.canvas.Submit(fieldPath);
    EXPECT_FALSE(field.ChatOptions().IsActive());
    EXPECT_FALSE(scene.logs.pendingLog);

    field.ChatOptions().SetActive(true);
    // The markup goes into the record exactly as typed, neither escaped nor stripped. Escaping is
    // left to ChatLogRow, which does it when the row is shown.
    Type("<b>waves</b>");
    phone.canvas.Submit(fieldPath);
    // The next line reads the pending log, so the test must stop here if there is none. The
    // dialog's message is printed because a refusal may have put its reason there.
    ASSERT_TRUE(scene.logs.pendingLog) << scene.dialog.Message();
    const ChangeData& record = scene.logs.pendingLog->changes.at(0);
    EXPECT_EQ(record.Get("message"), "<b>waves</b>");
    // With the in-character toggle off, the subject is the signed-in player's name and the chat
    // type is recorded to match.
    EXPECT_EQ(record.Get("subject"), "Gwen");
    EXPECT_EQ(record.GetBool("emote"), true);
    EXPECT_EQ(record.GetChatType("chattype"), ChatType::outOfCharacter);
    EXPECT_EQ(field.Input().Text(), "");
    EXPECT_FALSE(field.EmoteToggle().IsOn());
    EXPECT_FALSE(field.ChatOptions().IsActive());
}

TEST_F(ChatFieldTest, TheLabelNamesWhoSpeaksCutToItsLength) {
    testing::TestCreature& hero = scene.open.Place("100000003", scene.open.gm);
    // The name has 21 characters and the label keeps the first 12: "Bartholomew" and the space
    // after it. The closing tag is added after the cut, so it is never lost.
    hero.SetName("Bartholomew the Grand");
    field.InCharacter().SetIsOn(false);
    field.UpdateChattingAs();
    EXPECT_EQ(field.ChattingAsText().Text(), "Chatting as: <b>Gwen</b>");
    scene.open.play.SetActiveEntity(&hero);
    // The GM's toggle is not turned on by a new active entity, only made interactable.
    EXPECT_TRUE(field.InCharacter().interactable);
    EXPECT_FALSE(field.InCharacter().IsOn());
    phone.canvas.FocusChanged(fieldPath, true);
    // The click alone refreshes the label, without a call to UpdateChattingAs.
    EXPECT_TRUE(phone.canvas.Click("Canvas/ChatField/Options/InCharacter/Toggle"));
    EXPECT_EQ(field.ChattingAsText().Text(), "Chatting as: <b>Bartholomew </b>");
    // With no entity left to speak for, the toggle is turned off as well as locked.
    scene.open.play.SetActiveEntity(nullptr);
    EXPECT_FALSE(field.InCharacter().IsOn());
    EXPECT_FALSE(field.InCharacter().interactable);
    // With viewPlayer empty there is no out-of-character name either, and the label falls back to
    // "No One".
    scene.open.play.viewPlayer.reset();
    field.UpdateChattingAs();
    EXPECT_EQ(field.ChattingAsText().Text(), "Chatting as: <b>No One</b>");
}

TEST_F(ChatFieldTest, TheOptionsHideAWhileAfterEditingEndsEmptyAndTheKeyboardHidesTheClearButton) {
    phone.canvas.FocusChanged(fieldPath, true);
    phone.canvas.FocusChanged(fieldPath, false);
    // The delay is longer than 9 seconds and at most 11: nine one-second frames leave the options
    // open here, and eleven close them further down.
    scene.env.Frames(9, 1.0);
    EXPECT_TRUE(field.ChatOptions().IsActive());
    // A toggle's change puts the hiding off.
    phone.canvas.Click("Canvas/ChatField/Options/Emote/Toggle");
    // The nine frames before the click and these five make 14 seconds since editing ended, past
    // the point where the options would have closed without the click.
    scene.env.Frames(5, 1.0);
    EXPECT_TRUE(field.ChatOptions().IsActive());
    phone.canvas.FocusChanged(fieldPath, true);
    Type("draft");
    phone.canvas.FocusChanged(fieldPath, false);
    // Twelve seconds exceed the delay, so what keeps the options open is the "draft" in the field.
    scene.env.Frames(12, 1.0);
    EXPECT_TRUE(field.ChatOptions().IsActive());
    phone.canvas.FocusChanged(fieldPath, true);
    Type("");
    phone.canvas.FocusChanged(fieldPath, false);
    scene.env.Frames(11, 1.0);
    EXPECT_FALSE(field.ChatOptions().IsActive());

    Type("draft");
    EXPECT_TRUE(field.ClearButton().IsActive());
    // The clear button needs both text in the field and a keyboard height of 0. A height of 250
    // hides it although "draft" is still there, and going back to 0 shows it again without an
    // edit.
    field.OnKeyboardHeightChanged(250);
    EXPECT_FALSE(field.ClearButton().IsActive());
    field.OnKeyboardHeightChanged(0);
    EXPECT_TRUE(field.ClearButton().IsActive());
    phone.canvas.Click("Canvas/ChatField/Input/Clear");
    EXPECT_EQ(field.Input().Text(), "");
    EXPECT_FALSE(field.ClearButton().IsActive());
}

TEST_F(ChatFieldTest, HiddenWhileTheGameLoadsThenInCharacterForAPlayerWithAnEntity) {
    testing::TestCreature& hers = scene.open.Place("100000004", scene.open.ann);
    field.ChatOptions().SetActive(true);
    scene.open.play.onConnectCallbacks.Run();
    EXPECT_FALSE(field.View()->IsActive());
    // The options are checked after a canvas update, which gives the field a chance to react to
    // its view being hidden.
    phone.canvas.Update();
    EXPECT_FALSE(field.ChatOptions().IsActive());

    // Ann plays her own creature: she speaks in character.
    scene.open.SignInAs(scene.open.ann);
    // The member is set directly, not through SetActiveEntity, so it is the load callback that has
    // to work out the toggle.
    scene.open.play.activeEntity = &hers;
    scene.logs.initialLoadCompleteCallbacks.Run();
    EXPECT_TRUE(field.View()->IsActive());
    EXPECT_TRUE(field.InCharacter().IsOn());
    // The GM in GM mode speaks as themself.
    scene.open.SignInAs(scene.open.gm);
    // The creature is still the active entity, so the toggle goes off because of who is signed in,
    // not for want of an entity.
    scene.logs.initialLoadCompleteCallbacks.Run();
    EXPECT_FALSE(field.InCharacter().IsOn());

    Type("half a thought");
    field.EmoteToggle().SetIsOn(true);
    // Clear does more than empty the text: it drops the emote and turns in-character on, although
    // that toggle was off just above.
    field.Clear();
    EXPECT_EQ(field.Input().Text(), "");
    EXPECT_FALSE(field.EmoteToggle().IsOn());
    EXPECT_TRUE(field.InCharacter().IsOn());
}

// The game's channel, as its server end does it: the server has no logs to send, or these.
class ChatFieldChannelTest : public ChatFieldTest {
protected:
    ChatFieldChannelTest() {
        scene.open.api.SetBaseWebsocketUrl("ws://127.0.0.1:8080/prod");
        scene.open.play.currentGame.reset();
        scene.open.play.ConnectToGame(scene.open.game);
        // An empty load leaves the field visible at the start of each test. If the asserts in
        // Opens fail here, GoogleTest skips the test body, as it does after any fatal failure in a
        // fixture's constructor.
        Opens({});
    }

    // The server end of the newest channel.
    testing::FakeWebSocketServer& Server() { return scene.open.ports.webSockets.Last(); }
    void Settle() {
        // A round waits for the sockets and then runs one frame. Repeating it lets an answer set
        // off further traffic and have that handled too.
        for (int i = 0; i < 4; ++i) {
            scene.open.ports.webSockets.WaitIdle();
            scene.Frames(1);
        }
    }
    void Opens(const std::vector<Log>& logs) {
        Server().Accept();
        Settle();
        if (!logs.empty()) {
            Server().Push(LogsResponse{logs}.ToJson());
        }
        // The marker is sent even when there are no logs, since it is what ends the initial load.
        // It is a JSON string, so the inner quotes belong to the message.
        Server().Push("\"Done Sending Logs\"");
        Settle();
        // When Opens is called from a test body, a failed assert returns from Opens only and the
        // test goes on.
        ASSERT_TRUE(scene.logs.initialLoadComplete);
        ASSERT_TRUE(field.View()->IsActive());
    }
    // Says the line; the log is on its way when the connection drops, and the app reconnects.
    Log SayThenLoseTheConnection(std::string_view line, const std::function<void()>& meanwhile) {
        Type(line);
        phone.canvas.Submit(fieldPath);
        // ASSERT needs a function that returns void, so this is an EXPECT, and value_or supplies
        // an empty Log if nothing is pending. The copy is taken before the drop so that tests can
        // later serve it as the server's own.
        EXPECT_TRUE(scene.logs.pendingLog) << scene.dialog.Message();
        Log sent = scene.logs.pendingLog.value_or(Log{});
        meanwhile();
        Server().Drop();
        Settle();
        // Last() is now the channel of the reconnect, which has not been accepted yet. Nothing
        // received on it means the line was not sent again unasked.
        EXPECT_TRUE(scene.open.ports.webSockets.Last().Received().empty()) << "a new channel";
        return sent;
    }
    // Counts over everything flashed so far, so a second lost line gives 2, not 1.
    std::ptrdiff_t NotSent() const {
        return std::ranges::count(flash.Messages(), LogManager::messageNotSent);
    }
};

TEST_F(ChatFieldChannelTest, ALineTheLostConnectionTookGoesBackIntoTheFieldUnlessSomethingNewWasTyped) {
    field.EmoteToggle().SetIsOn(true);
    SayThenLoseTheConnection("Hold the door", [] {});
    EXPECT_EQ(NotSent(), 1);
    // A load without the line tells the client that the server never stored it, so the line may be
    // offered again.
    Opens({});
    EXPECT_EQ(field.Input().Text(), "Hold the door");
    EXPECT_TRUE(field.EmoteToggle().IsOn());
    EXPECT_TRUE(field.ClearButton().IsActive());

    // Sent again as it was; the user types on while it is on its way, and what they typed stays.
    phone.canvas.Submit(fieldPath);
    ASSERT_TRUE(scene.logs.pendingLog);
    EXPECT_EQ(scene.logs.pendingLog->changes.at(0).Get("emote"), "True");
    // The server's list is read next, so the send has to have arrived. Exactly one match shows
    // that the line went over this channel once.
    scene.open.ports.webSockets.WaitIdle();
    EXPECT_EQ(std::ranges::count_if(
                  Server().Received(),
                  [](const std::string& text) { return text.find("Hold the door") != std::string::npos; }),
              1);
    // Text typed after the submit wins: the loss is still reported, hence the count of 2, but
    // neither the lost words nor their emote overwrite the field.
    Type("wait for me");
    Server().Drop();
    Settle();
    Opens({});
    EXPECT_EQ(NotSent(), 2);
    EXPECT_EQ(field.Input().Text(), "wait for me");
    EXPECT_FALSE(field.EmoteToggle().IsOn());
    EXPECT_EQ(scene.chat.rowsData.size(), 0u);
    for (const std::string& report : scene.env.Reports()) {
        ADD_FAILURE() << report;
    }
}

TEST_F(ChatFieldChannelTest, ALineTheServerTookComesBackOnceAndNotIntoTheField) {
    Log sent = SayThenLoseTheConnection("Hold the door", [&] {
        // The acknowledgement arrives before the drop, so the line counts as delivered: nothing is
        // flashed and nothing goes back into the field.
        Server().Push("\"Log added\"");
        Settle();
    });
    EXPECT_EQ(NotSent(), 0);
    sent.created_at = 1798286400000;
    Opens({sent});
    EXPECT_EQ(field.Input().Text(), "");
    ASSERT_EQ(scene.chat.rowsData.size(), 1u);
    EXPECT_EQ(scene.chat.rowsData[0].message, "Hold the door");
    EXPECT_FALSE(scene.logs.pendingLog);
}

TEST_F(ChatFieldChannelTest, ALineTheServerStoredWithoutSayingSoComesBackOnceAndLeavesTheField) {
    Log sent = SayThenLoseTheConnection("Hold the door", [] {});
    // Without an acknowledgement the line is reported as not sent although the server has it. The
    // next load settles it: the same log is found there, so one row appears and the field stays
    // empty.
    EXPECT_EQ(NotSent(), 1);
    sent.created_at = 1798286400000;
    Opens({sent});
    EXPECT_EQ(field.Input().Text(), "");
    ASSERT_EQ(scene.chat.rowsData.size(), 1u);
    EXPECT_EQ(scene.chat.rowsData[0].message, "Hold the door");

    // Another log stored under the dropped one's id leaves the line in the field.
    sent = SayThenLoseTheConnection("Wait", [] {});
    // Only the message and the creation time differ from the dropped log, so a matching id alone
    // does not count as delivery.
    Log other = sent;
    other.changes.at(0).Set("message", "Something else");
    other.created_at = 1798286401000;
    Opens({other});
    EXPECT_EQ(field.Input().Text(), "Wait");
}

TEST_F(ChatFieldChannelTest, ALineKeptForOneGameIsNotOfferedInAnother) {
    SayThenLoseTheConnection("Hold the door", [] {});
    // A copy, so the new id does not change the scene's own game.
    auto keep = std::make_shared<Game>(*scene.open.game);
    keep->id = "g-2";
    // The user opens another game while the app tries the first again.
    scene.open.play.ConnectToGame(keep);
    Settle();
    // After a close the next connection waits a moment.
    scene.env.Frames(2, 0.6);
    // The three channels are the fixture's, the reconnect after the drop and the one for "g-2".
    ASSERT_EQ(scene.open.ports.webSockets.Count(), 3u);
    Opens({});
    // An empty field proves something only once the client is really in the second game.
    ASSERT_EQ(scene.open.play.currentGame, keep);
    EXPECT_EQ(field.Input().Text(), "");
}

} // namespace
} // namespace talemoot
