/*
 * Drives the account flows of a lobby scene from start to sign-out and compares which screens are
 * shown, what the form fields hold, what was stored and which requests were sent. A flow runs in
 * two halves: a call on lobby.auth puts a request into the scene's HTTP port, and lobby.Answer
 * then supplies the status and body that decide the next screen. Shown and the Texts lists turn
 * screens and fields into plain values, so one comparison covers them all. Settings and
 * credentials written before a start stand for what the device kept from an earlier run.
 */
#include "sync/AuthManager.h"

#include "screens/lobby/AccountScreens.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/VerifyForm.h"
#include "support/LobbyScene.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LobbyScene;
using Texts = std::vector<std::string>;

// Which of the lobby's screens are shown.
struct Shown {
    // ShownOf and the constants below fill these flags by position, so a new or moved flag must be
    // changed in all of them. All six have the same type, so the compiler would not notice a swap.
    bool signIn, signUp, resetRequest, reset, verify, games;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this function by its name and argument type, and a failed comparison then names
// the flags. A bool prints as 0 or 1, so onlySignIn starts with "signIn 1 signUp 0".
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "signIn " << s.signIn << " signUp " << s.signUp << " resetRequest " << s.resetRequest << " reset "
         << s.reset << " verify " << s.verify << " games " << s.games;
}

// Reads each screen's own active flag. More than one can be set at a time, which is why the result
// is a set of flags and not a single current screen.
Shown ShownOf(const AccountScreens& auth) {
    return {auth.signInForm.ActiveSelf(),
            auth.signUpForm.ActiveSelf(),
            auth.resetPasswordRequestForm.ActiveSelf(),
            auth.resetPasswordForm.ActiveSelf(),
            auth.verifyForm.ActiveSelf(),
            auth.gamesView.ActiveSelf()};
}

// A comparison with one of these also fails when the screen before it was left on, not only when
// the expected one is missing.
constexpr Shown onlySignIn{true, false, false, false, false, false};
constexpr Shown onlySignUp{false, true, false, false, false, false};
constexpr Shown onlyVerify{false, false, false, false, true, false};
constexpr Shown onlyGames{false, false, false, false, false, true};

// Every text field of the five forms, in one list.
Texts FormTexts(const AccountScreens& auth) {
    // The number of texts here must stay equal to the size of emptyForms; a field added to one of
    // the forms needs a line here, one in FillForms and a larger count there.
    return {auth.signInForm.emailField->Text(),
            auth.signInForm.passwordField->Text(),
            auth.signUpForm.emailField->Text(),
            auth.signUpForm.passwordField->Text(),
            auth.signUpForm.passwordConfirmField->Text(),
            auth.resetPasswordRequestForm.emailField->Text(),
            auth.resetPasswordForm.resetPasswordTokenField->Text(),
            auth.resetPasswordForm.passwordField->Text(),
            auth.resetPasswordForm.passwordConfirmField->Text(),
            auth.verifyForm.verificationTokenField->Text()};
}

// Gives all ten fields a text that is not empty, so that a later comparison with emptyForms proves
// they were cleared and not merely never filled.
void FillForms(AccountScreens& auth) {
    auth.signInForm.emailField->SetText("a@b.c");
    auth.signInForm.passwordField->SetText("pw");
    auth.signUpForm.emailField->SetText("a@b.c");
    auth.signUpForm.passwordField->SetText("pw");
    auth.signUpForm.passwordConfirmField->SetText("pw");
    auth.resetPasswordRequestForm.emailField->SetText("a@b.c");
    auth.resetPasswordForm.resetPasswordTokenField->SetText("r-1");
    auth.resetPasswordForm.passwordField->SetText("pw");
    auth.resetPasswordForm.passwordConfirmField->SetText("pw");
    auth.verifyForm.verificationTokenField->SetText("v-1");
}

// Ten empty strings, one for each text that FormTexts returns.
const Texts emptyForms(10);

// GoogleTest builds a new fixture for each test, so each starts with its own lobby that has not
// been started yet; the tests write stored values first where they need them and then start it.
class AuthManagerTest : public ::testing::Test {
protected:
    // Needs at least one request to have been sent, as back() on an empty list is undefined.
    std::string LastUrl() const { return lobby.ports.http.Requests().back().url; }

