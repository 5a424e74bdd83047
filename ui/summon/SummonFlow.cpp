/*
 * Coroutines that run the message boxes of the summon screens, plus one inventory lookup. A
 * manager is fetched through Instance() at the point of use and tested for null, and a missing one
 * skips its step or ends the flow. Box builds the payload for the three popups opened here; the
 * server's error box goes through ServerManager instead. Callers must co_await the tasks so that
 * their own steps wait until the player has closed the box.
 */
#include "ui/summon/SummonFlow.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "model/response/ResponseHead.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui::Gacha::SummonFlow {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

std::shared_ptr<PopupMessage::MessageData> Box(std::string message, bool pure, std::string no) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = std::move(message);
    data->Yes = "STRING_CONFIRMATION";
    data->No = std::move(no);
    data->PureMessage = pure;
    return data;
}

}  // namespace

Engine::Task<bool> ShowIfFailed(const Server::ResponseModel::ResponseHead& head) {
    // Success is judged by an empty errorMessage alone; httpCode and errorCode are passed on for
    // display but do not decide.
    if (head.errorMessage.empty())
        co_return false;
    if (Server::ServerManager* server = Server::ServerManager::Instance())
        co_await server->ShowErrorBox(head.httpCode, head.errorCode, head.errorMessage);
    // Still true when there is no server manager to show the box, so the caller stops on a failed
    // response either way.
    co_return true;
}

Engine::Task<void> ShowFailure(std::string what, std::exception_ptr failure) {
    // Logged before the screen manager is looked up, so the failure leaves a trace even when no
    // box can be shown.
    Engine::LogFailure(what, failure);
    if (Screens* screens = Screens::Instance())
        co_await screens->PopupAndClose(Global::SceneName::PopupMessage,
                                        Box(Engine::DescribeException(failure), true, ""));
}

Engine::Task<void> PremiumShortage() {
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto answer = co_await screens->PopupWithReturnedData(
        Global::SceneName::PopupMessage, Box("POPUP_NOT_ENOUGH_CURRENCY", false, "STRING_CANCEL"));
    // Closing without an answer counts as cancelling, like any Result other than 1.
    if (!answer || answer->Result != 1)
        co_return;
    std::string refused;
    if (Server::TimeManager* clock = Server::TimeManager::Instance())
        refused = co_await clock->CheckRefreshTime();
    // Fetched again because the manager may have gone away while the coroutine was suspended
    // above.
    screens = Screens::Instance();
    if (!screens)
        co_return;
    if (refused.empty()) {
        auto data = std::make_shared<Rpg::SceneManager::Data>();
        data->URLTapIndex = "2-0";
        co_await screens->AsyncView(Global::SceneName::IAP, true, data, true);
    } else {
        co_await screens->PopupAndClose(Global::SceneName::PopupMessage, Box(refused, true, ""));
    }
}

int CountOf(std::string_view itemId) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return 0;
    const auto& items = server->SaveData->inventory.items;
    const auto found = items.find(std::string(itemId));
    return found == items.end() ? 0 : found->second;
}

}  // namespace Brennic::Ui::Gacha::SummonFlow
