#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::UI {

// Names one listener of an Event, so that it can be removed again (functions do not compare).
struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

// A list of listeners called in the order they were added (what a widget's onClick or
// onValueChanged is). Re-entrancy: a listener added during Invoke is first called by the next Invoke;
// a listener removed during Invoke is not called by it any more. An exception from a listener leaves
// Invoke and skips the listeners after it.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->id = ListenerId{++lastId_};
        entry->call = std::move(listener);
        entries_.push_back(entry);
        return entry->id;
    }
    // Returns whether the listener was still there.
    bool RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& entry : entries_)
            entry->removed = true;
        entries_.clear();
    }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->removed && entry->call)
                entry->call(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener call;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace Engine::UI
