/*
 * Collects the reset code and the new password, typed twice, and passes them to the account flow
 * once the checks find no problem. The flow also handles resending the code and the return to
 * sign-in.
 */
#include "screens/lobby/ResetPasswordForm.h"

#include "screens/lobby/AccountChecks.h"
#include "sync/AuthManager.h"
#include "ui/Label.h"

namespace talemoot {

ResetPasswordForm::ResetPasswordForm(AuthManager& accountFlow)
    : AccountForm("ResetPasswordForm", accountFlow)
    , emailText(Unplaced<ui::Label>())
    , resetPasswordTokenField(Unplaced<ui::TextField>())
    , passwordField(Unplaced<ui::TextField>())
    , passwordConfirmField(Unplaced<ui::TextField>()) {}

void ResetPasswordForm::ResetPassword() {
    const std::string token = resetPasswordTokenField->Text();
    const std::string password = passwordField->Text();
    // True means a problem was prompted, so nothing is sent and the fields keep their input for
    // another try. The checks are listed in the order of the fields.
    if (AccountChecks::PromptFirst(
            {AccountChecks::Required(token, "Reset password token is required"),
             AccountChecks::PasswordProblem(password),
             AccountChecks::ConfirmationProblem(password, passwordConfirmField->Text())})) {
        return;
    }
    auth.ResetPassword(token, password);
}

void ResetPasswordForm::Clear() {
    resetPasswordTokenField->SetText({});
    passwordField->SetText({});
    passwordConfirmField->SetText({});
}

void ResetPasswordForm::BuildView(ui::Widget& view) {
    ui::Widget& column = AddColumn(view, "New password");
    AddText(column, "Notice", "We sent a reset code to:");
    // Moves the address along even if the flow wrote it before the view was built.
    PlaceText(column, emailText, "Email");
    PlaceField(column, resetPasswordTokenField, "ResetPasswordToken", "Reset code",
               ui::ContentType::standard);
    PlaceField(column, passwordField, "Password", "New password", ui::ContentType::password);
    PlaceField(column, passwordConfirmField, "PasswordConfirm", "New password again",
               ui::ContentType::password);
    // Stands after the three fields because Return submits only from fields placed before this
    // button.
    AddSubmitButton(column, "ResetPassword", "Set new password", [this] { ResetPassword(); });
    AddButton(column, "Resend", "Send the code again", [this] { auth.ResendResetPasswordRequest(); });
    AddButton(column, "SignIn", "Back to sign in", [this] { auth.ShowSignIn(); });
}

} // namespace talemoot
