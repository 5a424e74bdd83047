/*
 * Calls on a handle first pass through Live, which turns the weak reference into a shared pointer
 * for the length of the call, or into null once the tween is dead. Setters then write straight
 * into the core, while rewinding, completing and killing are handed to the core's own methods.
 * Delay, loops, auto-kill and play direction are left alone on a nested tween, since its sequence
 * drives it. Sequence building goes through AddToSequence for tweens and through the core's
 * InsertCallback for callbacks, both placing items by seconds of content time.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

// A killed core stays in memory until the manager compacts its list, so a successful lock is not
// enough and `active` is tested too.
std::shared_ptr<detail::TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && core->active ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live())
        core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Elapsed delay is kept, so the new value counts from when the wait began: after 0.5 s of a 1
    // s delay, setting 2 leaves 1.5 s to wait.
    if (auto core = Live(); core && !core->Nested() && !core->started) {
        core->delay = seconds;
        core->delayDone = false;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Live(); core && !core->Nested()) {
        // The core sees either -1 or a positive count: 0 becomes 1 and -5 becomes -1.
        core->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto core = Live())
        core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Live(); core && !core->Nested())
        core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (auto core = Live()) {
        core->target = Ref<Object>(const_cast<Object*>(&target));
        // This flag lets the core tell a target that was destroyed from one that was never set;
        // both leave the reference empty.
        core->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Live())
        core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live())
        core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::AddToSequence(float at, const Tween& tween, bool join) {
    auto core = Live();
    if (!core)
        return *this;
    auto child = tween.Live();
    if (core->kind != detail::TweenCore::Kind::Sequence) {
        Log::Error("Tween: only a sequence takes other tweens");
        return *this;
    }
    // The outer sequence fixed this one's end time when it was inserted, so growing it now would
    // put the two out of step.
    if (core->Nested()) {
        Log::Warning("Tween: a sequence inside another one takes no more tweens; ignored");
        return *this;
    }
    // Keeps the parent links a tree: a child has one parent and no sequence contains itself, so
    // the walk in Root comes to an end.
    if (!child || child->Nested() || child.get() == core.get() || &child->Root() == core.get() ||
        &core->Root() == child.get()) {
        Log::Warning("Tween: a killed, nested or enclosing tween cannot join a sequence; ignored");
        return *this;
    }
    // The last insert time already includes that tween's delay: appended at 2 s with a 0.5 s
    // delay, it gives 2.5 here.
    if (join)
        at = core->lastInsert;
    core->Insert(at, std::move(child));
    return *this;
}

Tween& Tween::Append(const Tween& tween) {
    auto core = Live();
    return AddToSequence(core ? core->duration : 0, tween, false);
}

Tween& Tween::Join(const Tween& tween) {
    return AddToSequence(0, tween, true);
}

Tween& Tween::Insert(float atSeconds, const Tween& tween) {
    return AddToSequence(atSeconds, tween, false);
}

Tween& Tween::AppendInterval(float seconds) {
    if (auto core = Live();
        core && core->kind == detail::TweenCore::Kind::Sequence && !core->Nested() && seconds > 0) {
        // A gap is just a longer duration with no item in it; the next Append starts at the new
        // end.
        core->duration += seconds;
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (auto core = Live(); core && core->kind == detail::TweenCore::Kind::Sequence && !core->Nested()) {
        // Placed at the current end, the callback adds no length, and lastInsert stays put, so a
        // following Join still lines up with the last tween.
        core->InsertCallback(core->duration, std::move(callback));
    }
    return *this;
}

Tween& Tween::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto core = Live(); core && core->kind == detail::TweenCore::Kind::Sequence && !core->Nested()) {
        core->InsertCallback(atSeconds, std::move(callback));
    }
    return *this;
}

Tween& Tween::Play() {
    if (auto core = Live(); core && !core->Nested()) {
        // A tween already at the edge it would move towards stays stopped. Backwards also tests
        // `complete`, because a zero-length tween reads position 0 even at its end.
        core->playing = core->backwards ? (core->FullPosition() > 0 || core->complete) : !core->complete;
    }
    return *this;
}

Tween& Tween::Pause() {
    if (auto core = Live(); core && !core->Nested())
        core->playing = false;
    return *this;
}

Tween& Tween::PlayForward() {
    if (auto core = Live(); core && !core->Nested()) {
        // The direction has to be set before Play, which reads it to decide whether there is
        // anything left to play.
        core->backwards = false;
        Play();
    }
    return *this;
}

Tween& Tween::PlayBackwards() {
    if (auto core = Live(); core && !core->Nested()) {
        core->backwards = true;
        Play();
    }
    return *this;
}

Tween& Tween::Restart(bool includeDelay) {
    if (auto core = Live(); core && !core->Nested()) {
        // Rewind pauses the tween, so `playing` is set afterwards; it may also find the target
        // destroyed and deactivate the core, hence the check below.
        core->Rewind(includeDelay);
        if (!core->active)
            return *this;
        core->backwards = false;
        core->playing = true;
    }
    return *this;
}

Tween& Tween::Rewind(bool includeDelay) {
    if (auto core = Live())
        core->Rewind(includeDelay);
    return *this;
}

void Tween::Complete() {
    if (auto core = Live())
        core->Complete();
}

void Tween::Kill(bool complete) {
    if (auto core = Live())
        core->Kill(complete);
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto core = Live();
    return core && core->playing;
}

bool Tween::IsComplete() const {
    auto core = Live();
    return core && core->complete;
}

bool Tween::IsBackwards() const {
    auto core = Live();
    return core && core->backwards;
}

float Tween::Duration(bool includeLoops) const {
    auto core = Live();
    if (!core)
        return 0;
    if (!includeLoops)
        return core->duration;
    return core->loops < 0 ? -1.0f : core->FullDuration();
}

float Tween::Elapsed(bool includeLoops) const {
    auto core = Live();
    if (!core)
        return 0;
    if (includeLoops)
        return core->FullPosition();
    // At the end the stored position is 0, so the duration stands in for it: three finished loops
    // of 2 s read 2 here and 6 with loops included.
    return core->complete ? core->duration : core->position;
}

bool Tween::operator==(const Tween& other) const {
    // Compares ownership instead of locking, so two handles to one tween stay equal after it is
    // freed, and two default-constructed handles are equal as well.
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

}  // namespace Engine
