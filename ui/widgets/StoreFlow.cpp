/*
 * Small helpers that store screens call around a server request, with nothing kept between calls.
 * Failed and ShowException both leave the box itself to ServerFlow and finish only after it does,
 * so a caller that awaits them goes on once the player has closed it. Held reads the inventory in
 * the server manager's save data, while the colour and toast helpers turn a shortage into
 * something the player sees.
 */
#include "ui/widgets/StoreFlow.h"

#include <memory>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::StoreFlow {

// The answer is taken by reference and passed on the same way, so the caller must keep it alive
// until the task completes.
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

void ToastShortage(const std::string& itemId) {
    // The id is appended unchanged: an `itemId` of "gold" looks up "NOT_ENOUGH_gold".
    const std::string key = "NOT_ENOUGH_" + itemId;
    LocalizationManager* texts = LocalizationManager::Instance();
    // With no toast hook set the shortage passes silently; without a localization manager the raw
    // key is shown.
    if (const auto& toast = Game::GameFlowSeams::Current().popupToastMessage)
        toast(texts ? texts->GetString(key) : key);
}

std::string Describe(const std::exception_ptr& exception) {
    return Engine::DescribeException(exception);
}

}  // namespace Brennic::Ui::StoreFlow
