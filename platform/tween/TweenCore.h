#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Engine::detail {

// The state of one tween or sequence (internal to the tween library; game code holds `Tween`).
// The step (`Advance`, from the frame loop) is kept apart from the pure placement on the timeline
// (`Goto`), so that playing, rewinding, completing and nesting in sequences share one code path.
//
// Ownership: the tween manager owns top-level tweens, a sequence owns its children; handles are weak.
// A core is only ever freed by the manager's compaction outside of any callback.
class TweenCore {
public:
    enum class Kind { Tweener, Sequence };

    explicit TweenCore(Kind kind)
        : kind(kind), ease(kind == Kind::Sequence ? Ease::Linear : Easing::kDefault) {}

    // One step of the frame loop on a top-level tween: `scaled` and `unscaled` are the frame's deltas.
    void Advance(float scaled, float unscaled);
    // Places the tween at `to` seconds of its whole timeline (loops included) and applies the values.
    // `towardsStart` says the move goes back in time (it decides where a zero-length tween lands).
    void Goto(float to, bool towardsStart, bool callbacks);

    void Kill(bool complete);
    void Complete();
    void Rewind(bool includeDelay);
    // Stops every callback and value write of this tween and of its children.
    void Deactivate();

    bool Nested() const { return parent != nullptr; }
    TweenCore& Root();
    float FullDuration() const;  // infinite for endless loops
    float FullPosition() const { return static_cast<float>(completedLoops) * duration + position; }

    // Sequences.
    void Insert(float at, std::shared_ptr<TweenCore> child);
    void InsertCallback(float at, std::function<void()> callback);

    const Kind kind;
    float duration = 0;
    float delay = 0;
    Ease ease;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Tweeners: `startup` captures the start value when the tween first runs; `apply` writes the value
    // for the eased progress of one cycle (`cycle` counts finished cycles, for incremental loops).
    std::function<void()> startup;
    std::function<void(float eased, int cycle)> apply;

    bool active = true;  // false once killed (or finished with auto-kill)
    bool playing = true;
    bool backwards = false;
    bool complete = false;
    TweenCore* parent = nullptr;

private:
    struct Item {
        float at = 0;
        float end = 0;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
    };

    bool TargetLost() const { return hasTarget && !target; }
    int CycleIndex() const { return complete ? std::max(loops, 1) - 1 : completedLoops; }
    float CyclePosition() const { return complete ? duration : position; }
    // The local time of a sequence's content for a place in cycle `cycle` (yoyo and ease applied).
    float ContentTime(int cycle, float cyclePosition) const;
    void MoveSequence(int fromCycle, float fromPosition, int toCycle, float toPosition, bool callbacks);
    // Moves the children and callbacks of a sequence from content time `from` to `to`.
    void MoveItems(float from, float to, bool callbacks);

    bool started = false;  // start values captured
    bool fresh = true;     // a sequence that has applied nothing since its start
    bool delayDone = false;
    float elapsedDelay = 0;
    int completedLoops = 0;
    float position = 0;  // within the current cycle
    std::vector<Item> items;
    float lastInsert = 0;

    friend class ::Engine::Tween;
};

}  // namespace Engine::detail
