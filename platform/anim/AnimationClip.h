#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// A float curve through keys, straight between them and flat beyond the ends.
struct AnimationCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;  // in time order

    float Evaluate(float time) const;
};

// A named point of a clip's timeline; reaching it calls OnAnimationEvent(functionName) on every
// AnimationEventReceiver component of the animated object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

// Receives the events of the clips played on its object (by an Animator or an Animation).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view functionName) = 0;
};

// An animation clip as state: a name, a length, whether it loops, the float curves it drives and its
// events. A curve binds to the object at `path` below the animated one ("" for itself) through
// `apply`, which authored content supplies (there is no property reflection).
class AnimationClip {
public:
    struct Binding {
        std::string path;
        std::function<void(GameObject& object, float value)> apply;
        AnimationCurve curve;
    };

    AnimationClip(std::string name, float length, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Binding> bindings;
    std::vector<AnimationEvent> events;  // in time order

    AnimationClip& AddCurve(std::string path, std::function<void(GameObject&, float)> apply,
                            AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::string functionName);

    // Applies every curve at `time` (wrapped for a looping clip, clamped otherwise) below `root`;
    // bindings whose path names no object are skipped.
    void SampleAnimation(GameObject& root, float time) const;
    // Delivers the events passed when the clip's local time moves from `from` to `to` (from < to; a
    // `from` below 0 includes the events at 0; looping clips repeat their events every length).
    void FireEvents(GameObject& root, float from, float to) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

inline AnimationClipPtr MakeClip(std::string name, float length, bool loop = false) {
    return std::make_shared<const AnimationClip>(std::move(name), length, loop);
}

}  // namespace Engine
