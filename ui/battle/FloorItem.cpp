/*
 * Shows one floor of a tower and leads into its fight. SetView stores the tower type and floor
 * number and chooses between three looks: completed, coming soon, or open with an enemy and a
 * reward. The button handlers added in Start read the stored values at click time, so one item can
 * be given another floor without new handlers. The info button opens a popup first and, if that
 * answers with 1, continues on the same path as the challenge button, to the lobby.
 */
#include "ui/battle/FloorItem.h"

#include <memory>

#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/director/BattleScreenData.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ToolTipController.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/battle/PopupStageInfo.h"
#include "ui/battle/SceneFloor.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;

// Takes a reference to a component and switches the object that carries it. An empty reference is
// skipped, so an item may lack some of its parts.
template <class T>
void SetShown(const Engine::Ref<T>& ref, bool shown) {
    if (T* target = ref.Get())
        target->gameObject().SetActive(shown);
}

// Handles references to objects themselves. Being no template, it is preferred over the one above
// for this type.
void SetShown(const Engine::Ref<Engine::GameObject>& ref, bool shown) {
    if (Engine::GameObject* target = ref.Get())
        target->SetActive(shown);
}

// The key joins the tower's key and the floor, so floor 12 of a tower with key K is looked up as
// "K-12". Null means either that no configuration is loaded or that the floor has no row; callers
// cannot tell which. The row belongs to the configuration, not to the caller.
const Server::ConfigModel::TowerConfig* FloorRow(Game::Define::TowerType type, int floor) {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    return config ? config->TowerConfigRef.Find(
                        Engine::Text::Format("{0}-{1}", Game::Define::TowerTypeKey(type), floor))
                  : nullptr;
}

std::string FloorTitle(int floor) {
    return Engine::Text::Format("{0} {1}", Localize("STRING_FLOORS"), floor);
}

}  // namespace

void FloorItem::Start() {
    if (CharacterCardViewItem* card = characterCardView.Get()) {
        // The text key is built from the card's character at the moment of the click, so it stays
        // right after SetView puts another enemy on the card.
        card->OnClickedSelf = [](CharacterCardViewItem& clicked) {
            if (ToolTipController* tips = ToolTipController::Instance())
                tips->ShowToolTipMessage(Localize("TOOLTIP_ICON_" + clicked.CurrentCharacterId));
        };
    }
    if (RewardItems* reward = rewardItemView.Get()) {
        reward->OnClicked = [](const std::string&) {
            if (SceneFloor* floors = SceneFloor::Instance())
                floors->isClickBtnInfo = true;
        };
    }
    // The listeners hold a reference they can test instead of a bare `this`, so a click after the
    // item is destroyed does nothing. A listener cannot await, which is why the task is handed to
    // Forget.
    Engine::Ref<FloorItem> self(this);
    if (Engine::UI::Button* info = btnInfo.Get()) {
        info->onClick.AddListener([self] {
            if (self)
                Engine::Forget(self->ShowPopupInfoStage());
        });
    }
    if (Engine::UI::Button* challenge = btnChallenge.Get()) {
        challenge->onClick.AddListener([self] {
            if (self)
                Engine::Forget(self->ListenerBtnChallenge());
        });
    }
}

