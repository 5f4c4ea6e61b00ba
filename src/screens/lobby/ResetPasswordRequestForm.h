#pragma once

#include "engine/SceneObject.h"
#include "ui/TextField.h"

namespace talemoot {

// Asks for a password-reset code to be sent to the e-mail.
class ResetPasswordRequestForm : public engine::SceneObject {
public:
    ResetPasswordRequestForm()
        : SceneObject("ResetPasswordRequestForm") {}

    void Clear() { emailField.SetText({}); }

    ui::TextField emailField;
};

} // namespace talemoot