    LobbyScene lobby;
};

// Uses a scene of its own for each case and leaves the fixture's lobby alone, since the choice of
// the first screen is made once per start.
TEST_F(AuthManagerTest, AStartShowsTheGamesListWhenSignedInTheSignInFormToAKnownAddressAndElseTheSignUpForm) {
    struct Case {
        std::string name;
        // What the device kept: the token in its credential store, the rest in its settings.
        std::optional<std::string> token, playerId, email;
        Shown shown;
        // The sign-in form's e-mail and password, the sign-up form's e-mail.
        Texts fields;
    };
    // Token and player id together lead to the games list, with or without an address. Without a
    // token a kept address decides: it leads to the sign-in form with the address filled in, and
    // no address leads to the sign-up form.
    const std::vector<Case> cases = {
        {"a new user", std::nullopt, std::nullopt, std::nullopt, onlySignUp, {"", "", ""}},
        {"a user whose token was not kept",
         std::nullopt,
         "p-1",
         "ann@example.com",
         onlySignIn,
         {"ann@example.com", "", ""}},
        {"a signed-in user", "tok-1", "p-1", "ann@example.com", onlyGames, {"", "", ""}},
        {"a signed-in user with no address kept", "tok-1", "p-1", std::nullopt, onlyGames, {"", "", ""}},
    };
    for (const Case& c : cases) {
        LobbyScene start;
        // An entry that is nullopt is not written at all, so the start meets a missing key and not
        // an empty text.
        if (c.token) {
            start.ports.credentials.Write("token", *c.token);
        }
        if (c.playerId) {
            start.ports.settings.SetString("player_id", *c.playerId);
        }
        if (c.email) {
            start.ports.settings.SetString("email", *c.email);
        }
        // Has to come after the writes above, because the start is what reads the kept values and
        // picks the screen.
        start.Start();
        const AccountScreens& auth = *start.accounts;
        EXPECT_EQ(ShownOf(auth), c.shown) << c.name;
        EXPECT_EQ((Texts{auth.signInForm.emailField->Text(), auth.signInForm.passwordField->Text(),
                         auth.signUpForm.emailField->Text()}),
                  c.fields)
            << c.name;
        const auto& requests = start.ports.http.Requests();
        // Only the games list asks the server for something at the start, and it does so once. The
        // ASSERT stops the test before back() could be called on an empty list.
        if (c.shown == onlyGames) {
            ASSERT_EQ(requests.size(), 1U) << c.name;
            EXPECT_EQ(requests.back().url, "https://h/prod/games/mine?player_id=p-1&token=tok-1") << c.name;
        } else {
            EXPECT_TRUE(requests.empty()) << c.name;
        }
    }
}

TEST_F(AuthManagerTest, ASignInStoresTheAccountRunsTheSignInCallbacksInOrderThenShowsTheGamesList) {
    lobby.Start();
    Texts calls;
    // Notes whether the games list is already active at the moment the callback runs; the 0
    // expected below shows that the callbacks come before the change of screen.
    lobby.auth->signInDelegates.Add([&] {
        calls.push_back("first, games shown: " + std::to_string(lobby.accounts->gamesView.ActiveSelf()));
    });
    lobby.auth->signInDelegates.Add([&] { calls.push_back("second"); });
    lobby.auth->ShowSignIn();
    // The values go to SignIn as arguments; the fields are filled as well so that the check
    // against emptyForms at the end has something to find cleared.
    lobby.accounts->signInForm.emailField->SetText("ann+1@example.com");
    lobby.accounts->signInForm.passwordField->SetText("pa&ss=word");

    lobby.auth->SignIn("ann+1@example.com", "pa&ss=word");
    EXPECT_TRUE(LoadingView::Showing());
    // The address and password hold characters that have a meaning in a query: + becomes %2B, @
    // becomes %40, & becomes %26 and = becomes %3D. Left as it is, the & would end the password
    // after "pa" and start another parameter.
    EXPECT_EQ(LastUrl(), "https://h/prod/auth/signin?email=ann%2B1%40example.com&password=pa%26ss%3Dword");
    lobby.Answer(200, LobbyScene::SignInReply("p-ann", "Ann", "tok-ann"));

    EXPECT_EQ(calls, (Texts{"first, games shown: 0", "second"}));
    EXPECT_EQ(lobby.ports.settings.Find("player_id"), "p-ann");
    EXPECT_EQ(lobby.ports.settings.Find("player_name"), "Ann");
    EXPECT_EQ(lobby.ports.settings.Find("email"), "ann+1@example.com");
    // The token belongs in the credential store alone and must not turn up among the settings.
    EXPECT_EQ(lobby.ports.settings.Find("token"), std::nullopt);
    EXPECT_EQ(lobby.ports.credentials.Read("token"), "tok-ann");
    // The games list came on screen and covers it while it asks for the games.
    EXPECT_TRUE(LoadingView::Showing());
    // Answers the second request, the one for the games, which went out when the list came on
    // screen; only then does the loading view go away.
    lobby.Answer(200, LobbyScene::GamesReply({}));
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(ShownOf(*lobby.accounts), onlyGames);
    EXPECT_EQ(FormTexts(*lobby.accounts), emptyForms);
    EXPECT_EQ(LastUrl(), "https://h/prod/games/mine?player_id=p-ann&token=tok-ann");
    // The password and the token both went through requests or replies above, yet neither may
    // appear in a line the scene looks through.
    EXPECT_FALSE(lobby.AnyLineHolds("pa&ss=word"));
    EXPECT_FALSE(lobby.AnyLineHolds("tok-ann"));
}

