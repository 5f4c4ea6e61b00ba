/*
 * Deactivates the watched screen from a callback kept in the disconnect hook.
 */
#include "screens/play/HideOnDisconnect.h"

#include "engine/SceneObject.h"

namespace talemoot {

void HideOnDisconnect::Watch(engine::SceneObject& screen) {
    hook.Add([&screen] { screen.SetActive(false); });
}

} // namespace talemoot
