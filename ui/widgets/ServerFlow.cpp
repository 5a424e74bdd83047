/*
 * Holds the shared conversations around server calls: error and notice boxes, the daily refresh
 * check, the offer to open the purchase screen, and the writing of item totals. The boxes are
 * built by Message and awaited through Ask, which reduces the answer to a number. The shortage
 * offer chains these steps: ask, pass the daily gate, then open the screen. Managers are looked up
 * at each use and may be absent, and each function has its own fallback for that.
 */
#include "ui/widgets/ServerFlow.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "model/save/User.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/text/RichText.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

// Callers pass a text key with `pure` false, and finished text, already put through NoParse, with
// `pure` true.
std::shared_ptr<PopupMessage::MessageData> Message(std::string text, bool pure, std::string no = "") {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = std::move(text);
    data->Yes = "STRING_CONFIRMATION";
    data->No = std::move(no);
    data->PureMessage = pure;
    return data;
}

// Shows the box and waits for its answer; 0 when no box can be shown (logged).
Engine::Task<int> Ask(std::shared_ptr<PopupMessage::MessageData> data) {
    Screens* screens = Screens::Instance();
    if (!screens) {
        Engine::Log::Error("There is no scene manager to show the message \"" + data->Message + "\"");
        co_return 0;
    }
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> shown =
        screens->PopupWithReturnedData(Global::SceneName::PopupMessage, std::move(data));
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> result = co_await shown;
    // A missing result counts as 0, like a box that could not be shown, so a caller testing for 1
    // takes both as not accepted.
    co_return result ? result->Result : 0;
}

}  // namespace

// The head is taken by reference and a coroutine does not copy it, so the caller must keep it
// alive until the task completes.
Engine::Task<void> ServerFlow::ShowServerError(const Server::ResponseModel::ResponseHead& head) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server) {
        Engine::Log::Error("There is no server manager to show the error \"" + head.errorMessage + "\"");
        co_return;
    }
    std::exception_ptr failure;
    try {
        Engine::Task<void> box = server->ShowErrorBox(head.httpCode, head.errorCode, head.errorMessage);
        co_await box;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation has to reach the awaiting caller; any other failure is only logged, so a
        // broken error box does not fail the flow that reported the error.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::LogFailure("the server's error box", failure);
}

Engine::Task<void> ServerFlow::ShowUnexpectedError() {
    Engine::Task<int> answered = Ask(Message("STRING_ERROR_UNEXPECTED", false));
    co_await answered;
}

Engine::Task<void> ServerFlow::ShowPureMessage(std::string text) {
    Engine::Task<int> answered = Ask(Message(Engine::Text::NoParse(text), true));
    co_await answered;
}

// Returns true when the caller may go on. An empty string from the clock means success, and with
// no clock there is nothing to check. On failure the text is shown when possible, and the answer
// is false either way.
Engine::Task<bool> ServerFlow::PassDailyResetGate() {
    Server::TimeManager* clock = Server::TimeManager::Instance();
    if (!clock)
        co_return true;
    Engine::Task<std::string> refreshed = clock->CheckRefreshTime();
    const std::string failure = co_await refreshed;
    if (failure.empty())
        co_return true;
    Screens* screens = Screens::Instance();
    if (!screens) {
        Engine::Log::Warning("the daily refresh failed and there is no scene manager to say so: " + failure);
        co_return false;
    }
    Engine::Task<void> shown =
        screens->Popup(Global::SceneName::PopupMessage, Message(Engine::Text::NoParse(failure), true));
    co_await shown;
    co_return false;
}

// Declined means the offer was not accepted or could not be made; NotOpened means it was accepted
// but the screen did not open. The outcome for an opened screen depends on the requested way of
// opening.
Engine::Task<ShortageOutcome> ServerFlow::OfferStoreForShortage(ShortageOffer offer) {
    if (!Screens::Instance())
        co_return ShortageOutcome::Declined;
    Engine::Task<int> answered =
        Ask(Message("POPUP_NOT_ENOUGH_CURRENCY", false, offer.withCancel ? "STRING_CANCEL" : ""));
    if (co_await answered != 1)
        co_return ShortageOutcome::Declined;
    Engine::Task<bool> gate = PassDailyResetGate();
    if (!co_await gate)
        co_return ShortageOutcome::NotOpened;
    // Looked up again because the manager may have gone while the box and the daily check were
    // awaited.
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return ShortageOutcome::NotOpened;
    if (!Engine::World::Current().HasScene(Global::SceneName::IAP)) {
        Engine::Log::Info("the purchase screen \"s_iap\" is not there to open for a shortage");
        co_return ShortageOutcome::NotOpened;
    }
    // Runs after every check, so an early return leaves the caller's state untouched. If opening
    // then throws, the hook has already run although the outcome is NotOpened.
    if (offer.beforeOpen)
        offer.beforeOpen();
    auto data = std::make_shared<Rpg::SceneManager::Data>();
    data->URLTapIndex = "2-0";
    std::exception_ptr failure;
    try {
        // The full-screen way reports StoreOpened without waiting for the player to leave, whereas
        // the popup way waits until the screen is closed.
        if (offer.opening == StoreOpening::FullScreen) {
            Engine::Task<void> opened =
                screens->AsyncView(Global::SceneName::IAP, true, std::move(data), true);
            co_await opened;
            co_return ShortageOutcome::StoreOpened;
        }
        Engine::Task<void> closed = screens->PopupAndClose(Global::SceneName::IAP, std::move(data));
        co_await closed;
        co_return ShortageOutcome::StoreClosed;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    Engine::LogFailure("opening the purchase screen for a shortage", failure);
    co_return ShortageOutcome::NotOpened;
}

int ServerFlow::Gain(const Server::SaveModel::User& user, const std::string& itemId, int newTotal) {
    const auto held = user.inventory.items.find(itemId);
    // An item missing from the inventory counts as 0 held. A new total of 120 gives a gain of 20
    // with 100 held and 120 with none; a lower total gives a negative gain.
    const long long before = held == user.inventory.items.end() ? 0 : held->second;
    // Computed in long long so that the difference cannot overflow int, then clamped: 2147483647
    // minus -1 is 2147483648 and comes back as 2147483647.
    const long long gain = static_cast<long long>(newTotal) - before;
    return static_cast<int>(
        std::clamp<long long>(gain, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The totals are absolute amounts, not increments; the returned map holds the change of each item
// and is empty when there is no document.
std::map<std::string, int> ServerFlow::WriteTotals(const std::map<std::string, int>& totals) {
    std::map<std::string, int> gains;
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData) {
        Engine::Log::Error("There is no player document to write the item totals into");
        return gains;
    }
    for (const auto& [itemId, total] : totals) {
        // The gain must be taken before the write, since it is measured against the amount still
        // in the document.
        gains[itemId] = Gain(*server->SaveData, itemId, total);
        server->UpdateInventoryItem(itemId, total);
    }
    return gains;
}

}  // namespace Brennic::Ui::InGame
