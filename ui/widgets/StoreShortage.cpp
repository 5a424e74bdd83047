/*
 * Runs a shortage as one coroutine: question, day gate, store popup, HUD. Each stage awaits the
 * one before it, and a refusal returns early without touching the HUD. The HUD step is reached
 * only after a confirmed question and a passed gate.
 */
#include "ui/widgets/StoreShortage.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/widgets/DailyResetGate.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::MainMenu {

Engine::Task<void> OfferStoreForShortage(std::string who) {
    using Global = Game::Constant::Global;
    using Screens = Rpg::SceneManager::SceneManager;
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto message = std::make_shared<Ui::PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = "POPUP_NOT_ENOUGH_CURRENCY";
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Global::SceneName::PopupMessage, std::move(message));
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    // Only a result of 1 goes on; a box that closes without an answer counts as a no.
    if (!answer || answer->Result != 1)
        co_return;
    Engine::Task<bool> gate = PassDailyResetGate();
    if (!co_await gate)
        co_return;
    // Looked up again because the manager may have changed or gone while the box and the gate were
    // awaited.
    screens = Screens::Instance();
    if (!screens)
        co_return;
    auto store = std::make_shared<Rpg::SceneManager::Data>();
    store->URLTapIndex = "2-0";
    if (Engine::World::Current().HasScene(Global::SceneName::IAP)) {
        Engine::Task<void> closed = screens->PopupAndClose(Global::SceneName::IAP, std::move(store));
        co_await closed;
    } else {
        Engine::Log::Info(who + ": the store \"s_iap\" is not there to open");
    }
    // Runs on both branches, so the HUD setting is also applied when the store scene is absent.
    if (const auto& show = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        show(OverlayShowSetting::All);
}

}  // namespace Brennic::Ui::MainMenu
