/*
 * Drives the sign-in, sign-up, verification, password reset and account screens by typing, tapping
 * and pressing Return. A form checks its fields, then either shows one prompt in the dialog or
 * sends one request. The loading cover stays up while the request is out, and lobby.Answer
 * supplies the reply that decides which screen follows. The forms share the e-mail address but not
 * the passwords. Open comes first in each test, except that a stored sign-in has to be written
 * before it.
 */
#include "screens/lobby/MyAccountView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/VerifyForm.h"
#include "support/LayoutChecks.h"
#include "support/LobbyScene.h"
#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using testing::LobbyScene;
using Texts = std::vector<std::string>;

// The lobby's account screens on a phone-sized canvas, with the loading cover and the dialog over
// them, driven as a user does.
class AccountFormsTest : public ::testing::Test {
protected:
    // Views reads lobby.accounts, so the lobby is started first. The cover and the dialog are
    // attached after the screens, so that they lie on top.
    void Open() {
        lobby.Start();
        for (ScreenView* view : Views()) {
            view->AttachView(canvas);
        }
        lobby.loading->AttachView(canvas);
        lobby.dialog->AttachView(canvas);
        canvas.Update();
    }

    // The games view is not in this list, so Open does not attach it to the canvas, and the tests
    // only ask whether it is active.
    std::vector<ScreenView*> Views() const {
        AccountScreens& auth = *lobby.accounts;
        return {&auth.signInForm,        &auth.signUpForm, &auth.resetPasswordRequestForm,
                &auth.resetPasswordForm, &auth.verifyForm, &auth.myAccountView};
    }
    ScreenView& View(const std::string& name) const {
        for (ScreenView* view : Views()) {
            if (view->Name() == name) {
                return *view;
            }
        }
        // Throws for an unknown name, so a misspelt case fails at once instead of trying some
        // other form.
        throw std::invalid_argument("no view " + name);
    }
    static std::string PathIn(const std::string& view, const std::string& part) {
        return "Canvas/" + view + "/Column/" + part;
    }
    // Reads text fields as well as labels. When there is neither at the path it returns a note
    // that names the path, so a failed comparison tells what was missing.
    std::string TextAt(const std::string& path) {
        const auto* label = dynamic_cast<const ui::Label*>(canvas.Find(path));
        return label != nullptr ? label->Text() : "(no text at " + path + ")";
    }
    std::size_t RequestCount() const { return lobby.ports.http.Requests().size(); }
    // Takes the last request without a check, so at least one must have been sent.
    std::string LastUrl() const { return lobby.ports.http.Requests().back().url; }

    // Comes before the canvas, which is built from it.
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    LobbyScene lobby;
};

