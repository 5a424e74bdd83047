/*
 * Shows the player network and server failures, restarts the game when a failure ends the login,
 * and keeps the counted touch blocker. ShowErrorBox waits for the press first and only then
 * decides on the restart, which borrows one hold on the blocker while the teardown runs. The
 * blocker's holders share one count and one routine, so every hold taken needs its own release.
 */
#include "server/manager/ServerManager.h"

#include <stdexcept>

#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/RetryBox.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "server/manager/ServerSeams.h"

namespace Brennic::Server {

namespace {

struct ErrorCodeText {
    int code;
    const char* key;
};

// The server's error codes that are shown by a text of their own.
constexpr ErrorCodeText kErrorCodeTexts[] = {
    {401000, "STRING_ERR_YOU_HAS_BEEN_SIGNED_OUT"},
    {401001, "STRING_ERR_YOU_HAVE_LOGGED_IN_ANOTHER_DEVICE"},
    {4000001, "STRING_FORCE_LOG_OUT_DESCRIPTION"},
    {4001021, "STRING_ERR_INVALID_RECEIPT"},
    {4001022, "STRING_ERR_RECEIPT_ALREADY_USED"},
    {4001023, "STRING_ERR_RECEIPT_CANCELLED"},
    {4001090, "STRING_ERR_MISSING_TITLE_GOOGLE_PROPERTIES"},
    {4001098, "STRING_ERR_INVALID_BUNDLE_ID"},
    {4001178, "STRING_ERR_NO_MATCHING_CATALOG_ITEM_FOR_RECEIPT"},
    {4001180, "STRING_ERR_NO_REAL_MONEY_PRICE_FOR_CATALOG_ITEM"},
    {4001332, "STRING_ERR_GOOGLE_SERVICE_ACCOUNT_INVALID"},
    {4001338, "STRING_ERR_INVALID_PRODUCT_FOR_SUBSCRIPTION"},
    {4001340, "STRING_ERR_SUBSCRIPTION_ALREADY_TAKEN"},
};

constexpr int kRejectedToken = 401;  // HTTP status
constexpr int kForcedLogOut = 4000001;
constexpr int kSignedOut = 401000;
constexpr int kLoggedInElsewhere = 401001;

// Whether a failure means the login is over, so that the game must start again.
bool EndsTheLogin(int httpCode, int errorCode) {
    // The HTTP status alone is enough, whatever the error code. Status 200 with code 401001 also
    // ends the login, while 200 with 4001021 does not.
    return httpCode == kRejectedToken || errorCode == kForcedLogOut || errorCode == kSignedOut ||
           errorCode == kLoggedInElsewhere;
}

}  // namespace

const char* ServerManager::ErrorCodeKey(int errorCode) {
    for (const ErrorCodeText& entry : kErrorCodeTexts)
        if (entry.code == errorCode)
            return entry.key;
    return nullptr;
}

Engine::Task<void> ServerManager::ShowRetryBox() {
    Engine::Task<bool> shown = Ui::ShowNetworkRetryBox();
    // A false answer becomes an exception, so that a caller cannot mistake a box that was never
    // shown for a pressed button.
    if (!co_await shown)
        throw std::runtime_error("Network Error: there is no message box to offer a retry");
}

Engine::Task<void> ServerManager::ShowErrorBox(int httpCode, int errorCode, std::string msgError) {
    // The manager may be destroyed while the task is suspended, so this reference is tested after
    // the waits before a member is used.
    Engine::Ref<ServerManager> self(this);
    const char* tableKey = ErrorCodeKey(errorCode);
    // Code 4001021 gives its table key, while a code outside the table gives the server's own
    // text. Either one is passed as both the key and the fallback.
    const std::string key = tableKey ? std::string(tableKey) : msgError;
    const std::string body = Ui::LocalizedOrEnglish(key, key);
    if (Ui::OverlayMessageBox* box = Ui::OverlayMessageBox::Instance()) {
        Engine::Task<void> shown = box->Show(Ui::LocalizedOrEnglish("STRING_ALERT", "Alert"), body,
                                             Ui::LocalizedOrEnglish("STRING_OK", "Ok"));
        co_await shown;
    } else {
        Engine::Log::Warning("ShowErrorBox: no message box to show \"" + body + "\"");
    }
    if (!EndsTheLogin(httpCode, errorCode))
        co_return;

    // The restart road: the teardown runs behind the touch blocker, which is down again before the
    // start screen loads. A teardown that fails is logged and the start screen loads all the same:
    // a game left half torn down behind a blocked screen could never be left.
    if (!self)
        co_return;
    ShowLoading(true);
    try {
        ServerSeams& seams = ServerSeams::Current();
        // Either hook may be unset and is then skipped. Both share one try block, so a failure
        // while closing the connection also skips the restart hook.
        if (seams.closeRealtimeConnection) {
            Engine::Task<void> closed = seams.closeRealtimeConnection();
            co_await closed;
        }
        if (seams.restartGame) {
            Engine::Task<void> restarted = ServerSeams::Current().restartGame();
            co_await restarted;
        }
    } catch (...) {
        Engine::LogFailure("the restart's teardown", std::current_exception());
    }
    // Releases the hold taken above, also after a failed teardown. Other holders keep touches
    // blocked.
    if (self)
        ShowLoading(false);
    if (Game::LoadingManager* loading = Game::LoadingManager::Instance())
        loading->TypeLoading = Game::LoadingManager::LoadingType::SwitchAccount;
    const Engine::AsyncOperation load =
        Engine::World::Current().LoadSceneAsync(Game::Constant::Global::SceneName::StartLoading);
    co_await load;
}

void ServerManager::SetBlockTouch(bool isOn) {
    if (isOn) {
        if (++blockHolders_ == 1)
            blockTouchCoroutine = StartCoroutine(BlockTouchRoutine());
        return;
    }
    // The zero test comes first, so a surplus release cannot make the count negative. After two
    // holds, the first release leaves 1 and returns, and the second reaches 0 and hides the layer.
    if (blockHolders_ == 0 || --blockHolders_ > 0)
        return;
    // A routine left in its wait would otherwise raise the opacity later, and could show the next
    // block before its own second had passed.
    StopCoroutine(blockTouchCoroutine);
    blockTouchCoroutine = {};
    if (Engine::UI::CanvasGroup* layer = blockTouchCanvasGroup.Get()) {
        layer->alpha = 0;
        layer->gameObject().SetActive(false);
    }
}

Engine::Routine ServerManager::BlockTouchRoutine() {
    // Caught at once, seen only when the wait is long.
    if (Engine::UI::CanvasGroup* layer = blockTouchCanvasGroup.Get())
        layer->gameObject().SetActive(true);
    co_yield Engine::WaitForSecondsRealtime{1.0f};
    // The layer is looked up again because it may have gone during the wait.
    if (Engine::UI::CanvasGroup* layer = blockTouchCanvasGroup.Get())
        layer->alpha = 1;
}

}  // namespace Brennic::Server
