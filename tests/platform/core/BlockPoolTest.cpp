#include "platform/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Made and dropped the way the fight makes its statuses: shared, knowing itself.
struct Record : std::enable_shared_from_this<Record> {
    explicit Record(int value) : value(value) {}
    int value;
};

TEST(PoolAllocatorTest, ServesContainersAndSharedRecordsOfEverySize) {
    // A vector grows through the pool's size classes and past the largest, onto the heap, and back.
    std::vector<int64_t, PoolAllocator<int64_t>> values;
    for (int64_t i = 0; i < 1000; ++i)
        values.push_back(i);
    EXPECT_EQ(values[999], 999);
    values.resize(3);
    values.shrink_to_fit();
    EXPECT_EQ(values, (std::vector<int64_t, PoolAllocator<int64_t>>{0, 1, 2}));

    std::map<int, int, std::less<int>, PoolAllocator<std::pair<const int, int>>> byKey;
    for (int key : {5, 1, 3})
        byKey[key] = key * 10;
    EXPECT_EQ(byKey.begin()->second, 10);

    auto record = std::allocate_shared<Record>(PoolAllocator<Record>(), 7);
    EXPECT_EQ(record->shared_from_this()->value, 7);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(record.get()) % alignof(Record), 0u);

    // Let go on another thread, as a fight's last owner may be.
    std::thread([held = std::move(record)]() mutable { held.reset(); }).join();
}

TEST(PoolAllocatorTest, AFreedBlockServesTheNextOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the pool hands every block to the heap under AddressSanitizer";
#else
    PoolAllocator<Record> allocator;
    Record* first = allocator.allocate(1);
    allocator.deallocate(first, 1);
    Record* second = allocator.allocate(1);
    EXPECT_EQ(second, first);
    allocator.deallocate(second, 1);
#endif
}

}  // namespace
}  // namespace Engine
