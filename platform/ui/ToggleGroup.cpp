/*
 * Holds the toggles that have joined, in order, and enforces the limit on how many are on. It
 * changes them through their own setters, so Toggle::Set calls back into the group while these
 * loops run.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Engine::UI {

// Skips references that no longer resolve. Callers walk this copy, so event handlers that register
// or unregister toggles do not disturb their loops.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get())
            out.push_back(t);
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& ref : toggles_) {
        if (ref == &toggle)
            return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& ref) { return !ref || ref == &toggle; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members()) {
        if (t->isOn())
            return true;
    }
    return false;
}

// Active here means on; whether a toggle is enabled is not checked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members()) {
        if (t->isOn())
            out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

// `toggle` should already be on: otherwise, in an active group that forbids switching off, the
// last of the others would turn itself back on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Members()) {
        if (t == &toggle)
            continue;
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Without this the last toggle would be refused when it tries to go off.
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto members = Members();
    if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
        members.front()->SetIsOn(true);
        NotifyToggleOn(*members.front());
    }
    auto on = ActiveToggles();
    // Starts at 1 because the earliest joined toggle stays on, which also lets the rest go off.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

}  // namespace Engine::UI