TEST_F(AccountFormsTest, EachFormPromptsItsFirstRefusalOrSendsItsRequest) {
    struct Case {
        std::string view;
        // Field names with the text for each, in typing order. The names are used again as the
        // fields in which Return is pressed, and the first text helps to name a failure.
        std::vector<std::pair<std::string, std::string>> typed;
        std::string submit;
        // The prompt of a refusal; empty when the request goes out.
        std::string prompt;
        // The whole URL expected when the request goes out, with the typed values percent-encoded.
        // Empty for a refusal.
        std::string url;
    };
    using Typed = std::vector<std::pair<std::string, std::string>>;
    // These helpers add the field names, so the table below holds little more than the values that
    // vary.
    const auto signIn = [](std::string email, std::string password) {
        return Typed{{"Email", std::move(email)}, {"Password", std::move(password)}};
    };
    const auto signUp = [](std::string email, std::string password, std::string again) {
        return Typed{{"Email", std::move(email)},
                     {"Password", std::move(password)},
                     {"PasswordConfirm", std::move(again)}};
    };
    const auto reset = [](std::string token, std::string password, std::string again) {
        return Typed{{"ResetPasswordToken", std::move(token)},
                     {"Password", std::move(password)},
                     {"PasswordConfirm", std::move(again)}};
    };
    const std::string tooShort = "Password must be at least six characters.";
    const std::string mismatch = "Passwords do not match";
    // The table also fixes the order of the checks. Signing up with "abc", "123" and "4" breaks
    // three rules, but only the address is named. Resetting with "", "12345" and "1" names the
    // missing token before the short or unequal passwords. The shortest password accepted has six
    // characters, so "12345" is refused and "123456" is sent.
    const std::vector<Case> cases = {
        {"SignInForm", signIn("", "secret"), "SignIn", "Email address is required.", ""},
        {"SignInForm", signIn("abc", "secret"), "SignIn", "Email address is not valid: abc.", ""},
        {"SignInForm", signIn("ann@example.com", "12345"), "SignIn", tooShort, ""},
        // Five characters of two bytes each are still five characters.
        {"SignInForm", signIn("ann@example.com", "\u00e9\u00e9\u00e9\u00e9\u00e9"), "SignIn", tooShort, ""},
        {"SignInForm", signIn(" ann@example.com", "secret"), "SignIn",
         "Email address is not valid:  ann@example.com.", ""},
        {"SignInForm", signIn("ann@example.com", "123456"), "SignIn", "",
         "https://h/prod/auth/signin?email=ann%40example.com&password=123456"},
        {"SignUpForm", signUp("abc", "123", "4"), "SignUp", "Email address is not valid: abc.", ""},
        {"SignUpForm", signUp("", "123456", "123456"), "SignUp", "Email address is required.", ""},
        {"SignUpForm", signUp("bob@example.com", "12345", "12345"), "SignUp", tooShort, ""},
        {"SignUpForm", signUp("bob@example.com", "123456", "123457"), "SignUp", mismatch, ""},
        {"SignUpForm",
         signUp("bob@example.com", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
                "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"),
         "SignUp", "",
         "https://h/prod/auth/signup?email=bob%40example.com&password=%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9"},
        {"VerifyForm", {{"VerificationToken", ""}}, "Verify", "Verification token required.", ""},
        {"VerifyForm",
         {{"VerificationToken", "v-1"}},
         "Verify",
         "",
         "https://h/prod/auth/verify?email=bob%40example.com&verification_token=v-1"},
        {"ResetPasswordRequestForm",
         {{"Email", ""}},
         "ResetPasswordRequest",
         "Email address is required.",
         ""},
        {"ResetPasswordRequestForm",
         {{"Email", "abc"}},
         "ResetPasswordRequest",
         "Email address is not valid: abc.",
         ""},
        {"ResetPasswordRequestForm",
         {{"Email", "cy@example.com"}},
         "ResetPasswordRequest",
         "",
         "https://h/prod/auth/resetpassrequest?email=cy%40example.com"},
        {"ResetPasswordForm", reset("", "12345", "1"), "ResetPassword", "Reset password token is required",
         ""},
        {"ResetPasswordForm", reset("r-1", "12345", "12345"), "ResetPassword", tooShort, ""},
        {"ResetPasswordForm", reset("r-1", "123456", "12345"), "ResetPassword", mismatch, ""},
        {"ResetPasswordForm", reset("r-1", "123456", "123456"), "ResetPassword", "",
         "https://h/prod/auth/resetpass?email=cy%40example.com&password=123456&reset_password_token=r-1"},
    };
    Open();
    for (const Case& c : cases) {
        ScreenView& view = View(c.view);
        view.SetActive(true);
        canvas.Update();
        // A tap on the submit button, then Return in each of the form's fields: each does the same.
        std::vector<std::string> ways = {"tap"};
        for (const auto& typed : c.typed) {
            ways.push_back(typed.first);
        }
        for (const std::string& way : ways) {
            const std::string name = c.view + " " + c.typed.front().second + " by " + way;
            for (const auto& [field, text] : c.typed) {
                const std::string path = PathIn(c.view, field);
                auto* input = dynamic_cast<ui::TextField*>(canvas.Find(path));
                ASSERT_NE(input, nullptr) << path;
                // Typing adds to what a field holds, and the round before left its text there, so
                // the field is emptied first.
                input->SetText({});
                // An empty text is not typed at all, since the cleared field already is that
                // input.
                EXPECT_TRUE(text.empty() || canvas.TypeText(path, text)) << name;
            }
            // Both counts grow over the whole table, so they are noted before the action and only
            // the difference is checked.
            const std::size_t prompts = lobby.dialog->History().size();
            const std::size_t requests = RequestCount();
            if (way == "tap") {
                EXPECT_TRUE(canvas.Click(PathIn(c.view, c.submit))) << name;
            } else {
                EXPECT_TRUE(canvas.Submit(PathIn(c.view, way))) << name;
            }
            if (c.prompt.empty()) {
                ASSERT_EQ(RequestCount(), requests + 1) << name;
                EXPECT_EQ(LastUrl(), c.url) << name;
                // No prompt may appear while the request is still out, only the loading cover.
                EXPECT_EQ(lobby.dialog->History().size(), prompts) << name;
                EXPECT_TRUE(LoadingView::Showing()) << name;
                // The 401 ends the request and brings up a dialog of its own, so both branches
                // finish with a button to press below.
                lobby.Answer(401, "refused");
            } else {
                EXPECT_EQ(RequestCount(), requests) << name;
                // Has to be fatal, because the next line reads the last entry of the history.
                ASSERT_EQ(lobby.dialog->History().size(), prompts + 1) << name;
                EXPECT_EQ(lobby.dialog->History().back(), c.prompt) << name;
                EXPECT_EQ(lobby.dialog->Buttons(), Texts{"OK"}) << name;
            }
            // Closes the dialog, which would otherwise keep the next round's Return from the
            // form's fields.
            EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0")) << name;
        }
        // Hides the form again, so that it does not lie over the one in the next case.
        view.SetActive(false);
    }
}

