#pragma once

#include "engine/PointerDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"

#include <optional>

namespace talemoot {

namespace engine {
class Camera;
}

// The compass drawn over the board: it keeps pointing the board's way and its size on screen
// while the main camera turns and zooms and the window changes. A drag on it orbits the main camera about the
// point the camera looks at, a tap resets the orbit and a double tap opens the first-person view. The reset
// waits until a second tap can no longer come, so that the first tap of a double tap leaves the view as it
// was, to come back to from first person.
class Compass : public engine::SceneObject, public engine::PointerTarget {
public:
    Compass()
        : SceneObject("Compass") {}

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    // The click count and the touches' tap counts come from the frame's pointer.
    void OnPointerClick(const engine::PointerEvent& event) override;
    // Stands the compass at its screen point in front of the main camera as the camera is now. Each
    // frame does it; whoever moves the camera or the point after the frame does it again, so the
    // compass is never drawn where the camera stood before.
    void Follow();

    // The screen point, in pixels, where the compass is drawn.
    engine::Vector2 positionPlaceholder{0, 0};
    // Its world turn when it started.
    float rotation = 0;
    engine::Camera* mainCamera = nullptr;
    // The orbit centre taken when a drag begins.
    engine::Vector3 point{0, 0, 0};
    // Its size on screen in canvas units: its scale over the world width of one canvas unit of the
    // main camera's view, taken when it started. The same at any zoom and on any screen, so the rose
    // keeps its size under a finger on a phone and a tablet alike.
    float relativeSize = 1;
    // When the tap whose reset waits came (the clock's real-time seconds).
    std::optional<double> resetTappedAt;

protected:
    void Start() override;
    void Update() override;

private:
    // The waiting reset, once no second tap can come.
    void ResetWhenNoSecondTap();
};

} // namespace talemoot
