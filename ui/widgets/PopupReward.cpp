/*
 * Shows received rewards as a grid of pooled cells and sizes the scrolling view to them. OnAwake
 * makes the first cells, OnActive claims one for each entry that can be shown, and ClosePopup
 * releases them for the next opening. IsFree on the cell, not its visibility, decides whether it
 * can be taken, and OnActive is what claims it.
 */
#include "ui/widgets/PopupReward.h"

#include <algorithm>
#include <cmath>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame {

namespace {
constexpr int kInitialCells = 5;
}

std::string PopupReward::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupReward);
}

void PopupReward::OnAwake() {
    if (Engine::UI::Button* background = btnBackground.Get())
        background->onClick.AddListener([this] { ClosePopup(); });
    for (int i = 0; i < kInitialCells; ++i) {
        if (RewardItems* cell = MakeCell()) {
            cell->IsFree = true;
            cell->gameObject().SetActive(false);
        }
    }
}

RewardItems* PopupReward::MakeCell() {
    if (!rewardTemplate) {
        Engine::Log::Error("PopupReward: no reward cell template");
        return nullptr;
    }
    Engine::GameObject& made = Engine::Instantiate(*rewardTemplate, parentListReward.Get());
    auto* cell = made.GetComponent<RewardItems>();
    listRewardItems.emplace_back(cell);
    return cell;
}

// Returns the first free cell without claiming it; the caller must clear IsFree before asking
// again or it gets the same cell. A new cell starts with IsFree true as well.
RewardItems* PopupReward::TakeCell() {
    for (const auto& entry : listRewardItems) {
        if (RewardItems* cell = entry.Get(); cell && cell->IsFree)
            return cell;
    }
    return MakeCell();
}

void PopupReward::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Set before the data check, so an opening without data is also reported as ready.
    IsAsyncComplete = true;
    if (!data)
        return;
    auto reward = DataAs<PopupRewardData>(data);
    if (Engine::UI::Text* title = txtTitle.Get())
        title->text = reward->Title.empty() ? Localize("STRING_TITLE_REWARDS") : reward->Title;
    dictRewardItemData = reward->DictRewardItems;
    int shown = 0;
    for (const auto& [id, amount] : dictRewardItemData) {
        RewardItems* cell = TakeCell();
        // Without a cell the remaining entries are given up.
        if (!cell)
            break;
        cell->IsFree = false;
        // Only entries that really show are counted. A refused cell is the first free one again,
        // so the next entry takes it and no gap is left in the grid.
        if (cell->Init(id, amount))
            ++shown;
        else
            cell->IsFree = true;  // skipped: the cell hid itself and goes back to the pool
    }

    const Engine::UI::GridLayoutGroup* grid = gridContent.Get();
    // Falling back to one column avoids dividing by zero when there is no grid or its constraint
    // count is not positive.
    const int columns = grid && grid->constraintCount > 0 ? grid->constraintCount : 1;
    // Rounds up so that a partly filled row counts: 7 cells in 3 columns make 3 rows, which with
    // maxRow 2 turns scrolling on.
    const int rows = static_cast<int>(std::ceil(static_cast<float>(shown) / static_cast<float>(columns)));
    if (Engine::UI::ScrollRect* scroll = scrollRect.Get()) {
        scroll->vertical = rows > maxRow;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&scroll->transform())) {
            // Each row counts one cell height plus one spacing. Cells 100 high with spacing 10
            // give 220 for two visible rows; without a grid the height is 0.
            const float rowHeight = grid ? grid->cellSize.y + grid->spacing.y : 0;
            rect->sizeDelta.y = rowHeight * static_cast<float>(std::min(rows, maxRow));
        }
    }

    using External::SoundManager::SoundManager;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayUiSound(SoundManager::UiClipId::show_popup_reward, &gameObject());
}

void PopupReward::OnKeyBack() {
    ClosePopup();
}

void PopupReward::ClosePopup() {
    IsClosePopup = true;
    for (const auto& entry : listRewardItems) {
        if (RewardItems* cell = entry.Get()) {
            cell->IsFree = true;
            cell->gameObject().SetActive(false);
        }
    }
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close();
}

}  // namespace Brennic::Ui::InGame
