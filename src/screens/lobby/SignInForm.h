#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// The sign-in form: e-mail and password. Return in either field signs in.
//
// Paths under its root "SignInForm/Column": "Email", "Password", "SignIn" (submit), "SignUp" (to the
// sign-up form), "ForgotPassword" (to the reset request).
class SignInForm : public AccountForm {
public:
    explicit SignInForm(AuthManager& accountFlow);

    // Checks the fields, then hands them to the account flow; a refusal is prompted.
    void SignIn();
    void Clear();

    ui::TextField* emailField;
    ui::TextField* passwordField;
    ui::Button* signInButton = nullptr;

protected:
    void BuildView(ui::Widget& view) override;
};

} // namespace talemoot
