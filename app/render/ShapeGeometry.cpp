/*
 * Builds the vertices and triangles of a cylinder, cone or sphere and hands them to Qt Quick 3D as
 * raw buffers. The constructor runs Build, which fills a Builder: Ring appends corners, Band joins
 * two rings into faces, and Disc does both for a flat end. Triangle is the one way into the index
 * list, so it alone settles which way a face looks and drops faces without area. The filled
 * vectors are then copied into the geometry, together with the layout of Vertex and the bounds.
 */
#include "render/ShapeGeometry.h"

#include <QVector2D>
#include <QVector3D>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace talemoot::app {
namespace {

constexpr float radius = 50;

// The constructor describes this layout to Qt with sizeof(Vertex) as the stride and the offsets of
// normal and uv; a member added or moved must be matched there.
struct Vertex {
    QVector3D position;
    QVector3D normal;
    QVector2D uv;
};

class Builder {
public:
    std::uint32_t Add(QVector3D position, QVector3D normal, QVector2D uv) {
        // Normals may come in at any length, as the cone's do; stored at length one, each corner
        // weighs the same in Triangle's sum.
        vertices.push_back({position, normal.normalized(), uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Faces outwards, as their corners' normals point, whatever order they come in; a corner of
    // no area (at a pole) is left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const QVector3D face = QVector3D::crossProduct(vertices[b].position - vertices[a].position,
                                                       vertices[c].position - vertices[a].position);
        // At a cone's tip or a sphere's pole a whole ring lies in one point, so one half of each
        // Quad has two corners together and a cross product near zero.
        if (face.lengthSquared() < 1e-6f) {
            return;
        }
        const QVector3D outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // A negative product means the corners run clockwise seen from outside; swapping two of
        // them turns the face round.
        if (QVector3D::dotProduct(face, outward) < 0) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat disc at height y facing up or down, the texture laid flat across it.
    void Disc(float y, float facing) {
        const std::uint32_t centre = Add({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i <= ShapeGeometry::segments; ++i) {
            const auto [c, s] = Around(i);
            // The rim has corners of its own, apart from the side's ring at the same places: the
            // normals differ, and shared corners would shade the sharp edge as if it were round.
            Add({radius * c, y, radius * s}, {0, facing, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (std::uint32_t i = 0; i < ShapeGeometry::segments; ++i) {
            Triangle(centre, first + i, first + i + 1);
        }
    }
    // segments + 1 corners around the axis at height y (the last repeats the first, so the
    // texture's seam closes), each with the normal that normalAt gives for its cosine and sine;
    // the texture wraps once around, v up the side. The index of the first.
    template <typename NormalAt> std::uint32_t Ring(float y, float ringRadius, float v, NormalAt normalAt) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i <= ShapeGeometry::segments; ++i) {
            const auto [c, s] = Around(i);
            Add({ringRadius * c, y, ringRadius * s}, normalAt(c, s),
                {static_cast<float>(i) / ShapeGeometry::segments, v});
        }
        return first;
    }
    static std::pair<float, float> Around(int i) {
        // With 16 segments, i = 4 is a quarter turn and gives about (0, 1); i = 16 comes back to i
        // = 0 but for rounding.
        const double angle = 2 * std::numbers::pi * i / ShapeGeometry::segments;
        return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    void Band(std::uint32_t lower, std::uint32_t upper) {
        // The last step, i = 15, uses corner 16, the repeated one, so no index has to wrap round.
        for (std::uint32_t i = 0; i < ShapeGeometry::segments; ++i) {
            Quad(lower + i, lower + i + 1, upper + i + 1, upper + i);
        }
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

Builder Build(engine::PrimitiveShape shape) {
    Builder b;
    switch (shape) {
    case engine::PrimitiveShape::Cylinder: {
        const auto side = [](float c, float s) {
            return QVector3D(c, 0, s);
        };
        // C++ leaves open which Ring runs first; either order works, as each returns the index of
        // its own first corner.
        b.Band(b.Ring(-radius, radius, 0, side), b.Ring(radius, radius, 1, side));
        b.Disc(-radius, -1);
        b.Disc(radius, 1);
        break;
    }
    case engine::PrimitiveShape::Cone: {
        // The side leans in by its radius over its height.
        const float height = 2 * radius;
        const auto side = [&](float c, float s) {
            // The side runs 50 in and 100 up, direction (-50, 100); (100, 50) is at right angles
            // to it, since -5000 + 5000 = 0.
            return QVector3D(height * c, radius, height * s);
        };
        b.Band(b.Ring(0, radius, 0, side), b.Ring(height, 0, 1, side));
        b.Disc(0, -1);
        break;
    }
    case engine::PrimitiveShape::Sphere: {
        constexpr int stacks = ShapeGeometry::segments / 2;
        std::uint32_t below = 0;
        for (int stack = 0; stack <= stacks; ++stack) {
            // Rings climb from the bottom pole: stack 0 has y = -1, stack 4 is the equator and
            // stack 8 has y = 1. On a unit sphere a point is its own normal.
            const double polar = std::numbers::pi * stack / stacks;
            const auto y = static_cast<float>(-std::cos(polar));
            const auto across = static_cast<float>(std::sin(polar));
            const float v = static_cast<float>(stack) / stacks;
            const std::uint32_t ring = b.Ring(radius * y, radius * across, v, [&](float c, float s) {
                return QVector3D(across * c, y, across * s);
            });
            if (stack > 0) {
                b.Band(below, ring);
            }
            below = ring;
        }
        break;
    }
    case engine::PrimitiveShape::Box:
        break;
    }
    return b;
}

} // namespace

ShapeGeometry::ShapeGeometry(engine::PrimitiveShape shape) {
    const Builder built = Build(shape);
    // QByteArray copies the bytes, so built may go when the constructor ends.
    setVertexData(QByteArray(reinterpret_cast<const char*>(built.vertices.data()),
                             static_cast<qsizetype>(built.vertices.size() * sizeof(Vertex))));
    setIndexData(QByteArray(reinterpret_cast<const char*>(built.indices.data()),
                            static_cast<qsizetype>(built.indices.size() * sizeof(std::uint32_t))));
    setStride(sizeof(Vertex));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, offsetof(Vertex, normal), Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, offsetof(Vertex, uv), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    const float bottom = shape == engine::PrimitiveShape::Cone ? 0 : -radius;
    // The cone spans 0 to 100 in height, the other shapes -50 to 50.
    setBounds({-radius, bottom, -radius}, {radius, bottom + 2 * radius, radius});
}

} // namespace talemoot::app