TEST_F(AccountFormsTest, ReturnUnderTheDialogOrTheLoadingCoverSendsNothing) {
    Open();
    // The lobby opens on the sign-up form, so the sign-in form has to be asked for.
    lobby.auth->ShowSignIn();
    canvas.Update();
    const std::string email = PathIn("SignInForm", "Email");
    const std::string password = PathIn("SignInForm", "Password");
    ASSERT_TRUE(canvas.TypeText(email, "ann"));
    ASSERT_TRUE(canvas.TypeText(password, "secret"));

    // Return in the e-mail field: the refusal, which takes the next Return for its OK.
    EXPECT_TRUE(canvas.Submit(email));
    ASSERT_TRUE(lobby.dialog->IsShowing());
    EXPECT_EQ(lobby.dialog->Message(), "Email address is not valid: ann.");
    // Submit aims at a field, which the dialog covers, so it is refused. PressKey aims at no
    // field, and the key goes to the dialog in front.
    EXPECT_FALSE(canvas.Submit(password));
    EXPECT_TRUE(canvas.PressKey(ui::Key::returnKey));
    EXPECT_FALSE(lobby.dialog->IsShowing());
    // Still one entry, so neither Return pressed under the dialog made the form check itself
    // again.
    EXPECT_EQ(lobby.dialog->History().size(), 1U);

    // While the sign-in is out, a second Return does not send it again.
    ASSERT_TRUE(canvas.TypeText(email, "@example.com"));
    EXPECT_TRUE(canvas.Submit(password));
    ASSERT_EQ(RequestCount(), 1U);
    EXPECT_EQ(LastUrl(), "https://h/prod/auth/signin?email=ann%40example.com&password=secret");
    ASSERT_TRUE(LoadingView::Showing());
    // Under the cover neither field takes Return, so the counts of requests and of prompts both
    // stay at one.
    EXPECT_FALSE(canvas.Submit(password));
    EXPECT_FALSE(canvas.Submit(email));
    EXPECT_EQ(RequestCount(), 1U);
    EXPECT_EQ(lobby.dialog->History().size(), 1U);
}

