#include "ui/widgets/StoreFlow.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::StoreFlow {

Engine::Task<bool> Failed(const Server::ResponseModel::ResponseHead& response) {
    if (response.errorMessage.empty())
        co_return false;
    Engine::Task<void> shown = InGame::ServerFlow::ShowServerError(response);
    co_await shown;
    co_return true;
}

Engine::Task<void> ShowException(std::string text) {
    Engine::Log::Error("store flow failed: " + text);
    Engine::Task<void> shown = InGame::ServerFlow::ShowUnexpectedError();
    co_await shown;
}

Engine::Task<void> ShowSlowPurchaseNotice() {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        co_return;
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = "STRING_CONTENT_GOOGLE_PURCHASE_SLOW";
    message->Yes = "STRING_CONFIRMATION";
    Engine::Task<void> opened = manager->Popup(Game::Constant::Global::SceneName::PopupMessage, message);
    co_await opened;
}

std::int64_t Held(const std::string& itemId) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return 0;
    const auto& items = server->SaveData->inventory.items;
    auto found = items.find(itemId);
    return found == items.end() ? 0 : found->second;
}

void SetPriceColour(Engine::UI::Text* text, bool enough) {
    if (text)
        text->color = enough ? Engine::Color::white : Engine::Color::red;
}

Engine::Task<bool> PremiumShortage(std::function<void()> beforeOpen) {
    using Rpg::SceneManager::SceneManager;
    SceneManager* manager = SceneManager::Instance();
    if (!manager)
        co_return false;
    auto ask = std::make_shared<PopupMessage::MessageData>();
    ask->Title = "STRING_NOTICE";
    ask->Message = "POPUP_NOT_ENOUGH_CURRENCY";
    ask->Yes = "STRING_CONFIRMATION";
    ask->No = "STRING_CANCEL";
    auto awaited3 = manager->PopupWithReturnedData(Game::Constant::Global::SceneName::PopupMessage, ask);
    auto answer = co_await awaited3;
    if (!answer || answer->Result != 1)
        co_return false;
    std::string failure;
    if (Server::TimeManager* time = Server::TimeManager::Instance()) {
        auto awaited4 = time->CheckRefreshTime();
        failure = co_await awaited4;
    }
    manager = SceneManager::Instance();
    if (!manager)
        co_return false;
    if (!failure.empty()) {
        auto told = std::make_shared<PopupMessage::MessageData>();
        told->Title = "STRING_NOTICE";
        told->Message = failure;
        told->Yes = "STRING_CONFIRMATION";
        told->PureMessage = true;
        auto awaited5 = manager->Popup(Game::Constant::Global::SceneName::PopupMessage, told);
        co_await awaited5;
        co_return false;
    }
    if (beforeOpen)
        beforeOpen();
    auto tab = std::make_shared<Rpg::SceneManager::Data>();
    tab->URLTapIndex = "2-0";
    auto awaited6 = manager->AsyncView(Game::Constant::Global::SceneName::IAP, true, tab, true);
    co_await awaited6;
    co_return true;
}

std::string Describe(const std::exception_ptr& exception) {
    return Engine::DescribeException(exception);
}

}  // namespace Brennic::Ui::StoreFlow
