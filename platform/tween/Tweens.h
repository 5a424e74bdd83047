#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Object;
class RectTransform;
class Transform;

// The value types a tween can drive.
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Making tweens in the current world. Every function returns a playing tween (see Tween for the
// defaults: ease OutQuad, scaled time, one loop, killed when complete).
namespace Tweens {

namespace detail {
// A tweener over [0, 1] progress: `startup` runs when it first plays, `apply` per change.
Tween MakeTweener(float duration, std::function<void()> startup, std::function<void(float, int)> apply);
}  // namespace detail

// A value from `getter()` (read when the tween first plays, after its delay) to `endValue` over
// `duration` seconds, written through `setter`. Incremental loops add the whole change again per loop.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float duration) {
    struct Values {
        T start{};
        T change{};
    };
    auto values = std::make_shared<Values>();
    auto read = [values, getter = std::move(getter), endValue]() {
        values->start = getter();
        values->change = endValue - values->start;
    };
    auto write = [values, setter = std::move(setter)](float eased, int cycle) {
        setter(values->start + values->change * (static_cast<float>(cycle) + eased));
    };
    return detail::MakeTweener(duration, std::move(read), std::move(write));
}

// An empty sequence (ease Linear); fill it with Append, Join, Insert and the interval and callback calls.
Tween Sequence();
// Calls `callback` once `delay` seconds have passed (scaled time unless `ignoreTimeScale`). Complete()
// calls it at once.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// Kills every top-level tween bound to `target` (completing them first when asked); returns how many.
int Kill(const Object& target, bool complete = false);
int KillAll(bool complete = false);

// --- Transform shortcuts (bound to the transform) ---------------------------------------------------
Tween Move(Transform& transform, Vector3 endValue, float duration);
Tween LocalMove(Transform& transform, Vector3 endValue, float duration);
Tween LocalMoveX(Transform& transform, float endValue, float duration);
Tween LocalMoveY(Transform& transform, float endValue, float duration);
Tween Scale(Transform& transform, Vector3 endValue, float duration);
Tween Scale(Transform& transform, float endValue, float duration);
// Turns the local rotation to the Euler angles `endValue` (degrees), each axis the shorter way round.
Tween LocalRotate(Transform& transform, Vector3 endValue, float duration);
// Shakes the local rotation around where it stands: `vibrato` turns per second to random directions
// (each within `randomness` degrees of the opposite of the last), `strength` degrees at most, shrinking
// to nothing when `fadeOut`; it ends back at the starting rotation. Linear ease.
Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// --- RectTransform shortcuts (bound to the rectangle) ----------------------------------------------
Tween AnchorPos(RectTransform& rect, Vector2 endValue, float duration);
Tween AnchorPosX(RectTransform& rect, float endValue, float duration);
Tween AnchorPosY(RectTransform& rect, float endValue, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 endValue, float duration);

}  // namespace Tweens

}  // namespace Engine
