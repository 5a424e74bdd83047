#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Brennic::Ui::InGame {

// The rising gains text of the hero and equipment level-ups: the group goes back to `rest` at alpha
// 0 and the running sequence is killed; then it rises to local Y 140 over 1 s while it fades in over
// 0.25 s and, after 0.5 s, out again over 0.25 s. Returns the new sequence (bound to the group).
Engine::Tween PlayGainsText(Engine::UI::CanvasGroup& group, Engine::Vector3 rest, Engine::Tween& running);

}  // namespace Brennic::Ui::InGame
