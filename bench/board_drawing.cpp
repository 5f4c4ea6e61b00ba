// Drawing the board: a 100 x 100 grid of floor tiles, one solid each, plus the catalogue's things
// on a tenth of the squares. First the work of a frame on the scene's side: the draw list of an
// unchanged scene and the view's whole frame then, against building the view's instance tables
// (which a change costs); the walk of an edited scene; the tables against copying tables of the
// same bytes. Then frames per second of the Quick 3D board at 1280 x 800 (run it on a display,
// xvfb-run for one): the empty board, the grid instanced as the app draws it, the grid and the
// things, and the same grid as one Model per tile. Each row gives its ratio to its anchor.

#include "MedianTime.h"
#include "board/CameraManager.h"
#include "board/ModelCatalogue.h"
#include "engine/Clock.h"
#include "engine/Edits.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "render/BoardView.h"
#include "rules/Entity.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/MonospaceTextMetrics.h"
#include "util/Units.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace talemoot;
using Clock = std::chrono::steady_clock;

constexpr int side = 100;

using bench::MedianMicros;

void PlaceTiles(engine::Scene& scene, const ModelCatalogue& catalogue) {
    auto floor = std::make_shared<engine::Mesh>();
    floor->name = "floor";
    floor->parts = {{engine::PrimitiveShape::Box, {1.524f, 0.1f, 1.524f}, {0, 0.05f, 0}, 0, 0}};
    const engine::MaterialRef stone = catalogue.materials.back();
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            engine::SceneObject& tile = scene.Create<engine::SceneObject>("tile");
            tile.transform.localPosition =
                Units::FT2M(engine::Vector2Int{x, y}) + engine::Vector3{0.762f, 0, 0.762f};
            tile.AddComponent<engine::MeshFilter>().sharedMesh = floor;
            tile.AddComponent<engine::MeshRenderer>().sharedMaterials = {stone};
        }
    }
}

// The catalogue's things on every tenth square.
void PlaceThings(engine::Scene& scene, const ModelCatalogue& catalogue) {
    for (int square = 0; square < side * side; square += 10) {
        const engine::Vector2Int at{square / side, square % side};
        const ModelTemplate& model = *catalogue.models[static_cast<std::size_t>(at.x + at.y) % 7];
        model.MakeThing(scene).transform.localPosition =
            Units::FT2M(at) + engine::Vector3{0.762f, 0.1f, 0.762f};
    }
}

