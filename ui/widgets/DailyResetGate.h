#pragma once

#include "platform/core/Task.h"

namespace Brennic::Ui::MainMenu {

// The daily-reset gate before a screen whose contents depend on the server day: awaits the server
// clock's refresh check; true when the screen may open. A failed refresh (its error box already
// shown) is shown in the message popup "s_popupMessage" (title "STRING_NOTICE", the failure's text
// verbatim and never read as markup, one button "STRING_CONFIRMATION"), awaited until that popup is up, and
// gives false. Without a server clock the gate is open. Main thread only.
Engine::Task<bool> PassDailyResetGate();

}  // namespace Brennic::Ui::MainMenu
