#include "render/BoardView.h"

#include "board/AnimationManager.h"
#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/PointerHandler.h"
#include "board/TouchIndicator.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "play/TargetSelector.h"
#include "render/BoardInput.h"
#include "render/CameraView.h"
#include "rules/Entity.h"
#include "screens/common/BottomPanel.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/lobby/Settings.h"
#include "screens/play/Compass.h"
#include "ui/Canvas.h"
#include "ui/Widget.h"
#include "util/Units.h"

#include <QQmlContext>
#include <QQuickView>
#include <algorithm>
#include <cmath>

namespace talemoot::app {
namespace {

using Entry = QQuick3DInstancing::InstanceTableEntry;

// Material colours are as the screen shows them; the view lights and blends in linear light and
// turns the result back for the screen.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The engine's z runs north and the view's south: the matrix seen through that mirror on both
// sides keeps its turns' sense, and the unit box becomes the primitive's 100 units.
Entry EntryOf(const engine::DrawItem& item) {
    engine::Matrix4 m = item.world;
    for (int column = 0; column < 4; ++column) {
        m[column].z = -m[column].z;
    }
    m[2] = -m[2];
    for (int column = 0; column < 3; ++column) {
        m[column] *= 0.01f;
    }
    // The built-in cone stands on its base at the origin; the others are centred on it.
    if (item.shape == engine::PrimitiveShape::Cone) {
        m[3] -= m[1] * 50.0f;
    }
    Entry entry;
    entry.row0 = {m[0].x, m[1].x, m[2].x, m[3].x};
    entry.row1 = {m[0].y, m[1].y, m[2].y, m[3].y};
    entry.row2 = {m[0].z, m[1].z, m[2].z, m[3].z};
    entry.color = {Linear(item.color.r), Linear(item.color.g), Linear(item.color.b), item.color.a};
    entry.instanceData = {};
    return entry;
}

// The view's z runs south: a point (x, y, z) is drawn at (x, y, -z), which mirrors the axes too.
QVector3D Mirrored(engine::Vector3 v) {
    return QVector3D(v.x, v.y, -v.z);
}

// A scene turn as the view turns its cameras and lights, which look and shine along their own -z
// where the scene's look along their +z.
QQuaternion ViewRotation(const engine::Quaternion& rotation) {
    return QQuaternion::fromAxes(Mirrored(rotation * engine::Vector3{1, 0, 0}),
                                 Mirrored(rotation * engine::Vector3{0, 1, 0}),
                                 -Mirrored(rotation * engine::Vector3{0, 0, 1}));
}

// The colour of a touch marker: its model's first material, white for a marker without one.
QColor MarkerColour(const engine::SceneObject& marker) {
    const auto* renderer = marker.GetComponentInChildren<engine::Renderer>();
    if (renderer == nullptr || renderer->sharedMaterials.empty() || !renderer->sharedMaterials.front()) {
        return QColor(255, 255, 255);
    }
    const engine::Color c = renderer->sharedMaterials.front()->BaseColor();
    return QColor::fromRgbF(c.r, c.g, c.b);
}

} // namespace

void ShapeInstances::SetTable(QByteArray newTable, int newCount) {
    table = std::move(newTable);
    count = newCount;
    markDirty();
}

QByteArray ShapeInstances::getInstanceBuffer(int* instanceCount) {
    if (instanceCount) {
        *instanceCount = count;
    }
    return table;
}

BoardView::BoardView(engine::Scene& s, ui::Canvas& c)
    : scene(s)
    , canvas(c) {
    if (const CameraManager* cameras = CameraManager::instance) {
        for (const engine::Camera* camera : cameras->cameras) {
            if (camera != &cameras->mainCamera) {
                // The preview shows the colour chooser's placed thing where it stands.
                extraViews.push_back(
                    std::make_unique<CameraView>(*camera, camera == &cameras->previewCamera));
            }
        }
    }
    // The chosen drawing quality, at start and at once when it changes.
    if (Settings* settings = Settings::instance) {
        quality = settings;
        UseQuality(settings->Quality());
        qualityToken =
            settings->onQualityChanged.Add([this](const QualityProfile& profile) { UseQuality(profile); });
    }
}

BoardView::~BoardView() {
    if (quality != nullptr && Settings::instance == quality) {
        quality->onQualityChanged.Remove(qualityToken);
    }
}

void BoardView::UseQuality(const QualityProfile& profile) {
    SetQuality(profile.antialiasing, profile.sunShadows);
}

QVariantList BoardView::CameraViews() const {
    QVariantList views;
    for (const auto& view : extraViews) {
        views.push_back(QVariant::fromValue(static_cast<QObject*>(view.get())));
    }
    return views;
}

BoardView::Pose BoardView::PoseOf(const engine::Camera& camera, float scale) {
    const engine::Rect& r = camera.viewport;
    return {QRectF(r.x * scale, r.y * scale, r.width * scale, r.height * scale),
            camera.orthographicSize > 0 ? r.height * scale / (2 * camera.orthographicSize) : 1.0f,
            Mirrored(camera.position), ViewRotation(camera.rotation)};
}

void BoardView::SetQuality(int32_t samples, bool shadows) {
    if (samples == antialiasing && shadows == sunShadows) {
        return;
    }
    antialiasing = samples;
    sunShadows = shadows;
    Q_EMIT qualityChanged();
}

void BoardView::ShowIn(QQuickView& view) {
    BoardInput::Register();
    view.rootContext()->setContextProperty(QStringLiteral("boardView"), this);
}

TexturedShapes::TexturedShapes(engine::TextureRef texture, engine::PrimitiveShape kind)
    : source{std::move(texture)}
    , shape{kind} {
    QByteArray pixels;
    pixels.reserve(static_cast<qsizetype>(source->pixels.size()) * 4);
    for (const engine::Color& c : source->pixels) {
        for (const float channel : {c.r, c.g, c.b, c.a}) {
            pixels.append(static_cast<char>(
                static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f)));
        }
    }
    textureData.setSize(QSize(source->width, source->height));
    textureData.setFormat(QQuick3DTextureData::RGBA8);
    textureData.setTextureData(pixels);
}

