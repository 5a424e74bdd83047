#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

// An on/off switch. A click while active and interactable flips it. In an active group that does not
// allow switching off, the toggle that is on stays on when clicked (its event fires again with true),
// and turning one on turns the others off first, each firing its event with false before the new
// one fires with true.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged{*this};

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value changes (see the group rules above).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Moves the toggle into `group` (null: out of any); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void JoinGroup(ToggleGroup* group);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine::UI
