#pragma once

#include "engine/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace talemoot {

class AuthManager;
class GamesView;
class MyAccountView;
class ResetPasswordForm;
class ResetPasswordRequestForm;
class SignInForm;
class SignUpForm;
class VerifyForm;

// The lobby's account screens: the five account forms, the games list and the account view.
// It makes them hidden and shows, hides, clears and carries input between them as the account
// flows tell it. To show or hide a form is to make its scene object active or inactive.
class AccountScreens : public engine::SceneObject {
public:
    explicit AccountScreens(AuthManager& accountFlow);
    ~AccountScreens() override;

    SignInForm& signInForm;
    SignUpForm& signUpForm;
    ResetPasswordRequestForm& resetPasswordRequestForm;
    ResetPasswordForm& resetPasswordForm;
    VerifyForm& verifyForm;
    GamesView& gamesView;
    MyAccountView& myAccountView;

private:
    void Started(bool signedIn, const std::string& storedEmail);
    void SignedIn(bool signedIn);
    void SignedUp(bool signedIn);
    void Verified();
    void ResetRequested(const std::string& email);
    void PasswordReset();
    void ShowSignIn();
    void ShowSignUp();
    void ShowResetPassword();
    void SignedOut();

    // What a form switch carries to the form: the e-mail typed in the first of the two forms that is
    // shown, if either is. No password carries: every password field is emptied.
    template <typename First, typename Second, typename To>
    void CarryOver(const First& first, const Second& second, To& form);
    // Hides every account form but this one, which it shows.
    void ShowOnly(engine::SceneObject& form);
    // The games list when the reply left the device signed in, else the verification form.
    void ShowSignedInOrVerify(bool signedIn);
    // The sign-in, sign-up and password-reset forms.
    void ClearEntryForms();

    std::vector<std::function<void()>> leave;
};

} // namespace talemoot
