#pragma once

#include "engine/DrawList.h"
#include "render/BoardView.h"

#include <QObject>
#include <QQuaternion>
#include <QRectF>
#include <QVector3D>
#include <array>
#include <cstdint>

namespace talemoot::engine {
class Camera;
class Scene;
class SceneObject;
} // namespace talemoot::engine

namespace talemoot::app {

// A camera besides the main one (the preview, the palettes, the item views), drawn while it is on
// into its viewport, the canvas rectangle its view gives it. It draws only what lies on the layers
// it sees and the main camera does not, so the board never shows in it nor it on the board.
class CameraView : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ Shown NOTIFY changed)
    Q_PROPERTY(QRectF viewport READ Viewport NOTIFY changed)
    Q_PROPERTY(QVector3D cameraPosition READ CameraPosition NOTIFY changed)
    Q_PROPERTY(QQuaternion cameraRotation READ CameraRotation NOTIFY changed)
    Q_PROPERTY(float pixelsPerMetre READ PixelsPerMetre NOTIFY changed)
    Q_PROPERTY(QQuick3DInstancing* boxes READ Boxes CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* cylinders READ Cylinders CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* spheres READ Spheres CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* cones READ Cones CONSTANT)

public:
    // With the board, the view draws the main camera's layers too, as the preview camera must when
    // the colour chooser shows a placed thing.
    explicit CameraView(const engine::Camera& shownCamera, bool withBoard = false);

    // After each frame of the scene, with the canvas's scale factor.
    void Update(const engine::Scene& scene, const engine::Camera& main, float scale);
    // Whether the camera draws the object: on a layer it sees that the main camera does not, or
    // with the board on any layer it sees.
    static bool Draws(const engine::SceneObject& object, const engine::Camera& camera,
                      const engine::Camera& main, bool withBoard = false);

    const engine::Camera& Camera() const { return camera; }
    const engine::DrawList& List() const { return drawList; }
    bool Shown() const { return shown; }
    QRectF Viewport() const { return pose.viewport; }
    QVector3D CameraPosition() const { return pose.position; }
    QQuaternion CameraRotation() const { return pose.rotation; }
    float PixelsPerMetre() const { return pose.pixelsPerMetre; }
    QQuick3DInstancing* Boxes() { return &shapes[0]; }
    QQuick3DInstancing* Cylinders() { return &shapes[1]; }
    QQuick3DInstancing* Spheres() { return &shapes[2]; }
    QQuick3DInstancing* Cones() { return &shapes[3]; }

Q_SIGNALS:
    void changed();

private:
    const engine::Camera& camera;
    bool withBoard;
    engine::DrawList drawList;
    std::array<ShapeInstances, 4> shapes;
    std::uint64_t builtRevision = 0;
    bool shown = false;
    BoardView::Pose pose;
};

} // namespace talemoot::app
