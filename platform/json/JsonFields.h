#pragma once

// The innermost steps shared by the tree reader and the flat reader (platform/json only): comparing
// member names and storing a plain value into its field.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/json/Json.h"

namespace Engine::Json::detail {

inline std::uint64_t Load8(const char* p) {
    std::uint64_t x = 0;
    std::memcpy(&x, p, 8);
    return x;
}

inline std::uint32_t Load4(const char* p) {
    std::uint32_t x = 0;
    std::memcpy(&x, p, 4);
    return x;
}

// Whether the `n` bytes at `p` and `q` are the same. Member names are short: comparing them a word
// at a time, the last word overlapping the one before it, beats a call to memcmp and a loop over
// the tail. Reads only those bytes.
inline bool SameBytes(const char* p, const char* q, std::size_t n) {
    if (n >= 8) {
        for (; n > 8; n -= 8, p += 8, q += 8)
            if (Load8(p) != Load8(q))
                return false;
        return Load8(p + n - 8) == Load8(q + n - 8);
    }
    if (n >= 4)
        return ((Load4(p) ^ Load4(q)) | (Load4(p + n - 4) ^ Load4(q + n - 4))) == 0;
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

// Stores an integer into an Int32 or Enum32 field; false when it is beyond the field's range.
inline bool StoreInteger(const FieldEntry& field, std::int64_t n, void* out) {
    const std::int64_t min =
        field.fast == FastField::Int32 ? std::numeric_limits<std::int32_t>::min() : field.enumInfo->min;
    const std::int64_t max =
        field.fast == FastField::Int32 ? std::numeric_limits<std::int32_t>::max() : field.enumInfo->max;
    if (n < min || n > max)
        return false;
    *static_cast<std::int32_t*>(out) = static_cast<std::int32_t>(n);
    return true;
}

// Stores a number into a Float or Double field; false when a float cannot hold it.
inline bool StoreNumber(const FieldEntry& field, double d, void* out) {
    if (field.fast == FastField::Double) {
        *static_cast<double*>(out) = d;
        return true;
    }
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    *static_cast<float*>(out) = static_cast<float>(d);
    return true;
}

}  // namespace Engine::Json::detail