TEST_F(AuthManagerTest, AFailedSignInShowsTheServersTextAndKeepsTheForm) {
    lobby.Start();
    lobby.auth->ShowSignIn();
    // The second round has an empty body and runs in the same lobby, so the dialog must replace
    // the first round's text with the empty one and still be shown.
    for (const std::string body : {"Incorrect username or password.", ""}) {
        lobby.accounts->signInForm.emailField->SetText("ann@example.com");
        lobby.accounts->signInForm.passwordField->SetText("wrong");
        lobby.auth->SignIn("ann@example.com", "wrong");
        lobby.Answer(401, body);

        EXPECT_EQ(lobby.dialog->Message(), body);
        EXPECT_TRUE(lobby.dialog->IsShowing());
        EXPECT_FALSE(LoadingView::Showing());
        // After a refusal the user stays on the form with address and password as typed, ready to
        // correct them, and the client does not count as signed in.
        EXPECT_EQ(ShownOf(*lobby.accounts), onlySignIn);
        EXPECT_EQ(lobby.accounts->signInForm.emailField->Text(), "ann@example.com");
        EXPECT_EQ(lobby.accounts->signInForm.passwordField->Text(), "wrong");
        EXPECT_FALSE(lobby.api->SignedIn());
    }
}

TEST_F(AuthManagerTest, ASignUpWithoutATokenAsksForVerificationWhichThenSignsIn) {
    lobby.Start();
    int signIns = 0;
    // Counts across the whole test: it must stay 0 through the replies without a token and end at
    // 1, not at one per reply.
    lobby.auth->signInDelegates.Add([&] { ++signIns; });
    lobby.auth->SignUp("bob@example.com", "pw");
    // The last argument is the token. A status of 200 with an empty token means that the account
    // exists but is not signed in, which leads to the verification form.
    lobby.Answer(200, LobbyScene::SignInReply("p-bob", "Bob", ""));
    EXPECT_EQ(ShownOf(*lobby.accounts), onlyVerify);
    EXPECT_EQ(signIns, 0);

    lobby.auth->ResendVerificationCode();
    EXPECT_EQ(lobby.dialog->Message(), "Feature not yet available.");
    // The count is still the one request of the sign-up, so asking for the code again shows the
    // dialog and sends nothing.
    EXPECT_EQ(lobby.ports.http.Requests().size(), 1U);

    // Verified, but the reply still carries no token.
    lobby.accounts->verifyForm.verificationTokenField->SetText("v-1");
    lobby.auth->Verify("v-1");
    EXPECT_EQ(LastUrl(), "https://h/prod/auth/verify?email=bob%40example.com&verification_token=v-1");
    lobby.Answer(200, LobbyScene::SignInReply("p-bob", "Bob", ""));
    EXPECT_EQ(lobby.dialog->Message(), "verified, but client didn't register being signed in");
    EXPECT_EQ(ShownOf(*lobby.accounts), onlyVerify);
    EXPECT_EQ(lobby.accounts->verifyForm.verificationTokenField->Text(), "v-1");

    // The same code is sent again, which works because the form and its text were kept after the
    // reply without a token. This time the token arrives, the callback runs and the field is
    // emptied.
    lobby.auth->Verify("v-1");
    lobby.Answer(200, LobbyScene::SignInReply("p-bob", "Bob", "tok-bob"));
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(ShownOf(*lobby.accounts), onlyGames);
    EXPECT_EQ(lobby.accounts->verifyForm.verificationTokenField->Text(), "");
}

