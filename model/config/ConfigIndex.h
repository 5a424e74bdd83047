#pragma once

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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

// A position that no row has: what Add returns when the key is new.
inline constexpr std::uint32_t kNoRow = 0xFFFFFFFF;

// The positions of a table's rows by key, in a flat hash map kept out of this header (it owns it).
// Keys are integers (int and enumeration keys) or floats (compared by exact value). Empty until
// Reset. Moved, never copied.
template <class Key>
class Positions {
public:
    Positions() = default;
    ~Positions();
    Positions(Positions&& other) noexcept : map(other.map) { other.map = nullptr; }
    Positions& operator=(Positions&& other) noexcept {
        std::swap(map, other.map);
        return *this;
    }

    // Empties it and makes room for `capacity` keys.
    void Reset(std::size_t capacity);
    // Adds `key` at `position`; a key that is there already keeps its place, which is returned
    // (kNoRow for a new key).
    std::uint32_t Add(Key key, std::uint32_t position);
    // The position of `key`, or null.
    const std::uint32_t* Find(Key key) const;
    std::size_t Size() const;

private:
    struct Map;
    Map* map = nullptr;
};

extern template class Positions<std::int32_t>;
extern template class Positions<float>;

// The positions of a table's rows by text key: a flat hash set of positions alone (owned, kept out
// of this header), which reads each key from its row (`keyOf(rows, position)`), so the index copies
// no text and keeps four bytes a row. The rows must stay where they are while it is used.
class TextPositions {
public:
    using KeyOf = std::string_view (*)(const void* rows, std::uint32_t position);

    TextPositions() = default;
    ~TextPositions();
    TextPositions(TextPositions&& other) noexcept : set(other.set) { other.set = nullptr; }
    TextPositions& operator=(TextPositions&& other) noexcept {
        std::swap(set, other.set);
        return *this;
    }

    void Reset(std::size_t capacity, const void* rows, KeyOf keyOf);
    // Adds the row at `position` under its key; a key that is there already keeps its place, which
    // is returned (kNoRow for a new key).
    std::uint32_t Add(std::uint32_t position);
    const std::uint32_t* Find(std::string_view key) const;
    std::size_t Size() const;

private:
    struct Set;
    Set* set = nullptr;
};

// How a key column's value is looked up in the positions.
template <class Key>
using StoredKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view,
                                     std::conditional_t<std::is_floating_point_v<Key>, float, std::int32_t>>;
template <class Key>
using PositionsOf =
    std::conditional_t<std::is_same_v<Key, std::string>, TextPositions, Positions<StoredKey<Key>>>;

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
// changed nor destroyed (moving the list keeps it valid); string keys are views of the rows' own
// texts. ConfigAll keeps both together and changes neither after PrepareData. Float keys compare
// their exact value.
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
        const std::uint32_t* position = positions.Find(ToStored(key));
        return position ? rows + *position : nullptr;
    }

    bool Contains(LookupKey key) const { return positions.Find(ToStored(key)) != nullptr; }
    std::size_t Size() const { return positions.Size(); }
    bool Empty() const { return positions.Size() == 0; }

    // Replaces the index by one over `list`, made with room for all its rows. A key that two rows
    // share throws ConfigError naming the table, the later row and the key column; the index
    // then holds the rows before it.
    void Build(const std::vector<Row>& list) {
        using Column = ConfigKeyColumn<Row>;
        if constexpr (std::is_same_v<Key, std::string>)
            positions.Reset(list.size(), list.data(), [](const void* rows, std::uint32_t position) {
                return std::string_view(static_cast<const Row*>(rows)[position].*Column::pointer);
            });
        else
            positions.Reset(list.size());
        rows = list.data();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Key& key = list[i].*Column::pointer;
            std::uint32_t first = 0;
            if constexpr (std::is_same_v<Key, std::string>)
                first = positions.Add(static_cast<std::uint32_t>(i));
            else
                first = positions.Add(ToStored(key), static_cast<std::uint32_t>(i));
            if (first != ConfigIndexDetail::kNoRow)
                ConfigIndexDetail::FailRepeatedKey(ConfigTableName<Row>::value, i, Column::name,
                                                   ConfigIndexDetail::KeyText(LookupKey(key)), first);
        }
    }

private:
    using Stored = ConfigIndexDetail::StoredKey<Key>;
    static_assert(std::is_same_v<Key, std::string> || sizeof(Key) <= sizeof(Stored),
                  "integer and enumeration keys fit in 32 bits");
    static Stored ToStored(LookupKey key) { return static_cast<Stored>(key); }

    ConfigIndexDetail::PositionsOf<Key> positions;
    const Row* rows = nullptr;
};

}  // namespace Brennic::Server
