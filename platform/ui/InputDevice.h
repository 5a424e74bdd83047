#pragma once

#include <set>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Input.h"

namespace Engine::UI {

// The world's input device: tests and the program inject key and touch changes here, and each is
// applied at the input step of the next frame, where Input reads them. A key or finger changes at
// most once per frame: a second change to it waits for the following frame, so every state
// (down, held, up; began, moved, ended) is seen for at least one frame. Get it with
// `world.Get<InputDevice>()`.
class InputDevice final : public WorldService {
public:
    explicit InputDevice(World&) {}

    // Down in the next frame, up in the frame after (a press of a key or of the back key).
    void PressKey(KeyCode key);
    // Down in the next frame and held until ReleaseKey.
    void HoldKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    // A finger goes down, moves to `position`, lifts or is cancelled. A finger that begins while it is
    // down, or moves or lifts while it is not, is logged and skipped.
    void BeginTouch(int fingerId, const Vector2& position);
    void MoveTouch(int fingerId, const Vector2& position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);

    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    const std::vector<Touch>& touches() const { return touches_; }

    void OnFrameStep(FrameStep step) override;

private:
    enum class Kind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    struct Change {
        Kind kind;
        int id;  // the key code or the finger id
        Vector2 position;
    };
    void Apply();
    // Returns false when the change must wait for the next frame.
    bool ApplyKey(const Change& change, std::set<int>& changed);
    bool ApplyTouch(const Change& change, std::set<int>& changed);

    std::vector<Change> pending_;
    std::set<KeyCode> held_;
    std::set<KeyCode> down_;
    std::set<KeyCode> up_;
    std::vector<Touch> touches_;
};

}  // namespace Engine::UI
