#pragma once

#include <string>

#include "model/battle/BattleDefine.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;
class RewardItems;

// One row of the floor list: a cleared floor reads completed; the current floor carries the
// challenge button (only when the floor has a row in the tower table); an uncleared floor shows its
// main enemy and first reward with an information button, or "coming soon" past the last floor.
class FloorItem final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> content;
    Engine::Ref<Engine::UI::Text> txtComingSoon;
    Engine::Ref<Engine::UI::Text> txtFloor;
    Engine::Ref<Engine::UI::Text> txtCompleted;
    Engine::Ref<Engine::UI::Button> btnChallenge;
    Engine::Ref<CharacterCardViewItem> characterCardView;
    Engine::Ref<RewardItems> rewardItemView;
    Engine::Ref<Engine::GameObject> contentCharacterCard;
    Engine::Ref<Engine::UI::Button> btnInfo;
    Engine::Ref<Engine::UI::Image> imgBg;

    // --- State ------------------------------------------------------------------------------------
    int floor = 0;
    Game::Define::TowerType towerType = Game::Define::TowerType::All;

    Engine::UI::Button* BtnChallenge() const { return btnChallenge.Get(); }

    void SetView(Game::Define::TowerType type, int floorNumber, bool isComplete, bool isChallenge,
                 const std::string& background);
    // The floor's stage-info popup; its battle answer challenges the current floor.
    Engine::Task<void> ShowPopupInfoStage();
    // The lobby for a fight on the tower's current floor.
    Engine::Task<void> ListenerBtnChallenge();

protected:
    void Start() override;
};

}  // namespace Brennic::Ui::InGame
