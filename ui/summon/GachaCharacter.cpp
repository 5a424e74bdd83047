/*
 * Maps a requested action to an animator trigger: TriggerAnimation picks the hash that the two
 * static functions compute on first use and keep.
 */
#include "ui/summon/GachaCharacter.h"

#include "platform/anim/Animator.h"

namespace Brennic::Ui {

int GachaCharacter::TriggerAction1Hash() {
    static const int hash = Engine::Animator::StringToHash("TriggerAction1");
    return hash;
}

int GachaCharacter::TriggerAction2Hash() {
    static const int hash = Engine::Animator::StringToHash("TriggerAction2");
    return hash;
}

void GachaCharacter::TriggerAnimation(GachaCharacterAnimation action) {
    Engine::Animator* shown = animator.Get();
    // A figure without an animator stays still.
    if (!shown)
        return;
    switch (action) {
        case GachaCharacterAnimation::Action1:
            shown->SetTrigger(TriggerAction1Hash());
            break;
        case GachaCharacterAnimation::Action2:
            shown->SetTrigger(TriggerAction2Hash());
            break;
        default:
            // Reached when a caller casts a number other than 0 or 1 to the enum.
            shown->SetTrigger(0);
            break;
    }
}

}  // namespace Brennic::Ui
