/*
 * Holds the angle, plane and camera mathematics behind drawing and picking. Screen points pass
 * through Normalised into a range of -1 to 1, and ScreenPointToRay turns them into world rays that
 * ScreenToWorldPoint and ScreenPointOnPlane follow; WorldToScreenPoint goes the other way.
 * Rotations are unit quaternions with +z ahead, +x right and +y up, and angles at the interface
 * are in degrees.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace talemoot::engine {

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

// An angle brought into [0, 360).
float Wrapped(float degrees) {
    // The remainder keeps the sign of its input, so -10 stays -10 here and becomes 350 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // A tiny negative angle plus 360 rounds to exactly 360 as a float, which would fall outside
    // the range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Plane Plane::Through(Vector3 normal, Vector3 point) {
    const Vector3 unit = glm::normalize(normal);
    // Solves the plane's equation for the point: normal (0, 2, 0) through (5, 3, 1) gives the unit
    // normal (0, 1, 0) and distance -3. The normal must not be zero.
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-9f) {
        return std::nullopt;
    }
    // From height 10 straight down onto the plane y = 0, along is -1 and enter is 10.
    const float enter = (-glm::dot(ray.origin, normal) - distance) / along;
    // Written as a negated comparison so that NaN is refused as well.
    if (!(enter >= 0) || !std::isfinite(enter)) {
        return std::nullopt;
    }
    return enter;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees * degreesToRadians, glm::normalize(axis));
}

Quaternion EulerRotation(Vector3 pitchYawRoll) {
    // The rightmost turn acts first: roll, then pitch, then yaw. Another order would give another
    // rotation, and EulerAngles undoes exactly this one.
    return AngleAxis(pitchYawRoll.y, {0, 1, 0}) * AngleAxis(pitchYawRoll.x, {1, 0, 0}) *
           AngleAxis(pitchYawRoll.z, {0, 0, 1});
}

Vector3 EulerAngles(const Quaternion& rotation) {
    const Vector3 forward = rotation * Vector3{0, 0, 1};
    const Vector3 right = rotation * Vector3{1, 0, 0};
    const Vector3 up = rotation * Vector3{0, 1, 0};
    // Not the arc sine of the height: near straight down it would lose a fiftieth of a degree.
    const float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));
    float yaw = 0;
    float roll = 0;
    // Within about 0.8 degrees of vertical, the horizontal part of forward is too small to give a
    // dependable heading, so the up direction supplies it instead.
    if (std::abs(forward.y) < 0.9999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Straight up or down the yaw and the roll turn about the same axis: all of it is yaw.
        yaw = std::atan2(-up.x * forward.y, -up.z * forward.y);
    }
    return {Wrapped(pitch / degreesToRadians), Wrapped(yaw / degreesToRadians),
            Wrapped(roll / degreesToRadians)};
}

float SignedAngle(float degrees) {
    const float wrapped = Wrapped(degrees);
    // 180 itself stays positive, while 190 becomes -170.
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

Camera::Camera(std::string cameraName)
    : name(std::move(cameraName)) {}

float Camera::Aspect() const {
    return viewport.height > 0 ? viewport.width / viewport.height : 0.0f;
}

bool Camera::HasArea() const {
    return viewport.width > 0 && viewport.height > 0 && std::isfinite(viewport.width) &&
           std::isfinite(viewport.height);
}

bool Camera::ContainsScreenPoint(Vector2 screen) const {
    // The right and bottom edges are excluded, so viewports side by side never both claim a point
    // on their shared edge.
    return HasArea() && screen.x >= viewport.xMin() && screen.x < viewport.xMax() &&
           screen.y >= viewport.yMin() && screen.y < viewport.yMax();
}

Vector2 Camera::Normalised(Vector2 screen) const {
    if (!HasArea()) {
        // An empty viewport counts every point as its centre, which avoids dividing by zero.
        return {0, 0};
    }
    // Screen y grows downwards and the result upwards, hence the flip. In a viewport 800 by 600 at
    // the origin, (600, 150) becomes (0.5, 0.5).
    return {(screen.x - viewport.x) / viewport.width * 2 - 1,
            1 - (screen.y - viewport.y) / viewport.height * 2};
}

Vector2 Camera::ViewportToScreenPoint(Vector2 viewportPoint) const {
    return {viewport.x + viewportPoint.x * viewport.width,
            viewport.y + (1 - viewportPoint.y) * viewport.height};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector2 n = Normalised(screen);
    if (orthographic) {
        const Vector3 offset =
            Right() * (n.x * orthographicSize * Aspect()) + Up() * (n.y * orthographicSize);
        return {position + offset, Forward()};
    }
    // Half the visible height one unit ahead of the camera: about 0.577 for a 60 degree view.
    const float halfHeight = std::tan(fieldOfView * 0.5f * degreesToRadians);
    const Vector3 direction = Forward() + Right() * (n.x * halfHeight * Aspect()) + Up() * (n.y * halfHeight);
    return {position, glm::normalize(direction)};
}

Ray Camera::ViewportPointToRay(Vector2 viewportPoint) const {
    return ScreenPointToRay(ViewportToScreenPoint(viewportPoint));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 local = glm::inverse(rotation) * (world - position);
    Vector2 n{0, 0};
    if (orthographic) {
        const float halfWidth = orthographicSize * Aspect();
        n = {halfWidth > 0 ? local.x / halfWidth : 0.0f,
             orthographicSize > 0 ? local.y / orthographicSize : 0.0f};
    } else {
        // The visible height grows with depth. Behind the camera z is negative and the point comes
        // out mirrored, so callers need z above 0 before using x and y.
        const float halfHeight = std::tan(fieldOfView * 0.5f * degreesToRadians) * local.z;
        n = {halfHeight != 0 ? local.x / (halfHeight * Aspect()) : 0.0f,
             halfHeight != 0 ? local.y / halfHeight : 0.0f};
    }
    const Vector2 screen = ViewportToScreenPoint({(n.x + 1) * 0.5f, (n.y + 1) * 0.5f});
    return {screen.x, screen.y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen, float depth) const {
    const Ray ray = ScreenPointToRay(screen);
    if (orthographic) {
        return ray.GetPoint(depth);
    }
    // Depth is measured along the view, but the ray slants away from it, so it must travel
    // further: depth 8 with a dot product of 0.8 needs 10.
    return ray.GetPoint(depth / glm::dot(ray.direction, Forward()));
}

std::optional<Vector3> Camera::ScreenPointOnPlane(Vector2 screen, const Plane& plane) const {
    const Ray ray = ScreenPointToRay(screen);
    if (const std::optional<float> enter = plane.Raycast(ray)) {
        return ray.GetPoint(*enter);
    }
    return std::nullopt;
}

void Camera::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    position = point + turn * (position - point);
    // Normalised so that rounding from many small turns does not build up.
    rotation = glm::normalize(turn * rotation);
}

void Camera::LookAt(Vector3 point) {
    const Vector3 direction = point - position;
    const float length = glm::length(direction);
    // A point at the camera's own position gives no direction, so the rotation stays as it is.
    if (!(length > 0)) {
        return;
    }
    const Vector3 forward = direction / length;
    // Rounding can push the value just past 1, where the arc sine would be NaN. From (0, 10, 0) to
    // (0, 0, 10) the pitch is 45.
    const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) / degreesToRadians;
    const bool vertical = std::abs(forward.y) > 0.9999f;
    // Straight up or down the current heading is kept.
    const float yaw =
        vertical ? EulerAngles(rotation).y : std::atan2(forward.x, forward.z) / degreesToRadians;
    rotation = EulerRotation({pitch, yaw, 0});
}

bool Camera::Sees(std::string_view layer) const {
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

Camera::Look Camera::Current() const {
    return {orthographic, orthographicSize, fieldOfView, viewport, position, rotation, background};
}

bool Camera::TakeChanged() {
    const Look now = Current();
    // The first call finds nothing taken and reports a change. Reporting uses the change up, so a
    // second caller would miss it.
    if (taken && *taken == now) {
        return false;
    }
    taken = now;
    return true;
}

} // namespace talemoot::engine
