#pragma once

#include <functional>

#include "platform/core/World.h"

namespace Brennic::Ui::Tutorial {

// The calls the guided tutorial makes into the HUD, which sits beside it, as hook slots of one world;
// the composition root fills them. Main thread only; a hook that throws is logged and the tutorial
// goes on.
class TutorialSeams final : public Engine::WorldService {
public:
    explicit TutorialSeams(Engine::World& /*world*/) {}
    static TutorialSeams& Current() { return Engine::World::Current().Get<TutorialSeams>(); }

    // Rebuilds the HUD's triggered-offer buttons from the player document (OverlayMenu.CheckTriggerOffer),
    // after a tutorial save replaced the offers. Empty: nothing.
    std::function<void()> checkTriggerOffer;
};

}  // namespace Brennic::Ui::Tutorial
