/*
 * Turns the shared message box into an awaitable prompt: the caller suspends until the box's task
 * completes.
 */
#include "framework/ui/RetryBox.h"

#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/Log.h"

namespace Brennic::Ui {

Engine::Task<bool> ShowNetworkRetryBox() {
    OverlayMessageBox* box = OverlayMessageBox::Instance();
    // Nothing suspends on this path, so a caller that loops on the result must take false as a
    // reason to stop.
    if (!box) {
        Engine::Log::Warning("retry box: there is no message box to show it on");
        co_return false;
    }
    Engine::Task<void> shown = box->Show(LocalizedOrEnglish("STRING_ALERT", "Alert"),
                                         LocalizedOrEnglish("STRING_NETWORK_ERROR", "Network Error"),
                                         LocalizedOrEnglish("STRING_RETRY", "Retry"));
    co_await shown;
    co_return true;
}

}  // namespace Brennic::Ui
