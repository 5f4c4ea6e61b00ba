/*
 * Asks for an e-mail address, checks it and has the account flow request a reset code for it. The
 * form neither clears itself nor moves on after sending; that is left to its callers.
 */
#include "screens/lobby/ResetPasswordRequestForm.h"

#include "screens/lobby/AccountChecks.h"
#include "sync/AuthManager.h"

namespace talemoot {

ResetPasswordRequestForm::ResetPasswordRequestForm(AuthManager& accountFlow)
    : AccountForm("ResetPasswordRequestForm", accountFlow)
    , emailField(Unplaced<ui::TextField>()) {}

void ResetPasswordRequestForm::ResetPasswordRequest() {
    const std::string email = emailField->Text();
    // A prompted problem ends the attempt here and leaves the address in the field for correction.
    if (AccountChecks::PromptFirst({AccountChecks::EmailProblem(email)})) {
        return;
    }
    auth.ResetPasswordRequest(email);
}

void ResetPasswordRequestForm::Clear() {
    emailField->SetText({});
}

void ResetPasswordRequestForm::BuildView(ui::Widget& view) {
    ui::Widget& column = AddColumn(view, "Reset password");
    PlaceField(column, emailField, "Email", "Email address", ui::ContentType::emailAddress);
    // Must follow the field, or Return in it would not submit.
    AddSubmitButton(column, "ResetPasswordRequest", "Send reset code", [this] { ResetPasswordRequest(); });
    AddButton(column, "SignIn", "Back to sign in", [this] { auth.ShowSignIn(); });
}

} // namespace talemoot
