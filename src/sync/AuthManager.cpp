/*
 * Hands the account forms' input to APIWrapper and turns each outcome into a dialog or a run of a
 * callback list. A request method finds the APIWrapper instance, raises the loading cover and
 * sends with a Completion, which lowers the cover and then shows the error or runs the success
 * step. Whether the device is signed in is not stored here but asked of APIWrapper each time.
 * Start must have run before the sign-in and sign-out delegate lists can hear of anything, since
 * it sets APIWrapper's callbacks.
 */
#include "sync/AuthManager.h"

#include "engine/Scene.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"

#include <optional>
#include <string>
#include <utility>

namespace talemoot {
namespace {

// Null when there is no instance; the calling flow then does nothing beyond this log entry, and no
// cover is raised.
APIWrapper* Api() {
    if (!APIWrapper::instance) {
        ErrorLogger::Log("no APIWrapper for the account flows");
    }
    return APIWrapper::instance;
}

// Asks without logging, so a missing instance simply counts as signed out.
bool SignedIn() {
    return APIWrapper::instance && APIWrapper::instance->SignedIn();
}

// A request's completion: the cover comes off first; an error is shown as the server gave
// it and changes nothing else, so the form keeps its input.
template <typename OnSuccess> APIWrapper::ErrorCallback Completion(OnSuccess onSuccess) {
    return [onSuccess = std::move(onSuccess)](std::optional<std::string> error) {
        ScreenPort::Get().HideLoading();
        if (error) {
            ScreenPort::Prompt(*error);
            return;
        }
        onSuccess();
    };
}

} // namespace

void AuthManager::Start() {
    if (APIWrapper* api = APIWrapper::instance) {
        // The callbacks hold this, so they may be called only while the manager lives.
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
    // Runs even without an APIWrapper, then with false and an empty e-mail, so the screens still
    // get their first state.
    screens.started.Run(SignedIn(), APIWrapper::instance ? APIWrapper::instance->email : std::string());
}

void AuthManager::SignIn(std::string_view email, std::string_view password) {
    if (APIWrapper* api = Api()) {
        ScreenPort::Get().ShowLoading("Signing in...");
        // SignedIn() is evaluated when the reply arrives, not when the request is sent.
        api->SignIn(email, password, Completion([this] { screens.signedIn.Run(SignedIn()); }));
    }
}

void AuthManager::SignUp(std::string_view email, std::string_view password) {
    if (APIWrapper* api = Api()) {
        ScreenPort::Get().ShowLoading("Creating your account...");
        api->SignUp(email, password, Completion([this] { screens.signedUp.Run(SignedIn()); }));
    }
}

void AuthManager::Verify(std::string_view verificationCode) {
    if (APIWrapper* api = Api()) {
        ScreenPort::Get().ShowLoading("Checking the code...");
        api->Verify(verificationCode, Completion([this] {
                        // A reply without an error does not prove that a token and a player were
                        // stored, so this is checked before the screens move on.
                        if (!SignedIn()) {
                            ScreenPort::Prompt("verified, but client didn't register being signed in");
                            return;
                        }
                        screens.verified.Run();
                    }));
    }
}

void AuthManager::ResetPasswordRequest(std::string_view email) {
    if (APIWrapper* api = Api()) {
        ScreenPort::Get().ShowLoading("Asking for a password reset...");
        // The e-mail is copied because the view may no longer be valid when the reply comes.
        api->ResetPasswordRequest(
            email, Completion([this, sentTo = std::string(email)] { screens.resetRequested.Run(sentTo); }));
    }
}

void AuthManager::ResendResetPasswordRequest() {
    if (APIWrapper* api = Api()) {
        ScreenPort::Get().ShowLoading("Sending the reset e-mail again...");
        // Success only lowers the cover; no list runs.
        api->ResendResetPasswordRequest(Completion([] {}));
    }
}

void AuthManager::ResetPassword(std::string_view resetPasswordToken, std::string_view password) {
    if (APIWrapper* api = Api()) {
        ScreenPort::Get().ShowLoading("Setting the new password...");
        api->ResetPassword(resetPasswordToken, password, Completion([this] {
                               if (!SignedIn()) {
                                   ScreenPort::Prompt(
                                       "Password reset, but client didn't register being signed in.");
                                   return;
                               }
                               screens.passwordReset.Run();
                               ScreenPort::Prompt("Password Reset!");
                               screens.gamesListShown.Run();
                           }));
    }
}

void AuthManager::ResendVerificationCode() {
    ScreenPort::Prompt("Feature not yet available.");
}

void AuthManager::SignOut() {
    if (APIWrapper* api = Api()) {
        // No cover or Completion, since signing out sends no request.
        api->SignOut();
    }
}

void AuthManager::ShowSignIn() {
    screens.signInShown.Run();
}

void AuthManager::ShowSignUp() {
    screens.signUpShown.Run();
}

void AuthManager::ShowResetPassword() {
    screens.resetPasswordShown.Run();
}

void AuthManager::ShowMyAccount() {
    screens.myAccountShown.Run();
}

void AuthManager::HandleSignIn() {
    signInDelegates.Run();
}

void AuthManager::PreSignOut() {
    preSignOutDelegates.Run();
}

void AuthManager::HandleSignOut() {
    ScreenPort::Prompt("You've been signed out.");
    screens.signedOut.Run();
    signOutDelegates.Run();
}

} // namespace talemoot
