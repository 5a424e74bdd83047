#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// A vector lent from this thread's spares of its type, for the lists that hot code makes and drops
// all the time (the fighters a blow may reach): it comes empty with the capacity it had when it
// was last given back, and goes back, emptied, when it goes. A thread's spares start as kRoom
// vectors with room for kRoom entries each, so leases nested up to kRoom deep of lists up to kRoom
// long allocate nothing from the first; deeper or longer ones grow the spares once.
template <class T>
class ScratchVector {
public:
    static constexpr size_t kRoom = 16;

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
        thread_local std::vector<std::vector<T>> spares = [] {
            std::vector<std::vector<T>> room(kRoom);
            for (std::vector<T>& spare : room)
                spare.reserve(kRoom);
            return room;
        }();
        return spares;
    }
    std::vector<T> items_;
};

}  // namespace Engine
