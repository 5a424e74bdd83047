#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "model/response/ResponseHead.h"
#include "platform/core/Task.h"

// The store screens' small helpers around the game server. The error and exception boxes are the
// screens' shared ones (ServerFlow); the premium shortage road here also tells its caller when the
// purchase screen opens and does not open it after a failed daily check.
namespace Engine::UI {
class Text;
}

namespace Brennic::Ui::StoreFlow {

// Shows the error box of a failed answer and completes when it is closed; false at once (nothing
// shown) for a success.
Engine::Task<bool> Failed(const Server::ResponseModel::ResponseHead& response);
// The shared box of a flow that ended with an exception; its text goes only to the log.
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
// The notice of a purchase the store still holds when its popup closes
// ("STRING_CONTENT_GOOGLE_PURCHASE_SLOW", one button); completes once the box is open. Nothing without a
// scene manager.
Engine::Task<void> ShowSlowPurchaseNotice();
// The text of the exception in flight.
std::string Describe(const std::exception_ptr& exception);

}  // namespace Brennic::Ui::StoreFlow