QVariantList BoardView::TexturedShapeList() const {
    QVariantList list;
    for (const auto& each : textured) {
        list.append(QVariant::fromValue(static_cast<QObject*>(each.get())));
    }
    return list;
}

void BoardView::BuildTextured() {
    // One batch per texture and shape, in the order the list first shows them; a batch that stays
    // keeps its object, so the view is told only when the set of batches changes.
    std::vector<std::unique_ptr<TexturedShapes>> batches;
    std::vector<std::vector<engine::DrawItem>> items;
    for (const std::size_t group : {tiles, entities}) {
        for (const engine::DrawItem& item : drawList.Items(group)) {
            if (!item.texture || item.texture->pixels.empty()) {
                continue;
            }
            std::size_t at = 0;
            while (at < batches.size() && !batches[at]->Wears(item.texture, item.shape)) {
                ++at;
            }
            if (at == batches.size()) {
                const auto kept = std::find_if(textured.begin(), textured.end(), [&](const auto& batch) {
                    return batch && batch->Wears(item.texture, item.shape);
                });
                batches.push_back(kept != textured.end()
                                      ? std::move(*kept)
                                      : std::make_unique<TexturedShapes>(item.texture, item.shape));
                items.emplace_back();
            }
            items[at].push_back(item);
        }
    }
    bool changed = batches.size() != textured.size();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        changed = changed || textured[i] == nullptr || batches[i].get() != textured[i].get();
        QByteArray table = Tables(items[i])[static_cast<std::size_t>(batches[i]->Shape())];
        const auto count = static_cast<int>(table.size() / static_cast<qsizetype>(sizeof(Entry)));
        batches[i]->instances.SetTable(std::move(table), count);
    }
    // The batches no longer used go once the view has let go of them.
    std::vector<std::unique_ptr<TexturedShapes>> gone = std::move(textured);
    textured = std::move(batches);
    if (changed) {
        Q_EMIT texturedChanged();
    }
    for (auto& batch : gone) {
        if (batch) {
            batch.release()->deleteLater();
        }
    }
}

std::array<QByteArray, 4> BoardView::Tables(const std::vector<engine::DrawItem>& items, bool textured) {
    const auto drawn = [textured](const engine::DrawItem& item) {
        return textured || !item.texture;
    };
    std::array<qsizetype, 4> counts{};
    for (const engine::DrawItem& item : items) {
        if (drawn(item)) {
            ++counts[static_cast<std::size_t>(item.shape)];
        }
    }
    std::array<QByteArray, 4> tables;
    std::array<Entry*, 4> next{};
    for (std::size_t shape = 0; shape < tables.size(); ++shape) {
        tables[shape].resize(counts[shape] * static_cast<qsizetype>(sizeof(Entry)));
        next[shape] = reinterpret_cast<Entry*>(tables[shape].data());
    }
    for (const engine::DrawItem& item : items) {
        if (drawn(item)) {
            *next[static_cast<std::size_t>(item.shape)]++ = EntryOf(item);
        }
    }
    return tables;
}

