#pragma once

#include <functional>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "server/manager/ServerManager.h"
#include "ui/leaderboards/BoardCache.h"
#include "ui/widgets/AccountFlow.h"

namespace Brennic::Ui::WallOfHonor {

// The leaderboard screens' load step for `key`: a fresh kept reply is shown at once; otherwise the
// server manager is asked (`operation` with `request`), a failed reply shows the game's box and keeps
// nothing, and `read` turns the reply into the kept value, shown while `screen` lives and `key` is
// still the one it shows (`stillShown`; a later opening may have started meanwhile).
template <class Screen, class Key, class Value, class Request, class Response, class Read>
Engine::Task<void> LoadBoard(Screen& screen, BoardCache<Key, Value>& cache, Key key, Request request,
                             Engine::Task<Response> (Server::ServerManager::*operation)(const Request&),
                             Read read, std::function<bool()> stillShown, std::function<void()> show) {
    Engine::Ref<Screen> self(&screen);
    if (cache.IsFresh(key)) {
        show();
        co_return;
    }
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return;
    const Response response = co_await (server->*operation)(request);
    if (co_await Account::AccountFlow::ShowIfFailed(response) || !self)
        co_return;
    cache.Keep(key, read(response));
    if (stillShown())
        show();
}

}  // namespace Brennic::Ui::WallOfHonor
