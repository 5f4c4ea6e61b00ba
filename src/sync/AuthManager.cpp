#include "sync/AuthManager.h"

#include "engine/Scene.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/MyAccountView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/VerifyForm.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace talemoot {
namespace {

APIWrapper* Api() {
    if (!APIWrapper::instance) {
        ErrorLogger::Log("no APIWrapper for the account flows");
    }
    return APIWrapper::instance;
}

bool SignedIn() {
    return APIWrapper::instance && APIWrapper::instance->SignedIn();
}

// A request's completion: the cover comes off first; an error is shown as the server gave
// it and changes nothing else, so the form keeps its input.
template <typename OnSuccess> APIWrapper::ErrorCallback Completion(OnSuccess onSuccess) {
    return [onSuccess = std::move(onSuccess)](std::optional<std::string> error) {
        LoadingView::Hide();
        if (error) {
            DialogView::Prompt(*error);
            return;
        }
        onSuccess();
    };
}

} // namespace

AuthManager::AuthManager()
    : SceneObject("AuthManager")
    , signInForm(engine::Hidden(GetScene().Create<SignInForm>(*this)))
    , signUpForm(engine::Hidden(GetScene().Create<SignUpForm>(*this)))
    , resetPasswordRequestForm(engine::Hidden(GetScene().Create<ResetPasswordRequestForm>(*this)))
    , resetPasswordForm(engine::Hidden(GetScene().Create<ResetPasswordForm>(*this)))
    , verifyForm(engine::Hidden(GetScene().Create<VerifyForm>(*this)))
    , gamesView(engine::Hidden(GetScene().Create<GamesView>()))
    , myAccountView(engine::Hidden(GetScene().Create<MyAccountView>(*this))) {}

void AuthManager::Start() {
    if (APIWrapper* api = APIWrapper::instance) {
        api->signedInCallback = [this] {
            HandleSignIn();
        };
        api->presignOutCallback = [this] {
            PreSignOut();
        };
        api->signedOutCallback = [this] {
            HandleSignOut();
        };
    }
    if (SignedIn()) {
        gamesView.Show();
        signUpForm.SetActive(false);
    } else {
        gamesView.Hide();
        signUpForm.SetActive(true);
    }
    signInForm.SetActive(false);
    resetPasswordForm.SetActive(false);
    resetPasswordRequestForm.SetActive(false);
    verifyForm.SetActive(false);
}

void AuthManager::SignIn(std::string_view email, std::string_view password) {
    if (APIWrapper* api = Api()) {
        LoadingView::Show();
        api->SignIn(email, password, Completion([this] {
                        signInForm.SetActive(false);
                        ClearEntryForms();
                        ShowSignedInOrVerify();
                    }));
    }
}

void AuthManager::SignUp(std::string_view email, std::string_view password) {
    if (APIWrapper* api = Api()) {
        LoadingView::Show();
        api->SignUp(email, password, Completion([this] {
                        ClearEntryForms();
                        signUpForm.SetActive(false);
                        ShowSignedInOrVerify();
                    }));
    }
}

void AuthManager::Verify(std::string_view verificationCode) {
    if (APIWrapper* api = Api()) {
        LoadingView::Show();
        api->Verify(verificationCode, Completion([this] {
                        if (!SignedIn()) {
                            DialogView::Prompt("verified, but client didn't register being signed in");
                            return;
                        }
                        verifyForm.Clear();
                        verifyForm.SetActive(false);
                        gamesView.Show();
                    }));
    }
}

void AuthManager::ResetPasswordRequest(std::string_view email) {
    if (APIWrapper* api = Api()) {
        LoadingView::Show();
        api->ResetPasswordRequest(email, Completion([this, sentTo = std::string(email)] {
                                      resetPasswordRequestForm.Clear();
                                      resetPasswordRequestForm.SetActive(false);
                                      resetPasswordForm.SetActive(true);
                                      resetPasswordForm.emailText->SetText(sentTo);
                                  }));
    }
}

void AuthManager::ResendResetPasswordRequest() {
    if (APIWrapper* api = Api()) {
        LoadingView::Show();
        api->ResendResetPasswordRequest(Completion([] {}));
    }
}

void AuthManager::ResetPassword(std::string_view resetPasswordToken, std::string_view password) {
    if (APIWrapper* api = Api()) {
        LoadingView::Show();
        api->ResetPassword(resetPasswordToken, password, Completion([this] {
                               if (!SignedIn()) {
                                   DialogView::Prompt(
                                       "Password reset, but client didn't register being signed in.");
                                   return;
                               }
                               resetPasswordForm.Clear();
                               resetPasswordForm.SetActive(false);
                               DialogView::Prompt("Password Reset!");
                               gamesView.Show();
                           }));
    }
}

void AuthManager::ResendVerificationCode() {
    DialogView::Prompt("Feature not yet available.");
}

void AuthManager::SignOut() {
    if (APIWrapper* api = Api()) {
        api->SignOut();
    }
}

void AuthManager::ShowSignIn() {
    CarryOver(signUpForm, signInForm);
    ShowOnly(signInForm);
}

void AuthManager::ShowSignUp() {
    CarryOver(signInForm, signUpForm);
    ShowOnly(signUpForm);
}

void AuthManager::ShowResetPassword() {
    if (signInForm.ActiveSelf()) {
        resetPasswordRequestForm.emailField->SetText(signInForm.emailField->Text());
    } else if (signUpForm.ActiveSelf()) {
        resetPasswordRequestForm.emailField->SetText(signUpForm.emailField->Text());
    }
    signInForm.SetActive(false);
    signUpForm.SetActive(false);
    resetPasswordRequestForm.SetActive(true);
}

void AuthManager::ShowMyAccount() {
    myAccountView.SetActive(true);
}

void AuthManager::HandleSignIn() {
    signInDelegates.Run();
}

void AuthManager::PreSignOut() {
    preSignOutDelegates.Run();
}

void AuthManager::HandleSignOut() {
    DialogView::Prompt("You've been signed out.");
    myAccountView.SetActive(false);
    signInForm.SetActive(true);
    gamesView.Hide();
    signInForm.Clear();
    signUpForm.Clear();
    resetPasswordForm.Clear();
    resetPasswordRequestForm.Clear();
    verifyForm.Clear();
    signOutDelegates.Run();
}

template <typename From, typename To> void AuthManager::CarryOver(const From& other, To& form) {
    if (other.ActiveSelf()) {
        form.emailField->SetText(other.emailField->Text());
        form.passwordField->SetText(other.passwordField->Text());
    } else if (resetPasswordRequestForm.ActiveSelf()) {
        form.emailField->SetText(resetPasswordRequestForm.emailField->Text());
    }
}

void AuthManager::ShowOnly(engine::SceneObject& form) {
    for (engine::SceneObject* each : std::initializer_list<engine::SceneObject*>{
             &signInForm, &signUpForm, &resetPasswordForm, &resetPasswordRequestForm, &verifyForm}) {
        each->SetActive(false);
    }
    form.SetActive(true);
}

void AuthManager::ShowSignedInOrVerify() {
    if (SignedIn()) {
        gamesView.Show();
    } else {
        verifyForm.SetActive(true);
    }
}

void AuthManager::ClearEntryForms() {
    signInForm.Clear();
    signUpForm.Clear();
    resetPasswordForm.Clear();
}

} // namespace talemoot