TEST_F(AuthManagerTest, APasswordResetShowsTheEmailItWentToAndSignsIn) {
    lobby.Start();
    lobby.auth->ShowSignIn();
    lobby.auth->ShowResetPassword();
    lobby.accounts->resetPasswordRequestForm.emailField->SetText("cy@example.com");
    // For this request the status alone counts: the body "ignored" appears nowhere, and 200 moves
    // on to the form that takes the reset code. The address moves from the input field to the text
    // of that form.
    lobby.auth->ResetPasswordRequest("cy@example.com");
    lobby.Answer(200, "ignored");
    EXPECT_EQ(ShownOf(*lobby.accounts), (Shown{false, false, false, true, false, false}));
    EXPECT_EQ(lobby.accounts->resetPasswordForm.emailText->Text(), "cy@example.com");
    EXPECT_EQ(lobby.accounts->resetPasswordRequestForm.emailField->Text(), "");

    // Takes no address; the URL below shows that the one from the first request is used again.
    lobby.auth->ResendResetPasswordRequest();
    EXPECT_EQ(LastUrl(), "https://h/prod/auth/resetpassrequest?email=cy%40example.com");
    // A failed resend shows the server's text and takes the loading view away. The reset form can
    // still be used, as the next steps do.
    lobby.Answer(500, "mail server down");
    EXPECT_EQ(lobby.dialog->Message(), "mail server down");
    EXPECT_FALSE(LoadingView::Showing());

    lobby.accounts->resetPasswordForm.resetPasswordTokenField->SetText("r-1");
    // A reply of 200 without a token gives a dialog of its own and keeps the code in the field, so
    // the same call can be made again below.
    lobby.auth->ResetPassword("r-1", "new");
    lobby.Answer(200, LobbyScene::SignInReply("p-cy", "Cy", ""));
    EXPECT_EQ(lobby.dialog->Message(), "Password reset, but client didn't register being signed in.");
    EXPECT_EQ(lobby.accounts->resetPasswordForm.resetPasswordTokenField->Text(), "r-1");

    lobby.auth->ResetPassword("r-1", "new");
    lobby.Answer(200, LobbyScene::SignInReply("p-cy", "Cy", "tok-cy"));
    EXPECT_EQ(lobby.dialog->Message(), "Password Reset!");
    EXPECT_EQ(ShownOf(*lobby.accounts), onlyGames);
    EXPECT_EQ(lobby.accounts->resetPasswordForm.resetPasswordTokenField->Text(), "");
}

