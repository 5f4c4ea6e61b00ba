/*
 * Forwards two signals of the Qt application to the handlers kept by the base class. The
 * constructor connects them and the destructor cuts them.
 */
#include "ports/QtAppLifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace talemoot::app {

QtAppLifecycle::QtAppLifecycle() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        // Both connections stay empty then, and disconnecting an empty one does nothing.
        return;
    }
    aboutToQuit = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { quitting.Run(); });
    // Only an application with windows passes to the background.
    if (auto* windowed = qobject_cast<QGuiApplication*>(application)) {
        stateChanged = QObject::connect(
            windowed, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
                    wentToBackground.Run();
                }
            });
    }
}

QtAppLifecycle::~QtAppLifecycle() {
    // The handlers capture this, and the application can outlive it, so the connections must not.
    QObject::disconnect(stateChanged);
    QObject::disconnect(aboutToQuit);
}

} // namespace talemoot::app
