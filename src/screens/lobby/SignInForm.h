#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// The sign-in form: e-mail and password. Return at the end of the password signs in; Return in the
// e-mail field does not.
//
// Paths under its root "SignInForm/Column": "Email", "Password", "SignIn" (submit), "SignUp" (to the
// sign-up form), "ForgotPassword" (to the reset request).
class SignInForm : public AccountForm {
public:
    explicit SignInForm(AuthManager& accountFlow);

    // Checks the fields, then hands them to the account flow; a refusal is prompted.
    void SignIn();
    // The password field's end of editing.
    void EndPasswordEdit() { passwordEndEdit = true; }
    void Clear();

    ui::TextField* emailField;
    ui::TextField* passwordField;
    ui::Button* signInButton = nullptr;
    // Set by the password field's end of editing; cleared at the end of every frame.
    bool passwordEndEdit = false;

protected:
    void BuildView(ui::Widget& view) override;
    void Update() override;
};

} // namespace talemoot
