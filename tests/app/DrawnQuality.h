#pragma once

#include "render/ItemSearch.h"

#include <QMetaProperty>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <optional>

namespace talemoot::testing {

// How the board's View3D under the root item draws, read from its QML objects: the environment's
// antialiasing mode and quality by their enum names, and whether the sun casts shadows.
struct DrawnQuality {
    QString mode;
    QString quality;
    bool sunShadows = false;
};

inline QString EnumKeyOf(const QObject& object, const char* name) {
    const QMetaObject* meta = object.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    const QVariant value = property.read(&object);
    return QString::fromLatin1(property.enumerator().valueToKey(value.toInt()));
}

inline std::optional<DrawnQuality> QualityDrawn(QQuickItem* root) {
    QQuickItem* board = app::FindNamed(root, QStringLiteral("BoardView3D"));
    if (board == nullptr) {
        return std::nullopt;
    }
    const auto* environment = board->property("environment").value<QObject*>();
    const auto* sun = board->findChild<QObject*>(QStringLiteral("Sun"));
    if (environment == nullptr || sun == nullptr) {
        return std::nullopt;
    }
    return DrawnQuality{EnumKeyOf(*environment, "antialiasingMode"),
                        EnumKeyOf(*environment, "antialiasingQuality"),
                        sun->property("castsShadow").toBool()};
}

} // namespace talemoot::testing
