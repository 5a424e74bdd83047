#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::UI {

// The input event system of a scene: pointer events reach widgets only while one is enabled on an
// active object. Each screen scene carries one; when several are enabled, the first one enabled is
// `current` until it is disabled or destroyed. It keeps the selected object (the last selectable
// pressed).
class EventSystem final : public Component {
public:
    // The current world's current event system; null when none is enabled.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* selected) { selected_ = Ref<GameObject>(selected); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
};

}  // namespace Engine::UI
