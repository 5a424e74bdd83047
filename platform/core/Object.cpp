#include "platform/core/Object.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Free lists of blocks by size class (multiples of 16 bytes up to 256); larger objects use the heap.
// Fresh blocks are handed out in address order. Any thread may allocate and free.
class SizePools {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 256;
    static constexpr size_t kChunk = 64 * 1024;

    static bool Pooled(size_t size) { return kPooled && size <= kLargest; }

    void* Allocate(size_t size) {
        const size_t index = IndexOf(size);
        std::lock_guard lock(mutex_);
        if (!free_[index])
            Refill(index);
        Block* block = free_[index];
        free_[index] = block->next;
        return block;
    }

    void Release(void* pointer, size_t size) noexcept {
        const size_t index = IndexOf(size);
        auto* block = static_cast<Block*>(pointer);
        std::lock_guard lock(mutex_);
        block->next = free_[index];
        free_[index] = block;
    }

private:
    struct Block {
        Block* next;
    };

    static size_t IndexOf(size_t size) { return (size == 0 ? 0 : size - 1) / kGranule; }

    void Refill(size_t index) {
        const size_t blockSize = (index + 1) * kGranule;
        char* chunk = static_cast<char*>(::operator new(kChunk));
        chunks_.push_back(chunk);
        Block* head = nullptr;
        for (size_t offset = (kChunk / blockSize) * blockSize; offset >= blockSize; offset -= blockSize) {
            auto* block = reinterpret_cast<Block*>(chunk + offset - blockSize);
            block->next = head;
            head = block;
        }
        free_[index] = head;
    }

    std::mutex mutex_;
    Block* free_[kLargest / kGranule] = {};
    std::vector<char*> chunks_;  // every chunk stays reachable
};

// Never destroyed: objects may still be freed while the program's statics are being torn down.
SizePools& Pools() {
    static SizePools* pools = new SizePools();
    return *pools;
}
}  // namespace

void* Object::operator new(std::size_t size) {
    return SizePools::Pooled(size) ? Pools().Allocate(size) : ::operator new(size);
}

void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    if (SizePools::Pooled(size)) {
        Pools().Release(block, size);
    } else {
        ::operator delete(block, size);
    }
}

void Object::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(block, size, alignment);
}

Object::Object() : world_(nullptr), id_(0), life_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *life_ = false;
}

}  // namespace Engine
