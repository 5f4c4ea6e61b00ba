#include "ports/QtAppLifecycle.h"

#include <QGuiApplication>

namespace talemoot::app {

QtAppLifecycle::QtAppLifecycle() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return;
    }
    stateChanged = QObject::connect(
        application, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
                wentToBackground.Run();
            }
        });
    aboutToQuit = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { quitting.Run(); });
}

QtAppLifecycle::~QtAppLifecycle() {
    QObject::disconnect(stateChanged);
    QObject::disconnect(aboutToQuit);
}

} // namespace talemoot::app
