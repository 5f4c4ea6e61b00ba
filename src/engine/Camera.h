#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector.h"

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::engine {

// A turn in the scene: unit quaternion acting on column vectors.
using Quaternion = glm::quat;

// A half line: an origin and a unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A flat plane: the points p with dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    // The plane through the point with that normal.
    static Plane Through(Vector3 normal, Vector3 point);
    // How far along the ray it meets the plane; none when the ray runs parallel to it or points
    // away from it.
    std::optional<float> Raycast(const Ray& ray) const;
};

// Turns by pitch (about the right-hand axis, positive looks down), then yaw (about the vertical
// axis, positive turns clockwise seen from above) after roll about the view axis, in degrees.
Quaternion EulerRotation(Vector3 pitchYawRoll);
// The pitch, yaw and roll of a turn, each from 0 up to 360 degrees.
Vector3 EulerAngles(const Quaternion& rotation);
// An angle read from 0 up to 360 as one from -180 up to 180: 350 is -10.
float SignedAngle(float degrees);
// A turn of degrees about the axis, with the same sense as EulerRotation's.
Quaternion AngleAxis(float degrees, Vector3 axis);

// What a camera fills the viewport with before it draws.
enum class CameraBackground { sky, plainColour };

// One view of the scene into a rectangle of the screen. Screen points are pixels from the
// screen's top-left corner, y growing downwards; viewport points run from 0 to 1 over the
// viewport, (0, 0) its bottom-left corner and (1, 1) its top-right.
class Camera {
public:
    explicit Camera(std::string cameraName = {});

    const std::string& Name() const { return name; }

    // Its view direction, its right-hand and its upward direction in the world.
    Vector3 Forward() const { return rotation * Vector3{0, 0, 1}; }
    Vector3 Right() const { return rotation * Vector3{1, 0, 0}; }
    Vector3 Up() const { return rotation * Vector3{0, 1, 0}; }
    // Width over height of the viewport; 0 for a viewport without height.
    float Aspect() const;
    // Whether the viewport covers any pixels at all.
    bool HasArea() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The ray that draws the screen point: along the view for an orthographic camera, from the
    // camera for a perspective one.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewportPoint) const;
    // The screen point where the world point is drawn; z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector2 ViewportToScreenPoint(Vector2 viewportPoint) const;
    // The world point at that screen point, depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector2 screen, float depth) const;
    // Where the ray through the screen point meets the plane; none when it does not.
    std::optional<Vector3> ScreenPointOnPlane(Vector2 screen, const Plane& plane) const;

    // Turns the camera about the axis through the point, its position with it.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    // Turns the camera to look at the point, the world's up kept up.
    void LookAt(Vector3 point);
    // Whether it draws, and casts rays at, objects of that layer.
    bool Sees(std::string_view layer) const;
    // Whether anything about how it draws changed since the last call.
    bool TakeChanged();

    bool active = true;
    bool orthographic = true;
    // Half the visible height in world units, for an orthographic camera.
    float orthographicSize = 5;
    // The visible height as an angle in degrees, for a perspective camera.
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 1000;
    // In screen pixels.
    Rect viewport;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    CameraBackground background = CameraBackground::plainColour;
    Color backgroundColour{0, 0, 0, 1};
    // The layers it sees.
    std::vector<std::string> layers{"Default"};

private:
    // Viewport point of a screen point, from -1 to 1 on both axes, y upwards.
    Vector2 Normalised(Vector2 screen) const;
    // Everything TakeChanged compares.
    struct Look {
        bool orthographic;
        float orthographicSize;
        float fieldOfView;
        Rect viewport;
        Vector3 position;
        Quaternion rotation;
        CameraBackground background;
        bool operator==(const Look&) const = default;
    };
    Look Current() const;

    std::string name;
    std::optional<Look> taken;
};

} // namespace talemoot::engine
