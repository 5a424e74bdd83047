#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// A vector lent from this thread's spares of its type, for the lists that hot code makes and drops
// all the time (the fighters a blow may reach): it comes empty with the capacity it had when it
// was last given back, and goes back, emptied, when it goes. Leases nest; once the spares have grown
// to the deepest nesting and the longest list, leasing allocates nothing.
template <class T>
class ScratchVector {
public:
    ScratchVector() {
        std::vector<std::vector<T>>& spares = Spares();
        if (!spares.empty()) {
            items_ = std::move(spares.back());
            spares.pop_back();
        }
    }
    ~ScratchVector() {
        items_.clear();
        Spares().push_back(std::move(items_));
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }
    typename std::vector<T>::iterator begin() { return items_.begin(); }
    typename std::vector<T>::iterator end() { return items_.end(); }

private:
    static std::vector<std::vector<T>>& Spares() {
        thread_local std::vector<std::vector<T>> spares;
        return spares;
    }
    std::vector<T> items_;
};

}  // namespace Engine