// Frames per second of the view over a few frames, once it has drawn its first. The camera
// is lifted and lowered a little each frame, which changes nothing seen straight down but makes
// the 3D scene render again.
double FramesPerSecond(QQuickView& view, QObject& root, int frames) {
    QObject* camera = nullptr;
    for (QObject* child : root.findChildren<QObject*>()) {
        if (QByteArray(child->metaObject()->className()).contains("OrthographicCamera")) {
            camera = child;
        }
    }
    if (!camera) {
        std::fprintf(stderr, "bench_board_drawing: no camera\n");
        return 0;
    }
    int swapped = 0;
    QElapsedTimer timer;
    const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
        if (++swapped == 1) {
            timer.start();
        }
        camera->setProperty("y", swapped % 2 == 0 ? 500.0 : 501.0);
        view.update();
    });
    view.update();
    while (swapped <= frames) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(connection);
    return frames / (static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

constexpr const char* perTileQml = R"(
import QtQuick
import QtQuick3D
View3D {
    width: 1280; height: 800
    environment: SceneEnvironment { backgroundMode: SceneEnvironment.Color; clearColor: "#2e3833"; antialiasingMode: SceneEnvironment.NoAA }
    OrthographicCamera { position: Qt.vector3d(76.2, 500, -76.2); eulerRotation.x: -90; horizontalMagnification: 5; verticalMagnification: 5; clipNear: 1; clipFar: 1000 }
    DirectionalLight { eulerRotation.x: -90; brightness: 0.93; ambientColor: Qt.rgba(0.3, 0.3, 0.3, 1) }
    Repeater3D {
        model: 10000
        Model {
            source: "#Cube"
            position: Qt.vector3d(Math.floor(index / 100) * 1.524 + 0.762, 0.05, -((index % 100) * 1.524 + 0.762))
            scale: Qt.vector3d(0.01524, 0.001, 0.01524)
            materials: DefaultMaterial { diffuseColor: "#808079" }
        }
    }
}
)";

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    platform::StderrDiagnosticLog log;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    scene.Create<CameraManager>();
    const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    if (!catalogue.problems.empty() || catalogue.models.size() < 7) {
        std::fprintf(stderr, "bench_board_drawing: the catalogue does not read\n");
        return 1;
    }
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(1280, 800);
    canvas.AddChild<ui::Widget>("PlayScreen").AddChild<ui::Image>("Board");
    canvas.Layout();

    app::BoardView board{scene, canvas};
    QQuickView view;
    view.resize(1280, 800);
    board.ShowIn(view);
    view.setSource(QUrl(QStringLiteral("qrc:/talemoot/render/Board.qml")));
    view.show();
    board.Update();
    const double emptyFps = FramesPerSecond(view, *view.rootObject(), 30);

    PlaceTiles(scene, catalogue);
    scene.Start();
    board.Update();
    const double tilesFps = FramesPerSecond(view, *view.rootObject(), 10);
    PlaceThings(scene, catalogue);
    engine::DrawList list;
    list.Update(scene);
    const auto& items = list.Items();
    const double gather = MedianMicros(21, [&] { list.Update(scene); });
    const std::uint64_t walks = list.Gathers();
    const double edited = MedianMicros(21, [&] {
        engine::Edits::Note();
        list.Update(scene);
    });
    board.Update();
    const double frame = MedianMicros(21, [&] { board.Update(); });
    std::array<QByteArray, 4> tables;
    const double build = MedianMicros(21, [&] { tables = app::BoardView::Tables(items); });
    qsizetype bytes = 0;
    for (const QByteArray& table : tables) {
        bytes += table.size();
    }
    std::array<QByteArray, 4> copies;
    const double copy = MedianMicros(21, [&] {
        for (std::size_t shape = 0; shape < tables.size(); ++shape) {
            copies[shape] = QByteArray(tables[shape].constData(), tables[shape].size());
        }
    });
    std::printf("draw items: %zu, table bytes: %lld\n", items.size(), static_cast<long long>(bytes));
    std::printf("building the instance tables (anchor): %.0f us\n", build);
    std::printf(
        "gathering the draw list, scene unchanged: %.1f us (x%.3f the tables; %llu walks in 21 frames)\n",
        gather, gather / build, static_cast<unsigned long long>(walks - 1));
    std::printf("the board view's frame, scene unchanged: %.1f us (x%.3f the tables)\n", frame,
                frame / build);
    std::printf("gathering the draw list, scene edited: %.0f us (x%.1f the tables)\n", edited,
                edited / build);
    std::printf("copying tables of that size: %.0f us (the tables x%.1f)\n", copy, build / copy);

    board.Update();
    const double instancedFps = FramesPerSecond(view, *view.rootObject(), 10);
    std::printf("frames per second at 1280x800, instanced: empty board %.1f (anchor)\n", emptyFps);
    std::printf("  the grid alone %.1f (x%.2f the empty board)\n", tilesFps, tilesFps / emptyFps);
    std::printf("  the grid and things %.1f (x%.2f the grid alone)\n", instancedFps, instancedFps / tilesFps);

    QQuickView perTile;
    perTile.resize(1280, 800);
    QQmlComponent component(perTile.engine());
    component.setData(perTileQml, QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "bench_board_drawing: %s\n", component.errorString().toUtf8().constData());
        return 1;
    }
    root->setParentItem(perTile.contentItem());
    perTile.show();
    view.hide();
    const double perTileFps = FramesPerSecond(perTile, *root, 10);
    std::printf("  the grid as one Model per tile %.1f (x%.2f the grid instanced)\n", perTileFps,
                perTileFps / tilesFps);
    return 0;
}
