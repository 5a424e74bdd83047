#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Hash of std::string keys that also accepts string views and C strings without a copy.
struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

namespace detail {
template <class Key>
using SlotMapHash = std::conditional_t<std::is_same_v<Key, std::string>, StringKeyHash, std::hash<Key>>;
template <class Key>
using SlotMapEqual =
    std::conditional_t<std::is_same_v<Key, std::string>, std::equal_to<>, std::equal_to<Key>>;
}  // namespace detail

// A keyed table of entries held in slots, with O(1) add, remove and lookup, whose walk order is the
// game's table order: entries are visited in slot order; a new entry takes the slot most recently freed
// by a removal (freed slots are reused last-freed first), otherwise a new slot at the end. So without
// removals the order is insertion order, an entry removed and at once re-added (or replaced through Set)
// keeps its place, and after removing A then B the next two additions land in B's place, then A's. Clear()
// forgets all slots.
//
// Contracts: keys are unique. A walk may remove entries (the removed entry must not be used after)
// and may add them (an addition into a slot ahead of the walk is visited, one behind it is not);
// references to values stay valid until their entry is removed or the table grows. `Allocator` (for
// the entries, rebound for the slots and the index) gives the table's storage: a table that hot code
// fills and empties all the time may take it from a pool.
template <class Key, class Value, class Hash = detail::SlotMapHash<Key>,
          class KeyEqual = detail::SlotMapEqual<Key>,
          class Allocator = std::allocator<std::pair<const Key, Value>>>
class SlotMap {
public:
    using value_type = std::pair<const Key, Value>;

private:
    struct Slot {
        std::optional<value_type> entry;
        int32_t nextFree = -1;
    };
    template <class T>
    using Rebound = typename std::allocator_traits<Allocator>::template rebind_alloc<T>;
    using SlotVector = std::vector<Slot, Rebound<Slot>>;

public:
    SlotMap() = default;
    SlotMap(const SlotMap&) = default;
    SlotMap(SlotMap&&) noexcept = default;
    SlotMap& operator=(const SlotMap& other) {
        SlotMap copy(other);
        return *this = std::move(copy);
    }
    SlotMap& operator=(SlotMap&&) noexcept = default;

    size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // Adds the entry; false (and nothing changes) when the key is already held.
    bool TryAdd(Key key, Value value) {
        if (index_.find(key) != index_.end())
            return false;
        Insert(std::move(key), std::move(value));
        return true;
    }
    // Adds the entry; a key already held is a failure (std::invalid_argument), as in the game's tables.
    Value& Add(Key key, Value value) {
        if (index_.find(key) != index_.end())
            throw std::invalid_argument("an entry with the same key already exists");
        return Insert(std::move(key), std::move(value));
    }
    // Replaces the value of a held key in its place, or adds the entry.
    Value& Set(Key key, Value value) {
        auto it = index_.find(key);
        if (it != index_.end())
            return slots_[it->second].entry->second = std::move(value);
        return Insert(std::move(key), std::move(value));
    }

    // Removes the entry; false when the key is not held.
    template <class K>
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        uint32_t slot = it->second;
        index_.erase(it);
        slots_[slot].entry.reset();
        slots_[slot].nextFree = freeHead_;
        freeHead_ = static_cast<int32_t>(slot);
        return true;
    }
    void Clear() {
        // Clearing an index wipes all its buckets, even when it holds nothing.
        if (!index_.empty())
            index_.clear();
        slots_.clear();
        freeHead_ = -1;
    }

    template <class K>
    bool ContainsKey(const K& key) const {
        return index_.find(key) != index_.end();
    }
    // The value of a held key, or null.
    template <class K>
    Value* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
    }
    template <class K>
    const Value* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
    }
    // The value of a held key; a missing key is a failure (std::out_of_range).
    template <class K>
    Value& At(const K& key) {
        Value* v = Find(key);
        if (!v)
            throw std::out_of_range("the key is not in the table");
        return *v;
    }
    template <class K>
    const Value& At(const K& key) const {
        const Value* v = Find(key);
        if (!v)
            throw std::out_of_range("the key is not in the table");
        return *v;
    }

    template <bool Const>
    class Iterator {
    public:
        using Slots = std::conditional_t<Const, const SlotVector, SlotVector>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = SlotMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Slots* slots, size_t i) : slots_(slots), i_(i) { Skip(); }
        reference operator*() const { return *(*slots_)[i_].entry; }
        pointer operator->() const { return &*(*slots_)[i_].entry; }
        Iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        // Every iterator past the last occupied slot equals end(), even if slots were added meanwhile.
        bool operator==(const Iterator& o) const { return Position() == o.Position(); }

    private:
        void Skip() {
            while (slots_ && i_ < slots_->size() && !(*slots_)[i_].entry)
                ++i_;
        }
        size_t Position() const { return slots_ && i_ < slots_->size() ? i_ : SIZE_MAX; }
        Slots* slots_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, SIZE_MAX); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, SIZE_MAX); }

private:
    Value& Insert(Key key, Value value) {
        uint32_t slot;
        if (freeHead_ >= 0) {
            slot = static_cast<uint32_t>(freeHead_);
            freeHead_ = slots_[slot].nextFree;
            slots_[slot].nextFree = -1;
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        index_.emplace(key, slot);
        slots_[slot].entry.emplace(std::move(key), std::move(value));
        return slots_[slot].entry->second;
    }

    SlotVector slots_;
    std::unordered_map<Key, uint32_t, Hash, KeyEqual, Rebound<std::pair<const Key, uint32_t>>> index_;
    int32_t freeHead_ = -1;
};

}  // namespace Engine
