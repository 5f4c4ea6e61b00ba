/*
 * Takes an e-mail and a password typed twice, checks them and passes them to the account flow,
 * which also handles the moves to the sign-in and reset forms. The constructor gives the three
 * field pointers a value, and BuildView later places the fields in the column.
 */
#include "screens/lobby/SignUpForm.h"

#include "screens/lobby/AccountChecks.h"
#include "sync/AuthManager.h"

namespace talemoot {

SignUpForm::SignUpForm(AuthManager& accountFlow)
    : AccountForm("SignUpForm", accountFlow)
    , emailField(Unplaced<ui::TextField>())
    , passwordField(Unplaced<ui::TextField>())
    , passwordConfirmField(Unplaced<ui::TextField>()) {}

void SignUpForm::SignUp() {
    const std::string email = emailField->Text();
    const std::string password = passwordField->Text();
    // Problems are listed from the top field down, the confirmation last. It is compared with the
    // password read above and goes no further: the account flow gets just the e-mail and the
    // password.
    if (AccountChecks::PromptFirst(
            {AccountChecks::EmailProblem(email), AccountChecks::PasswordProblem(password),
             AccountChecks::ConfirmationProblem(password, passwordConfirmField->Text())})) {
        return;
    }
    auth.SignUp(email, password);
}

void SignUpForm::Clear() {
    emailField->SetText({});
    passwordField->SetText({});
    passwordConfirmField->SetText({});
}

void SignUpForm::BuildView(ui::Widget& view) {
    ui::Widget& column = AddColumn(view, "Create account");
    PlaceField(column, emailField, "Email", "Email address", ui::ContentType::emailAddress);
    PlaceField(column, passwordField, "Password", "Password (six characters or more)",
               ui::ContentType::password);
    PlaceField(column, passwordConfirmField, "PasswordConfirm", "Password again", ui::ContentType::password);
    AddSubmitButton(column, "SignUp", "Create account", [this] { SignUp(); });
    AddButton(column, "SignIn", "Have an account? Sign in", [this] { auth.ShowSignIn(); });
    AddButton(column, "ForgotPassword", "Forgot password?", [this] { auth.ShowResetPassword(); });
}

} // namespace talemoot
