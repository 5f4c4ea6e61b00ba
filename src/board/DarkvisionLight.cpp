/*
 * Keeps a light at a fixed height above one character. Show sets range and target and switches the
 * light on, and Update then moves it along until Hide or the loss of the character.
 */
#include "board/DarkvisionLight.h"

#include "board/LightExtensions.h"
#include "engine/Light.h"
#include "rules/Character.h"

namespace talemoot {

DarkvisionLight::DarkvisionLight()
    : SceneObject("DarkvisionLight") {
    light = &AddComponent<engine::Light>();
    SetActive(false);
}

void DarkvisionLight::Show(Character& followed, int32_t range) {
    LightExtensions::SetDarkvisionRange(*light, range);
    character = engine::ObjectHandle<Character>(&followed);
    SetActive(true);
    // Places the light at once, not at its former spot until the next update.
    Update();
}

void DarkvisionLight::Hide() {
    SetActive(false);
}

void DarkvisionLight::Update() {
    Character* followed = character.Get();
    if (followed == nullptr) {
        character = {};
        SetActive(false);
        return;
    }
    const engine::Vector3 at = followed->WorldPosition();
    transform.localPosition = {at.x, at.y + height, at.z};
}

} // namespace talemoot
