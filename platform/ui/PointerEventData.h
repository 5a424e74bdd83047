#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// What a pointer event tells its handlers: where the pointer is, how far it moved since the last
// event, and which objects took the press and the drag. Positions are in screen pixels.
struct PointerEventData {
    int pointerId = 0;      // the finger id of the touch
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the previous event of this gesture
    Vector2 pressPosition;  // where the press began
    int clickCount = 0;     // 1 for the click that ends a tap
    bool dragging = false;  // between begin drag and end drag
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;  // the object that handled the press (down, else click)
    Ref<GameObject> pointerDrag;   // the object that handles the drag
    bool used = false;

    void Use() { used = true; }
};

}  // namespace Engine::UI
