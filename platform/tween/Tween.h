#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Easing.h"

namespace Engine {

class Object;

namespace detail {
class TweenCore;
}

// How a tween with several loops plays each next one.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // back and forth, each return retracing the way out
    Incremental,  // each loop continues from where the last one ended, by the same change
};

// A weak handle to a running tween, sequence or delayed call (made by the functions in Tweens.h).
//
// A tween starts playing at once (after its delay), advances in the tween step of the frame loop on
// scaled time unless SetUpdate(true) puts it on unscaled time, and by default kills itself when it
// completes. Once the tween is killed (by Kill, by completing with auto-kill, because its target was
// destroyed, or because its world ended) every call on the handle does nothing and IsActive() is
// false; a default-constructed handle behaves the same. Killing never calls on-complete unless asked.
//
// Settings (ease, delay, loops, time base) are made before a tween is added to a sequence; a tween
// inside a sequence is driven by it and is killed, paused or completed only through the sequence.
// A callback that throws is logged and the tween goes on.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}

    // --- Settings (chainable) --------------------------------------------------------------------
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; only before it has started.
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats without end (inside a sequence it counts as 1). Sequences play Incremental
    // loops as Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled time (unaffected by the time scale, also at 0); false (the default): scaled time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // false keeps the tween (paused at its end) after it completes, so it can be replayed.
    Tween& SetAutoKill(bool autoKill);
    // Binds the tween to `target`: it is killed, silently, once the target is destroyed; the target is
    // also what Tweens::Kill(target) matches. Shortcut tweens are bound to what they animate.
    Tween& SetTarget(const Object& target);
    // Called after every change of the value (also inside a sequence).
    Tween& OnUpdate(std::function<void()> callback);
    // Called when the tween reaches its end playing forwards (or by Complete / Kill(true)).
    Tween& OnComplete(std::function<void()> callback);

    // --- Sequences (only on a handle made by Tweens::Sequence) -------------------------------------
    // Adds `tween` after everything added so far; its delay becomes a gap before it.
    Tween& Append(const Tween& tween);
    // Adds `tween` at the start time of the last one appended or inserted.
    Tween& Join(const Tween& tween);
    // Adds `tween` at `atSeconds` from the sequence's start.
    Tween& Insert(float atSeconds, const Tween& tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float atSeconds, std::function<void()> callback);

    // --- Control ---------------------------------------------------------------------------------
    Tween& Play();
    Tween& Pause();
    Tween& PlayForward();
    // Plays back towards the start, where it stops (on-complete is not called there).
    Tween& PlayBackwards();
    // Back to the start (values included) and playing forwards, waiting out the delay again if asked.
    Tween& Restart(bool includeDelay = true);
    // Back to the start (values included), paused.
    Tween& Rewind(bool includeDelay = true);
    // Jumps to the end, calls on-complete, and kills the tween when it auto-kills. Endless loops: nothing.
    void Complete();
    // Stops the tween where it stands; with `complete` it first jumps to the end and calls on-complete.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds of one loop (or of all loops), delay excluded; -1 for endless loops.
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay excluded.
    float Elapsed(bool includeLoops = true) const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const;

private:
    std::shared_ptr<detail::TweenCore> Live() const;
    Tween& AddToSequence(float at, const Tween& tween, bool join);

    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace Engine
