/*
 * Moves a tween or sequence along its timeline and turns each place into values and callbacks.
 * Advance converts frame time into a target place, and Goto does the placing for playback,
 * completing, rewinding and nested children alike. A tweener eases its progress and calls `apply`;
 * a sequence goes through MoveSequence and MoveItems, which call Goto on its children. The place
 * is stored as completedLoops plus position, with `complete` marking the end. Callbacks may kill
 * the tween while it is moving, so `active` is tested again after steps that can run them.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace Engine::detail {

namespace {
// Game callbacks never throw through the frame loop: a failure is logged and the tween goes on.
void Invoke(const std::function<void()>& callback, const char* what) {
    Guarded([what] { return std::string("tween ") + what; }, callback);
}
}  // namespace

TweenCore& TweenCore::Root() {
    TweenCore* core = this;
    while (core->parent)
        core = core->parent;
    return *core;
}

float TweenCore::FullDuration() const {
    // Tested before the loop count, so a zero-length tween has length 0 even when it loops without
    // end.
    if (duration <= 0)
        return 0;
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

void TweenCore::Advance(float scaled, float unscaled) {
    if (!active || !playing)
        return;
    if (TargetLost()) {
        Deactivate();
        return;
    }
    float dt = ignoreTimeScale ? unscaled : scaled;
    // With a time scale of 0, a tween on scaled time stops here and its on-update is not called.
    if (dt <= 0)
        return;
    if (backwards) {
        Goto(FullPosition() - dt, true, true);
        // Reaching the start pauses the tween but does not kill it, whatever autoKill says.
        if (active && FullPosition() <= 0 && !complete)
            playing = false;
        return;
    }
    if (!delayDone) {
        elapsedDelay += dt;
        if (elapsedDelay < delay)
            return;
        // Only the time beyond the delay is played: with a delay of 0.5 s and 0.52 s elapsed, the
        // tween moves by 0.02 s.
        dt = elapsedDelay - delay;
        delayDone = true;
    }
    Goto(FullPosition() + dt, false, true);
    // On-complete may have killed or restarted the tween; a restart clears `complete`, so the
    // tween plays on instead of being killed here.
    if (active && complete) {
        playing = false;
        if (autoKill)
            Deactivate();
    }
}

void TweenCore::Goto(float to, bool towardsStart, bool callbacks) {
    if (!active)
        return;
    if (TargetLost()) {
        // A nested tween that lost its target takes the whole enclosing sequence down with it.
        Root().Deactivate();
        return;
    }
    if (!started) {
        // Start values are captured at the first placement, not at creation, so a tween in a
        // sequence starts from what earlier ones left behind.
        started = true;
        if (startup)
            startup();
        if (!active)
            return;
    }
    // The old place must be read before the fields below are overwritten; MoveSequence needs both
    // ends of the move.
    const bool wasComplete = complete;
    const int fromCycle = CycleIndex();
    const float fromPosition = CyclePosition();

    bool end;
    int newLoops;
    float newPosition;
    // Zero length gives no position to compare, so the direction decides: forwards lands on the
    // end, backwards on the start.
    if (duration <= 0) {
        end = !towardsStart;
        newLoops = end ? std::max(loops, 1) : 0;
        newPosition = 0;
    } else {
        to = std::clamp(to, 0.0f, FullDuration());
        end = loops >= 0 && to >= FullDuration();
        if (end) {
            newLoops = loops;
            newPosition = 0;
        } else {
            // With a duration of 2 and 3 loops, 5 s gives 2 finished loops and position 1. At 6 s
            // the branch above stores 3 and 0, and CycleIndex and CyclePosition then report the
            // end of the last cycle, index 2 at 2 s.
            newLoops = static_cast<int>(std::floor(to / duration));
            newPosition = to - static_cast<float>(newLoops) * duration;
        }
    }
    completedLoops = newLoops;
    position = newPosition;
    complete = end;

    const int cycle = CycleIndex();
    const float cyclePosition = CyclePosition();
    if (kind == Kind::Tweener) {
        if (apply) {
            float t = duration > 0 ? cyclePosition / duration : (end ? 1.0f : 0.0f);
            // Odd cycles mirror the progress before easing, so the way back follows the same curve
            // in reverse.
            if (loopType == LoopType::Yoyo && cycle % 2 == 1)
                t = 1 - t;
            apply(Easing::Evaluate(ease, t), loopType == LoopType::Incremental ? cycle : 0);
        }
    } else {
        MoveSequence(fromCycle, fromPosition, cycle, cyclePosition, callbacks);
        // Back at the very start: what sits at 0 runs again on the next move forwards.
        if (towardsStart && FullPosition() <= 0)
            fresh = true;
    }
    if (!active || !callbacks)
        return;
    if (onUpdate)
        Invoke(onUpdate, "on-update");
    if (!active)
        return;
    // Fires on the move that first reaches the end; placing a finished tween at its end again does
    // not repeat it.
    if (end && !wasComplete && !towardsStart && onComplete) {
        const std::function<void()> callback = onComplete;  // it may replace itself
        Invoke(callback, "on-complete");
    }
}

// For a 4 s yoyo sequence with linear ease, 1 s into cycle 1 gives t = 0.25, mirrored to 0.75, so
// the content stands at 3 s.
float TweenCore::ContentTime(int cycle, float cyclePosition) const {
    if (duration <= 0)
        return 0;
    float t = cyclePosition / duration;
    if (loopType == LoopType::Yoyo && cycle % 2 == 1)
        t = 1 - t;
    return duration * Easing::Evaluate(ease, t);
}

void TweenCore::MoveSequence(int fromCycle, float fromPosition, int toCycle, float toPosition,
                             bool callbacks) {
    // Nothing applied yet: start just before 0, so that what sits at 0 runs too.
    float from = fresh ? -1.0f : ContentTime(fromCycle, fromPosition);
    fresh = false;
    if (fromCycle == toCycle) {
        MoveItems(from, ContentTime(toCycle, toPosition), callbacks);
        return;
    }
    // Across cycles: finish the current one, then enter each next one from its own start (a restart
    // jumps the content back silently; a yoyo turns where it stands).
    const int step = toCycle > fromCycle ? 1 : -1;
    // Going from 3 s in cycle 0 to 1 s in cycle 1 of a 4 s linear sequence, Restart moves the
    // items 3 to 4, silently 4 to 0, then 0 to 1. Yoyo moves them 3 to 4, then 4 to 3 with no
    // jump.
    for (int cycle = fromCycle; active; cycle += step) {
        const float edge = step > 0 ? ContentTime(cycle, duration) : ContentTime(cycle, 0);
        if (cycle == toCycle) {
            MoveItems(from, ContentTime(toCycle, toPosition), callbacks);
            return;
        }
        MoveItems(from, edge, callbacks);
        const float next = step > 0 ? ContentTime(cycle + 1, 0) : ContentTime(cycle - 1, duration);
        if (next != edge && active)
            MoveItems(edge, next, false);
        from = next;
    }
}

void TweenCore::MoveItems(float from, float to, bool callbacks) {
    if (to >= from) {
        for (size_t i = 0; i < items.size() && active; ++i) {
            Item& item = items[i];
            if (item.callback) {
                // The start is excluded and the end included, so a callback at 1 s runs once over
                // the moves 0.9 to 1 and 1 to 1.1.
                if (callbacks && from < item.at && item.at <= to)
                    Invoke(item.callback, "callback");
                continue;
            }
            // A child passed within this move still gets its final placement, as Goto clamps the
            // overshoot; on later moves `from` is past its end and it is skipped.
            if (to < item.at || from >= item.end)
                continue;
            std::shared_ptr<TweenCore> child = item.tween;
            child->Goto(to - item.at, false, callbacks);
        }
    } else {
        // Walks in reverse insertion order, so where children write the same value, the one
        // applied last is undone first.
        for (size_t i = items.size(); i-- > 0 && active;) {
            Item& item = items[i];
            if (item.callback) {
                if (callbacks && to < item.at && item.at <= from)
                    Invoke(item.callback, "callback");
                continue;
            }
            if (from <= item.at || to >= item.end)
                continue;
            std::shared_ptr<TweenCore> child = item.tween;
            // A child that never ran has no start value to return to, and calling Goto would
            // capture one now.
            if (!child->started)
                continue;
            child->Goto(std::max(0.0f, to - item.at), true, callbacks);
        }
    }
}

void TweenCore::Insert(float at, std::shared_ptr<TweenCore> child) {
    at = std::max(0.0f, at);
    child->parent = this;
    // An endless child would give the item, and with it the whole sequence, an infinite length.
    if (child->loops < 0)
        child->loops = 1;
    // The delay becomes part of the start time: inserted at 2 s with a 0.5 s delay, the child
    // starts at 2.5 s.
    at += child->delay;
    child->delay = 0;
    child->delayDone = true;
    child->autoKill = false;
    child->playing = false;
    lastInsert = at;
    Item item;
    item.at = at;
    // The end includes the child's loops and is fixed here: three loops of 1 s from 2.5 s end at
    // 5.5 s.
    item.end = at + child->FullDuration();
    item.tween = std::move(child);
    duration = std::max(duration, item.end);
    items.push_back(std::move(item));
}

void TweenCore::InsertCallback(float at, std::function<void()> callback) {
    Item item;
    item.at = item.end = std::max(0.0f, at);
    item.callback = std::move(callback);
    duration = std::max(duration, item.at);
    items.push_back(std::move(item));
}

void TweenCore::Kill(bool completeFirst) {
    if (!active || parent)
        return;
    // Endless tweens have no end to jump to, so they are stopped where they stand.
    if (completeFirst && !complete && loops >= 0) {
        delayDone = true;
        Goto(FullDuration(), false, true);
    }
    Deactivate();
}

void TweenCore::Complete() {
    if (!active || parent || loops < 0)
        return;
    if (!complete) {
        // Without auto-kill the tween lives on, and a delay left unfinished must not hold up a
        // later replay.
        delayDone = true;
        Goto(FullDuration(), false, true);
        if (!active)
            return;
    }
    playing = false;
    if (autoKill)
        Deactivate();
}

void TweenCore::Rewind(bool includeDelay) {
    if (!active || parent)
        return;
    // A tween that has not started has written nothing, so there is no value to put back; going on
    // would capture start values too early.
    if (started)
        Goto(0, true, false);
    if (!active)
        return;
    completedLoops = 0;
    position = 0;
    complete = false;
    fresh = true;
    playing = false;
    if (includeDelay) {
        elapsedDelay = 0;
        delayDone = delay <= 0;
    } else {
        delayDone = true;
    }
}

void TweenCore::Deactivate() {
    if (!active)
        return;
    // Cleared before visiting the children, so a repeated call returns at once. The items
    // themselves are kept, since a callback further up the stack may still be walking them.
    active = false;
    playing = false;
    for (Item& item : items) {
        if (item.tween)
            item.tween->Deactivate();
    }
}

}  // namespace Engine::detail
