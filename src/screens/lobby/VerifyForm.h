#pragma once

#include "screens/lobby/LobbyForm.h"

namespace talemoot {

// Takes the verification code sent by e-mail after a sign-up; shows the address it went to.
//
// Paths under its root "VerifyForm/Column": "Notice", "Email", "VerificationToken", "Verify"
// (submit), "ResendCode".
class VerifyForm : public AccountForm {
public:
    explicit VerifyForm(AuthManager& accountFlow);

    // Checks the code, then hands it to the account flow; a missing code is prompted.
    void Verify();
    void Clear();

    ui::Label* noticeText = nullptr;
    ui::Label* emailText;
    ui::TextField* verificationTokenField;

protected:
    void BuildView(ui::Widget& view) override;
    // Shows the address of the account being signed up.
    void OnShown() override;
};

} // namespace talemoot