TEST_F(AccountFormsTest, ASignUpAsksForTheCodeSentToTheAddressShown) {
    Open();
    // With no sign-in stored, the lobby opens on this form.
    ASSERT_TRUE(lobby.accounts->signUpForm.ActiveSelf());
    ASSERT_TRUE(canvas.TypeText(PathIn("SignUpForm", "Email"), "bob@example.com"));
    ASSERT_TRUE(canvas.TypeText(PathIn("SignUpForm", "Password"), "secret"));
    ASSERT_TRUE(canvas.TypeText(PathIn("SignUpForm", "PasswordConfirm"), "secret"));
    ASSERT_TRUE(canvas.Click(PathIn("SignUpForm", "SignUp")));
    // The last value is empty in this reply and "tok-bob" in the one after verification. The first
    // leads to the verify form, the second on to the games.
    lobby.Answer(200, LobbyScene::SignInReply("p-bob", "Bob", ""));
    canvas.Update();

    EXPECT_FALSE(lobby.accounts->signUpForm.ActiveSelf());
    EXPECT_TRUE(lobby.accounts->verifyForm.ActiveSelf());
    EXPECT_EQ(TextAt(PathIn("VerifyForm", "Email")), "bob@example.com");
    EXPECT_FALSE(TextAt(PathIn("VerifyForm", "Notice")).empty());
    // The form is hidden by now, but its password must have been wiped as well.
    EXPECT_EQ(TextAt(PathIn("SignUpForm", "Password")), "");

    EXPECT_TRUE(canvas.Click(PathIn("VerifyForm", "ResendCode")));
    EXPECT_EQ(lobby.dialog->Message(), "Feature not yet available.");
    // The notice has to be closed before the code can be typed, because the dialog lies over the
    // form.
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));

    ASSERT_TRUE(canvas.TypeText(PathIn("VerifyForm", "VerificationToken"), "v-1"));
    ASSERT_TRUE(canvas.Click(PathIn("VerifyForm", "Verify")));
    // Only the code was typed into this form; the address in the request comes from the sign-up.
    EXPECT_EQ(LastUrl(), "https://h/prod/auth/verify?email=bob%40example.com&verification_token=v-1");
    lobby.Answer(200, LobbyScene::SignInReply("p-bob", "Bob", "tok-bob"));
    EXPECT_FALSE(lobby.accounts->verifyForm.ActiveSelf());
    EXPECT_TRUE(lobby.accounts->gamesView.ActiveSelf());
}

TEST_F(AccountFormsTest, TheSwitchingControlsCarryTheAddressBetweenForms) {
    Open();
    AccountScreens& auth = *lobby.accounts;
    ASSERT_TRUE(canvas.TypeText(PathIn("SignUpForm", "Email"), "cy@example.com"));
    ASSERT_TRUE(canvas.TypeText(PathIn("SignUpForm", "Password"), "secret"));

    // This is the sign-up form's link to the other form, not a submit button. It sends nothing and
    // takes along the address, but not the password.
    ASSERT_TRUE(canvas.Click(PathIn("SignUpForm", "SignIn")));
    canvas.Update();
    EXPECT_TRUE(auth.signInForm.ActiveSelf());
    EXPECT_FALSE(auth.signUpForm.ActiveSelf());
    EXPECT_EQ(TextAt(PathIn("SignInForm", "Email")), "cy@example.com");
    EXPECT_EQ(TextAt(PathIn("SignInForm", "Password")), "");

    // A password typed for signing in is not offered for the new account.
    ASSERT_TRUE(canvas.TypeText(PathIn("SignInForm", "Password"), "old-secret"));
    ASSERT_TRUE(canvas.Click(PathIn("SignInForm", "SignUp")));
    canvas.Update();
    EXPECT_TRUE(auth.signUpForm.ActiveSelf());
    EXPECT_EQ(TextAt(PathIn("SignUpForm", "Email")), "cy@example.com");
    EXPECT_EQ(TextAt(PathIn("SignUpForm", "Password")), "");
    EXPECT_EQ(TextAt(PathIn("SignUpForm", "PasswordConfirm")), "");
    ASSERT_TRUE(canvas.Click(PathIn("SignUpForm", "ForgotPassword")));
    canvas.Update();
    EXPECT_TRUE(auth.resetPasswordRequestForm.ActiveSelf());
    // The address has now passed through three forms after being typed once.
    EXPECT_EQ(TextAt(PathIn("ResetPasswordRequestForm", "Email")), "cy@example.com");

    ASSERT_TRUE(canvas.Click(PathIn("ResetPasswordRequestForm", "SignIn")));
    canvas.Update();
    EXPECT_TRUE(auth.signInForm.ActiveSelf());
    EXPECT_FALSE(auth.resetPasswordRequestForm.ActiveSelf());
    ASSERT_TRUE(canvas.Click(PathIn("SignInForm", "ForgotPassword")));
    canvas.Update();
    // Submitted without typing, since the form still holds the address.
    ASSERT_TRUE(canvas.Click(PathIn("ResetPasswordRequestForm", "ResetPasswordRequest")));
    // An empty body is enough here: the status 200 alone moves on to the form for the new
    // password.
    lobby.Answer(200, "");
    canvas.Update();
    EXPECT_TRUE(auth.resetPasswordForm.ActiveSelf());
    EXPECT_EQ(TextAt(PathIn("ResetPasswordForm", "Email")), "cy@example.com");

    ASSERT_TRUE(canvas.Click(PathIn("ResetPasswordForm", "Resend")));
    // One request from the reset request form and one from this resend, so the switching controls
    // have sent none.
    EXPECT_EQ(RequestCount(), 2U);
    EXPECT_EQ(LastUrl(), "https://h/prod/auth/resetpassrequest?email=cy%40example.com");
    lobby.Answer(200, "");
    // The history covers the whole test, so no step so far has brought up a dialog.
    EXPECT_TRUE(lobby.dialog->History().empty());

    ASSERT_TRUE(canvas.Click(PathIn("ResetPasswordForm", "SignIn")));
    canvas.Update();
    EXPECT_TRUE(auth.signInForm.ActiveSelf());
    EXPECT_FALSE(auth.resetPasswordForm.ActiveSelf());
}

