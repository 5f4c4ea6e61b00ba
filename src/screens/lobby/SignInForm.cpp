/*
 * Takes the e-mail and password, checks them and passes them to the account flow, which also
 * handles the moves to the sign-up and reset forms. The constructor gives both field pointers a
 * value, and BuildView later places the fields in the column.
 */
#include "screens/lobby/SignInForm.h"

#include "screens/lobby/AccountChecks.h"
#include "sync/AuthManager.h"
#include "ui/Button.h"

namespace talemoot {

SignInForm::SignInForm(AuthManager& accountFlow)
    : AccountForm("SignInForm", accountFlow)
    , emailField(Unplaced<ui::TextField>())
    , passwordField(Unplaced<ui::TextField>()) {}

void SignInForm::SignIn() {
    const std::string email = emailField->Text();
    const std::string password = passwordField->Text();
    // The problems are listed in the order of the fields. A true result means that one was
    // prompted, so the account flow is not called and the typed text stays.
    if (AccountChecks::PromptFirst(
            {AccountChecks::EmailProblem(email), AccountChecks::PasswordProblem(password)})) {
        return;
    }
    auth.SignIn(email, password);
}

void SignInForm::Clear() {
    emailField->SetText({});
    passwordField->SetText({});
}

void SignInForm::BuildView(ui::Widget& view) {
    ui::Widget& column = AddColumn(view, "Sign in");
    PlaceField(column, emailField, "Email", "Email address", ui::ContentType::emailAddress);
    PlaceField(column, passwordField, "Password", "Password", ui::ContentType::password);
    signInButton = &AddSubmitButton(column, "SignIn", "Sign in", [this] { SignIn(); });
    AddButton(column, "SignUp", "New here? Create an account", [this] { auth.ShowSignUp(); });
    AddButton(column, "ForgotPassword", "Forgot password?", [this] { auth.ShowResetPassword(); });
}

} // namespace talemoot
