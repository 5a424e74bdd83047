#pragma once

#include "platform/core/Task.h"

namespace Brennic::Ui {

// The network retry box on the always-on-top message box: "STRING_ALERT", "STRING_NETWORK_ERROR"
// and the button "STRING_RETRY" ("Alert", "Network Error" and "Retry" while the texts are not
// loaded). Completes with true once the player has pressed the button; at once with false, and a
// logged warning, when there is no message box to show it on.
Engine::Task<bool> ShowNetworkRetryBox();

}  // namespace Brennic::Ui
