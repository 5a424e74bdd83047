/*
 * Maps row keys to row positions for ConfigIndex and words the errors that its builds and lookups
 * throw. Number keys are stored in a map beside their positions. Text keys are not stored: the set
 * holds positions and goes back to the row whenever a key must be hashed or compared. Reset has to
 * come before Add, which uses the container unchecked, while Find and Size also work without it.
 */
#include "model/config/ConfigIndex.h"

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "model/config/ConfigAll.h"
#include "model/config/ConfigError.h"

namespace Brennic::Server {

namespace ConfigIndexDetail {

std::string KeyText(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string KeyText(int key) {
    return std::to_string(key);
}

std::string KeyText(float key) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // 0.1 for 0.1f, and that fits in 32 characters.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, key).ptr;
    return std::string(buffer, end);
}

void FailMissingKey(std::string_view table, const std::string& key) {
    throw std::out_of_range("configuration table \"" + std::string(table) + "\" has no row with key " + key);
}

void FailRepeatedKey(std::string_view table, std::size_t row, std::string_view column, const std::string& key,
                     std::size_t first) {
    throw ConfigError(std::string(table), row, std::string(column),
                      "the key " + key + " is already the key of row " + std::to_string(first));
}

void FailEmptyTable(std::string_view table) {
    throw std::out_of_range("configuration table \"" + std::string(table) + "\" has no rows");
}

template <class Key>
struct Positions<Key>::Map {
    boost::unordered_flat_map<Key, std::uint32_t, boost::hash<Key>> positions;
};

template <class Key>
Positions<Key>::~Positions() {
    delete map;
}

template <class Key>
void Positions<Key>::Reset(std::size_t capacity) {
    delete map;
    // Cleared before the allocation: if new throws, the destructor would otherwise delete the old
    // map a second time.
    map = nullptr;
    map = new Map;
    map->positions.reserve(capacity);
}

template <class Key>
std::uint32_t Positions<Key>::Add(Key key, std::uint32_t position) {
    // try_emplace leaves an existing entry alone: with key 7 at position 2, adding 7 at position 5
    // returns 2, and Find(7) still leads to 2.
    const auto [it, added] = map->positions.try_emplace(key, position);
    return added ? kNoRow : it->second;
}

template <class Key>
const std::uint32_t* Positions<Key>::Find(Key key) const {
    if (!map)
        return nullptr;
    const auto it = map->positions.find(key);
    // The pointer goes into the map's own storage, so it must be read before the next Reset or an
    // Add that makes the map grow.
    return it == map->positions.end() ? nullptr : &it->second;
}

template <class Key>
std::size_t Positions<Key>::Size() const {
    return map ? map->positions.size() : 0;
}

// The member bodies are visible only here, so each number type that StoredKey can yield needs its
// instantiation.
template class Positions<std::int32_t>;
template class Positions<float>;

namespace {

// Hashes and compares positions by the keys of their rows, and looks texts up among them.
struct ByRowKey {
    using is_transparent = void;
    // The address of the first row, not of the vector: it survives a move of the vector but
    // dangles once the vector reallocates.
    const void* rows = nullptr;
    TextPositions::KeyOf keyOf = nullptr;

    std::string_view Key(std::uint32_t position) const { return keyOf(rows, position); }
    std::size_t operator()(std::uint32_t position) const { return Hash(Key(position)); }
    std::size_t operator()(std::string_view key) const { return Hash(key); }
    bool operator()(std::uint32_t a, std::uint32_t b) const { return Key(a) == Key(b); }
    bool operator()(std::string_view a, std::uint32_t b) const { return a == Key(b); }
    bool operator()(std::uint32_t a, std::string_view b) const { return Key(a) == b; }

    // Keys are short: eight bytes a step (the last step overlapping the one before), each folded in
    // with one multiplication; the set mixes the result again before it picks a place.
    static std::size_t Hash(std::string_view key) {
        const char* p = key.data();
        std::size_t n = key.size();
        // Starting from the length separates keys whose sampled bytes agree: "aa" and "aaa" both
        // fold in three 'a' bytes below.
        std::uint64_t h = 0x9E3779B97F4A7C15u ^ n;
        const auto fold = [&h](std::uint64_t word) {
            h = (h ^ word) * 0xBF58476D1CE4E5B9u;
            h ^= h >> 31;
        };
        if (n >= 8) {
            for (; n > 8; n -= 8, p += 8)
                fold(Load<std::uint64_t>(p));
            // For 20 bytes the loop folds bytes 0-7 and 8-15 and leaves n = 4 with p at 16, so
            // this load starts at 12 and ends exactly at the key's end.
            fold(Load<std::uint64_t>(p + n - 8));
        } else if (n >= 4) {
            // Two four-byte loads cover 4 to 7 bytes without reading past the key; for 6 bytes
            // they are 0-3 and 2-5.
            fold(Load<std::uint32_t>(p) | std::uint64_t{Load<std::uint32_t>(p + n - 4)} << 32);
        } else if (n > 0) {
            fold(std::uint64_t{static_cast<unsigned char>(p[0])} |
                 std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
                 std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
        }
        return static_cast<std::size_t>(h);
    }

    template <class Word>
    static Word Load(const char* p) {
        Word word{};
        // Copied rather than read through a cast pointer, since p may have any alignment.
        std::memcpy(&word, p, sizeof word);
        return word;
    }
};

}  // namespace

struct TextPositions::Set {
    // One functor serves as both hash and equality, so both read their keys from the same rows.
    explicit Set(const ByRowKey& byKey) : positions(0, byKey, byKey) {}
    boost::unordered_flat_set<std::uint32_t, ByRowKey, ByRowKey> positions;
};

TextPositions::~TextPositions() {
    delete set;
}

void TextPositions::Reset(std::size_t capacity, const void* rows, KeyOf keyOf) {
    delete set;
    set = nullptr;
    set = new Set(ByRowKey{rows, keyOf});
    set->positions.reserve(capacity);
}

std::uint32_t TextPositions::Add(std::uint32_t position) {
    // The set hashes the key through the row at `position`, which holds it.
    const auto [it, added] = set->positions.insert(position);
    // On a repeat the iterator stands at the earlier row: if rows 1 and 4 share a key, adding 4
    // returns 1.
    return added ? kNoRow : *it;
}

const std::uint32_t* TextPositions::Find(std::string_view key) const {
    if (!set)
        return nullptr;
    const auto it = set->positions.find(key);
    return it == set->positions.end() ? nullptr : &*it;
}

std::size_t TextPositions::Size() const {
    return set ? set->positions.size() : 0;
}

}  // namespace ConfigIndexDetail

}  // namespace Brennic::Server
