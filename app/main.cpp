// talemoot [--server URL] [--data DIR]: the app against the game server at URL (the local one
// on port 8080 by default), keeping its settings and saved games in DIR (the user's data folder
// by default).
#include "AppScene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "render/BoardView.h"
#include "render/ScreenMetrics.h"
#include "render/WidgetTreeModel.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int frameMilliseconds = 16;

std::optional<talemoot::app::AppOptions> Parse(int argc, char** argv) {
    talemoot::app::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        if (name == "--server") {
            options.server = argv[++i];
        } else if (name == "--data") {
            options.dataFolder = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (!talemoot::app::EndpointsOf(options.server)) {
        std::fprintf(stderr, "talemoot: not a server address (http or https, host and port): %s\n",
                     options.server.c_str());
        return std::nullopt;
    }
    if (options.dataFolder.empty()) {
        options.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    using namespace talemoot;
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Talemoot"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(app::AppScene::appVersion));

    const auto options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: talemoot [--server URL] [--data DIR]\n");
        return 2;
    }
    platform::StderrDiagnosticLog log;
    app::AppScene app(*options, log);

    // Outlives the view, whose board reads it.
    app::BoardView board{app.scene, app.canvas};
    QQuickView view;
    view.setTitle(QStringLiteral("Talemoot"));
    view.resize(390, 844);
    const app::ScreenMetrics screen{view, app.canvas};
    app::WidgetTreeModel model{app.canvas};
    board.ShowIn(view);
    model.ShowIn(view);
    view.show();

    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, [&] {
        app.Frame();
        board.Update();
        model.Publish();
    });
    frames.start(frameMilliseconds);
    const int code = QGuiApplication::exec();
    // The scene's objects go next: what they would tidy up goes with the app.
    PlayManager::appShutdown = true;
    return code;
}
