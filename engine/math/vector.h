/*
 * Float vectors of two and three components, with arithmetic that returns new values and compound
 * operators that change the left side and return it. The length helpers build on one another:
 * distance subtracts and takes the magnitude, and magnitude is the root of sqrMagnitude. The two
 * vector types meet in xz and fromXZ, where the 2-vector's y carries world Z, so code that mixes
 * ground and screen points must track which meaning applies. Color is a separate four-byte value
 * that starts as opaque white.
 */
#pragma once
// Small value vectors for the water plane (X-Z, Y up) and screen space. Plain aggregates, no heap.
#include <cmath>
#include <ostream>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so s must be non-zero for a finite result.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Components are compared exactly, without a tolerance, so the same point reached by different
    // arithmetic may compare unequal.
    constexpr bool operator==(const Vector2&) const = default;

    // Skips the square root, which is enough for comparing lengths: (3, 4) gives 25 here, to be
    // held against a squared limit, where magnitude gives 5.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero when the vector is (almost) zero.
    [[nodiscard]] Vector2 normalized() const {
        const float m = magnitude();
        // The threshold keeps tiny lengths out of the division. A NaN length fails the comparison
        // too and yields the zero vector.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    [[nodiscard]] static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Follows Vector2's rule: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8), while a length of
    // 1e-5 or less gives zero.
    [[nodiscard]] Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    [[nodiscard]] static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    /// The water-plane part (x, z) as a 2-vector.
    [[nodiscard]] constexpr Vector2 xz() const { return {x, z}; }
    /// A point on the water plane (y = 0) from a 2-vector whose y is world Z.
    [[nodiscard]] static constexpr Vector3 fromXZ(Vector2 v, float height = 0.0f) { return {v.x, height, v.y}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace engine
