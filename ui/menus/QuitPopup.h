#pragma once

#include <string>

#include "platform/core/Task.h"

namespace Brennic::Ui::MainMenu {

// The quit confirmation the main tab screens answer the back key with: logs `openLine`, asks
// "POPUP_EXIT" in the message popup (confirm and cancel), logs "Close popup " and the answer, and
// asks the device to quit when the answer is 1. Any other answer, or no scene manager, leaves the
// game running. Main thread only.
Engine::Task<void> AskToQuit(std::string openLine);

}  // namespace Brennic::Ui::MainMenu
