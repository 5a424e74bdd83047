#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/scenes/Data.h"
#include "platform/core/Task.h"
#include "server/rules/Utilities.h"

namespace Brennic::Server::ResponseModel {
struct ResponseHead;
}

// The conventions the account and leaderboard screens' server flows share: a failed response goes
// to the server's error box, a flow that throws ends in a plain message box, the message boxes of
// these screens, and item totals written as the gains are measured. Main thread only.
namespace Brennic::Ui::Account::AccountFlow {

// A message box's opening argument: title "STRING_NOTICE", confirm "STRING_CONFIRMATION", the
// second button `no` (none when empty); `message` is a text key unless `pure`.
std::shared_ptr<Rpg::SceneManager::Data> Box(std::string message, bool pure = false, std::string no = {});
// When `head` reports a failure: shows the server's error box, waits for it and answers true.
// A success answers false at once.
Engine::Task<bool> ShowIfFailed(const Server::ResponseModel::ResponseHead& head);
// The plain message box of a flow that ended with `failure` (logged with `what`); completes once
// the box is open.
Engine::Task<void> ShowFailure(std::string what, std::exception_ptr failure);
// Opens a message box and completes once it is open; nothing without a screen stack.
Engine::Task<void> ShowBox(std::shared_ptr<Rpg::SceneManager::Data> box);
// Opens a message box and yields its result (0 without a screen stack).
Engine::Task<int> AskBox(std::shared_ptr<Rpg::SceneManager::Data> box);
// The player's count of an item; 0 when the player document lacks it (or there is none).
int CountOf(std::string_view itemId);
// Writes each absolute total through the server manager and gives what each item gained: its new
// total minus the count read just before writing it, in the order of `totals`.
Rpg::Utils::DictReward WriteTotals(const std::map<std::string, int>& totals);

}  // namespace Brennic::Ui::Account::AccountFlow
