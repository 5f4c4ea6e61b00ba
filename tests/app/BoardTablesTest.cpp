#include "engine/DrawList.h"
#include "engine/Transform.h"
#include "render/BoardView.h"

#include <QVector4D>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

using Entry = QQuick3DInstancing::InstanceTableEntry;

// Where the entry puts a point of the built-in primitive.
engine::Vector3 Place(const Entry& entry, engine::Vector3 p) {
    const QVector4D point(p.x, p.y, p.z, 1);
    return {QVector4D::dotProduct(entry.row0, point), QVector4D::dotProduct(entry.row1, point),
            QVector4D::dotProduct(entry.row2, point)};
}

// The view's z runs south.
engine::Vector3 Seen(engine::Vector3 p) {
    return {p.x, p.y, -p.z};
}

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(BoardTablesTest, EachShapesTableMapsItsPrimitiveOntoThePartAndKeepsItsColourOnScreen) {
    engine::Transform chest{{1, 0, 2}, 90, 1};
    const engine::Matrix4 world = engine::DrawList::PartMatrix(
        chest.Matrix(), {engine::PrimitiveShape::Box, {2, 1, 4}, {0, 0.5f, 0}, 0, 0});
    const auto at = [&](engine::Vector3 unit) {
        return Seen(engine::Vector3(world * glm::vec4(unit, 1)));
    };
    const engine::Color oak{0.55f, 0.38f, 0.22f, 1};
    std::vector<engine::DrawItem> items;
    for (const auto shape : {engine::PrimitiveShape::Cone, engine::PrimitiveShape::Box,
                             engine::PrimitiveShape::Cone, engine::PrimitiveShape::Sphere}) {
        items.push_back({shape, world, oak});
    }
    const std::array<QByteArray, 4> tables = app::BoardView::Tables(items);
    const std::array<qsizetype, 4> counts = {1, 0, 1, 2};
    for (std::size_t shape = 0; shape < tables.size(); ++shape) {
        EXPECT_EQ(tables[shape].size(), counts[shape] * static_cast<qsizetype>(sizeof(Entry))) << shape;
    }
    const Entry& box = *reinterpret_cast<const Entry*>(tables[0].constData());
    // A built-in primitive is 100 units across, centred, and its own z runs south too: its
    // corners are the part's.
    ExpectNear(Place(box, {0, 0, 0}), at({0, 0, 0}), "box centre");
    ExpectNear(Place(box, {50, 50, -50}), at({0.5f, 0.5f, 0.5f}), "box corner");
    ExpectNear(Place(box, {-50, -50, 50}), at({-0.5f, -0.5f, -0.5f}), "the other corner");
    // The built-in cone stands on its base.
    const Entry& cone = *reinterpret_cast<const Entry*>(tables[3].constData());
    ExpectNear(Place(cone, {0, 0, 0}), at({0, -0.5f, 0}), "cone base");
    ExpectNear(Place(cone, {0, 100, 0}), at({0, 0.5f, 0}), "cone tip");
    // The view lights in linear light and shows the result as the screen's colours.
    EXPECT_NEAR(box.color.x(), 0.2633f, 1e-3);
    EXPECT_NEAR(box.color.y(), 0.1193f, 1e-3);
    EXPECT_NEAR(box.color.z(), 0.0397f, 1e-3);
    EXPECT_EQ(box.color.w(), 1.0f);
}

} // namespace
} // namespace talemoot
