#pragma once

#include "engine/DrawList.h"
#include "engine/Rect.h"
#include "engine/RectInt.h"

#include <QByteArray>
#include <QObject>
#include <QRectF>
#include <QtQuick3D/QQuick3DInstancing>
#include <array>
#include <cstdint>

class QQuickView;

namespace talemoot {
class CameraManager;
namespace engine {
class Scene;
}
namespace ui {
class Canvas;
}
} // namespace talemoot

namespace talemoot::app {

// The instance table of one built-in primitive: a matrix and a colour per instance.
class ShapeInstances : public QQuick3DInstancing {
    Q_OBJECT

public:
    void SetTable(QByteArray table, int count);

protected:
    QByteArray getInstanceBuffer(int* instanceCount) override;

private:
    QByteArray table;
    int count = 0;
};

// The board under the screens: the scene's draw list in a Quick 3D view (Board.qml), one
// instanced model per primitive shape, seen by the main camera straight down. The view fills the
// rectangle of the open game's board widget; the instance tables are rebuilt only when the draw
// list's revision moves on.
class BoardView : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ Shown NOTIFY changed)
    Q_PROPERTY(QRectF viewport READ Viewport NOTIFY changed)
    Q_PROPERTY(float cameraX READ CameraX NOTIFY changed)
    Q_PROPERTY(float cameraZ READ CameraZ NOTIFY changed)
    Q_PROPERTY(float pixelsPerMetre READ PixelsPerMetre NOTIFY changed)
    Q_PROPERTY(QQuick3DInstancing* boxes READ Boxes CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* cylinders READ Cylinders CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* spheres READ Spheres CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* cones READ Cones CONSTANT)

public:
    static constexpr const char* boardPath = "Canvas/PlayScreen/Board";
    static constexpr const char* barPath = "Canvas/PlayScreen/Bar";

    BoardView(engine::Scene& scene, ui::Canvas& canvas);

    // Makes the view known to the QML of the view; before the view's source is set.
    void ShowIn(QQuickView& view);
    // After each frame of the scene.
    void Update();

    // One table per shape, in the order of engine::PrimitiveShape, of the items' instances:
    // the built-in primitives are 100 units across and the view's z runs south.
    static std::array<QByteArray, 4> Tables(const std::vector<engine::DrawItem>& items);

    bool Shown() const { return shown; }
    QRectF Viewport() const { return viewport; }
    float CameraX() const { return cameraX; }
    float CameraZ() const { return cameraZ; }
    float PixelsPerMetre() const { return pixelsPerMetre; }
    QQuick3DInstancing* Boxes() { return &shapes[0]; }
    QQuick3DInstancing* Cylinders() { return &shapes[1]; }
    QQuick3DInstancing* Spheres() { return &shapes[2]; }
    QQuick3DInstancing* Cones() { return &shapes[3]; }
    // How many times the tables were built.
    std::uint64_t TableBuilds() const { return tableBuilds; }
    const engine::DrawList& List() const { return drawList; }

Q_SIGNALS:
    void changed();

private:
    // Until the maps' own bounds are there, the camera fits the squares that what is drawn stands on.
    engine::RectInt DrawnBounds() const;
    void CenterWhenMoved(CameraManager& cameras, const engine::Rect& canvasViewport);

    engine::Scene& scene;
    ui::Canvas& canvas;
    engine::DrawList drawList;
    std::array<ShapeInstances, 4> shapes;
    std::uint64_t builtRevision = 0;
    std::uint64_t tableBuilds = 0;
    engine::RectInt centredBounds;
    engine::Rect centredViewport;
    bool shown = false;
    QRectF viewport;
    float cameraX = 0;
    float cameraZ = 0;
    float pixelsPerMetre = 1;
};

} // namespace talemoot::app
