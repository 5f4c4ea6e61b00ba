/*
 * Switches the lobby between its account forms, games list and account view as AuthManager's
 * screen lists report events. The constructor creates the screens hidden and then joins one
 * handler to each list, and the destructor leaves them again. Handlers clear forms that are
 * finished with, and the form switches carry the typed e-mail along but drop passwords.
 */
#include "screens/lobby/AccountScreens.h"

#include "engine/Scene.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/MyAccountView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/VerifyForm.h"
#include "sync/AuthManager.h"
#include "ui/Label.h"
#include "ui/TextField.h"

#include <initializer_list>
#include <string>

namespace talemoot {
namespace {

// Joins the list for the screens' life; the returned action leaves it.
template <typename... Args, typename Handler>
std::function<void()> Join(CallbackList<Args...>& list, Handler handler) {
    // The returned action refers to the list itself, not a copy, so the list must still exist when
    // the action runs.
    const auto token = list.Add(std::move(handler));
    return [&list, token] {
        list.Remove(token);
    };
}

} // namespace

AccountScreens::AccountScreens(AuthManager& auth)
    : SceneObject("AccountScreens")
    , signInForm(engine::Hidden(GetScene().Create<SignInForm>(auth)))
    , signUpForm(engine::Hidden(GetScene().Create<SignUpForm>(auth)))
    , resetPasswordRequestForm(engine::Hidden(GetScene().Create<ResetPasswordRequestForm>(auth)))
    , resetPasswordForm(engine::Hidden(GetScene().Create<ResetPasswordForm>(auth)))
    , verifyForm(engine::Hidden(GetScene().Create<VerifyForm>(auth)))
    , gamesView(engine::Hidden(GetScene().Create<GamesView>()))
    , myAccountView(engine::Hidden(GetScene().Create<MyAccountView>(auth))) {
    AuthManager::ScreenLists& lists = auth.screens;
    // Joined in the body, after every screen reference is bound, so no handler can reach a form
    // that is not yet made.
    leave = {
        Join(lists.started, [this](bool signedIn, const std::string& email) { Started(signedIn, email); }),
        Join(lists.signedIn, [this](bool signedIn) { SignedIn(signedIn); }),
        Join(lists.signedUp, [this](bool signedIn) { SignedUp(signedIn); }),
        Join(lists.verified, [this] { Verified(); }),
        Join(lists.resetRequested, [this](const std::string& email) { ResetRequested(email); }),
        Join(lists.passwordReset, [this] { PasswordReset(); }),
        Join(lists.gamesListShown, [this] { gamesView.Show(); }),
        Join(lists.signInShown, [this] { ShowSignIn(); }),
        Join(lists.signUpShown, [this] { ShowSignUp(); }),
        Join(lists.resetPasswordShown, [this] { ShowResetPassword(); }),
        Join(lists.myAccountShown, [this] { myAccountView.SetActive(true); }),
        Join(lists.signedOut, [this] { SignedOut(); }),
    };
}

AccountScreens::~AccountScreens() {
    // The handlers hold this object, so they must be off the lists before it is gone.
    for (const auto& leaveList : leave) {
        leaveList();
    }
}

// Picks the first screen. Signed in gives the games list; signed out with a stored e-mail gives
// the sign-in form with that e-mail filled in; signed out with none gives the sign-up form.
void AccountScreens::Started(bool signedIn, const std::string& storedEmail) {
    if (signedIn) {
        gamesView.Show();
    } else {
        gamesView.Hide();
    }
    // Someone who had an account here and lost the sign-in (no keyring kept it) signs in again, not up.
    const bool returning = !signedIn && !storedEmail.empty();
    signUpForm.SetActive(!signedIn && !returning);
    signInForm.SetActive(returning);
    if (returning) {
        signInForm.emailField->SetText(storedEmail);
    }
    resetPasswordForm.SetActive(false);
    resetPasswordRequestForm.SetActive(false);
    verifyForm.SetActive(false);
}

// A false flag means that the request went through but the device is not signed in yet, so the
// verification form follows.
void AccountScreens::SignedIn(bool signedIn) {
    signInForm.SetActive(false);
    ClearEntryForms();
    ShowSignedInOrVerify(signedIn);
}

void AccountScreens::SignedUp(bool signedIn) {
    ClearEntryForms();
    signUpForm.SetActive(false);
    ShowSignedInOrVerify(signedIn);
}

void AccountScreens::Verified() {
    verifyForm.Clear();
    verifyForm.SetActive(false);
    gamesView.Show();
}

// The request form is emptied, and the e-mail lives on as the label of the form that takes the new
// password.
void AccountScreens::ResetRequested(const std::string& email) {
    resetPasswordRequestForm.Clear();
    resetPasswordRequestForm.SetActive(false);
    resetPasswordForm.SetActive(true);
    resetPasswordForm.emailText->SetText(email);
}

void AccountScreens::PasswordReset() {
    resetPasswordForm.Clear();
    resetPasswordForm.SetActive(false);
}

// CarryOver goes first: it finds its source by which form is active, and ShowOnly would already
// have hidden it.
void AccountScreens::ShowSignIn() {
    CarryOver(signUpForm, resetPasswordRequestForm, signInForm);
    ShowOnly(signInForm);
}

void AccountScreens::ShowSignUp() {
    CarryOver(signInForm, resetPasswordRequestForm, signUpForm);
    ShowOnly(signUpForm);
}

// Unlike the two switches above, this hides only the sign-in and sign-up forms and leaves the
// verification and new-password forms as they are.
void AccountScreens::ShowResetPassword() {
    CarryOver(signInForm, signUpForm, resetPasswordRequestForm);
    signInForm.SetActive(false);
    signUpForm.SetActive(false);
    resetPasswordRequestForm.SetActive(true);
}

// All five forms are emptied, so nothing typed under the old account is left for the next user.
// The sign-in form is the one left to show.
void AccountScreens::SignedOut() {
    myAccountView.SetActive(false);
    signInForm.SetActive(true);
    gamesView.Hide();
    signInForm.Clear();
    signUpForm.Clear();
    resetPasswordForm.Clear();
    resetPasswordRequestForm.Clear();
    verifyForm.Clear();
}

// The first form wins if both are active. If neither is, the target keeps its own e-mail; an
// active source with an empty field empties the target's.
template <typename First, typename Second, typename To>
void AccountScreens::CarryOver(const First& first, const Second& second, To& form) {
    if (first.ActiveSelf()) {
        form.emailField->SetText(first.emailField->Text());
    } else if (second.ActiveSelf()) {
        form.emailField->SetText(second.emailField->Text());
    }
    // A password is typed for one form: it neither moves with the user nor waits in a hidden form.
    for (ui::TextField* field : std::initializer_list<ui::TextField*>{
             signInForm.passwordField, signUpForm.passwordField, signUpForm.passwordConfirmField,
             resetPasswordForm.passwordField, resetPasswordForm.passwordConfirmField}) {
        field->SetText({});
    }
}

// The target is hidden with the rest and shown last, so the order matters. The games list and
// account view are not touched.
void AccountScreens::ShowOnly(engine::SceneObject& form) {
    for (engine::SceneObject* each : std::initializer_list<engine::SceneObject*>{
             &signInForm, &signUpForm, &resetPasswordForm, &resetPasswordRequestForm, &verifyForm}) {
        each->SetActive(false);
    }
    form.SetActive(true);
}

void AccountScreens::ShowSignedInOrVerify(bool signedIn) {
    if (signedIn) {
        gamesView.Show();
    } else {
        verifyForm.SetActive(true);
    }
}

// The reset-request and verification forms keep their text here; ResetRequested and Verified clear
// those.
void AccountScreens::ClearEntryForms() {
    signInForm.Clear();
    signUpForm.Clear();
    resetPasswordForm.Clear();
}

} // namespace talemoot
