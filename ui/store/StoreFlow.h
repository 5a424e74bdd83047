#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "model/response/ResponseHead.h"
#include "platform/core/Task.h"

// How the store screens' flows that call the game server end: an error answer goes to the server's
// error box and ends the flow; an exception ends it with a plain message box.
namespace Engine::UI {
class Text;
}

namespace Brennic::Ui::StoreFlow {

// Shows the error box of a failed answer and completes when it is closed; false at once (nothing
// shown) for a success.
Engine::Task<bool> Failed(const Server::ResponseModel::ResponseHead& response);
// The plain message box of a flow that ended with an exception (title "STRING_NOTICE", the text,
// confirm "STRING_CONFIRMATION", no second button); completes once it is open.
Engine::Task<void> ShowException(std::string text);
// The player's count of an item; 0 when the inventory does not hold it (or there is no player).
std::int64_t Held(const std::string& itemId);
// Sets a price label white when the player can pay, red otherwise.
void SetPriceColour(Engine::UI::Text* text, bool enough);
// A short premium currency: asks whether to buy more ("POPUP_NOT_ENOUGH_CURRENCY"); on yes brings
// the daily state up to date and opens the purchase screen full-screen on "2-0" (calling
// `beforeOpen` first), or shows the server's text when the daily check failed. True when the
// purchase screen was opened.
Engine::Task<bool> PremiumShortage(std::function<void()> beforeOpen = {});
// The text of the exception in flight.
std::string Describe(const std::exception_ptr& exception);

}  // namespace Brennic::Ui::StoreFlow
