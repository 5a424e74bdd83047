/*
 * Plays a restartable rise-and-fade on a canvas group, with the caller's tween handle linking one
 * call to the next.
 */
#include "ui/heroes/GainsText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace Brennic::Ui::InGame {

Engine::Tween PlayGainsText(Engine::UI::CanvasGroup& group, Engine::Vector3 rest, Engine::Tween& running) {
    // The old sequence is stopped before the reset, so it cannot overwrite the position and alpha
    // set next.
    running.Kill();
    Engine::Transform& at = group.transform();
    at.localPosition = rest;
    group.alpha = 0;
    Engine::Tween sequence = Engine::Tweens::Sequence();
    sequence.SetTarget(group);
    sequence.Append(Engine::Tweens::LocalMoveY(at, 140, 1));
    sequence.Join(Engine::Tweens::Fade(group, 1, 0.25f));
    // The fade-out runs from 0.5 to 0.75 s, so the text is already invisible for the last quarter
    // of the rise.
    sequence.Insert(0.5f, Engine::Tweens::Fade(group, 0, 0.25f));
    running = sequence;
    return sequence;
}

}  // namespace Brennic::Ui::InGame
