/*
 * Fills a popup with a stage's enemies and rewards and reports the player's choice through one
 * shared result object. OnAwake builds the enemy cards and a first stock of hidden reward cells;
 * an OnActive with data fills them and ends by setting the result to -1, the value OnDataReturned
 * waits to see change. The two buttons and OnDisable write the result and so end that wait.
 * OnHidden switches the reward cells off, which is how ShowRewards finds them free at the next
 * opening.
 */
#include "ui/battle/PopupStageInfo.h"

#include <exception>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ToolTipController.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/rules/CalculatorCombatPower.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

namespace {
constexpr int kCards = 5;
constexpr int kInitialCells = 5;
}  // namespace

std::string PopupStageInfo::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupStageInfo);
}

void PopupStageInfo::OnAwake() {
    if (characterTemplate) {
        for (int i = 0; i < kCards; ++i) {
            auto* card = Engine::Instantiate(characterTemplate, characterParent.Get())
                             .GetComponent<CharacterCardViewItem>();
            // An instance without the card component is not listed, so listCharacterItems can hold
            // fewer than kCards entries.
            if (!card)
                continue;
            // The id is read from the card at the click and not captured here, so a card refilled
            // for another stage does not ask for its earlier enemy's text.
            card->OnClickedSelf = [](CharacterCardViewItem& view) {
                if (ToolTipController* tooltip = ToolTipController::Instance())
                    tooltip->ShowToolTipMessage(Localize("TOOLTIP_ICON_" + view.CurrentCharacterId));
            };
            listCharacterItems.emplace_back(card);
        }
    }
    for (int i = 0; i < kInitialCells; ++i) {
        // Switched off at once, because ShowRewards takes an inactive cell as free.
        if (InventoryItem* cell = MakeCell())
            cell->gameObject().SetActive(false);
    }
    if (Engine::UI::Button* button = btnClose.Get())
        button->onClick.AddListener([this] { OnTapBtnClose(); });
    if (Engine::UI::Button* button = btnBattle.Get())
        button->onClick.AddListener([this] { OnTapBtnBattle(); });
}

// Returns null without a template or when the instance lacks the component; callers have to check.
// The active state is left to the caller.
InventoryItem* PopupStageInfo::MakeCell() {
    if (!inventoryTemplate)
        return nullptr;
    auto* cell = Engine::Instantiate(inventoryTemplate, inventoryParent.Get()).GetComponent<InventoryItem>();
    if (cell)
        listInventoryItems.emplace_back(cell);
    return cell;
}

void PopupStageInfo::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Set before the data check, so an opening without data is marked ready too.
    IsAsyncComplete = true;
    if (!data)
        return;
    auto info = DataAs<PopupStageInfoData>(data);
    ShowEnemyFormation(info->ListEnemyInfo);
    ShowRewards(info->DictRewards);
    CellParts::SetText(txtTitle, info->Title);
    if (Engine::UI::Button* button = btnBattle.Get())
        button->gameObject().SetActive(info->IsAvailable);
    returnedData->Result = -1;
}

void PopupStageInfo::ShowEnemyFormation(const std::vector<Game::Model::CharacterInfo>& list) {
    // Stays 0 without a configuration or when the calculation throws, and the cards below are
    // filled all the same. The power covers the whole list, also the enemies that get no card.
    int64_t power = 0;
    if (const Server::ConfigAll* config = CellParts::Config()) {
        try {
            Rpg::Utils::ListCharacterInfo places(list.begin(), list.end());
            power = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(*config, places);
        } catch (const std::exception& error) {
            Engine::Log::Warning(
                std::string("PopupStageInfo: the enemies' combat power cannot be reckoned (") + error.what() +
                ")");
        }
    }
    CellParts::SetText(txtCombatPower, NumberFormatter::NumberFormat(power));
    for (size_t i = 0; i < listCharacterItems.size(); ++i) {
        CharacterCardViewItem* card = listCharacterItems[i].Get();
        if (!card)
            continue;
        // Cards are kept between openings, so surplus ones must be switched off: with three
        // enemies, cards 0 to 2 show and 3 and 4 are hidden.
        card->gameObject().SetActive(i < list.size());
        if (i < list.size())
            card->SetView(list[i].CharacterId, list[i].Star, list[i].Level);
    }
}

void PopupStageInfo::ShowRewards(const Rpg::Utils::DictReward& rewards) {
    for (const auto& [id, amount] : rewards) {
        InventoryItem* cell = nullptr;
        // The first inactive cell is taken. A filled cell has to be active before the next reward
        // is placed, or the search would return the same one again.
        for (const auto& entry : listInventoryItems) {
            if (InventoryItem* free = entry.Get(); free && !free->gameObject().activeSelf()) {
                cell = free;
                break;
            }
        }
        if (!cell)
            cell = MakeCell();
        if (cell)
            cell->Init(id, amount);
    }
}

void PopupStageInfo::OnTapBtnClose() {
    returnedData->Result = 0;
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close();
}

void PopupStageInfo::OnTapBtnBattle() {
    returnedData->Result = 1;
}

void PopupStageInfo::OnDisable() {
    // Disabling the popup without a button press also answers, so a waiter is not left at -1.
    returnedData->Result = 0;
}

void PopupStageInfo::OnHidden() {
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PopupStageInfo::OnDataReturned() {
    // The wait can outlive the popup, so it keeps a reference it can test and its own share of the
    // result. Nothing after the co_await reads a member.
    Engine::Ref<PopupStageInfo> self(this);
    std::shared_ptr<Rpg::SceneManager::ReturnedData> result = returnedData;
    auto answered = Engine::WaitUntil([self, result] { return !self || result->Result != -1; });
    co_await answered;
    if (result->Result == -1)
        result->Result = 0;  // the popup went away undecided
    co_return result;
}

}  // namespace Brennic::Ui::InGame
