#pragma once

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/ObjectHandle.h"
#include "engine/Rect.h"
#include "engine/RectInt.h"
#include "engine/Texture.h"
#include "render/ShapeGeometry.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QQuaternion>
#include <QRectF>
#include <QVariantList>
#include <QVector3D>
#include <QtQuick3D/QQuick3DInstancing>
#include <QtQuick3D/QQuick3DTextureData>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QQuickView;

namespace talemoot {
class CameraManager;
class Compass;
class Settings;
struct QualityProfile;
namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace ui {
class Canvas;
class Widget;
} // namespace ui
} // namespace talemoot

namespace talemoot::app {

class CameraView;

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

// The instances of one primitive shape that wear one texture, each tinted by its colour.
class TexturedShapes : public QObject {
    Q_OBJECT
    Q_PROPERTY(int shape READ Shape CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* instances READ Instances CONSTANT)
    Q_PROPERTY(QQuick3DTextureData* texture READ Texture CONSTANT)

public:
    TexturedShapes(engine::TextureRef texture, engine::PrimitiveShape shape);

    int Shape() const { return static_cast<int>(shape); }
    QQuick3DInstancing* Instances() { return &instances; }
    QQuick3DTextureData* Texture() { return &textureData; }
    bool Wears(const engine::TextureRef& texture, engine::PrimitiveShape other) const {
        return source == texture && shape == other;
    }
    ShapeInstances instances;

private:
    engine::TextureRef source;
    engine::PrimitiveShape shape;
    QQuick3DTextureData textureData;
};

// The board under the screens: the scene's draw list in a Quick 3D view (Board.qml), one
// instanced model per primitive shape for the map's tiles and one for the placed things, seen by
// a copy of the main camera. The view fills the rectangle of the open game's board widget.
// Of the placed things only those standing on the shown map are drawn, not what they hold; the
// map editor's palette copies are not drawn, nor anything on a layer the main camera does not see
// (the other cameras' views draw that). The tiles' and the things' instance tables are
// rebuilt only when their own part of the draw list changes, so a thing that moves leaves the
// tiles' tables alone.
class BoardView : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ Shown NOTIFY changed)
    Q_PROPERTY(QRectF viewport READ Viewport NOTIFY changed)
    Q_PROPERTY(QVector3D cameraPosition READ CameraPosition NOTIFY changed)
    Q_PROPERTY(QQuaternion cameraRotation READ CameraRotation NOTIFY changed)
    Q_PROPERTY(float pixelsPerMetre READ PixelsPerMetre NOTIFY changed)
    Q_PROPERTY(bool perspective READ Perspective NOTIFY changed)
    Q_PROPERTY(float fieldOfView READ FieldOfView NOTIFY changed)
    Q_PROPERTY(QColor skyColor READ SkyColor NOTIFY lightsChanged)
    Q_PROPERTY(float sunBrightness READ SunBrightness NOTIFY lightsChanged)
    Q_PROPERTY(QQuaternion sunRotation READ SunRotation NOTIFY lightsChanged)
    Q_PROPERTY(float ambient READ Ambient NOTIFY lightsChanged)
    Q_PROPERTY(QVariantList spotLights READ SpotLights NOTIFY lightsChanged)
    Q_PROPERTY(int antialiasing READ Antialiasing NOTIFY qualityChanged)
    Q_PROPERTY(bool sunShadows READ SunShadows NOTIFY qualityChanged)
    Q_PROPERTY(QVariantList touchMarkers READ TouchMarkers NOTIFY touchMarkersChanged)
    Q_PROPERTY(QQuick3DGeometry* cylinderGeometry READ CylinderGeometry CONSTANT)
    Q_PROPERTY(QQuick3DGeometry* sphereGeometry READ SphereGeometry CONSTANT)
    Q_PROPERTY(QQuick3DGeometry* coneGeometry READ ConeGeometry CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* boxes READ Boxes CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* cylinders READ Cylinders CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* spheres READ Spheres CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* cones READ Cones CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* entityBoxes READ EntityBoxes CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* entityCylinders READ EntityCylinders CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* entitySpheres READ EntitySpheres CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* entityCones READ EntityCones CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* compassBoxes READ CompassBoxes CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* compassCylinders READ CompassCylinders CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* compassSpheres READ CompassSpheres CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* compassCones READ CompassCones CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* markerBoxes READ MarkerBoxes CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* markerCylinders READ MarkerCylinders CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* markerSpheres READ MarkerSpheres CONSTANT)
    Q_PROPERTY(QQuick3DInstancing* markerCones READ MarkerCones CONSTANT)
    Q_PROPERTY(QVariantList cameraViews READ CameraViews CONSTANT)
    Q_PROPERTY(QVariantList texturedShapes READ TexturedShapeList NOTIFY texturedChanged)

