/*
 * Switches a toggle and settles the result with its group before firing the event. The group calls
 * back into Set on the other toggles, which relies on isOn_ being updated first: they may go off
 * because this one already counts as on.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace Engine::UI {

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value)
        return;
    isOn_ = value;
    ToggleGroup* g = group();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // Switching off the group's last lit toggle is undone here when the group forbids it.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::JoinGroup(ToggleGroup* g) {
    if (!g || !IsActive())
        return;
    g->RegisterToggle(*this);
    if (isOn_)
        g->NotifyToggleOn(*this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group())
        old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(g);
    JoinGroup(g);
}

void Toggle::OnEnable() {
    JoinGroup(group());
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group())
        g->UnregisterToggle(*this);
}

}  // namespace Engine::UI
