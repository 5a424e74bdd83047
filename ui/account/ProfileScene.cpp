/*
 * Shows the player's profile from the player document and lets the player change name and avatar
 * through two panels on the same screen. The two changes are saved in opposite orders: a name is
 * written to the document only after the server accepts it, while an avatar is written and shown
 * at once and put back if the server refuses. The rename price is read from the configuration
 * once, in OnAwake, and is used later both to colour the cost and to stop a rename the player
 * cannot pay for. Requests run as coroutines that may outlast the screen, so they test a Ref
 * before touching its widgets.
 */
#include "ui/account/ProfileScene.h"

#include <charconv>
#include <exception>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "server/manager/ServerManager.h"
#include "ui/account/AccountSeams.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/AvatarUi.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Account {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

// Null while there is no manager or no document. Callers ask again after a wait instead of keeping
// the pointer, because the document may have been replaced in the meantime.
Server::SaveModel::User* Player() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

const Server::ConfigAll* Config() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

// Without a localization manager the key itself is shown, so the label is not left blank.
std::string Localized(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

// Images here are set by sprite name; a missing sprite becomes an empty name.
std::string NameOf(const Engine::SpritePtr& sprite) {
    return sprite ? sprite->name() : std::string();
}

}  // namespace

std::string ProfileScene::SceneName() const {
    return std::string(Global::SceneName::Profile);
}

void ProfileScene::OnAwake() {
    InitChangeNamePanel();
    if (settingButton)
        settingButton->onClick.AddListener([this] { OnTapSettingButton(); });
}

void ProfileScene::InitChangeNamePanel() {
    const Server::ConfigAll* config = Config();
    const std::string cost =
        config && !config->FeatureConstant.empty() ? config->FeatureConstant.front().profileRenameCost : "";
    // The cost is split at its first dash: "gem-50" gives the item id "gem" and the amount "50".
    // Without a dash the whole text becomes the id and the amount stays empty, which the parse
    // below reports as an error.
    const size_t dash = cost.find('-');
    costItemId = cost.substr(0, dash);
    const std::string amount = dash == std::string::npos ? std::string() : cost.substr(dash + 1);
    costItemCount = 0;
    // The whole amount has to be a number. For "50x" from_chars succeeds with 50 but stops before
    // the "x", so the end pointer is compared too and the count goes back to 0.
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), costItemCount);
    if (error != std::errc() || end != amount.data() + amount.size() || costItemId.empty()) {
        Engine::Log::Error("profile: the rename cost \"" + cost +
                           "\" is not an item id, \"-\" and an amount");
        costItemCount = 0;
    }
    if (renameCostIconImage) {
        IconManager* icons = IconManager::Instance();
        renameCostIconImage->sprite = icons ? NameOf(icons->GetItemIcon(costItemId)) : std::string();
    }
    if (renameCostText)
        renameCostText->text = amount;
    if (inputName)
        inputName->characterLimit = NameCharacterLimit;
}

void ProfileScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // The hook may be unset, so it is tested before the call.
    if (auto& change = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        change(Game::OverlayShowSetting::None);
    ShowData();
    IsAsyncComplete = true;
}

void ProfileScene::ShowData() {
    const Server::SaveModel::User* user = Player();
    if (!user) {
        Engine::Log::Error("profile: there is no player document to show");
        return;
    }
    // Each widget is optional: one that is not assigned is skipped and the others are still
    // filled.
    if (playerNameText)
        playerNameText->text = user->mainCharacter.nickName;
    if (playerLevelText)
        playerLevelText->text = std::to_string(user->progress.currentLevel);
    if (avatarImage)
        avatarImage->sprite = NameOf(AvatarUi::GetAvatarById(user->mainCharacter.avatarId));
    if (idText)
        idText->text = "ID: " + user->userId;
    if (stageText) {
        // The stage number packs area and stage: 3007 is shown as "3-7". If the lookup throws, the
        // dash stays and the rest of the profile is still filled in.
        std::string stage = "-";
        if (const Server::ConfigAll* config = Config()) {
            try {
                const int s = Rpg::Utils::Utilities::GetNextAreaStage(*config, user->lb.currentAreaStage);
                stage = std::to_string(s / 1000) + "-" + std::to_string(s % 1000);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("profile: no campaign stage to show: ") + e.what());
            }
        }
        stageText->text = stage;
    }
    // The stored id counts from 0, so server 0 reads "Server: 1", in line with the "S1" of the
    // server popup.
    if (serverText)
        serverText->text = "Server: " + std::to_string(user->serverId + 1);
    if (guildText)
        guildText->text = "Guild: ";
    if (powerText)
        powerText->text = std::to_string(user->combatPower);
    if (auto& load = AccountSeams::Current().loadMainCharacter)
        load(root3DView.Get(), false);
}

