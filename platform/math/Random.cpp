/*
 * Expands a seed into four words of state and derives all numbers from them. Every draw goes
 * through NextUInt, which advances that shared state, so reproducing a sequence needs the same
 * calls in the same order.
 */
#include "platform/math/Random.h"

namespace Engine {
namespace {

uint32_t Rotl(uint32_t x, int k) {
    // `k` must lie in 1 to 31, as a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint64_t seed) {
    // SplitMix64 never yields four zero words in a row, so the state is never all zero.
    uint64_t state = seed;
    uint64_t a = SplitMix64(state);
    uint64_t b = SplitMix64(state);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened first because the span can reach 2^32 - 1, too large for int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift with rejection of the short tail, so every value is equally likely.
    const uint64_t threshold = (0x100000000ull - span) % span;
    uint64_t product;
    do {
        // The high half is the offset from min, the low half decides rejection. For span 3 the
        // threshold is 1, so a raw 0 is redrawn, while 0x80000000 gives offset 1.
        product = static_cast<uint64_t>(NextUInt()) * span;
    } while ((product & 0xFFFFFFFFull) < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::value() {
    // The top 24 bits fit a float exactly, and their maximum divides to exactly 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    // The clamp catches rounding that would step past a bound.
    return Mathf::Clamp(min + (max - min) * value(), low, high);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Discarding the cube's corners keeps the density even; roughly half the tries succeed, so
        // the number of draws varies.
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

}  // namespace Engine