std::optional<std::size_t> BoardView::GroupOf(const engine::SceneObject& object) {
    // One walk up from the part: the touch markers are drawn over the screens, at their touches,
    // not on the board; the map editor's palette copies are the map-edit camera's; the compass
    // stands in front of the camera, over the board, and is no part of its bounds. Otherwise the
    // part belongs to the entity whose object it is or lies under, the nearest on the way up.
    if (const CameraManager* cameras = CameraManager::instance;
        cameras != nullptr && !cameras->mainCamera.Sees(object.Layer())) {
        return std::nullopt;
    }
    const Entity* entity = nullptr;
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (dynamic_cast<const TouchIndicator*>(at) || dynamic_cast<const MapPaletteArea*>(at)) {
            return std::nullopt;
        }
        if (dynamic_cast<const Compass*>(at)) {
            return compass;
        }
        // What the animations show, over the things of the map.
        if (dynamic_cast<const AnimationManager*>(at)) {
            return entities;
        }
        if (dynamic_cast<const TargetSelector*>(at)) {
            return toolMarkers;
        }
        if (!entity) {
            entity = dynamic_cast<const Entity*>(at);
        }
    }
    if (!entity) {
        return tiles;
    }
    // Things that were never placed (previews) have no map and show where they are.
    const bool onShownMap = entity->mapId.empty() || entity->InVisibleMap();
    if (entity->Parent() || !entity->visible || !onShownMap) {
        return std::nullopt;
    }
    return entities;
}

engine::RectInt BoardView::DrawnBounds() {
    const std::array<std::uint64_t, 2> revision{drawList.Revision(tiles), drawList.Revision(entities)};
    if (revision == boundsRevision) {
        return drawnBounds;
    }
    boundsRevision = revision;
    int32_t xMin = INT32_MAX;
    int32_t yMin = INT32_MAX;
    int32_t xMax = INT32_MIN;
    int32_t yMax = INT32_MIN;
    for (const std::size_t group : {tiles, entities}) {
        for (const engine::DrawItem& item : drawList.Items(group)) {
            const engine::Vector2Int square = Units::M2FT(engine::Vector3(item.world[3]));
            xMin = std::min(xMin, square.x);
            yMin = std::min(yMin, square.y);
            xMax = std::max(xMax, square.x + 1);
            yMax = std::max(yMax, square.y + 1);
        }
    }
    drawnBounds = xMin > xMax ? engine::RectInt{} : engine::RectInt{xMin, yMin, xMax - xMin, yMax - yMin};
    return drawnBounds;
}

void BoardView::FitStraightDown(CameraManager& cameras, const engine::RectInt& bounds,
                                const engine::Rect& canvasViewport) {
    engine::Camera& camera = cameras.mainCamera;
    camera.viewport = canvasViewport;
    // Until the board is turned and zoomed by hand, the main camera looks straight down, north up
    // (its start rotation, which a reset of its orbit returns to), on the middle of the bounds (a
    // rounded centre square would be off by half a square), as close as lets the bounds grown by a
    // square fit the viewport. An empty map has nothing to fit: it shows the main camera's default
    // zoom around its corner, room to draw in.
    const bool area = bounds.width > 0 && bounds.height > 0;
    const engine::Vector3 middle = area ? Units::FT2M({bounds.x, bounds.y}, {bounds.width, bounds.height})
                                        : Units::FT2M(engine::Vector2Int{bounds.x, bounds.y});
    camera.rotation = cameras.startRotations.at(&camera);
    if (!area) {
        camera.orthographicSize = cameras.defaultZoomMain;
    } else {
        const float across = static_cast<float>(bounds.width + 1) * Units::m2ftConvert;
        const float down = static_cast<float>(bounds.height + 1) * Units::m2ftConvert;
        if (const float fit = std::min(canvasViewport.width / across, canvasViewport.height / down);
            fit > 0) {
            camera.orthographicSize = canvasViewport.height / (2 * fit);
        }
    }
    cameras.FocusOn(camera, middle);
}