void FloorItem::SetView(Game::Define::TowerType type, int floorNumber, bool isComplete, bool isChallenge,
                        const std::string& background) {
    towerType = type;
    floor = floorNumber;
    if (Engine::UI::Image* image = imgBg.Get())
        image->sprite = background;
    if (Engine::UI::Text* text = txtFloor.Get())
        text->text = FloorTitle(floor);
    SetShown(txtCompleted, isComplete);
    SetShown(contentCharacterCard, !isComplete);
    SetShown(btnInfo, !isComplete);
    // A completed floor skips the lookup and leaves row null, so its challenge button is hidden
    // even when isChallenge is true.
    const Server::ConfigModel::TowerConfig* row = isComplete ? nullptr : FloorRow(type, floor);
    // A floor beyond the tower's last has nothing to challenge.
    SetShown(btnChallenge, isChallenge && row);
    if (isComplete) {
        SetShown(content, true);
        SetShown(txtComingSoon, false);
        SetShown(txtFloor, false);
        return;
    }
    SetShown(txtFloor, true);
    if (!row) {
        SetShown(content, false);
        SetShown(txtComingSoon, true);
        return;
    }
    SetShown(content, true);
    SetShown(txtComingSoon, false);
    const Rpg::Utils::ListCharacterInfo enemies =
        Rpg::Utils::Utilities::ParseStringToListCharacter(row->enemy, true);
    if (CharacterCardViewItem* card = characterCardView.Get()) {
        // The card shows only the first enemy of the row. Without one it keeps what it showed
        // before, and a warning is logged.
        if (!enemies.empty() && enemies.front())
            card->SetView(enemies.front()->CharacterId, enemies.front()->Star, enemies.front()->Level);
        else
            Engine::Log::Warning("FloorItem: floor " + std::to_string(floor) + " has no main enemy");
    }
    const Rpg::Utils::DictReward rewards = Rpg::Utils::Utilities::ParseStringToDictReward(row->reward);
    if (RewardItems* reward = rewardItemView.Get()) {
        // Only the first reward in iteration order is shown; with no rewards the view is left
        // unchanged.
        for (const auto& [id, amount] : rewards) {
            reward->Init(id, amount);
            break;
        }
    }
}

Engine::Task<void> FloorItem::ShowPopupInfoStage() {
    // Set before the checks below, so the flag is raised even when the popup does not open.
    if (SceneFloor* floors = SceneFloor::Instance())
        floors->isClickBtnInfo = true;
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    const Server::ConfigModel::TowerConfig* row = FloorRow(towerType, floor);
    if (!screens || !user || !row)
        co_return;
    const auto info = user->tower.towerInfos.find(Game::Define::TowerTypeKey(towerType));
    // A tower without a saved entry counts as standing on floor 1. With a saved value of 5, only
    // floor 5 is available; floors 4 and 6 are not.
    const int current = info == user->tower.towerInfos.end() ? 1 : info->second.floors;
    auto data = std::make_shared<PopupStageInfo::PopupStageInfoData>();
    for (const auto& enemy : Rpg::Utils::Utilities::ParseStringToListCharacter(row->enemy, true)) {
        if (enemy)
            data->ListEnemyInfo.push_back(*enemy);
    }
    data->DictRewards = Rpg::Utils::Utilities::ParseStringToDictReward(row->reward);
    data->Title = FloorTitle(floor);
    data->IsAvailable = current == floor;
    // The item may be destroyed while the popup is open, so the reference is taken before the wait
    // and tested before any member is used again.
    Engine::Ref<FloorItem> self(this);
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Global::SceneName::PopupStageInfo, std::move(data));
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    if (!self || !answer || answer->Result != 1)
        co_return;
    // The stage-info popup stays open after its battle button.
    if (auto* now = Rpg::SceneManager::SceneManager::Instance())
        now->Close();
    Engine::Task<void> challenged = ListenerBtnChallenge();
    co_await challenged;
}

Engine::Task<void> FloorItem::ListenerBtnChallenge() {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !GetWorld().HasScene(Global::SceneName::LobbyBattle)) {
        Engine::Log::Warning("FloorItem: there is no lobby to open");
        co_return;
    }
    auto data = std::make_shared<Game::Logic::LobbyBattleData>();
    data->StateBattle = Game::Define::BattleState::Tower;
    // The stage id is the name of the tower type, without the floor number. A value that has no
    // described name gives null, which becomes an empty id.
    const char* name = boost::describe::enum_to_string(towerType, nullptr);
    data->IdStage = name ? name : "";
    Engine::Task<void> opened =
        screens->AsyncView(Global::SceneName::LobbyBattle, true, std::move(data), true);
    co_await opened;
}

}  // namespace Brennic::Ui::InGame
