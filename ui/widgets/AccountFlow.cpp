/*
 * Coroutines and lookups that join the account screens to the shared server flow, the scene
 * manager and the player's save data. Box builds the data that ShowBox and AskBox pass to the
 * PopupMessage scene, while the failure helpers wait on boxes the server flow shows itself. The
 * scene manager and the server manager are looked up on each call, since either may be absent.
 */
#include "ui/widgets/AccountFlow.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "model/response/ResponseHead.h"
#include "platform/core/Guard.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Account::AccountFlow {

namespace {
using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
}  // namespace

std::shared_ptr<Rpg::SceneManager::Data> Box(std::string message, bool pure, std::string no) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = std::move(message);
    data->Yes = "STRING_CONFIRMATION";
    data->No = std::move(no);
    data->PureMessage = pure;
    return data;
}

Engine::Task<bool> ShowIfFailed(const Server::ResponseModel::ResponseHead& head) {
    // An empty error message is the only sign of success looked at here; no other field of the
    // head is tested.
    if (head.errorMessage.empty())
        co_return false;
    Engine::Task<void> shown = InGame::ServerFlow::ShowServerError(head);
    co_await shown;
    co_return true;
}

Engine::Task<void> ShowFailure(std::string what, std::exception_ptr failure) {
    // Logged before the box opens, so the cause is on record even if showing the box fails.
    Engine::LogFailure(what, failure);
    Engine::Task<void> shown = InGame::ServerFlow::ShowUnexpectedError();
    co_await shown;
}

Engine::Task<void> ShowBox(std::shared_ptr<Rpg::SceneManager::Data> box) {
    if (Screens* screens = Screens::Instance())
        co_await screens->Popup(Global::SceneName::PopupMessage, std::move(box));
}

Engine::Task<int> AskBox(std::shared_ptr<Rpg::SceneManager::Data> box) {
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return 0;
    const auto answer =
        co_await screens->PopupWithReturnedData(Global::SceneName::PopupMessage, std::move(box));
    // Popup data that comes back null also reads as 0, so a caller can't tell it from a missing
    // scene manager.
    co_return answer ? answer->Result : 0;
}

int CountOf(std::string_view itemId) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return 0;
    const auto& items = server->SaveData->inventory.items;
    const auto found = items.find(std::string(itemId));
    return found == items.end() ? 0 : found->second;
}

Rpg::Utils::DictReward WriteTotals(const std::map<std::string, int>& totals) {
    Rpg::Utils::DictReward gains;
    // The qualified name is needed: a bare WriteTotals here would call this very function.
    for (const auto& [itemId, gain] : InGame::ServerFlow::WriteTotals(totals))
        gains.Set(itemId, gain);
    return gains;
}

}  // namespace Brennic::Ui::Account::AccountFlow
