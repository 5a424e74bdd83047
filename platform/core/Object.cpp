/*
 * Gives objects their storage and the life flag that handles watch.
 */
#include "platform/core/Object.h"

#include "platform/core/BlockPool.h"

namespace Engine {

void* Object::operator new(std::size_t size) {
    return BlockPool::Allocate(size, BlockPool::Arena::Objects);
}

// Over-aligned types bypass the pools, so their blocks must go back through the aligned delete.
void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    BlockPool::Release(block, size, BlockPool::Arena::Objects);
}

void Object::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(block, size, alignment);
}

Object::Object() : world_(nullptr), id_(0), life_(std::make_shared<bool>(true)) {}

// Someone else may still hold the token, so its expiry alone would not tell Ref the object is
// gone.
Object::~Object() {
    *life_ = false;
}

}  // namespace Engine
