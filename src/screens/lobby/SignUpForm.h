#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// The sign-up form: e-mail, password and the password typed again.
//
// Paths under its root "SignUpForm/Column": "Email", "Password", "PasswordConfirm", "SignUp"
// (submit), "SignIn" (to the sign-in form), "ForgotPassword" (to the reset request).
class SignUpForm : public AccountForm {
public:
    explicit SignUpForm(AuthManager& accountFlow);

    // Checks the fields, then hands e-mail and password to the account flow; a refusal is prompted.
    void SignUp();
    void Clear();

    ui::TextField* emailField;
    ui::TextField* passwordField;
    ui::TextField* passwordConfirmField;

protected:
    void BuildView(ui::Widget& view) override;
};

} // namespace talemoot
