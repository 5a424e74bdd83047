/*
 * Moves a content rectangle in response to drags, lets it coast afterwards and reports changes.
 * Every calculation starts from ReadBounds, which gives the content's edges in the viewport's
 * coordinates; Restrict turns a wished position into an allowed one. Drag handlers write the
 * content's position directly, and LateUpdate then derives the velocity from how far it moved,
 * which is what drives coasting once the drag has ended.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

namespace {
float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

bool ScrollRect::ReadBounds(Bounds& out) const {
    const RectTransform* c = content.Get();
    if (!c)
        return false;
    const RectTransform* view = viewport.Get();
    // Without a viewport this object's own rectangle serves; the cast fails, and the bounds with
    // it, when its transform is not a RectTransform.
    if (!view)
        view = dynamic_cast<const RectTransform*>(&transform());
    if (!view)
        return false;
    out.viewSize = view->rectSize();
    // Anchors are fractions of the view and offsets are distances from them: in a view 400 wide,
    // anchorMin.x 0.5 with offsetMin.x -300 puts the left edge at 200 - 300 = -100.
    out.contentMin = Vector2::Scale(c->anchorMin, out.viewSize) + c->offsetMin();
    out.contentMax = Vector2::Scale(c->anchorMax, out.viewSize) + c->offsetMax();
    return true;
}

float ScrollRect::NormalizedOn(int axis) const {
    Bounds b;
    if (!ReadBounds(b))
        return 0;
    const float contentSize = On(b.contentMax, axis) - On(b.contentMin, axis);
    const float viewSize = On(b.viewSize, axis);
    const float hidden = contentSize - viewSize;
    // Nothing, or almost nothing, is hidden here, and dividing by that would give a meaningless or
    // infinite ratio.
    if (hidden <= 0 || std::fabs(hidden) < 1e-4f)
        return On(b.contentMin, axis) < 0 ? 1.0f : 0.0f;
    // With a view of 100 and a content of 200, a lower edge at -50 reads 50 / 100 = 0.5, and one
    // at -100 reads 1.
    return (0 - On(b.contentMin, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds b;
    if (!ReadBounds(b))
        return;
    RectTransform& c = *content.Get();
    const float hidden = (On(b.contentMax, axis) - On(b.contentMin, axis)) - On(b.viewSize, axis);
    // Inverse of NormalizedOn: with 100 units hidden, 0.25 asks for a lower edge at -25.
    const float targetMin = 0 - value * hidden;
    Vector2 position = c.anchoredPosition;
    const float moved = targetMin - On(b.contentMin, axis);
    if (std::fabs(moved) <= 0.01f)
        return;
    // The anchored position has another origin than the bounds, but both move one for one, so the
    // difference is added instead of the target being assigned.
    On(position, axis) += moved;
    c.anchoredPosition = position;
    On(velocity, axis) = 0;
}

float ScrollRect::ScaleFactor() const {
    const Canvas* canvas = Canvas::Of(gameObject());
    const float scale = canvas ? canvas->rootCanvas().scaleFactor : 1;
    // OnDrag divides by this, hence 1 for a scale that is zero or negative.
    return scale > 0 ? scale : 1;
}

Vector2 ScrollRect::Restrict(Vector2 position) const {
    if (movementType == MovementType::Unrestricted)
        return position;
    Bounds b;
    if (!ReadBounds(b))
        return position;
    // The bounds describe the content where it is now; adding the shift gives its edges at the
    // wished position.
    const Vector2 shift = position - content.Get()->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float min = On(b.contentMin, axis) + On(shift, axis);
        const float max = On(b.contentMax, axis) + On(shift, axis);
        const float view = On(b.viewSize, axis);
        if (max - min <= view) {
            On(position, axis) -= On(shift, axis);  // a content that fits does not move
        } else if (min > 0) {
            // A lower edge at 20 would leave a gap of 20, so the content goes back by 20.
            On(position, axis) -= min;
        } else if (max < view) {
            // The same at the far side: an upper edge at 70 in a view of 100 moves up by 30.
            On(position, axis) += view - max;
        }
    }
    return position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled() || !content)
        return;
    contentStart_ = content.Get()->anchoredPosition;
    dragTotal_ = Vector2::zero;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !content)
        return;
    RectTransform& c = *content.Get();
    // The total is kept unrestricted and applied to the start position. After dragging 30 past an
    // edge, the finger must come back those 30 before the content moves again.
    dragTotal_ += eventData.delta / ScaleFactor();
    Vector2 position = contentStart_ + dragTotal_;
    // A locked axis keeps the content's present position, not the one at the drag's start, so a
    // change made by other code during the drag survives.
    if (!horizontal)
        position.x = c.anchoredPosition.x;
    if (!vertical)
        position.y = c.anchoredPosition.y;
    c.anchoredPosition = Restrict(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const float dt = GetWorld().time().unscaledDeltaTime;
    if (!dragging_ && velocity.sqrMagnitude() > 0 && dt > 0) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (!inertia || !(axis == 0 ? horizontal : vertical)) {
                On(velocity, axis) = 0;
                continue;
            }
            // The power makes the decay independent of the frame rate: two steps of 0.5 s slow the
            // content as much as one of 1 s.
            On(velocity, axis) *= std::pow(decelerationRate, dt);
            // Decay alone only approaches zero, so speeds below 1 unit per second are cut off.
            if (std::fabs(On(velocity, axis)) < 1)
                On(velocity, axis) = 0;
            On(position, axis) += On(velocity, axis) * dt;
        }
        const Vector2 restricted = Restrict(position);
        for (int axis = 0; axis < 2; ++axis) {
            if (On(restricted, axis) != On(position, axis))
                On(velocity, axis) = 0;  // stopped at an edge
        }
        c->anchoredPosition = restricted;
    }
    if (dragging_ && inertia && dt > 0 && havePrevious_) {
        // Blending smooths uneven frames: 10 units in 0.02 s is a speed of 500, and from rest a
        // weight of 0.2 makes the velocity 100. A finger held still before release lowers it
        // again.
        const Vector2 newVelocity = (c->anchoredPosition - previousPosition_) / dt;
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10);
    }
    Bounds b;
    ReadBounds(b);
    const bool changed =
        havePrevious_ &&
        (!(c->anchoredPosition == previousPosition_) || !(b.viewSize == previousBounds_.viewSize) ||
         !(b.contentMin == previousBounds_.contentMin) || !(b.contentMax == previousBounds_.contentMax));
    // Stored before the event fires, so a handler that moves the content is noticed in the next
    // update. The first update only records and fires nothing.
    havePrevious_ = true;
    previousPosition_ = c->anchoredPosition;
    previousBounds_ = b;
    if (changed)
        onValueChanged.Invoke(normalizedPosition());
}

}  // namespace Engine::UI
