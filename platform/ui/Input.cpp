/*
 * Forwards each static query to the current world's InputDevice, looked up anew on every call, and
 * answers "not pressed" or "no touches" when there is no world or no device.
 */
#include "platform/ui/Input.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/InputDevice.h"

namespace Engine::UI {

namespace {
const InputDevice* Device() {
    World* world = World::TryCurrent();
    return world ? world->TryGet<InputDevice>() : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    const InputDevice* device = Device();
    return device && device->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputDevice* device = Device();
    return device && device->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputDevice* device = Device();
    return device && device->GetKeyUp(key);
}

int Input::touchCount() {
    const InputDevice* device = Device();
    return device ? static_cast<int>(device->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputDevice* device = Device();
    // Negative values are refused before the cast to size_t below, where -1 would become a huge
    // index.
    if (!device || index < 0 || index >= static_cast<int>(device->touches().size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): no such touch");
        return {};
    }
    // Returned by value, so the caller's touch does not change when the device applies the next
    // frame.
    return device->touches()[static_cast<size_t>(index)];
}

}  // namespace Engine::UI
