#pragma once

#include "engine/SceneObject.h"
#include "ui/TextField.h"

namespace talemoot {

// The sign-up form: e-mail, password and the password typed again.
class SignUpForm : public engine::SceneObject {
public:
    SignUpForm()
        : SceneObject("SignUpForm") {}

    void Clear() {
        emailField.SetText({});
        passwordField.SetText({});
        passwordConfirmationField.SetText({});
    }

    ui::TextField emailField;
    ui::TextField passwordField;
    ui::TextField passwordConfirmationField;
};

} // namespace talemoot