TEST_F(AuthManagerTest, SwitchingFormsCarriesWhatWasTypedInTheFormShown) {
    // The form switched to, read and emptied.
    struct Target {
        // Returns the texts of one form in a fixed order, the address first and then the password
        // where the form has one; the carried lists of the cases use the same order.
        std::function<Texts(const AccountScreens&)> read;
        std::function<void(AccountScreens&)> clear;
    };
    const Target signIn{[](const AccountScreens& a) {
                            return Texts{a.signInForm.emailField->Text(), a.signInForm.passwordField->Text()};
                        },
                        [](AccountScreens& a) {
                            a.signInForm.Clear();
                        }};
    const Target signUp{[](const AccountScreens& a) {
                            return Texts{a.signUpForm.emailField->Text(), a.signUpForm.passwordField->Text()};
                        },
                        [](AccountScreens& a) {
                            a.signUpForm.Clear();
                        }};
    const Target request{
        [](const AccountScreens& a) { return Texts{a.resetPasswordRequestForm.emailField->Text()}; },
        [](AccountScreens& a) {
            a.resetPasswordRequestForm.Clear();
        }};
    const auto showSignIn = [](LobbyScene& l) {
        l.auth->ShowSignIn();
    };
    const auto showSignUp = [](LobbyScene& l) {
        l.auth->ShowSignUp();
    };
    const auto showReset = [](LobbyScene& l) {
        l.auth->ShowResetPassword();
    };
    // Sets the active flags directly and does not go through auth. It turns off the three forms an
    // earlier case may have left on; the reset form and the games list are shown in none of the
    // cases and need no line.
    const auto showVerify = [](LobbyScene& l) {
        l.accounts->signInForm.SetActive(false);
        l.accounts->signUpForm.SetActive(false);
        l.accounts->resetPasswordRequestForm.SetActive(false);
        l.accounts->verifyForm.SetActive(true);
    };
    const Shown onlyRequest{false, false, true, false, false, false};
    struct Case {
        std::string name;
        std::function<void(LobbyScene&)> from;
        std::function<void(LobbyScene&)> to;
        Target target;
        // What the target must hold after the switch: the address typed in the form that was
        // shown, and an empty password.
        Texts carried;
        Shown shown;
    };
    const std::vector<Case> cases = {
        {"sign-up to sign-in", showSignUp, showSignIn, signIn, {"up@x.y", ""}, onlySignIn},
        {"reset request to sign-in", showReset, showSignIn, signIn, {"req@x.y", ""}, onlySignIn},
        {"verification to sign-in", showVerify, showSignIn, signIn, {"", ""}, onlySignIn},
        {"sign-in to sign-up", showSignIn, showSignUp, signUp, {"in@x.y", ""}, onlySignUp},
        {"reset request to sign-up", showReset, showSignUp, signUp, {"req@x.y", ""}, onlySignUp},
        {"sign-in to reset request", showSignIn, showReset, request, {"in@x.y"}, onlyRequest},
        {"sign-up to reset request", showSignUp, showReset, request, {"up@x.y"}, onlyRequest},
        // The verification form keeps its state.
        {"verification to reset request",
         showVerify,
         showReset,
         request,
         {""},
         Shown{false, false, true, false, true, false}},
    };
    // All cases share this one lobby, so each begins by bringing its own starting form on screen
    // from wherever the case before it ended.
    lobby.Start();
    AccountScreens& auth = *lobby.accounts;
    for (const Case& c : cases) {
        c.from(lobby);
        // Filled after the starting form is shown, because a switch of forms itself moves
        // addresses and empties passwords. Filling first would let c.from change the texts.
        auth.signInForm.emailField->SetText("in@x.y");
        auth.signInForm.passwordField->SetText("in-pw");
        auth.signUpForm.emailField->SetText("up@x.y");
        auth.signUpForm.passwordField->SetText("up-pw");
        auth.signUpForm.passwordConfirmField->SetText("up-pw");
        auth.resetPasswordRequestForm.emailField->SetText("req@x.y");
        auth.resetPasswordForm.passwordField->SetText("new-pw");
        auth.resetPasswordForm.passwordConfirmField->SetText("new-pw");
        // Emptied last, after all fields were filled, so that what the target holds after the
        // switch can only have come from the switch.
        c.target.clear(auth);

        // The checks after this call also cover hidden forms: the "new-pw" in the reset form,
        // which is never on screen here, must be gone as well.
        c.to(lobby);
        EXPECT_EQ(c.target.read(auth), c.carried) << c.name;
        EXPECT_EQ(ShownOf(auth), c.shown) << c.name;
        // No password waits in any form, shown or hidden.
        EXPECT_EQ(
            (Texts{auth.signInForm.passwordField->Text(), auth.signUpForm.passwordField->Text(),
                   auth.signUpForm.passwordConfirmField->Text(), auth.resetPasswordForm.passwordField->Text(),
                   auth.resetPasswordForm.passwordConfirmField->Text()}),
            Texts(5))
            << c.name;
    }
}

