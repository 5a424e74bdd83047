/*
 * Turns injected key and touch changes into input state that holds for a frame. The injecting
 * calls only append to pending_; nothing readable changes until OnFrameStep gets the input step
 * and runs Apply. Apply first ages the previous frame's state, then offers the queued changes in
 * order to ApplyKey and ApplyTouch, and keeps those that must wait for the next frame.
 */
#include "platform/ui/InputDevice.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace Engine::UI {

// The up needs no timer: Apply holds it back because the down has already changed the key in that
// frame. If the key is already held, the down changes nothing and the up applies in the same
// frame.
void InputDevice::PressKey(KeyCode key) {
    pending_.push_back({Kind::KeyDown, static_cast<int>(key), {}});
    pending_.push_back({Kind::KeyUp, static_cast<int>(key), {}});
}

void InputDevice::HoldKey(KeyCode key) {
    pending_.push_back({Kind::KeyDown, static_cast<int>(key), {}});
}
void InputDevice::ReleaseKey(KeyCode key) {
    pending_.push_back({Kind::KeyUp, static_cast<int>(key), {}});
}

void InputDevice::BeginTouch(int fingerId, const Vector2& position) {
    pending_.push_back({Kind::TouchBegin, fingerId, position});
}
void InputDevice::MoveTouch(int fingerId, const Vector2& position) {
    pending_.push_back({Kind::TouchMove, fingerId, position});
}
void InputDevice::EndTouch(int fingerId) {
    pending_.push_back({Kind::TouchEnd, fingerId, {}});
}
void InputDevice::CancelTouch(int fingerId) {
    pending_.push_back({Kind::TouchCancel, fingerId, {}});
}

void InputDevice::OnFrameStep(FrameStep step) {
    if (step == FrameStep::Input)
        Apply();
}

void InputDevice::Apply() {
    // Down and up last one frame, so both sets start empty; held_ carries over.
    down_.clear();
    up_.clear();
    // Finished touches stay listed for the frame in which they end and go here, which also frees
    // the finger id for a new begin.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    // Without this reset, a finger that rests would repeat the phase and delta of its last move.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    std::set<int> keysChanged;
    std::set<int> fingersChanged;
    // With down, up, down queued for one key, the first frame applies the down and keeps the other
    // two, the second applies the up, and the third the last down.
    std::vector<Change> later;
    for (const Change& change : pending_) {
        const bool isKey = change.kind == Kind::KeyDown || change.kind == Kind::KeyUp;
        // Once a key or finger has a change waiting, its later changes wait behind it.
        const bool waiting = std::any_of(later.begin(), later.end(), [&](const Change& w) {
            // Key codes and finger ids are both plain ints, so the kind is compared too; otherwise
            // key 8 and finger 8 would hold each other up.
            const bool wKey = w.kind == Kind::KeyDown || w.kind == Kind::KeyUp;
            return wKey == isKey && w.id == change.id;
        });
        const bool applied =
            !waiting && (isKey ? ApplyKey(change, keysChanged) : ApplyTouch(change, fingersChanged));
        if (!applied)
            later.push_back(change);
    }
    pending_.swap(later);
}

bool InputDevice::ApplyKey(const Change& change, std::set<int>& changed) {
    if (changed.count(change.id))
        return false;
    const auto key = static_cast<KeyCode>(change.id);
    if (change.kind == Kind::KeyDown) {
        if (held_.count(key))
            return true;  // already held: no second press
        held_.insert(key);
        down_.insert(key);
    } else {
        // Releasing a key that is not held is dropped without counting as a change, so a press
        // queued behind it still applies in this frame.
        if (!held_.count(key))
            return true;
        held_.erase(key);
        up_.insert(key);
    }
    changed.insert(change.id);
    return true;
}

bool InputDevice::ApplyTouch(const Change& change, std::set<int>& changed) {
    if (changed.count(change.id))
        return false;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == change.id; });
    if (change.kind == Kind::TouchBegin) {
        if (it != touches_.end()) {
            Log::Warning("touch " + std::to_string(change.id) + " began while it was down; skipped");
            // True means "consumed", not "succeeded": false would put the skipped change back in
            // the queue.
            return true;
        }
        Touch touch;
        touch.fingerId = change.id;
        touch.position = change.position;
        touch.phase = TouchPhase::Began;
        touches_.push_back(touch);
    } else {
        if (it == touches_.end()) {
            Log::Warning("touch " + std::to_string(change.id) + " changed while it was not down; skipped");
            return true;
        }
        if (change.kind == Kind::TouchMove) {
            // Taken before position is overwritten: a move from (10, 10) to (15, 10) gives (5, 0).
            it->deltaPosition = change.position - it->position;
            it->position = change.position;
            it->phase = TouchPhase::Moved;
        } else {
            // An end or a cancel is queued without a real position, so the touch keeps its last
            // one.
            it->phase = change.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        }
    }
    changed.insert(change.id);
    return true;
}

}  // namespace Engine::UI
