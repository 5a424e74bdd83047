#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Template.h"
#include "server/rules/Utilities.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class GridLayoutGroup;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class RewardItems;

// The reward popup "s_popupReward": a title and a grid of reward cells, one per item id, shown for
// whatever the player receives. The grid scrolls once it has more rows than `maxRow`; its view is
// sized to the rows shown. Its cells are a pool that only grows; closing frees them all. A tap on
// the background or the back key closes it. It is ready at the start of each opening.
class PopupReward final : public Rpg::SceneManager::Controller {
public:
    // The opening argument: item id to amount, shown in the dictionary's order; an empty title
    // shows the text of "STRING_TITLE_REWARDS".
    class PopupRewardData : public Rpg::SceneManager::Data {
    public:
        Rpg::Utils::DictReward DictRewardItems;
        std::string Title;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Button> btnBackground;
    Engine::TemplatePtr rewardTemplate;
    Engine::Ref<Engine::Transform> parentListReward;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    int maxRow = 2;
    Engine::Ref<Engine::UI::GridLayoutGroup> gridContent;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<RewardItems>> listRewardItems;
    Rpg::Utils::DictReward dictRewardItemData;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;

    // Frees every cell and closes the top screen.
    void ClosePopup();

private:
    RewardItems* TakeCell();
    RewardItems* MakeCell();
};

}  // namespace Brennic::Ui::InGame
