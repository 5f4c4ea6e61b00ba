#pragma once

#include <cmath>
#include <cstdint>

namespace talemoot::engine {

// A grid point or cell.
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
    friend Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
};

struct Vector2 {
    float x = 0;
    float y = 0;

    friend bool operator==(const Vector2&, const Vector2&) = default;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

// A point in the 3D scene: x and z span the map, y is height.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(const Vector3&, const Vector3&) = default;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

} // namespace talemoot::engine
