/*
 * Reads the processor count at construction, taking 0, meaning unknown, as 1.
 */
#include "platform/system/SystemInfo.h"

#include <thread>

namespace Engine {

SystemInfo::SystemInfo(World&) {
    const unsigned count = std::thread::hardware_concurrency();
    processorCount = count == 0 ? 1 : static_cast<int>(count);
}

}  // namespace Engine
