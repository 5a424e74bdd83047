#pragma once

#include <exception>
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

// The conventions every feature screen follows around the game server, in one place: the guarded
// flow of a request and the application of its answer, the road of a premium-currency shortage, the
// gains of absolute totals, and messages that show a server's text as plain text. Main thread only.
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
    // Premium currency ("CUR2") short: the box "POPUP_NOT_ENOUGH_CURRENCY" (confirm and cancel); a
    // confirmation awaits the daily reset check and opens the purchase screen full-screen on its
    // tab "2-0". Completes when the box is answered (and the screen opened).
    static Engine::Task<void> ShowNotEnoughPremium();

    // What an answer's absolute total of an item gained: the new total minus the count held just
    // before (0 for an item the inventory lacks).
    static int Gain(const Server::SaveModel::User& user, const std::string& itemId, int newTotal);
    // Writes each absolute total through the server manager's item update and returns the gains.
    static std::map<std::string, int> WriteTotals(const std::map<std::string, int>& totals);
};

}  // namespace Brennic::Ui::InGame
