#pragma once

#include <string>

#include "platform/core/Task.h"

namespace Brennic::Ui::MainMenu {

// The road of a currency shortage in the popups that buy with it: "POPUP_NOT_ENOUGH_CURRENCY"
// (confirm and cancel); a confirmation passes the daily-reset gate, opens the store "s_iap" on its
// premium tab ("2-0") as a popup until it closes, and then shows the whole HUD again. Cancel, a
// failed gate or no scene manager end it; a store that is not there is logged by `who`. Main
// thread only.
Engine::Task<void> OfferStoreForShortage(std::string who);

}  // namespace Brennic::Ui::MainMenu
