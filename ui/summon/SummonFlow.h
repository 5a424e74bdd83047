#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Task.h"

namespace Brennic::Server::ResponseModel {
struct ResponseHead;
}

// The conventions the summon screens' server flows share: a failed response goes to the server's
// error box, a flow that throws ends in a plain message box, the premium currency's shortage road,
// and counts read as the gains are measured. Main thread only.
namespace Brennic::Ui::Gacha::SummonFlow {

// When `head` reports a failure: shows the server's error box, waits for it and answers true.
// A success answers false at once.
Engine::Task<bool> ShowIfFailed(const Server::ResponseModel::ResponseHead& head);
// The plain message box of a flow that ended with `failure` (logged with `what`), awaited.
Engine::Task<void> ShowFailure(std::string what, std::exception_ptr failure);
// The premium currency is short: the not-enough box; its confirm awaits the daily reset check and
// then opens the purchase screen on its premium tab (or shows the check's error text).
Engine::Task<void> PremiumShortage();
// The player's count of an item; 0 when the player document lacks it (or there is none).
int CountOf(std::string_view itemId);

}  // namespace Brennic::Ui::Gacha::SummonFlow
