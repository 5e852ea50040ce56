/*
 * Does the arithmetic for placing, turning and colouring things in a 3D scene. Rotations start
 * from AxisAngle, are chained with the quaternion product and applied with Rotate; TRS takes a
 * position, a rotation and a scale for a matrix. Euler takes degrees and AxisAngle radians, so
 * kDeg2Rad sits between them. The formulas do not check their input except where a fallback is
 * written out, so finite values, unit quaternions and unit ray directions are up to the caller.
 */
#pragma once
// Small value types for positions, rotations and colours. Plain structs, no SIMD:
// the scenes are small and clarity wins.
#include <algorithm>
#include <cmath>

namespace engine {

// The vectors' and colour's constructors (and White) are always inlined: a call that fills a
// temporary which the caller then reads back costs more code than the numbers it stores, and
// the browser build, tuned for size, would otherwise keep that call at each of its thousand uses.

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// ---- Vec2 ---------------------------------------------------------------------
struct Vec2 {
    float x = 0, y = 0;
    [[gnu::always_inline]] constexpr Vec2() = default;
    [[gnu::always_inline]] constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison, with no tolerance: two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// ---- Vec3 ---------------------------------------------------------------------
struct Vec3 {
    float x = 0, y = 0, z = 0;
    [[gnu::always_inline]] constexpr Vec3() = default;
    [[gnu::always_inline]] constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths; compare it with a squared limit, for
    // example 25 for a distance of 5.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // A vector too short to have a usable direction gives the zero vector instead of a
        // division by almost zero, so the result is not always of unit length.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters, since swapping the arguments flips the sign: Right x Up is (0, 0, 1), which
// is Forward.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped: 0 gives a, 1 gives b up to rounding, and 1.5 goes half the distance past b.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Moves `from` towards `to` by at most `maxStep`, never past it.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.Length();
    // Returning `to` itself makes the arrival exact, so callers may test it with ==. With a step
    // of 3 towards x = 10, x = 0 becomes 3 and x = 9 becomes 10. The zero test matters for a
    // negative step, where the first test fails and the division below would be 0 / 0.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

// ---- Vec4 / Color ----------------------------------------------------------------
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    [[gnu::always_inline]] constexpr Color() = default;
    [[gnu::always_inline]] constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha along with the colour; follow with WithAlpha to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // 0xRRGGBB, opaque.
    static constexpr Color Hex(unsigned rgb, float a = 1.0f) {
        // Each byte maps 0..255 onto 0..1, so 0xFF8000 gives about (1, 0.502, 0). Bits above the
        // low 24 are ignored; alpha comes only from `a`.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
    [[gnu::always_inline]] static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
// Color has no subtraction, so b - a is written as b + a * -1. Alpha is blended too, and t is not
// clamped.
constexpr Color Lerp(Color a, Color b, float t) { return a + (b + a * -1.0f) * t; }

// ---- Quat ---------------------------------------------------------------------------
struct Quat {
    // w = 1 makes a default-built value the identity, a rotation that changes nothing.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AxisAngle(Vec3 axis, float radians) {
        // Half the angle, because Rotate applies the quaternion twice in effect. 90 degrees about
        // +Y gives (0, 0.707, 0, 0.707), which turns +Z to +X. The axis may have any length but
        // zero, which would leave no unit quaternion.
        Vec3 a = axis.Normalized() * std::sin(radians * 0.5f);
        return {a.x, a.y, a.z, std::cos(radians * 0.5f)};
    }
    // Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, so the product reads backwards: Z, X, Y.
        return AxisAngle({0, 1, 0}, yDeg * kDeg2Rad) * AxisAngle({1, 0, 0}, xDeg * kDeg2Rad) *
               AxisAngle({0, 0, 1}, zDeg * kDeg2Rad);
    }
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // a * b turns by b first and then by a; swapping them generally gives another rotation.
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // The inverse rotation, but only for a unit quaternion.
    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        // The short form of q * v * conjugate(q): two cross products instead of two quaternion
        // products. It holds for unit length only; otherwise the result is distorted.
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // An all-zero quaternion has no direction to keep and becomes the identity.
        return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Identity();
    }
    // Rotation that looks along `forward` (+Z) with `up` as near to +Y as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
};
Quat Slerp(Quat a, Quat b, float t);

// ---- Mat4 (column-major, as GL wants) ------------------------------------------------
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    // Columns lie one after another, so row 0 of column 3 is m[12], where Translation() starts
    // reading.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Vec4 Transform(Vec4 v) const;
    Mat4 Inverse() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
};

// ---- Geometry -------------------------------------------------------------------------
struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 At(float t) const { return origin + direction * t; }
};

struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;  // plane: dot(normal, p) + distance = 0
    Plane() = default;
    // Both initialisers normalise n, so the distance is in world units whatever n's length. With n
    // = (0, 2, 0) and point (5, 3, 0), the normal is (0, 1, 0) and the distance -3, and dot +
    // distance is 0 at the point.
    Plane(Vec3 n, Vec3 point) : normal(n.Normalized()), distance(-Dot(n.Normalized(), point)) {}
    // Distance along the ray to the plane; false when parallel or behind the origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Not clamped; pass t through Clamp01 to stay between a and b.
inline float LerpF(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
