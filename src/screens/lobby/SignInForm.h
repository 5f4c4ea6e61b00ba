#pragma once

#include "engine/SceneObject.h"
#include "ui/TextField.h"

namespace talemoot {

// The sign-in form: e-mail and password.
class SignInForm : public engine::SceneObject {
public:
    SignInForm()
        : SceneObject("SignInForm") {}

    void Clear() {
        emailField.SetText({});
        passwordField.SetText({});
    }

    ui::TextField emailField;
    ui::TextField passwordField;
};

} // namespace talemoot
