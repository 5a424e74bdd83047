#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Brennic::Ui::MainMenu {

// Opens the screen `key` full screen and at once with the tab screen's input group `input` off
// until the opening is over: with `dailyGate`, the daily-reset gate first (a failed check shows its
// notice and opens nothing). A key nobody registered, a failed opening or a gate that throws is
// logged by `who`; on every path the input is given back, if the group is still there. Main thread
// only.
Engine::Task<void> OpenGuarded(Engine::Ref<Engine::UI::CanvasGroup> input, std::string key, bool dailyGate,
                               std::string who);

}  // namespace Brennic::Ui::MainMenu
