#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// Scalar helpers in the engine's conventions: angles in degrees, single precision, rounding of halves
// to the even neighbour, and conversions to integers that truncate toward zero and saturate.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (denormal), as the engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    // `t` is clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `v` lies between `a` and `b`, clamped to [0, 1]; 0 when `a` equals `b`.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Moves `current` towards `target` by at most `maxDelta`, landing exactly on the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
    }
    // The shortest difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    // Wraps `t` into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    // True when the two values differ by less than a millionth of the larger magnitude.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
    }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float v) { return std::nearbyint(v); }
    static double Round(double v) { return std::nearbyint(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }

    // Conversions to int: out-of-range values saturate and NaN gives 0 (never undefined behaviour).
    static int RoundToInt(float v) { return TruncateToInt(std::nearbyint(static_cast<double>(v))); }
    static int RoundToInt(double v) { return TruncateToInt(std::nearbyint(v)); }
    static int FloorToInt(float v) { return TruncateToInt(std::floor(static_cast<double>(v))); }
    static int CeilToInt(float v) { return TruncateToInt(std::ceil(static_cast<double>(v))); }
    static int CeilToInt(double v) { return TruncateToInt(std::ceil(v)); }
    // Toward zero, as a cast to int does.
    static int TruncateToInt(double v) {
        if (std::isnan(v))
            return 0;
        if (v >= 2147483647.0)
            return std::numeric_limits<int>::max();
        if (v <= -2147483648.0)
            return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static int64_t TruncateToLong(double v) {
        if (std::isnan(v))
            return 0;
        if (v >= 9223372036854775807.0)
            return std::numeric_limits<int64_t>::max();
        if (v <= -9223372036854775808.0)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(v);
    }
};

}  // namespace Engine
