#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/CallbackList.h"

#include <string_view>

namespace talemoot {

class GamesView;
class MyAccountView;
class ResetPasswordForm;
class ResetPasswordRequestForm;
class SignInForm;
class SignUpForm;
class VerifyForm;

// The account flows of the lobby: sign-in, sign-up, verification, password reset and
// sign-out. It switches between the account forms and the games list, covers the screen
// while a request is out and shows the server's error text when one fails. Other objects
// join its lists to hear of sign-in and sign-out; each list runs in registration order.
class AuthManager : public engine::SceneObject, public engine::Singleton<AuthManager> {
public:
    // Makes the forms and the games list screen, all hidden.
    AuthManager();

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

    SignInForm& signInForm;
    SignUpForm& signUpForm;
    ResetPasswordRequestForm& resetPasswordRequestForm;
    ResetPasswordForm& resetPasswordForm;
    VerifyForm& verifyForm;
    GamesView& gamesView;
    MyAccountView& myAccountView;
    CallbackList<> signInDelegates;
    CallbackList<> preSignOutDelegates;
    CallbackList<> signOutDelegates;

protected:
    void Start() override;

private:
    // What was typed in the other entry form (e-mail and password) or else in the reset
    // request form (e-mail), when that form is shown.
    template <typename From, typename To> void CarryOver(const From& other, To& form);
    // Hides every account form but this one, which it shows.
    void ShowOnly(engine::SceneObject& form);
    // The games list when the reply left the device signed in, else the verification form.
    void ShowSignedInOrVerify();
    // The sign-in, sign-up and password-reset forms.
    void ClearEntryForms();
};

} // namespace talemoot
