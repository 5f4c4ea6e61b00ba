#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/CallbackList.h"

#include <string>
#include <string_view>

namespace talemoot {

// The account flows of the lobby: sign-in, sign-up, verification, password reset and
// sign-out. It covers the screen while a request is out and shows the server's error text when
// one fails. Other objects join its delegate lists to hear of sign-in and sign-out; each list
// runs in registration order. Which account form or screen shows is the screens' business:
// they follow the screen lists, each run where a flow changes what is shown.
class AuthManager : public engine::SceneObject, public engine::Singleton<AuthManager> {
public:
    // One list per outcome that changes the account screens.
    struct ScreenLists {
        // At start: signed in or not, and the e-mail of the last sign-in kept on the device (empty
        // when none).
        CallbackList<bool, const std::string&> started;
        // A sign-in or sign-up reply: whether it left the device signed in.
        CallbackList<bool> signedIn;
        CallbackList<bool> signedUp;
        CallbackList<> verified;
        // A reset code was sent to the e-mail.
        CallbackList<const std::string&> resetRequested;
        // The password was reset: first the reset form goes, after the dialog the games list shows.
        CallbackList<> passwordReset;
        CallbackList<> gamesListShown;
        // The form switches and the account view.
        CallbackList<> signInShown;
        CallbackList<> signUpShown;
        CallbackList<> resetPasswordShown;
        CallbackList<> myAccountShown;
        // After the sign-out dialog, before the sign-out delegates.
        CallbackList<> signedOut;
    };

    AuthManager()
        : SceneObject("AuthManager") {}

    // Submitted by the forms once their input is checked.
    void SignIn(std::string_view email, std::string_view password);
    void SignUp(std::string_view email, std::string_view password);
    void Verify(std::string_view verificationCode);
    void ResetPasswordRequest(std::string_view email);
    void ResetPassword(std::string_view resetPasswordToken, std::string_view password);

    // The forms' and the menu's buttons.
    void ResendResetPasswordRequest();
    void ResendVerificationCode();
    void SignOut();
    void ShowSignIn();
    void ShowSignUp();
    void ShowResetPassword();
    void ShowMyAccount();

    // The server client's callbacks.
    void HandleSignIn();
    void PreSignOut();
    void HandleSignOut();

    CallbackList<> signInDelegates;
    CallbackList<> preSignOutDelegates;
    CallbackList<> signOutDelegates;
    ScreenLists screens;

protected:
    void Start() override;
};

} // namespace talemoot
