/*
 * Reads a round shape's raw vertex and index buffers and checks how its triangles lie on the
 * texture. TriangleTexCoords expands the indexed buffers into a flat list with three entries per
 * triangle, and the parameterised test walks that list in threes. Each triangle must cover some
 * area of the texture, and the bounds of all corners together must run from 0 to 1 both ways.
 */
#include "render/ShapeGeometry.h"

#include <QVector2D>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace talemoot::app {
namespace {

// Where each corner of the shape's triangles lies on its texture.
std::vector<QVector2D> TriangleTexCoords(const ShapeGeometry& geometry) {
    std::optional<int> offset;
    for (int i = 0; i < geometry.attributeCount(); ++i) {
        const auto attribute = geometry.attribute(i);
        if (attribute.semantic == QQuick3DGeometry::Attribute::TexCoord0Semantic) {
            offset = attribute.offset;
        }
    }
    // The empty list is the signal for missing texture coordinates; the test asserts on it first,
    // before it indexes any corner.
    if (!offset) {
        return {};
    }
    const QByteArray vertices = geometry.vertexData();
    const QByteArray indexData = geometry.indexData();
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(indexData.size()) / sizeof(std::uint32_t));
    std::memcpy(indices.data(), indexData.constData(), indices.size() * sizeof(std::uint32_t));
    std::vector<QVector2D> corners;
    for (const std::uint32_t index : indices) {
        float uv[2];
        // An index counts vertices, so it is multiplied by the stride to get bytes: with a stride
        // of 32 and an offset of 24, vertex 2 has its pair at byte 88. Copying the bytes avoids
        // relying on their alignment.
        std::memcpy(uv, vertices.constData() + index * static_cast<std::size_t>(geometry.stride()) + *offset,
                    sizeof uv);
        corners.emplace_back(uv[0], uv[1]);
    }
    return corners;
}

class ShapeGeometryTexture : public ::testing::TestWithParam<engine::PrimitiveShape> {};

// A textured material on a round shape shows its texture: every face covers part of it, and the
// whole texture is used once, with nothing outside it.
TEST_P(ShapeGeometryTexture, EveryFaceMapsAPartOfTheWholeTexture) {
    const ShapeGeometry geometry(GetParam());
    const std::vector<QVector2D> corners = TriangleTexCoords(geometry);
    ASSERT_FALSE(corners.empty()) << "no texture coordinates";
    ASSERT_EQ(corners.size() % 3, 0u);
    QVector2D low(1e9f, 1e9f);
    QVector2D high(-1e9f, -1e9f);
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const QVector2D a = corners[i + 1] - corners[i];
        const QVector2D b = corners[i + 2] - corners[i];
        // The cross product is twice the triangle's area on the texture: corners (0,0), (0.5,0)
        // and (0,0.5) give 0.25. It is zero when the corners share a point or a line, and the
        // absolute value accepts either winding.
        EXPECT_GT(std::abs(a.x() * b.y() - a.y() * b.x()), 1e-5f) << "triangle " << i / 3;
        for (std::size_t k = i; k < i + 3; ++k) {
            low = QVector2D(std::min(low.x(), corners[k].x()), std::min(low.y(), corners[k].y()));
            high = QVector2D(std::max(high.x(), corners[k].x()), std::max(high.y(), corners[k].y()));
        }
    }
    EXPECT_FLOAT_EQ(low.x(), 0);
    EXPECT_FLOAT_EQ(low.y(), 0);
    EXPECT_FLOAT_EQ(high.x(), 1);
    EXPECT_FLOAT_EQ(high.y(), 1);
}

INSTANTIATE_TEST_SUITE_P(RoundShapes, ShapeGeometryTexture,
                         ::testing::Values(engine::PrimitiveShape::Cylinder, engine::PrimitiveShape::Sphere,
                                           engine::PrimitiveShape::Cone));

} // namespace
} // namespace talemoot::app