public:
    static constexpr const char* boardPath = "Canvas/PlayScreen/Board";
    static constexpr const char* statusPath = "Canvas/PlayScreen/TurnStatusView/Status";

    BoardView(engine::Scene& scene, ui::Canvas& canvas);
    ~BoardView() override;

    // Where a camera draws and how it looks, as the view's camera takes it.
    struct Pose {
        QRectF viewport;
        float pixelsPerMetre = 1;
        QVector3D position;
        QQuaternion rotation;
        friend bool operator==(const Pose&, const Pose&) = default;
    };
    // The camera's viewport in canvas units scaled to pixels, and its place turned into the view's.
    static Pose PoseOf(const engine::Camera& camera, float scale);
    // One view for each camera besides the main one, drawn over the screens where it is on.
    QVariantList CameraViews() const;
    const std::vector<std::unique_ptr<CameraView>>& ExtraViews() const { return extraViews; }

    // Makes the view known to the QML of the view; before the view's source is set.
    void ShowIn(QQuickView& view);
    // After each frame of the scene.
    void Update();

    // One table per shape, in the order of engine::PrimitiveShape, of the items' instances:
    // the built-in primitives are 100 units across and the view's z runs south. Without textured,
    // the items that wear a texture are left out (the textured shapes draw them).
    static std::array<QByteArray, 4> Tables(const std::vector<engine::DrawItem>& items, bool textured = true);
    // The tiles' and things' textured parts, one entry per texture and shape.
    QVariantList TexturedShapeList() const;

    // The drawing quality: how many samples smooth the edges (0, 2 or 4) and whether the sun casts
    // shadows.
    void SetQuality(int32_t samples, bool shadows);
    int Antialiasing() const { return antialiasing; }
    bool SunShadows() const { return sunShadows; }

    bool Shown() const { return shown; }
    QRectF Viewport() const { return viewport; }
    QVector3D CameraPosition() const { return cameraPosition; }
    QQuaternion CameraRotation() const { return cameraRotation; }
    float PixelsPerMetre() const { return pixelsPerMetre; }
    // Whether the main camera is a perspective one (the first-person view), and its vertical
    // field of view in degrees.
    bool Perspective() const { return perspective; }
    float FieldOfView() const { return fieldOfView; }
    // The scene's light: the sky as the background, the sun's and the ambient share of the light
    // (1 on a bright map), the sun's turn (straight down while the scene has no sun), and every
    // spot light with its position, colour, brightness and full cone angles.
    QColor SkyColor() const { return skyColor; }
    float SunBrightness() const { return sunBrightness; }
    QQuaternion SunRotation() const { return sunRotation; }
    float Ambient() const { return ambient; }
    QVariantList SpotLights() const { return spotLights; }
    // The touch indicator's shown markers, each with its window pixel "x" and "y".
    QVariantList TouchMarkers() const { return touchMarkers; }
    // The round shapes every group draws (the box is the built-in cube).
    QQuick3DGeometry* CylinderGeometry() { return &cylinderGeometry; }
    QQuick3DGeometry* SphereGeometry() { return &sphereGeometry; }
    QQuick3DGeometry* ConeGeometry() { return &coneGeometry; }
    QQuick3DInstancing* Boxes() { return &shapes[tiles][0]; }
    QQuick3DInstancing* Cylinders() { return &shapes[tiles][1]; }
    QQuick3DInstancing* Spheres() { return &shapes[tiles][2]; }
    QQuick3DInstancing* Cones() { return &shapes[tiles][3]; }
    QQuick3DInstancing* EntityBoxes() { return &shapes[entities][0]; }
    QQuick3DInstancing* EntityCylinders() { return &shapes[entities][1]; }
    QQuick3DInstancing* EntitySpheres() { return &shapes[entities][2]; }
    QQuick3DInstancing* EntityCones() { return &shapes[entities][3]; }
    QQuick3DInstancing* CompassBoxes() { return &shapes[compass][0]; }
    QQuick3DInstancing* CompassCylinders() { return &shapes[compass][1]; }
    QQuick3DInstancing* CompassSpheres() { return &shapes[compass][2]; }
    QQuick3DInstancing* CompassCones() { return &shapes[compass][3]; }
    QQuick3DInstancing* MarkerBoxes() { return &shapes[toolMarkers][0]; }
    QQuick3DInstancing* MarkerCylinders() { return &shapes[toolMarkers][1]; }
    QQuick3DInstancing* MarkerSpheres() { return &shapes[toolMarkers][2]; }
    QQuick3DInstancing* MarkerCones() { return &shapes[toolMarkers][3]; }
    // How many times tables were built, the tiles' and the things' together, and the tiles'.
    std::uint64_t TableBuilds() const { return tableBuilds[tiles] + tableBuilds[entities]; }
    std::uint64_t TileTableBuilds() const { return tableBuilds[tiles]; }
    const engine::DrawList& List() const { return drawList; }

    // The draw list's groups: the map's tiles and everything else of the scene, the placed
    // things that stand on the shown map and are seen there, and the compass over the board.
    static constexpr std::size_t tiles = 0;
    static constexpr std::size_t entities = 1;
    static constexpr std::size_t compass = 2;
    // The targeting tool's squares and point marker: drawn over the board, never part of what
    // the camera fits.
    static constexpr std::size_t toolMarkers = 3;
    static std::optional<std::size_t> GroupOf(const engine::SceneObject& object);
    // The main camera straight down, north up, on the middle of the bounds, as close as lets the
    // bounds grown by a square fit the viewport; bounds without area show the camera's default
    // zoom around their corner.
    static void FitStraightDown(CameraManager& cameras, const engine::RectInt& bounds,
                                const engine::Rect& canvasViewport);

