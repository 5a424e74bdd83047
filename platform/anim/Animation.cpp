/*
 * Plays named clips on an object by keeping, for each name, a state with a clip, a time and an
 * enabled flag. Play, Stop and Rewind work on those flags and times, and the object's pose changes
 * when Advance or Sample runs. Advance moves the time of each enabled state, samples its clip,
 * then fires the events that lie after eventsFrom_ and up to the new time. Event receivers may
 * call back into this player or destroy it, which dictates the order of steps in Advance.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

void Animation::Awake() {
    // A clip already added under this name is kept, since AddClip would replace it.
    if (clip && !Find(clip->name))
        AddClip(clip);
    GetWorld().Get<AnimationSystem>().Add(*this);
}

void Animation::OnEnable() {
    if (playAutomatically && clip)
        Play(clip->name);
}

void Animation::OnDisable() {
    Stop();
}

void Animation::AddClip(AnimationClipPtr added, std::string name) {
    if (!added)
        return;
    if (name.empty())
        name = added->name;
    for (auto& state : states_) {
        if (state->name() == name) {
            // The new state is disabled at time 0, so replacing a playing clip stops it, and
            // pointers to the old state become invalid.
            state = std::make_unique<AnimationState>(std::move(name), std::move(added));
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(added)));
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name() == name)
            return state->clip();
    }
    return nullptr;
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& state : states_) {
        if (state->name() == name)
            return state.get();
    }
    return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
    return Find(name);
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("Animation on " + this->name() + ": Play: no default clip");
        return false;
    }
    if (!Find(clip->name))
        AddClip(clip);
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name);
    if (!target) {
        Log::Warning("Animation on " + this->name() + ": Play: no clip named " + std::string(name));
        return false;
    }
    for (auto& state : states_) {
        if (state.get() != target && state->enabled) {
            state->enabled = false;
            state->time = 0;
        }
    }
    if (!target->enabled) {
        target->enabled = true;
        // Events at eventsFrom_ itself are excluded: resuming at 0.5 skips an event at 0.5, while
        // a start from 0 uses -1 to include events at 0.
        target->eventsFrom_ = target->time > 0 ? target->time : -1;
    }
    return true;
}

void Animation::Stop() {
    for (auto& state : states_) {
        state->enabled = false;
        state->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        state->enabled = false;
        state->time = 0;
    }
}

void Animation::Rewind() {
    for (auto& state : states_) {
        state->time = 0;
        // Play sets this only for a clip that was not playing, so a playing one needs it here to
        // fire its early events again.
        state->eventsFrom_ = -1;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        state->time = 0;
        state->eventsFrom_ = -1;
    }
}

void Animation::Sample() {
    for (auto& state : states_) {
        if (state->enabled && state->clip())
            state->clip()->SampleAnimation(gameObject(), state->time);
    }
}

bool Animation::isPlaying() const {
    for (const auto& state : states_) {
        if (state->enabled)
            return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name() == name)
            return state->enabled;
    }
    return false;
}

void Animation::Advance(float deltaTime) {
    Ref<Animation> self(this);
    // Indexed because a receiver may call AddClip, which can reallocate the vector.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& state = *states_[i];
        if (!state.enabled || !state.clip())
            continue;
        // Hold the clip: an event receiver may replace it.
        AnimationClipPtr playing = state.clip();
        const float step = deltaTime * state.speed;
        if (step <= 0)
            continue;
        state.time += step;
        // With length 1, time 0.9 and step 0.2, the time is cut from 1.1 to 1, and an event at 1
        // still fires.
        const bool ends = !playing->loop && state.time >= playing->length;
        if (ends)
            state.time = playing->length;
        playing->SampleAnimation(gameObject(), state.time);
        const float from = state.eventsFrom_;
        state.eventsFrom_ = state.time;
        const float to = state.time;
        if (ends) {
            // Stopped before the events go out, so that a receiver's call to Play restarts the
            // clip and is not undone here.
            state.enabled = false;
            state.time = 0;
        }
        playing->FireEvents(gameObject(), from, to);
        if (!self)
            return;
    }
}

}  // namespace Engine
