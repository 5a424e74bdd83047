#include "ui/widgets/DailyResetGate.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "platform/core/Log.h"
#include "platform/text/RichText.h"
#include "server/clock/TimeManager.h"

namespace Brennic::Ui::MainMenu {

Engine::Task<bool> PassDailyResetGate() {
    Server::TimeManager* clock = Server::TimeManager::Instance();
    if (!clock)
        co_return true;
    Engine::Task<std::string> refreshed = clock->CheckRefreshTime();
    const std::string failure = co_await refreshed;
    if (failure.empty())
        co_return true;
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = Engine::Text::NoParse(failure);
    message->Yes = "STRING_CONFIRMATION";
    message->PureMessage = true;
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance()) {
        Engine::Task<void> shown =
            screens->Popup(Game::Constant::Global::SceneName::PopupMessage, std::move(message));
        co_await shown;
    } else {
        Engine::Log::Warning("the daily refresh failed and there is no scene manager to say so: " + failure);
    }
    co_return false;
}

}  // namespace Brennic::Ui::MainMenu
