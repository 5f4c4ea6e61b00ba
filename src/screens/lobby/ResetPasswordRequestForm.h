#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// Asks for a password-reset code to be sent to the e-mail.
//
// Paths under its root "ResetPasswordRequestForm/Column": "Email", "ResetPasswordRequest" (submit),
// "SignIn" (back to the sign-in form).
class ResetPasswordRequestForm : public AccountForm {
public:
    explicit ResetPasswordRequestForm(AuthManager& accountFlow);

    // Checks the e-mail, then hands it to the account flow; a refusal is prompted.
    void ResetPasswordRequest();
    void Clear();

    ui::TextField* emailField;

protected:
    void BuildView(ui::Widget& view) override;
};

} // namespace talemoot
