#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "render/QtTextMetrics.h"
#include "render/WidgetTreeModel.h"
#include "screens/common/DialogView.h"
#include "ui/Canvas.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

namespace {
constexpr int frameMilliseconds = 16;
} // namespace

// The app so far: the dialog drawn from its widget tree, the scene and the tree run every frame.
int main(int argc, char** argv) {
    using namespace talemoot;
    QGuiApplication application(argc, argv);

    engine::SystemClock clock;
    platform::StderrDiagnosticLog log;
    engine::Scene scene{clock, log};
    auto& dialog = scene.Create<DialogView>();
    scene.Start();

    app::QtTextMetrics metrics;
    ui::Canvas canvas{metrics};
    dialog.AttachView(canvas);
    DialogView::Prompt("Welcome to Talemoot.");

    QQuickView view;
    view.setTitle(QStringLiteral("Talemoot"));
    view.resize(390, 844);
    app::WidgetTreeModel model{canvas};
    const auto fitCanvas = [&] {
        canvas.SetScreenSize(static_cast<float>(view.width()), static_cast<float>(view.height()));
    };
    fitCanvas();
    QObject::connect(&view, &QWindow::widthChanged, fitCanvas);
    QObject::connect(&view, &QWindow::heightChanged, fitCanvas);
    model.ShowIn(view);
    view.show();

    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, [&] {
        scene.Tick();
        canvas.Update();
        model.Refresh();
    });
    frames.start(frameMilliseconds);
    return QGuiApplication::exec();
}
