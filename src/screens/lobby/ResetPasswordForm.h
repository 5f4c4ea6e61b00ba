#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// Sets a new password with the code sent by e-mail; shows the e-mail it was sent to.
//
// Paths under its root "ResetPasswordForm/Column": "Notice", "Email", "ResetPasswordToken", "Password",
// "PasswordConfirm", "ResetPassword" (submit), "Resend" (the reset e-mail again), "SignIn" (back to
// the sign-in form).
class ResetPasswordForm : public AccountForm {
public:
    explicit ResetPasswordForm(AuthManager& accountFlow);

    // Checks the fields, then hands code and password to the account flow; a refusal is prompted.
    void ResetPassword();
    // The e-mail text stays: it says where the code went.
    void Clear();

    // The account flow writes the address into it once the reset e-mail was requested.
    ui::Label* emailText;
    ui::TextField* resetPasswordTokenField;
    ui::TextField* passwordField;
    ui::TextField* passwordConfirmField;

protected:
    void BuildView(ui::Widget& view) override;
};

} // namespace talemoot
