/*
 * Walks the item tree depth first, stopping at the first match; a null start returns null, so
 * calls can nest.
 */
#include "render/ItemSearch.h"

#include <QQuickItem>

namespace talemoot::app {

QQuickItem* FindNamed(QQuickItem* item, const QString& name) {
    if (item == nullptr || item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = FindNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace talemoot::app
