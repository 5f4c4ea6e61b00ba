#pragma once

#include <QString>

class QQuickItem;

namespace talemoot::app {

// The first item in and below the item, parents before children, with the object name; or null.
QQuickItem* FindNamed(QQuickItem* item, const QString& name);

} // namespace talemoot::app
