#pragma once

#include "platform/AppLifecycle.h"

#include <QMetaObject>

namespace talemoot::app {

// Tells the model of the app's passing to the background (hidden or suspended, as a phone does
// with an app the user leaves) and of its quitting, from the Qt application's signals. Made
// after the Qt application, which it listens to while it lives.
class QtAppLifecycle final : public platform::AppLifecycle {
public:
    QtAppLifecycle();
    ~QtAppLifecycle() override;

private:
    QMetaObject::Connection stateChanged;
    QMetaObject::Connection aboutToQuit;
};

} // namespace talemoot::app