Q_SIGNALS:
    void changed();
    void qualityChanged();
    void lightsChanged();
    void touchMarkersChanged();
    void texturedChanged();

private:
    // Until the maps' own bounds are there, the camera fits the squares that what is drawn stands
    // on; walked again only when the tiles or things changed.
    engine::RectInt DrawnBounds();
    void CenterWhenMoved(CameraManager& cameras, const engine::Rect& canvasViewport);
    // Copies the main camera into the view's camera; whether anything changed.
    bool CopyCamera(const engine::Camera& camera);
    void MirrorLights();
    void MirrorTouchMarkers();
    // Fits the main camera to the board's open part and places the compass; whether the compass
    // moved.
    bool FitCamera(CameraManager& cameras, const ui::Widget& board);
    // Puts the compass near the lower right corner of the shown part of the main camera's viewport,
    // where the camera shows it now; whether it moved.
    bool PlaceCompass(const engine::Camera& camera, const engine::Rect& open);

    engine::Scene& scene;
    ui::Canvas& canvas;
    engine::DrawList drawList{4};
    ShapeGeometry cylinderGeometry{engine::PrimitiveShape::Cylinder};
    ShapeGeometry sphereGeometry{engine::PrimitiveShape::Sphere};
    ShapeGeometry coneGeometry{engine::PrimitiveShape::Cone};
    std::array<std::array<ShapeInstances, 4>, 4> shapes;
    std::array<std::uint64_t, 4> builtRevision{};
    std::array<std::uint64_t, 4> tableBuilds{};
    engine::RectInt drawnBounds;
    std::array<std::uint64_t, 2> boundsRevision{};
    engine::RectInt centredBounds;
    engine::Rect centredViewport;
    // Where the fit last put the main camera.
    engine::Vector3 fittedPosition{0, 0, 0};
    engine::Quaternion fittedRotation{1, 0, 0, 0};
    float fittedSize = 0;
    engine::Rect fittedViewport;
    // Set while the board is hidden: when it shows again (a game opens, or is opened again from
    // the lobby) it opens as the first time, fitted, whatever the hand did before.
    bool fitOnShow = true;
    bool shown = false;
    void UseQuality(const QualityProfile& profile);

    int antialiasing = 0;
    bool sunShadows = false;
    Settings* quality = nullptr;
    std::uint64_t qualityToken = 0;
    QRectF viewport;
    QVector3D cameraPosition;
    QQuaternion cameraRotation;
    float pixelsPerMetre = 1;
    bool perspective = false;
    float fieldOfView = 60;
    engine::ObjectHandle<Compass> placedCompass;
    // The edit count at the last search for the compass.
    std::optional<std::uint64_t> compassSearch;
    std::uint64_t mirroredLights = 0;
    QColor skyColor{46, 56, 51};
    float sunBrightness = 1;
    QQuaternion sunRotation = QQuaternion::fromEulerAngles(-90, 0, 0);
    float ambient = 1;
    QVariantList spotLights;
    QVariantList touchMarkers;
    std::vector<std::unique_ptr<CameraView>> extraViews;
    void BuildTextured();
    std::vector<std::unique_ptr<TexturedShapes>> textured;
};

} // namespace talemoot::app
