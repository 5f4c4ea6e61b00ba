#pragma once

#include "engine/SceneObject.h"
#include "ui/TextField.h"

namespace talemoot {

// Takes the verification code sent by e-mail after a sign-up.
class VerifyForm : public engine::SceneObject {
public:
    VerifyForm()
        : SceneObject("VerifyForm") {}

    void Clear() { verificationTokenField.SetText({}); }

    ui::TextField verificationTokenField;
};

} // namespace talemoot