TEST_F(AccountFormsTest, TheAccountViewShowsThePlayerAndSignsOut) {
    // The token and the player have to be stored before Open, because the lobby looks for them as
    // it starts.
    lobby.ports.credentials.Write("token", "tok-1");
    lobby.ports.settings.SetString("player_id", "p-1");
    lobby.ports.settings.SetString("player_name", "Gwen");
    Open();
    // A lobby with a stored sign-in goes straight to the games and asks for their list, so that
    // request is answered first, with no games.
    lobby.Answer(200, LobbyScene::GamesReply({}));
    AccountScreens& auth = *lobby.accounts;
    lobby.auth->ShowMyAccount();
    canvas.Update();
    EXPECT_EQ(TextAt("Canvas/MyAccountView/Column/Name"), "Gwen");

    ASSERT_TRUE(canvas.Click("Canvas/MyAccountView/Column/Close"));
    EXPECT_FALSE(auth.myAccountView.ActiveSelf());
    // Closing goes back to the games, and the player is still signed in for the second visit
    // below.
    EXPECT_TRUE(auth.gamesView.ActiveSelf());

    lobby.auth->ShowMyAccount();
    canvas.Update();
    ASSERT_TRUE(canvas.Click("Canvas/MyAccountView/Column/SignOut"));
    canvas.Update();
    // No reply is supplied after the tap, so signing out has to take effect at once.
    EXPECT_FALSE(lobby.api->SignedIn());
    EXPECT_EQ(lobby.dialog->Message(), "You've been signed out.");
    EXPECT_FALSE(auth.myAccountView.ActiveSelf());
    EXPECT_TRUE(auth.signInForm.ActiveSelf());
    // The sign-in form is already open underneath, and the notice must still be the one that takes
    // the click.
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
}

TEST_F(AccountFormsTest, EveryScreenFitsAPhoneAndALaptop) {
    Open();
    // Both sizes are set on the same canvas, so the screens have to be laid out anew for the
    // second and cannot keep their first measurements.
    for (const auto& [width, height] : {std::pair{390.0f, 844.0f}, std::pair{1280.0f, 800.0f}}) {
        canvas.SetScreenSize(width, height);
        for (ScreenView* view : Views()) {
            // Each screen is shown, laid out, checked and hidden again on its own, so none of
            // those checked covers the next.
            view->SetActive(true);
            canvas.Update();
            EXPECT_EQ(testing::LayoutFaults(*view->View(), canvas), Texts{})
                << view->Name() << " at " << width;
            // A column that collapsed to nothing could pass the check for layout faults, so its
            // height must also show that the content was laid out.
            EXPECT_GT(view->View()->FindDescendant("Column")->GetRect().height, 100) << view->Name();
            view->SetActive(false);
        }
    }
}

} // namespace
} // namespace talemoot
