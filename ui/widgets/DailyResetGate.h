#pragma once

#include "platform/core/Task.h"

namespace Brennic::Ui::MainMenu {

// The daily-reset gate before a screen whose contents depend on the server day; the screens'
// shared one (ServerFlow::PassDailyResetGate), by the name the HUD and the menus call it.
Engine::Task<bool> PassDailyResetGate();

}  // namespace Brennic::Ui::MainMenu
