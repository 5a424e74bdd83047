/*
 * Builds ready-made tweens from a function that reads the start and one that writes the value.
 * MakeTweener puts such a pair into a core and registers it with the current world's manager; the
 * position, scale and rect shortcuts reach it with a getter and a setter through To, while the
 * rotation ones supply their own pair. The shortcuts capture raw pointers to what they animate, so
 * each must also bind it with SetTarget: the core tests the target before it calls either
 * function.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace Engine::Tweens {

using Engine::detail::TweenCore;

Tween detail::MakeTweener(float duration, std::function<void()> startup,
                          std::function<void(float, int)> apply) {
    auto core = std::make_shared<TweenCore>(TweenCore::Kind::Tweener);
    // A negative duration becomes 0, and the tween then lands on its end at its first step
    // forwards.
    core->duration = std::max(0.0f, duration);
    core->startup = std::move(startup);
    core->apply = std::move(apply);
    return TweenManager::Current().Add(std::move(core));
}

Tween Sequence() {
    // The sequence is already playing when returned. If it is still empty at its first step with
    // time to play, it completes at once and kills itself, so children should be added right after
    // creation.
    return TweenManager::Current().Add(std::make_shared<TweenCore>(TweenCore::Kind::Sequence));
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // The wait is the tween's duration, not its delay, so Elapsed counts it and a sequence
    // reserves that much time for it. With nothing to read or write, on-complete is its whole
    // effect.
    Tween tween = detail::MakeTweener(delay, nullptr, nullptr);
    tween.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    return tween;
}

int Kill(const Object& target, bool complete) {
    return TweenManager::Current().KillTarget(target, complete);
}

int KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}

Tween Move(Transform& transform, Vector3 endValue, float duration) {
    // The lambdas outlive this call, so they capture a pointer to the transform and depend on the
    // target binding below to stop them once it is destroyed.
    Transform* t = &transform;
    return To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue,
                       duration)
        .SetTarget(transform);
}

Tween LocalMove(Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    return To<Vector3>([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, endValue,
                       duration)
        .SetTarget(transform);
}

Tween LocalMoveX(Transform& transform, float endValue, float duration) {
    Transform* t = &transform;
    // Writes x alone, so tweens of the other axes can run on the same transform at the same time.
    return To<float>([t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, endValue,
                     duration)
        .SetTarget(transform);
}

Tween LocalMoveY(Transform& transform, float endValue, float duration) {
    Transform* t = &transform;
    return To<float>([t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, endValue,
                     duration)
        .SetTarget(transform);
}

Tween Scale(Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    return To<Vector3>([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, endValue,
                       duration)
        .SetTarget(transform);
}

Tween Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween LocalRotate(Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    // Tweens the Euler angles; the end is moved next to the start so each axis turns the shorter way.
    auto start = std::make_shared<Vector3>();
    // Both lambdas share these through pointers because they are stored as separate function
    // objects: what the first captures, the second has to see.
    auto change = std::make_shared<Vector3>();
    auto read = [t, start, change, endValue] {
        *start = t->localEulerAngles();
        *change = Vector3(Mathf::DeltaAngle(start->x, endValue.x), Mathf::DeltaAngle(start->y, endValue.y),
                          Mathf::DeltaAngle(start->z, endValue.z));
    };
    // The change is a signed turn: from 350 to 10 it is 20, ending at 370. Incremental loops add
    // whole turns of it, so a change of 90 in cycle 2 at 0.5 gives start + 225; for other loop
    // types `cycle` is 0.
    auto write = [t, start, change](float eased, int cycle) {
        t->SetLocalEulerAngles(*start + *change * (static_cast<float>(cycle) + eased));
    };
    return detail::MakeTweener(duration, std::move(read), std::move(write)).SetTarget(transform);
}

Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* t = &transform;
    struct Shake {
        Quaternion origin;
        std::vector<Vector3> keys;  // Euler offsets, the first and the last zero
    };
    auto shake = std::make_shared<Shake>();
    // A vibrato of 10 over 0.5 s gives 5 segments and so 6 keys, four of them offsets between the
    // two zeros. At least 2 segments are needed for one offset to exist.
    const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    auto read = [t, shake, segments, strength, randomness, fadeOut] {
        shake->origin = t->localRotation;
        shake->keys.assign(1, Vector3::zero);
        // Seeded from the object and the segment count, so repeating a shake with the same
        // settings on the same object repeats its motion.
        Random random(t->GetInstanceID() * 7919u + static_cast<uint64_t>(segments));
        Vector3 direction = random.insideUnitSphere().normalized();
        // A zero direction would turn every key into zero and leave nothing to shake.
        if (direction == Vector3::zero)
            direction = Vector3::up;
        for (int i = 1; i < segments; ++i) {
            // Fading starts at full strength and drops by one segment's share per key: with 5
            // segments the four offsets are scaled by 1, 0.8, 0.6 and 0.4.
            const float fade =
                fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments) : 1.0f;
            // The cross product gives an axis at right angles to the direction, so turning about
            // it really deflects the direction.
            Vector3 axis = Vector3::Cross(direction, random.insideUnitSphere()).normalized();
            // Parallel vectors give a zero cross product. Crossing with `right` replaces it, and
            // `up` covers a direction that itself lies along `right`.
            if (axis == Vector3::zero)
                axis = Vector3::Cross(direction, Vector3::right).normalized();
            if (axis == Vector3::zero)
                axis = Vector3::up;
            // Each key swings to the opposite side of the last one, deflected by at most
            // `randomness`; at 0 the shake goes back and forth along one line.
            direction = Quaternion::AngleAxis(random.Range(-randomness, randomness), axis) * -direction;
            shake->keys.push_back(direction * (strength * fade));
        }
        shake->keys.push_back(Vector3::zero);
    };
    auto write = [t, shake](float eased, int) {
        // With 6 keys, progress 0.5 gives 2.5, halfway between keys 2 and 3. The clamp is needed
        // because Back and Elastic eases leave [0, 1], which would index outside the keys.
        const float at = Mathf::Clamp01(eased) * static_cast<float>(shake->keys.size() - 1);
        // Capped at the last pair: at progress 1 with 6 keys, index 4 and fraction 1 give the
        // final zero key.
        const size_t index = std::min(static_cast<size_t>(at), shake->keys.size() - 2);
        const Vector3 offset = Vector3::LerpUnclamped(shake->keys[index], shake->keys[index + 1],
                                                      at - static_cast<float>(index));
        // Offsets apply to the captured rotation, not the current one, so they do not add up from
        // frame to frame and the shake ends where it began.
        t->localRotation = shake->origin * Quaternion::Euler(offset);
    };
    return detail::MakeTweener(duration, std::move(read), std::move(write))
        .SetEase(Ease::Linear)
        .SetTarget(transform);
}

Tween AnchorPos(RectTransform& rect, Vector2 endValue, float duration) {
    RectTransform* r = &rect;
    return To<Vector2>([r] { return r->anchoredPosition; }, [r](Vector2 v) { r->anchoredPosition = v; },
                       endValue, duration)
        .SetTarget(rect);
}

Tween AnchorPosX(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    // As with the transform axes, just one component is written, leaving y free for a tween of its
    // own.
    return To<float>([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; },
                     endValue, duration)
        .SetTarget(rect);
}

Tween AnchorPosY(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return To<float>([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; },
                     endValue, duration)
        .SetTarget(rect);
}

Tween SizeDelta(RectTransform& rect, Vector2 endValue, float duration) {
    // The pointer captured here relies on the same target binding as in the transform shortcuts.
    RectTransform* r = &rect;
    return To<Vector2>([r] { return r->sizeDelta; }, [r](Vector2 v) { r->sizeDelta = v; }, endValue, duration)
        .SetTarget(rect);
}

}  // namespace Engine::Tweens
