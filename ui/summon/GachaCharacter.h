#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace Brennic::Ui {

// The animated figure that decorates the summoning screen; the layout decides what plays it.
class GachaCharacter final : public Engine::Component {
public:
    enum class GachaCharacterAnimation { Action1 = 0, Action2 = 1 };

    Engine::Ref<Engine::Animator> animator;

    // The name hashes of the two triggers, computed once per run.
    static int TriggerAction1Hash();
    static int TriggerAction2Hash();

    // "TriggerAction1" for Action1, "TriggerAction2" for Action2, the trigger of id 0 otherwise.
    void TriggerAnimation(GachaCharacterAnimation action);
};

}  // namespace Brennic::Ui
