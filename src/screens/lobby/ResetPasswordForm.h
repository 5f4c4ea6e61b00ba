#pragma once

#include "engine/SceneObject.h"
#include "ui/Label.h"
#include "ui/TextField.h"

namespace talemoot {

// Sets a new password with the code sent by e-mail; shows the e-mail it was sent to.
class ResetPasswordForm : public engine::SceneObject {
public:
    ResetPasswordForm()
        : SceneObject("ResetPasswordForm") {}

    // The e-mail text stays: it says where the code went.
    void Clear() {
        resetTokenField.SetText({});
        passwordField.SetText({});
        passwordConfirmationField.SetText({});
    }

    ui::Label emailText;
    ui::TextField resetTokenField;
    ui::TextField passwordField;
    ui::TextField passwordConfirmationField;
};

} // namespace talemoot