void BoardView::CenterWhenMoved(CameraManager& cameras, const engine::Rect& canvasViewport) {
    // A map tool's stroke changes the bounds as it goes: the board holds still under the pointer
    // until the stroke ends.
    if (MapEditing::editing && PointerHandler::instance && PointerHandler::instance->draggingTool) {
        return;
    }
    const engine::RectInt bounds = DrawnBounds();
    engine::Camera& camera = cameras.mainCamera;
    // Whatever else moved the camera since (a map load's centring, a focus on an entity) gives
    // way to the fit; once the user's gestures have moved it, only a change of the map or the
    // viewport fits the board again.
    const bool moved =
        !cameras.movedByHand && (camera.position != fittedPosition || camera.rotation != fittedRotation ||
                                 camera.orthographicSize != fittedSize || camera.viewport != fittedViewport);
    if (bounds == centredBounds && canvasViewport == centredViewport && !moved && !fitOnShow) {
        return;
    }
    fitOnShow = false;
    centredBounds = bounds;
    centredViewport = canvasViewport;
    FitStraightDown(cameras, bounds, canvasViewport);
    cameras.movedByHand = false;
    fittedPosition = camera.position;
    fittedRotation = camera.rotation;
    fittedSize = camera.orthographicSize;
    fittedViewport = camera.viewport;
}

bool BoardView::CopyCamera(const engine::Camera& camera) {
    const Pose pose = PoseOf(camera, canvas.ScaleFactor());
    if (pose.viewport == viewport && pose.pixelsPerMetre == pixelsPerMetre &&
        pose.position == cameraPosition && pose.rotation == cameraRotation &&
        camera.orthographic != perspective && camera.fieldOfView == fieldOfView) {
        return false;
    }
    perspective = !camera.orthographic;
    fieldOfView = camera.fieldOfView;
    viewport = pose.viewport;
    pixelsPerMetre = pose.pixelsPerMetre;
    cameraPosition = pose.position;
    cameraRotation = pose.rotation;
    return true;
}

void BoardView::Update() {
    BoardInput::scaleFactor = canvas.ScaleFactor();
    ui::Widget* board = canvas.Find(boardPath);
    const bool nowShown = board != nullptr && board->IsActiveInHierarchy();
    bool moved = nowShown != shown;
    shown = nowShown;
    fitOnShow = fitOnShow || !shown;
    if (shown) {
        drawList.Update(scene, GroupOf);
        CameraManager* cameras = CameraManager::instance;
        // The fit below moves the camera after the frame placed the compass: the compass follows it
        // into the list before anything is drawn.
        if (cameras != nullptr && FitCamera(*cameras, *board)) {
            drawList.Update(scene, GroupOf);
        }
        MirrorLights();
        bool texturedStale = false;
        for (const std::size_t group : {tiles, entities, compass, toolMarkers}) {
            if (drawList.Revision(group) == builtRevision[group]) {
                continue;
            }
            builtRevision[group] = drawList.Revision(group);
            ++tableBuilds[group];
            texturedStale = texturedStale || group == tiles || group == entities;
            std::array<QByteArray, 4> tables = Tables(drawList.Items(group), false);
            for (std::size_t shape = 0; shape < tables.size(); ++shape) {
                const auto count =
                    static_cast<int>(tables[shape].size() / static_cast<qsizetype>(sizeof(Entry)));
                shapes[group][shape].SetTable(std::move(tables[shape]), count);
            }
        }
        if (texturedStale) {
            BuildTextured();
        }
        if (cameras != nullptr) {
            moved = CopyCamera(cameras->mainCamera) || moved;
        }
    }
    if (const CameraManager* cameras = CameraManager::instance) {
        for (const auto& view : extraViews) {
            view->Update(scene, cameras->mainCamera, canvas.ScaleFactor());
        }
    }
    MirrorTouchMarkers();
    if (moved) {
        Q_EMIT changed();
    }
}

