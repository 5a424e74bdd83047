/*
 * Asks for confirmation in a coroutine that is suspended while the popup is open, then turns the
 * answer into a quit request or into nothing.
 */
#include "ui/menus/QuitPopup.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"

namespace Brennic::Ui::MainMenu {

Engine::Task<void> AskToQuit(std::string openLine) {
    Engine::Log::Info(openLine);
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens)
        co_return;
    // Filled completely before the call below, which takes over this function's pointer to it.
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = "POPUP_EXIT";
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Game::Constant::Global::SceneName::PopupMessage, std::move(message));
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    // An answer that comes back null counts as 0, so it is logged as 0 and does not quit.
    const int result = answer ? answer->Result : 0;
    Engine::Log::Info("Close popup " + std::to_string(result));
    if (result == 1)
        Engine::World::Current().Get<Engine::Device>().Quit();
}

}  // namespace Brennic::Ui::MainMenu
