#pragma once

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brennic::Server {

// The name of a row class's table, as the document spells it (specialised for every table).
template <class Row>
struct ConfigTableName;

// The key column of a table: always the row's first column.
template <class Row>
using ConfigKeyColumn =
    boost::mp11::mp_front<boost::describe::describe_members<Row, boost::describe::mod_public>>;
template <class Row>
using ConfigKeyOf = std::remove_cvref_t<decltype(std::declval<const Row&>().*ConfigKeyColumn<Row>::pointer)>;

namespace ConfigIndexDetail {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class Key>
struct PositionMap {
    using type = std::unordered_map<Key, std::uint32_t>;
};
template <>
struct PositionMap<std::string> {
    using type = std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>;
};

std::string KeyText(std::string_view key);
std::string KeyText(int key);
std::string KeyText(float key);
template <class E>
requires std::is_enum_v<E> std::string KeyText(E key) {
    if (const char* name = boost::describe::enum_to_string(key, nullptr))
        return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(key));
}

[[noreturn]] void FailMissingKey(std::string_view table, const std::string& key);
[[noreturn]] void FailRepeatedKey(std::string_view table, std::size_t row, std::string_view column,
                                  const std::string& key, std::size_t first);

}  // namespace ConfigIndexDetail

// The keyed index of one configuration table, from the key column's value to its row. It refers
// to the rows of its table's list and owns none: it stays valid while that list is neither
// changed nor destroyed (moving the list keeps it valid). ConfigAll keeps both together and
// changes neither after PrepareData. Float keys compare their exact value.
template <class Key, class Row>
class ConfigIndex {
public:
    using KeyType = Key;
    using LookupKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    // The row with `key`; a missing key throws std::out_of_range naming the table and the key.
    const Row& At(LookupKey key) const {
        if (const Row* row = Find(key))
            return *row;
        ConfigIndexDetail::FailMissingKey(ConfigTableName<Row>::value, ConfigIndexDetail::KeyText(key));
    }

    // The row with `key`, or null when the table has none.
    const Row* Find(LookupKey key) const {
        const auto it = positions.find(key);
        return it == positions.end() ? nullptr : rows + it->second;
    }

    bool Contains(LookupKey key) const { return positions.find(key) != positions.end(); }
    std::size_t Size() const { return positions.size(); }
    bool Empty() const { return positions.empty(); }

    // Replaces the index by one over `list`, made with room for all its rows. A key that two rows
    // share throws ConfigError naming the table, the later row and the key column; the index
    // then holds the rows before it.
    void Build(const std::vector<Row>& list) {
        using Column = ConfigKeyColumn<Row>;
        positions = {};
        positions.reserve(list.size());
        rows = list.data();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Key& key = list[i].*Column::pointer;
            const auto [it, added] = positions.try_emplace(key, static_cast<std::uint32_t>(i));
            if (!added)
                ConfigIndexDetail::FailRepeatedKey(ConfigTableName<Row>::value, i, Column::name,
                                                   ConfigIndexDetail::KeyText(LookupKey(key)), it->second);
        }
    }

private:
    typename ConfigIndexDetail::PositionMap<Key>::type positions;
    const Row* rows = nullptr;
};

}  // namespace Brennic::Server
