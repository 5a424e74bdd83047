/*
 * Keeps the simulated screen's numbers in a per-world state object that the static getters and
 * setters share. Getters fall back to constant defaults when no world is current, while setters go
 * to the current world and have no such fallback. The reported refresh rate is fixed at 60.
 */
#include "platform/ui/Screen.h"

#include <optional>

#include "platform/core/World.h"

namespace Engine::UI {

namespace {
class ScreenState final : public WorldService {
public:
    ScreenState() = default;
    explicit ScreenState(World&) {}
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    std::optional<Rect> safeArea;
};

// Outside a world (a plain unit test) the defaults answer.
const ScreenState& Read() {
    static const ScreenState defaults;
    World* world = World::TryCurrent();
    return world ? world->Get<ScreenState>() : defaults;
}

ScreenState& Write() {
    return World::Current().Get<ScreenState>();
}
}  // namespace

int Screen::width() {
    return Read().width;
}
int Screen::height() {
    return Read().height;
}
float Screen::dpi() {
    return Read().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = Read();
    // An unset safe area is worked out at each read: after SetResolution(800, 600) it reads (0, 0,
    // 800, 600), with no second value to keep in step.
    return s.safeArea.value_or(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
}

Resolution Screen::currentResolution() {
    const ScreenState& s = Read();
    return {s.width, s.height, 60};
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = Write();
    s.width = width;
    s.height = height;
}

void Screen::SetDpi(float dpi) {
    Write().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) {
    Write().safeArea = area;
}
void Screen::ResetSafeArea() {
    Write().safeArea.reset();
}

}  // namespace Engine::UI
