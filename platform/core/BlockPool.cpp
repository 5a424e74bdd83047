#include "platform/core/BlockPool.h"

#include <mutex>
#include <new>

namespace Engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kGranule;
constexpr std::size_t kArenas = static_cast<std::size_t>(BlockPool::Arena::kCount);
constexpr std::size_t kChunk = 64 * 1024;

struct Block {
    Block* next;
};

using FreeLists = Block* [kArenas][kClasses];

std::size_t ClassOf(std::size_t size) {
    return (size == 0 ? 0 : size - 1) / BlockPool::kGranule;
}

// Blocks handed over by threads that ended, and the chunks of a thread whose free lists are gone.
// Never destroyed: blocks may still be freed while the program's statics are being torn down.
struct Reserve {
    std::mutex mutex;
    FreeLists free = {};
};
Reserve& Shared() {
    static Reserve* reserve = new Reserve();
    return *reserve;
}

Block* CarveChunk(std::size_t index) {
    const std::size_t blockSize = (index + 1) * BlockPool::kGranule;
    // On a cache line, so that a block of 64 bytes is one line. It stays reachable through its blocks.
    char* chunk = static_cast<char*>(::operator new (kChunk, std::align_val_t{64}));
    Block* head = nullptr;
    for (std::size_t offset = (kChunk / blockSize) * blockSize; offset >= blockSize; offset -= blockSize) {
        auto* block = reinterpret_cast<Block*>(chunk + offset - blockSize);
        block->next = head;
        head = block;
    }
    return head;
}

// One thread's free lists. Once it is destroyed (the thread is ending), the thread's blocks go
// through the reserve.
struct Cache {
    FreeLists free = {};
    ~Cache();
};
thread_local bool tCacheGone = false;

Cache& Local() {
    thread_local Cache cache;
    return cache;
}

Cache::~Cache() {
    Reserve& reserve = Shared();
    std::lock_guard lock(reserve.mutex);
    for (std::size_t arena = 0; arena < kArenas; ++arena)
        for (std::size_t index = 0; index < kClasses; ++index)
            while (Block* block = free[arena][index]) {
                free[arena][index] = block->next;
                block->next = reserve.free[arena][index];
                reserve.free[arena][index] = block;
            }
    tCacheGone = true;
}

// A list to take from: what other threads handed over, else a fresh chunk.
Block* Refill(std::size_t arena, std::size_t index) {
    {
        Reserve& reserve = Shared();
        std::lock_guard lock(reserve.mutex);
        if (Block* handed = reserve.free[arena][index]) {
            if (tCacheGone) {
                reserve.free[arena][index] = handed->next;
                handed->next = nullptr;
            } else {
                reserve.free[arena][index] = nullptr;
            }
            return handed;
        }
    }
    return CarveChunk(index);
}

}  // namespace

void* BlockPool::Allocate(std::size_t size, Arena which) {
    if (!kPooled || size > kLargest)
        return ::operator new(size);
    const std::size_t arena = static_cast<std::size_t>(which);
    const std::size_t index = ClassOf(size);
    if (tCacheGone) {
        // The thread is ending: one block, the rest of its list back to the reserve.
        Block* block = Refill(arena, index);
        if (Block* rest = block->next) {
            Reserve& reserve = Shared();
            std::lock_guard lock(reserve.mutex);
            Block* last = rest;
            while (last->next)
                last = last->next;
            last->next = reserve.free[arena][index];
            reserve.free[arena][index] = rest;
        }
        return block;
    }
    Block*& head = Local().free[arena][index];
    if (!head)
        head = Refill(arena, index);
    Block* block = head;
    head = block->next;
    return block;
}

void BlockPool::Release(void* pointer, std::size_t size, Arena which) noexcept {
    if (!kPooled || size > kLargest) {
        ::operator delete(pointer, size);
        return;
    }
    const std::size_t arena = static_cast<std::size_t>(which);
    const std::size_t index = ClassOf(size);
    auto* block = static_cast<Block*>(pointer);
    if (tCacheGone) {
        Reserve& reserve = Shared();
        std::lock_guard lock(reserve.mutex);
        block->next = reserve.free[arena][index];
        reserve.free[arena][index] = block;
        return;
    }
    Block*& head = Local().free[arena][index];
    block->next = head;
    head = block;
}

}  // namespace Engine
