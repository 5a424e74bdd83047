/*
 * Keeps listener entries consistent while listeners run and edit the list. Insert always appends;
 * Remove and Clear erase at once when no delivery runs and otherwise only mark, leaving the sweep
 * to EndDelivery. Subscription holds the table weakly, so Reset works whether or not the table
 * still exists.
 */
#include "platform/core/ListenerList.h"

#include <algorithm>

namespace Engine {

namespace detail {

// Entries leave the table before they are destroyed: a listener's destructor may come back to the
// table (a captured token resetting itself) and must find it consistent.

ListenerId ListenerTable::Insert(std::unique_ptr<Entry> entry) {
    // Counting up before use makes the first id 1, since 0 stands for no listener.
    entry->id = ListenerId{++lastId_};
    const ListenerId id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

bool ListenerTable::Remove(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id](const std::unique_ptr<Entry>& entry) { return entry->id == id; });
    if (it == entries_.end() || (*it)->removed)
        return false;
    if (delivering_ > 0) {
        (*it)->removed = true;
        ++removed_;
        return true;
    }
    const std::unique_ptr<Entry> gone = std::move(*it);
    entries_.erase(it);
    return true;
}

void ListenerTable::Clear() {
    if (delivering_ == 0) {
        const std::vector<std::unique_ptr<Entry>> gone = std::exchange(entries_, {});
        removed_ = 0;
        return;
    }
    for (auto& entry : entries_) {
        if (!entry->removed) {
            entry->removed = true;
            ++removed_;
        }
    }
}

void ListenerTable::EndDelivery() {
    if (--delivering_ > 0 || removed_ == 0)
        return;
    std::vector<std::unique_ptr<Entry>> gone;
    gone.reserve(removed_);
    std::vector<std::unique_ptr<Entry>> kept;
    // With five entries of which two are marked, gone takes two and kept three, in their old
    // order.
    kept.reserve(entries_.size() - removed_);
    for (auto& entry : entries_)
        (entry->removed ? gone : kept).push_back(std::move(entry));
    entries_ = std::move(kept);
    removed_ = 0;
}

}  // namespace detail

void Subscription::Reset() noexcept {
    // The locked pointer keeps the table alive through Remove, even if the listener's destructor
    // drops the list.
    if (std::shared_ptr<detail::ListenerTable> table = table_.lock())
        table->Remove(id_);
    table_.reset();
    id_ = ListenerId{};
}

}  // namespace Engine
