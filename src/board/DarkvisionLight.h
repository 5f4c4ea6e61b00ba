#pragma once

#include "engine/ObjectHandle.h"
#include "engine/SceneObject.h"

#include <cstdint>

namespace talemoot {

class Character;
namespace engine {
class Light;
}

// The spot light over the active character that shows how far it sees in the dark. It follows
// the character every frame and hides itself once the character is gone.
class DarkvisionLight : public engine::SceneObject {
public:
    DarkvisionLight();

    static constexpr float height = 40.0f;

    void Show(Character& character, int32_t range);
    void Hide();
    Character* FollowedCharacter() const { return character.Get(); }
    engine::Light& Light() const { return *light; }

protected:
    void Update() override;

private:
    engine::Light* light = nullptr;
    engine::ObjectHandle<Character> character;
};

} // namespace talemoot
