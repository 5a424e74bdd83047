#pragma once

#include <string>

#include "platform/core/Component.h"

// An info button: a tap opens the help popup "s_popupInfo" with this button's text key. All the
// info buttons of a world share one popup argument, of which only the key changes.
class ButtonFeatureInfo final : public Engine::Component {
public:
    // The localisation key of the help text.
    std::string localizedKey;

    // Opens the popup without waiting for it; nothing happens before the scene manager exists.
    void OnClicked();
};
