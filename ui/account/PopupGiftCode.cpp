/*
 * Redeems a gift code typed by the player. A tap starts CheckGiftCode, which sends the trimmed
 * code and then either shows why it was refused or writes the new item totals, closes the popup
 * and opens the reward popup. The popup may be destroyed during a wait, so its members are used
 * afterwards only behind a check of `self`.
 */
#include "ui/account/PopupGiftCode.h"

#include <exception>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Account {

namespace {

using Global = Game::Constant::Global;

std::string Trimmed(const std::string& text) {
    constexpr const char* kBlanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    // For "  AB1 " the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters are
    // taken.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A reason the server gave that may become part of a text key: letters, digits and "_" only.
bool IsPlainWord(const std::string& reason) {
    if (reason.empty() || reason.size() > 64)
        return false;
    for (const char c : reason) {
        // Compares explicit ASCII ranges, so the result does not depend on the locale.
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

}  // namespace

std::string PopupGiftCode::SceneName() const {
    return std::string(Global::SceneName::PopupGiftCode);
}

void PopupGiftCode::OnAwake() {
    if (confirmButton)
        confirmButton->onClick.AddListener([this] { OnConfirmButtonClicked(); });
}

void PopupGiftCode::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (invalidText)
        invalidText->text.clear();
    IsAsyncComplete = true;
}

void PopupGiftCode::OnConfirmButtonClicked() {
    Engine::Forget(CheckGiftCode());
}

Engine::Task<void> PopupGiftCode::CheckGiftCode() {
    Engine::Ref<PopupGiftCode> self(this);
    try {
        const std::string code = Trimmed(inputGiftCode ? inputGiftCode->text() : std::string());
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (code.empty() || !server)
            co_return;
        Server::RequestModel::RedeemGiftCodeRequest request;
        request.giftCode = code;
        const Server::ResponseModel::RedeemGiftCodeResponse response =
            co_await server->RedeemGiftCode(request);
        if (co_await AccountFlow::ShowIfFailed(response))
            co_return;
        if (!response.invalid.empty()) {
            // A reason "USED" gives the key "STRING_USED"; one with a space or over 64 characters
            // keeps the generic key.
            std::string key = GenericRefusalKey;
            if (IsPlainWord(response.invalid))
                key = "STRING_" + response.invalid;
            else
                Engine::Log::Warning("gift code: the server's refusal reason is not a plain word");
            // `self` is tested first because invalidText is itself a member of the popup.
            if (self && invalidText) {
                const LocalizationManager* texts = LocalizationManager::Instance();
                invalidText->text = texts ? texts->GetString(key) : key;
            }
            co_return;
        }
        // Written whether or not the popup still exists, since the server has already granted the
        // items.
        AccountFlow::WriteTotals(response.itemsRemain);
        auto reward = std::make_shared<InGame::PopupReward::PopupRewardData>();
        for (const auto& [itemId, amount] : response.itemsRewarded)
            reward->DictRewardItems.Set(itemId, amount);
        if (self) {
            if (inputGiftCode)
                inputGiftCode->SetTextWithoutNotify("");
            // Closes this popup before the reward popup opens; from here on only locals are used.
            OnKeyBack();
        }
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
            co_await screens->Popup(Global::SceneName::PopupReward, reward);
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the message box runs as a
        // separate task.
        Engine::Forget(AccountFlow::ShowFailure("the gift code", std::current_exception()));
    }
}

}  // namespace Brennic::Ui::Account