bool BoardView::FitCamera(CameraManager& cameras, const ui::Widget& board) {
    // The bottom sheet gives the main camera its viewport (until it has, the board's rectangle)
    // and covers the board's lower edge; the turn strip lies over its top. The camera fits the part
    // between them; the turn buttons and the menu button's column hang over it.
    const BottomPanel* sheet = BottomPanel::instance;
    const bool sheetShown = sheet != nullptr && sheet->HasTree() && sheet->Root().IsActiveInHierarchy();
    engine::Rect below = board.GetRect();
    if (sheetShown && cameras.mainCamera.HasArea()) {
        // The top from the board, not from the viewport: an earlier fit cut that below a strip
        // that has grown shorter since.
        const engine::Rect& given = cameras.mainCamera.viewport;
        below = {given.x, below.y, given.width, given.yMax() - below.y};
    }
    if (sheetShown) {
        below.height = std::clamp(sheet->Sheet().GetRect().y, below.yMin(), below.yMax()) - below.y;
    }
    if (const ui::Widget* top = canvas.Find(statusPath); top && top->IsActiveInHierarchy()) {
        const float bottom = std::clamp(top->GetRect().yMax(), below.yMin(), below.yMax());
        below.height = below.yMax() - bottom;
        below.y = bottom;
    }
    // The first-person view stands the camera at a creature's eyes: no fit then.
    if (cameras.mainCamera.orthographic) {
        CenterWhenMoved(cameras, below);
    }
    return PlaceCompass(cameras.mainCamera, below);
}

bool BoardView::PlaceCompass(const engine::Camera& camera, const engine::Rect& open) {
    // The rose's middle stands its half width and a margin in from the lower right corner of the
    // board's shown part: the menu button's column hangs over the upper one.
    // A scene without one is searched again only once it was edited, not every frame.
    if (placedCompass.Get() == nullptr && compassSearch != engine::Edits::Count()) {
        compassSearch = engine::Edits::Count();
        placedCompass = engine::ObjectHandle<Compass>(scene.FindFirst<Compass>());
    }
    Compass* placed = placedCompass.Get();
    if (placed == nullptr || !camera.HasArea()) {
        return false;
    }
    const float inset = placed->relativeSize / 2 + 16;
    placed->positionPlaceholder = {open.xMax() - std::min(inset, open.width / 2),
                                   open.yMax() - std::min(inset, open.height / 2)};
    const engine::Transform was = placed->transform;
    placed->Follow();
    const engine::Transform& now = placed->transform;
    return now.localPosition != was.localPosition || now.yaw != was.yaw || now.scale != was.scale;
}

void BoardView::MirrorTouchMarkers() {
    QVariantList markers;
    if (const TouchIndicator* touches = TouchIndicator::instance; touches && touches->ActiveInHierarchy()) {
        const float scale = canvas.ScaleFactor();
        for (int marker = 0; marker < TouchIndicator::maxTouchs; ++marker) {
            const engine::SceneObject* indicator = touches->indicators.at(static_cast<std::size_t>(marker));
            if (indicator != nullptr && indicator->ActiveInHierarchy()) {
                const engine::Vector2 at = touches->MarkerPosition(marker);
                markers.push_back(QVariantMap{{QStringLiteral("x"), at.x * scale},
                                              {QStringLiteral("y"), at.y * scale},
                                              {QStringLiteral("color"), MarkerColour(*indicator)}});
            }
        }
    }
    if (markers != touchMarkers) {
        touchMarkers = std::move(markers);
        Q_EMIT touchMarkersChanged();
    }
}

void BoardView::MirrorLights() {
    if (drawList.LightsRevision() == mirroredLights) {
        return;
    }
    mirroredLights = drawList.LightsRevision();
    const engine::SceneLook& look = drawList.Look();
    skyColor = look.sky.empty() ? QColor(46, 56, 51)
                                : QColor::fromRgbF(look.skyColor.r, look.skyColor.g, look.skyColor.b);
    ambient = look.ambientIntensity;
    sunBrightness = 1;
    sunRotation = ViewRotation(engine::EulerRotation({90, 0, 0}));
    spotLights.clear();
    for (const engine::LightItem& light : drawList.Lights()) {
        if (light.directional) {
            sunBrightness = light.intensity;
            sunRotation = ViewRotation(engine::EulerRotation(light.rotation));
            continue;
        }
        spotLights.push_back(QVariantMap{
            {QStringLiteral("x"), light.position.x},
            {QStringLiteral("y"), light.position.y},
            {QStringLiteral("z"), -light.position.z},
            {QStringLiteral("color"), QColor::fromRgbF(light.color.r, light.color.g, light.color.b)},
            {QStringLiteral("brightness"), light.intensity},
            {QStringLiteral("cone"), light.outerAngle},
            {QStringLiteral("innerCone"), light.innerAngle}});
    }
    Q_EMIT lightsChanged();
}

} // namespace talemoot::app
