#pragma once

#include "platform/math/Vector2.h"

namespace Engine::UI {

// Keys by the engine's key codes (a subset: the keys this program reads).
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the device's back key
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the device reports it for the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The device input of the current frame: keys and touches, as injected through InputDevice and
// applied at the input step of a frame. Every answer holds from that step until the next frame's
// input step; outside a world, or before anything was injected, nothing is pressed.
class Input {
public:
    // Held in this frame.
    static bool GetKey(KeyCode key);
    // Went down in this frame (true for exactly one frame per press).
    static bool GetKeyDown(KeyCode key);
    // Went up in this frame.
    static bool GetKeyUp(KeyCode key);

    static int touchCount();
    // The touch at `index` (0 to touchCount() - 1) in the order the fingers went down; out of range
    // is an error of the caller: it is logged and a default touch is answered.
    static Touch GetTouch(int index);
};

}  // namespace Engine::UI
