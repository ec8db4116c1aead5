/*
 * Plain value types with component-wise arithmetic, and free functions for blending and angles.
 * Operators return new values; only the compound assignments change their operand. A Vec2 turns
 * into a Vec3 implicitly, with z 0 unless given, while the way back is the explicit xy(), which
 * drops z.
 */
#pragma once
// Small value types of the runtime: 2- and 3-vectors, colours, angles. The game is a side view:
// x to the right, y up, z only orders drawing; rotations are about z, in degrees.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of the floats, without tolerance; results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing; the limit must be squared too, so "within 3" is a
    // test against 9.
    constexpr float sqr_length() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float len = length();
        // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing,
        // so callers must expect length 0 as well as 1.
        return len > 1e-6f ? *this / len : Vec3{};
    }
    // Multiplies component by component: (1, 2, 3) and (2, 0.5, 1) give (2, 1, 3).
    static constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
// z counts as well, so two points with equal x and y but different drawing depth are apart.
// Compare xy() for the distance in the plane.
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Colour with channels in [0, 1].
struct Color {
    // The default is opaque white. Nothing here enforces the range.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not clamped: lerp(10, 20, 1.5) is 25. Use clamp01 on t first where overshoot is unwanted.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Alpha is blended like the other channels, and a t outside 0 to 1 can push channels out of their
// range.
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// An angle brought into (-180, 180] degrees.
inline float wrap_degrees(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single correction
    // is enough: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

// Rotates v about z by the angle in degrees.
inline Vec2 rotate(Vec2 v, float degrees) {
    // With y up, a positive angle turns counter-clockwise: (1, 0) by 90 degrees gives (0, 1), up
    // to rounding.
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
