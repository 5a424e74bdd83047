#pragma once

#include "platform/ui/Rect.h"

namespace Engine::UI {

// The display mode the device reports.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

// The device's screen, per world: 1080 x 1920 pixels in portrait, 420 dots per inch and no cut-outs
// until a test or the program says otherwise. The safe area is the whole screen unless set.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static Resolution currentResolution();

    // Sets the screen's size in pixels (and the reported resolution); an explicitly set safe area is
    // kept.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // Makes the safe area follow the whole screen again.
    static void ResetSafeArea();
};

}  // namespace Engine::UI
