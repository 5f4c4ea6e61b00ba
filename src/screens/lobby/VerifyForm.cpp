/*
 * Takes the verification code and passes it to the account flow, which can also send the code
 * again. OnShown fills in the address from the server client each time, as it can differ from one
 * sign-up to the next.
 */
#include "screens/lobby/VerifyForm.h"

#include "screens/lobby/AccountChecks.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "ui/Label.h"

namespace talemoot {

VerifyForm::VerifyForm(AuthManager& accountFlow)
    : AccountForm("VerifyForm", accountFlow)
    , emailText(Unplaced<ui::Label>())
    , verificationTokenField(Unplaced<ui::TextField>()) {}

void VerifyForm::Verify() {
    const std::string token = verificationTokenField->Text();
    // Only a missing code is refused here; whether it is the right one is left to the account
    // flow.
    if (AccountChecks::PromptFirst({AccountChecks::Required(token, "Verification token required.")})) {
        return;
    }
    auth.Verify(token);
}

void VerifyForm::Clear() {
    // The address label is left alone, since OnShown writes it anew.
    verificationTokenField->SetText({});
}

void VerifyForm::BuildView(ui::Widget& view) {
    ui::Widget& column = AddColumn(view, "Verify your email");
    noticeText = &AddText(column, "Notice", "We sent a verification code to this address:");
    PlaceText(column, emailText, "Email");
    PlaceField(column, verificationTokenField, "VerificationToken", "Verification code",
               ui::ContentType::standard);
    AddSubmitButton(column, "Verify", "Verify", [this] { Verify(); });
    AddButton(column, "ResendCode", "Send the code again", [this] { auth.ResendVerificationCode(); });
}

void VerifyForm::OnShown() {
    // Without a server client the label is emptied, so no earlier address stays on screen.
    emailText->SetText(APIWrapper::instance ? APIWrapper::instance->email : std::string());
}

} // namespace talemoot
