#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "model/response/ResponseHead.h"
#include "platform/core/Task.h"

// The store screens' small helpers around the game server. The error and exception boxes, like the
// road of a shortage to the purchase screen, are the screens' shared ones (ServerFlow).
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
// Too little of `itemId` (any item but the premium currency, whose shortage offers the purchase
// screen) for a purchase: the HUD's toast of the key "NOT_ENOUGH_" + `itemId`; the store stays shut.
void ToastShortage(const std::string& itemId);
// The notice of a purchase the store still holds when its popup closes
// ("STRING_CONTENT_GOOGLE_PURCHASE_SLOW", one button); completes once the box is open. Nothing without a
// scene manager.
Engine::Task<void> ShowSlowPurchaseNotice();
// The text of the exception in flight.
std::string Describe(const std::exception_ptr& exception);

}  // namespace Brennic::Ui::StoreFlow