// Closes one layer per press: an open avatar or name panel takes the key and the screen stays.
// Only with both closed is the 3D character hidden and the screen left.
void ProfileScene::OnKeyBack() {
    if (changingAvatarPopup && changingAvatarPopup->activeSelf()) {
        changingAvatarPopup->SetActive(false);
        return;
    }
    if (changingNamePopup && changingNamePopup->activeSelf()) {
        changingNamePopup->SetActive(false);
        return;
    }
    // Undoes the loadMainCharacter call of ShowData, and has to come before the screen closes.
    if (auto& hide = AccountSeams::Current().hideMainCharacter)
        hide();
    Controller::OnKeyBack();
}

void ProfileScene::OnTapSettingButton() {
    if (Screens* screens = Screens::Instance())
        Engine::Forget(screens->AsyncView(Global::SceneName::Setting, true, nullptr, true));
}

void ProfileScene::OnChangeNameButtonClicked() {
    const Server::SaveModel::User* user = Player();
    if (!user)
        return;
    // The field starts from the current name at every opening, so text from an abandoned edit does
    // not return; the change is made without raising the input's own event.
    if (inputName)
        inputName->SetTextWithoutNotify(user->mainCharacter.nickName);
    // A renameTime of 0 means the next rename is free: the cost is hidden and the button reads as
    // free. Otherwise the cost shows in red when the player holds less than it, so 49 held against
    // a cost of 50 is red and 50 is white.
    const bool paid = user->mainCharacter.renameTime != 0;
    if (renameCostText) {
        renameCostText->gameObject().SetActive(paid);
        if (paid)
            renameCostText->color =
                AccountFlow::CountOf(costItemId) < costItemCount ? Engine::Color::red : Engine::Color::white;
    }
    if (changeButtonText)
        changeButtonText->text = Localized(paid ? "STRING_CHANGE" : "STRING_FREE");
    if (changingNamePopup)
        changingNamePopup->SetActive(true);
}

void ProfileScene::OnConfirmChangeNameButtonClicked() {
    if (changingNamePopup)
        changingNamePopup->SetActive(false);
    const std::string name = inputName ? inputName->text() : std::string();
    const Server::ConfigAll* config = Config();
    // Without a configuration the name cannot be checked, so it is treated as invalid and nothing
    // is sent.
    if (!config || !Rpg::Utils::Utilities::IsProfileNameValid(*config, name)) {
        Engine::Forget(AccountFlow::ShowBox(AccountFlow::Box("STRING_INVALID_NAME")));
        return;
    }
    Engine::Forget(SaveNameAsync(name));
}

// The name is taken by value because the caller's string is gone before the server answers.
Engine::Task<void> ProfileScene::SaveNameAsync(std::string name) {
    Engine::Ref<ProfileScene> self(this);
    try {
        const Server::SaveModel::User* user = Player();
        if (!user)
            co_return;
        // The balance is checked before anything is sent, and only for a paid rename; a first
        // rename goes through whatever the player holds.
        if (user->mainCharacter.renameTime >= 1 && AccountFlow::CountOf(costItemId) < costItemCount) {
            // A paid rename's shortage box has the one button to the store; the back key declines.
            Engine::Task<InGame::ShortageOutcome> shortage =
                InGame::ServerFlow::OfferStoreForShortage({.withCancel = false});
            co_await shortage;
            co_return;
        }
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            co_return;
        Server::RequestModel::ChangeProfileNameRequest request;
        request.profileName = name;
        const Server::ResponseModel::ChangeProfileNameResponse response =
            co_await server->ChangeProfileName(request);
        // On a failure the document has not been touched yet, so there is nothing to undo.
        if (co_await AccountFlow::ShowIfFailed(response))
            co_return;
        // Looked up again because the manager or the document may have gone or changed during the
        // request.
        server = Server::ServerManager::Instance();
        Server::SaveModel::User* player = Player();
        if (!server || !player)
            co_return;
        // The document takes the new name, item totals and rename time even if the screen has been
        // closed; only the label needs the screen. The stored renameTime decides whether the next
        // rename costs anything.
        player->mainCharacter.nickName = name;
        AccountFlow::WriteTotals(response.itemsRemain);
        player->mainCharacter.renameTime = response.renameTime;
        if (self && playerNameText)
            playerNameText->text = name;
    } catch (...) {
        Engine::Forget(AccountFlow::ShowFailure("the name change", std::current_exception()));
    }
}

void ProfileScene::OnChangeAvatarButtonClicked() {
    // The list is built at the first opening and kept, so later openings do not add a second set
    // of copies.
    if (!isInitAvatarSelection) {
        LoadAllAvatars();
        isInitAvatarSelection = true;
    }
    const Server::SaveModel::User* user = Player();
    // Without a player document an empty id is passed, which ends at the default avatar.
    SetCurrentAvatarSelected(user ? user->mainCharacter.avatarId : std::string());
    if (changingAvatarPopup)
        changingAvatarPopup->SetActive(true);
}

