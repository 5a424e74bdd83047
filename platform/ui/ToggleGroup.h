#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::UI {

class Toggle;

// Keeps at most one of its toggles on (exactly one, unless `allowSwitchOff`). Toggles join it while
// they are enabled on active objects. When it starts or is enabled and none is on, the first toggle
// that joined is turned on; when several are on, all but the first are turned off.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off, this once even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();
    // Turns every other toggle off (what a toggle does when it comes on).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> Members() const;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine::UI
