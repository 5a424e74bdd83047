/*
 * Evaluates a clip's curves onto an object tree and delivers its timeline events. The clip holds
 * no playback position: the player passes in a time to sample, or a span of time whose events are
 * due, and both may run past the length of a looping clip. Event delivery gathers names and
 * receivers before the first call, because receivers can change or destroy the object while it
 * runs.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Finds the first key not before `time`. Keys (0, 0) and (2, 10) give 2.5 at time 0.5. Two
        // inner keys at one time make a jump: the earlier value counts at that time, the later one
        // just after.
        if (time > b.time)
            continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::AddCurve(std::string path, std::function<void(GameObject&, float)> apply,
                                       AnimationCurve curve) {
    bindings.push_back({std::move(path), std::move(apply), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent event{time, std::move(functionName)};
    auto at = events.begin();
    // Passing equal times keeps events of the same time in the order they were added.
    while (at != events.end() && at->time <= time)
        ++at;
    events.insert(at, std::move(event));
    return *this;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    // A length of 2 turns time 5 into 1, and exactly 2 into 0. Without looping, the curves hold
    // their end keys; the length plays no part.
    if (loop && length > 0)
        time = std::fmod(std::max(time, 0.0f), length);
    for (const Binding& binding : bindings) {
        if (!binding.apply)
            continue;
        GameObject* object = &root;
        if (!binding.path.empty()) {
            Transform* found = root.transform().Find(binding.path);
            if (!found)
                continue;
            object = &found->gameObject();
        }
        binding.apply(*object, binding.curve.Evaluate(time));
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to) const {
    if (events.empty() || to <= from)
        return;
    // Copy the names first: a receiver may destroy what plays the clip, never this clip.
    std::vector<std::string> due;
    auto collect = [&](float a, float b, float offset) {
        for (const AnimationEvent& event : events) {
            const float at = event.time + offset;
            // The start is excluded and the end included, so an event on the border between two
            // steps is not fired by both.
            if (a < at && at <= b)
                due.push_back(event.functionName);
        }
    };
    if (!loop || length <= 0) {
        collect(from, to, 0);
    } else {
        // A start of -1 counts as cycle 0. With length 2, moving from 1.5 to 4.5 visits cycles 0,
        // 1 and 2, and an event at 1 fires once, at 3.
        float cycle = std::floor(std::max(from, 0.0f) / length);
        // Bounded: a huge step fires each event at most a few times.
        for (int guard = 0; guard < 8 && cycle * length < to; ++guard, cycle += 1) {
            collect(from, to, cycle * length);
        }
    }
    if (due.empty())
        return;
    std::vector<Ref<Component>> receivers;
    for (Component* component : root.GetComponents<Component>()) {
        if (dynamic_cast<AnimationEventReceiver*>(component))
            receivers.emplace_back(component);
    }
    // A receiver may destroy the object at once, then throw: its failure line names it from here.
    const std::string rootName = root.name();
    for (const std::string& name : due) {
        for (const Ref<Component>& receiver : receivers) {
            // Empty once an earlier call has destroyed this receiver.
            Component* component = receiver.Get();
            if (!component)
                continue;
            Guarded([&] { return "animation event " + name + " on " + rootName; },
                    [&] { dynamic_cast<AnimationEventReceiver*>(component)->OnAnimationEvent(name); });
        }
    }
}

}  // namespace Engine