void ProfileScene::LoadAllAvatars() {
    const Server::ConfigAll* config = Config();
    if (!config || !avatarItemTemplate || !allAvatarContainer)
        return;
    for (const auto& hero : config->FollowerCharacter) {
        // The prefix turns a follower id into an avatar id. The same string names the copy, finds
        // the picture and keys the toggle map, so it has to match what the player document stores.
        const std::string avatarId = std::string(AvatarUi::AvatarCharacterPrefix) + hero.followerId;
        Engine::GameObject& copy = Engine::Instantiate(avatarItemTemplate, allAvatarContainer.Get());
        copy.SetName(avatarId);
        // The picture is expected on the first child of the copy's first child; if it is not found
        // there, the entry keeps the template's sprite.
        Engine::Transform* first = copy.transform().GetChild(0);
        Engine::Transform* image = first ? first->GetChild(0) : nullptr;
        if (Engine::UI::Image* picture =
                image ? image->gameObject().GetComponent<Engine::UI::Image>() : nullptr)
            picture->sprite = NameOf(AvatarUi::GetAvatarById(avatarId));
        Engine::UI::Toggle* toggle = copy.GetComponent<Engine::UI::Toggle>();
        if (!toggle)
            continue;
        // Switched off silently, and before the listener is added, so building the list does not
        // change the pick.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(avatarToggleGroup.Get());
        toggle->onValueChanged.AddListener([this, avatarId](bool) { OnAvatarSelected(avatarId); });
        dicAvatarItems[avatarId] = toggle;
    }
}

// Runs as a separate coroutine with its own Ref and id, since the screen may be destroyed before
// the next frame.
void ProfileScene::SetCurrentAvatarSelected(std::string avatarId) {
    Engine::Ref<ProfileScene> self(this);
    Engine::Forget([](Engine::Ref<ProfileScene> screen, std::string id) -> Engine::Task<void> {
        // The caller shows the panel right after this call, so waiting a frame means the toggle is
        // switched on in a panel that is already active.
        co_await Engine::NextFrame();
        if (!screen)
            co_return;
        auto found = screen->dicAvatarItems.find(id);
        // An avatar with no entry in the list, or whose toggle is gone, falls back to the default
        // one; if that is missing too, the pick stays as it was.
        if (found == screen->dicAvatarItems.end() || !found->second) {
            id = std::string(AvatarUi::DefaultAvatarId);
            found = screen->dicAvatarItems.find(id);
        }
        if (found == screen->dicAvatarItems.end() || !found->second)
            co_return;
        found->second->SetIsOn(true);
        // A toggle that was on already reports nothing: the pick is the saved avatar all the same.
        if (screen)
            screen->OnAvatarSelected(id);
    }(self, std::move(avatarId)));
}

void ProfileScene::OnAvatarSelected(const std::string& avatarId) {
    selectedAvatarId = avatarId;
    if (selectedAvatarImage)
        selectedAvatarImage->sprite = NameOf(AvatarUi::GetAvatarById(avatarId));
}

void ProfileScene::OnConfirmChangeAvatarButtonClicked() {
    if (changingAvatarPopup)
        changingAvatarPopup->SetActive(false);
    Server::SaveModel::User* user = Player();
    if (!user)
        return;
    // Copied before the document is overwritten, because it is the only record of what to go back
    // to after a refusal.
    std::string previous = user->mainCharacter.avatarId;
    if (avatarImage)
        avatarImage->sprite = NameOf(AvatarUi::GetAvatarById(selectedAvatarId));
    user->mainCharacter.avatarId = selectedAvatarId;
    Engine::Forget(SaveAvatarIdAsync(selectedAvatarId, std::move(previous)));
}

Engine::Task<void> ProfileScene::SaveAvatarIdAsync(std::string avatarId, std::string previousId) {
    Engine::Ref<ProfileScene> self(this);
    bool failed = false;
    try {
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            co_return;
        Server::RequestModel::ChangeAvatarRequest request;
        request.avatarId = avatarId;
        const Server::ResponseModel::ChangeAvatarResponse response = co_await server->ChangeAvatar(request);
        // Both kinds of failure, a refusal in the answer and an exception, set the same flag, so
        // the way back is written once below the handler.
        failed = co_await AccountFlow::ShowIfFailed(response);
    } catch (...) {
        failed = true;
        Engine::Forget(AccountFlow::ShowFailure("the avatar change", std::current_exception()));
    }
    if (!failed)
        co_return;
    // A refused change leaves the saved avatar: the document and the screen go back to it, unless
    // another change was made meanwhile.
    Server::SaveModel::User* user = Player();
    // If the player went from A to B and then to C, a late refusal of B finds C in the document
    // and leaves it. Had B still been there, A would return.
    if (!user || user->mainCharacter.avatarId != avatarId)
        co_return;
    user->mainCharacter.avatarId = previousId;
    // The document is put back even when the screen is gone; the picture only while it exists.
    if (self && avatarImage)
        avatarImage->sprite = NameOf(AvatarUi::GetAvatarById(previousId));
}

}  // namespace Brennic::Ui::Account
