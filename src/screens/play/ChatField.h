#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "ui/TextField.h"

namespace talemoot {

// Where the user types a chat line on the play screen.
class ChatField : public engine::SceneObject, public engine::Singleton<ChatField> {
public:
    ChatField()
        : SceneObject("ChatField") {}

    // Forgets what was typed.
    void Clear() { field.SetText(""); }

    ui::TextField field;
};

} // namespace talemoot