TEST_F(AuthManagerTest, SignOutClosesTheGameWithdrawsThePushTokenForgetsTheSignInThenClearsEverything) {
    // Puts entries under further account keys before the start, so that their removal at the end
    // can be seen. The push token is also what the request to withdraw it must name.
    lobby.ports.settings.SetString("player_name", "Gwen");
    lobby.ports.settings.SetString("email", "gwen@example.com");
    lobby.ports.settings.SetString("push_token", "push-1");
    lobby.StartSignedIn({"g-1", "g-2"});
    lobby.play->ConnectToGame(lobby.games->Get("g-1"));
    testing::FakeWebSocketServer& server = lobby.ports.webSockets.Last();
    // The game becomes the current one only after the server has accepted and the frames have run;
    // the ASSERT makes sure that there is an open game for the sign-out to close.
    server.Accept();
    lobby.Frames();
    ASSERT_EQ(lobby.play->currentGame, lobby.games->Get("g-1"));
    std::string error;
    // Saved files of both games, although only g-1 is open, and one file that belongs to no game.
    // The sign-out must remove the first four and leave notes.json.
    for (const char* name : {"saved_logs_g-1.json", "saved_state_g-1.json", "saved_logs_g-2.json",
                             "saved_state_g-2.json", "notes.json"}) {
        ASSERT_TRUE(lobby.files.Write(name, "{}", error)) << error;
    }
    FillForms(*lobby.accounts);

    Texts steps;
    // Runs while the account is still signed in but after the game's channel was closed. WaitIdle
    // lets the fake sockets finish their work first, so that the close is already counted when it
    // is read.
    lobby.auth->preSignOutDelegates.Add([&] {
        lobby.ports.webSockets.WaitIdle();
        steps.push_back("pre-sign-out: channel closed " + std::to_string(server.ClosedByDevice()) +
                        ", signed in " + std::to_string(lobby.api->SignedIn()));
    });
    // Runs after the lists' own members, which joined when their objects started.
    lobby.auth->signOutDelegates.Add([&] {
        // Gathers everything into one string at the moment of the call, so the check is about the
        // order of the steps and not only about how things stand in the end.
        steps.push_back("sign-out: signed in " + std::to_string(lobby.api->SignedIn()) + ", token stored " +
                        std::to_string(lobby.ports.credentials.Read("token").has_value()) + ", dialog " +
                        lobby.dialog->Message() + ", games " + std::to_string(lobby.games->games.size()) +
                        ", open game " + std::to_string(lobby.play->currentGame != nullptr));
    });
    lobby.auth->SignOut();

    // Between the two callbacks the signed-in state goes from 1 to 0, and the token, the games and
    // the open game are gone by the second.
    EXPECT_EQ(steps, (Texts{"pre-sign-out: channel closed 1, signed in 1",
                            "sign-out: signed in 0, token stored 0, dialog You've been signed out., games 0, "
                            "open game 0"}));
    // The withdrawal carries player id and token, so it must be built before these are forgotten,
    // although it is looked at only afterwards. It has not been answered yet: the sign-out
    // completes without waiting for the reply.
    EXPECT_EQ(lobby.ports.http.Requests().back(),
              (testing::FakeHttpClient::Request{
                  platform::HttpMethod::del,
                  "https://h/prod/push_token/?push_token=push-1&player_id=p-1&token=tok-1"}));
    EXPECT_EQ(ShownOf(*lobby.accounts), onlySignIn);
    EXPECT_EQ(FormTexts(*lobby.accounts), emptyForms);
    EXPECT_EQ(lobby.files.List("*"), Texts{"notes.json"});
    EXPECT_FALSE(lobby.games->loaded);
    for (const char* key : {"player_id", "player_name", "email", "push_token"}) {
        EXPECT_FALSE(lobby.ports.settings.HasKey(key)) << key;
    }

    // The channel's close event comes later and leaves the sign-out's dialog in place.
    lobby.Answer(200, "");
    // Gives the late events their turn; without these frames the checks below would run before the
    // close event could have changed the dialog.
    lobby.Frames(3);
    EXPECT_TRUE(lobby.WasLogged("Push token removed for sign out"));
    EXPECT_EQ(lobby.dialog->Message(), "You've been signed out.");
    EXPECT_EQ(ShownOf(*lobby.accounts), onlySignIn);

    // Stands for the next start on the same device. The running lobby ended on the sign-in form,
    // but with no address kept a new start shows the sign-up form, as for a new user.
    LobbyScene later;
    later.ports.settings = lobby.ports.settings;
    later.ports.credentials = lobby.ports.credentials;
    later.Start();
    EXPECT_EQ(ShownOf(*later.accounts), onlySignUp);
}

} // namespace
} // namespace talemoot
