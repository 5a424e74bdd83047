#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

// A scroll view: a content rectangle moved inside a viewport by drags, with inertia after release.
// The content's anchored position is the state; the normalised positions are read from it and the
// two rectangles (0 to 1 each way; horizontal 0 is the left edge, vertical 1 the top), so scrolling
// needs a content larger than the viewport (an axis whose content fits reads 0, or 1 when the content
// sits below the view's start, and does not move). The content is taken to be a direct child of the
// viewport (of this object when `viewport` is not set); rotation and scale are not looked at.
// Elastic movement is treated as clamped: the content never leaves the viewport's edges. onValueChanged
// fires in the late update of a frame in which the content moved or either rectangle changed size.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of the speed kept after one second
    Vector2 velocity;                 // content units per second
    Event<Vector2> onValueChanged{*this};

    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    // Moves the content so that the position reads `value` (not clamped) and stops the motion on that
    // axis.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(const Vector2& value);
    // Stops the inertial movement.
    void StopMovement() { velocity = Vector2::zero; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 viewSize;
        Vector2 contentMin;  // relative to the viewport's lower-left corner
        Vector2 contentMax;
    };
    bool ReadBounds(Bounds& out) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // `position` for the content, kept inside the viewport unless the movement is unrestricted.
    Vector2 Restrict(Vector2 position) const;
    float ScaleFactor() const;

    bool dragging_ = false;
    Vector2 contentStart_;
    Vector2 dragTotal_;
    bool havePrevious_ = false;
    Vector2 previousPosition_;
    Bounds previousBounds_;
};

}  // namespace Engine::UI
