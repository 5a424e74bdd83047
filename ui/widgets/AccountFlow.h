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

// What the account and leaderboard screens' flows add to the shared server flow (ServerFlow): the
// message boxes they ask and show, and the failure checks in the shape their flows use. Main thread
// only.
namespace Brennic::Ui::Account::AccountFlow {

// A message box's opening argument: title "STRING_NOTICE", confirm "STRING_CONFIRMATION", the
// second button `no` (none when empty); `message` is a text key unless `pure`.
std::shared_ptr<Rpg::SceneManager::Data> Box(std::string message, bool pure = false, std::string no = {});
// When `head` reports a failure: shows the server's error box, waits for it and answers true.
// A success answers false at once.
Engine::Task<bool> ShowIfFailed(const Server::ResponseModel::ResponseHead& head);
// A flow that ended with `failure`: logged with `what`, then the generic message box.
Engine::Task<void> ShowFailure(std::string what, std::exception_ptr failure);
// Opens a message box and completes once it is open; nothing without a screen stack.
Engine::Task<void> ShowBox(std::shared_ptr<Rpg::SceneManager::Data> box);
// Opens a message box and yields its result (0 without a screen stack).
Engine::Task<int> AskBox(std::shared_ptr<Rpg::SceneManager::Data> box);
// The player's count of an item; 0 when the player document lacks it (or there is none).
int CountOf(std::string_view itemId);
// The gains of absolute totals (ServerFlow::WriteTotals) as the reward popup lists them.
Rpg::Utils::DictReward WriteTotals(const std::map<std::string, int>& totals);

}  // namespace Brennic::Ui::Account::AccountFlow
