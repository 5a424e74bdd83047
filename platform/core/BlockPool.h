#pragma once

#include <cstddef>

namespace Engine {

// Small blocks by size class (multiples of 16 bytes up to kLargest), for what the engine makes and
// drops all the time: objects and components, coroutine frames. Each thread keeps free lists of its
// own, so threads that each run a world never wait on one another; a block may be freed on any
// thread and then serves that thread. Fresh blocks come in address order, so blocks of one size
// made one after the other lie side by side. Freed blocks are kept for the next block of their size
// (never handed back to the system); a thread that ends hands its free blocks to the others. Larger
// sizes, and builds with AddressSanitizer (so that it still sees every use after free), use the heap.
//
// `Arena` keeps kinds of blocks apart: blocks of one arena never share a run of memory with
// another's, so that components stepped every frame do not sit between the objects that hold them.
// `Values` holds the small values game code makes and drops while a world runs (shared records, the
// nodes and buffers of short lists), through PoolAllocator.
class BlockPool {
public:
    enum class Arena { Objects, Components, Frames, Values, kCount };
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;

    static void* Allocate(std::size_t size, Arena arena);
    static void Release(void* block, std::size_t size, Arena arena) noexcept;
};

// A standard allocator over the block pool's Values arena, for the containers and the shared
// records (std::allocate_shared) that hot code makes and drops: once the pool has blocks of their
// sizes, making them allocates nothing. All instances are interchangeable.
template <class T>
class PoolAllocator {
public:
    static_assert(alignof(T) <= BlockPool::kGranule, "the pool's blocks are aligned on a granule");
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(BlockPool::Allocate(count * sizeof(T), BlockPool::Arena::Values));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        BlockPool::Release(block, count * sizeof(T), BlockPool::Arena::Values);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
