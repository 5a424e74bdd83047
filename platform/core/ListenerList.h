#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

namespace Engine {

// Names one listener of a ListenerList, so that it can be removed again (functions do not compare).
// Ids are never reused within one list.
struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

namespace detail {

// The bookkeeping shared by every ListenerList: entries in the order they were added, each marked
// when removed. While a delivery runs, removed entries are only marked, so the delivery's indices
// stay valid and the listener being called stays alive; they are erased once the outermost
// delivery has ended.
class ListenerTable {
public:
    struct Entry {
        virtual ~Entry() = default;
        ListenerId id;
        bool removed = false;
    };

    ListenerId Insert(std::unique_ptr<Entry> entry);
    // Whether `id` was there and not yet removed.
    bool Remove(ListenerId id);
    void Clear();
    size_t size() const { return entries_.size() - removed_; }

    // Entries in order, removed ones included (marked) while a delivery runs.
    size_t slots() const { return entries_.size(); }
    Entry& At(size_t index) { return *entries_[index]; }

    // A delivery reaches the first `BeginDelivery()` slots; entries added after that lie beyond.
    size_t BeginDelivery() {
        ++delivering_;
        return entries_.size();
    }
    void EndDelivery();

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
    size_t removed_ = 0;  // entries marked but not yet erased
    int delivering_ = 0;  // nested deliveries in progress
};

}  // namespace detail

// A registration on a ListenerList that removes its listener when it is destroyed or Reset.
// Move-only; harmless when the list has gone first. Main thread only, like the lists.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerTable> table, ListenerId id)
        : table_(std::move(table)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : table_(std::move(other.table_)), id_(std::exchange(other.id_, ListenerId{})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            table_ = std::move(other.table_);
            id_ = std::exchange(other.id_, ListenerId{});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the listener now (if it is still there) and empties the token.
    void Reset() noexcept;

private:
    std::weak_ptr<detail::ListenerTable> table_;
    ListenerId id_;
};

// An ordered list of listeners, the one re-entrant listener list of the engine and the game.
//
// Re-entrancy: a delivery reaches the listeners present when it began, in the order they were
// added. A listener removed during a delivery (by itself or another) is not called by it any more;
// one added during a delivery is first called by the next one. A listener that throws is logged
// with the delivery's context and the others are still reached. Removing every listener, or
// destroying the list itself, from inside a listener is safe: the delivery then ends after the
// listener returns. Main thread only; nothing here locks.
template <class Listener>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() {
        if (table_)
            table_->Clear();
    }

    ListenerId Add(Listener listener) {
        if (!table_)
            table_ = std::make_shared<detail::ListenerTable>();
        return table_->Insert(std::make_unique<Entry>(std::move(listener)));
    }
    // Adds `listener` for as long as the returned token lives.
    Subscription Subscribe(Listener listener) {
        const ListenerId id = Add(std::move(listener));
        return Subscription(table_, id);
    }
    // Returns whether the listener was still there.
    bool Remove(ListenerId id) { return table_ && table_->Remove(id); }
    // Removes the first listener (in the order they were added) for which `match(listener)` holds;
    // returns whether there was one.
    template <class Match>
    bool RemoveFirst(Match&& match) {
        if (!table_)
            return false;
        for (size_t index = 0; index < table_->slots(); ++index) {
            auto& entry = static_cast<const Entry&>(table_->At(index));
            if (!entry.removed && match(entry.listener))
                return table_->Remove(entry.id);
        }
        return false;
    }
    void Clear() {
        if (table_)
            table_->Clear();
    }
    size_t size() const { return table_ ? table_->size() : 0; }
    bool empty() const { return size() == 0; }

    // Calls `call(listener)` for each listener, as the class comment says. `context` names the
    // delivery in the log line of a listener that throws: text, or a callable returning text that
    // is called only then.
    template <class Context, class Call>
    void Deliver(const Context& context, Call&& call) {
        if (!table_)
            return;
        // Kept alive by the delivery, so that the list may be destroyed by a listener.
        const std::shared_ptr<detail::ListenerTable> table = table_;
        struct Delivery {
            detail::ListenerTable& table;
            ~Delivery() { table.EndDelivery(); }
        };
        const size_t count = table->BeginDelivery();
        Delivery delivery{*table};
        for (size_t index = 0; index < count; ++index) {
            auto& entry = static_cast<Entry&>(table->At(index));
            if (entry.removed)
                continue;
            Guarded(context, [&] { call(entry.listener); });
        }
    }

private:
    struct Entry final : detail::ListenerTable::Entry {
        explicit Entry(Listener value) : listener(std::move(value)) {}
        Listener listener;
    };

    std::shared_ptr<detail::ListenerTable> table_;  // made by the first Add
};

}  // namespace Engine
