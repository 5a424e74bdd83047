#include "model/config/ConfigIndex.h"

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <charconv>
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
Positions<Key>::Positions() = default;
template <class Key>
Positions<Key>::~Positions() = default;
template <class Key>
Positions<Key>::Positions(Positions&&) noexcept = default;
template <class Key>
Positions<Key>& Positions<Key>::operator=(Positions&&) noexcept = default;

template <class Key>
void Positions<Key>::Reset(std::size_t capacity) {
    map = std::make_unique<Map>();
    map->positions.reserve(capacity);
}

template <class Key>
std::optional<std::uint32_t> Positions<Key>::Add(Key key, std::uint32_t position) {
    const auto [it, added] = map->positions.try_emplace(key, position);
    if (added)
        return std::nullopt;
    return it->second;
}

template <class Key>
const std::uint32_t* Positions<Key>::Find(Key key) const {
    if (!map)
        return nullptr;
    const auto it = map->positions.find(key);
    return it == map->positions.end() ? nullptr : &it->second;
}

template <class Key>
std::size_t Positions<Key>::Size() const {
    return map ? map->positions.size() : 0;
}

template class Positions<std::string_view>;
template class Positions<std::int32_t>;
template class Positions<float>;

}  // namespace ConfigIndexDetail

}  // namespace Brennic::Server
