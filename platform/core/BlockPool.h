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
class BlockPool {
public:
    enum class Arena { Objects, Components, Frames, kCount };
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;

    static void* Allocate(std::size_t size, Arena arena);
    static void Release(void* block, std::size_t size, Arena arena) noexcept;
};

}  // namespace Engine
