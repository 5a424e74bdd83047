#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "model/response/ResponseHead.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Guard.h"
#include "platform/core/Task.h"

namespace Brennic::Server::SaveModel {
struct User;
}

namespace Brennic::Ui::InGame {

// How the purchase screen "s_iap" opens at the end of a shortage road.
enum class StoreOpening {
    // A full-screen view over the caller, shown at once; the road ends once it is open.
    FullScreen,
    // A popup over the caller; the road ends once the player has closed it again.
    PopupUntilClosed,
};
// What came of a shortage road.
enum class ShortageOutcome {
    // The player said no (or there is no scene manager to ask with).
    Declined,
    // The player said yes but the store stayed shut: the daily check failed (its text was shown),
    // or the purchase screen is not there (logged).
    NotOpened,
    // `FullScreen`: the purchase screen is open over the caller.
    StoreOpened,
    // `PopupUntilClosed`: the purchase screen was open and the player has closed it.
    StoreClosed,
};
// How a shortage road asks and opens; the default asks with a cancel button and opens full screen.
struct ShortageOffer {
    StoreOpening opening = StoreOpening::FullScreen;
    // The box's second button "STRING_CANCEL"; without it only the back key declines.
    bool withCancel = true;
    // Runs once the player said yes and the day passed its check, just before the store opens.
    std::function<void()> beforeOpen;
};

// The conventions every feature screen follows around the game server, in one place: the guarded
// flow of a request and the application of its answer, the daily-reset gate, the road of a currency
// shortage to the purchase screen, the gains of absolute totals, and messages that show a server's
// text as plain text. Main thread only.
class ServerFlow {
public:
    ServerFlow() = delete;

    // Awaits `request`; a response with an `errorMessage` goes to the server's error box and the
    // flow ends (false); otherwise `apply(response)` runs and the flow succeeds (true). Anything
    // thrown on the way ends the flow with a generic message box; its detail, named by `what`, goes
    // only to the log. A cancellation passes through.
    template <class Response, class Apply>
    static Engine::Task<bool> Run(std::string what, Engine::Task<Response> request, Apply apply) {
        std::exception_ptr failure;
        try {
            Response response = co_await request;
            if (!response.errorMessage.empty()) {
                Engine::Task<void> shown = ShowServerError(response);
                co_await shown;
                co_return false;
            }
            apply(response);
            co_return true;
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        Engine::LogFailure(what, failure);
        Engine::Task<void> shown = ShowUnexpectedError();
        co_await shown;
        co_return false;
    }

    // The server's error box for a failed response head; completes when it is closed. A box that
    // cannot be shown is logged.
    static Engine::Task<void> ShowServerError(const Server::ResponseModel::ResponseHead& head);
    // The generic message box of a flow that failed inside the client: "STRING_NOTICE",
    // "STRING_ERROR_UNEXPECTED", "STRING_CONFIRMATION", no second button.
    static Engine::Task<void> ShowUnexpectedError();
    // The message box with `text` shown as written (its markup does not parse): title
    // "STRING_NOTICE", confirm "STRING_CONFIRMATION", no second button. Completes when closed.
    static Engine::Task<void> ShowPureMessage(std::string text);
    // The daily-reset gate before a screen whose contents depend on the server day: awaits the
    // server clock's refresh check; true when the screen may open. A failed refresh (its error box
    // already shown) is shown in the message popup "s_popupMessage" (title "STRING_NOTICE", the
    // failure's text verbatim and never read as markup, one button "STRING_CONFIRMATION"), awaited
    // until that popup is up, and gives false. Without a server clock the gate is open.
    static Engine::Task<bool> PassDailyResetGate();
    // The one road of a currency too short to pay with: the box "POPUP_NOT_ENOUGH_CURRENCY" (title
    // "STRING_NOTICE", confirm "STRING_CONFIRMATION", and "STRING_CANCEL" unless left out); a yes
    // passes the daily-reset gate and opens the purchase screen "s_iap" on its premium tab "2-0" the
    // way `offer.opening` says. The caller learns from the outcome whether the store opened; a
    // caller that opened it as a popup puts its own HUD back once it is closed.
    static Engine::Task<ShortageOutcome> OfferStoreForShortage(ShortageOffer offer = {});

    // What an answer's absolute total of an item gained: the new total minus the count held just
    // before (0 for an item the inventory lacks).
    static int Gain(const Server::SaveModel::User& user, const std::string& itemId, int newTotal);
    // Writes each absolute total through the server manager's item update and returns the gains.
    static std::map<std::string, int> WriteTotals(const std::map<std::string, int>& totals);
};

}  // namespace Brennic::Ui::InGame
