#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/battle/BattleDefine.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Ui::InGame {

// The number of floors of the tower `key`: the floor rows whose id is "<key>-<floor>".
int TowerFloorCount(const Server::ConfigAll& config, const std::string& key);
// The weekdays (Sunday 0) of the tower's opening row in order, each -1 where an entry is not a
// number; empty without a row.
std::vector<int> TowerOpenDays(const Server::ConfigAll& config, const std::string& key);
// "ALL", "HUMAN", ...: the tower's key in capitals, as the texts name it.
std::string TowerTextName(Game::Define::TowerType type);

// One entry of the tower list: the tower's name, the player's floor (never above the tower's floor
// count), whether it is open today (else its open days, or the race towers' lock) and, for an open
// race tower, the countdown to the towers' reset, which stops at zero and rebuilds the list. A tap
// on an open entry opens the tower's floors. Main thread only.
class TowerItem final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnClick;
    Engine::Ref<Engine::UI::Text> txtName;
    Engine::Ref<Engine::UI::Text> txtOpenDay;
    Engine::Ref<Engine::UI::Text> txtFloors;
    Engine::Ref<Engine::UI::Text> txtRemainTime;
    Engine::Ref<Engine::GameObject> iconLock;
    Engine::Ref<Engine::GameObject> titleObj;
    Engine::Ref<Engine::GameObject> lockObj;
    Game::Define::TowerType towerType = Game::Define::TowerType::All;

    // --- State ------------------------------------------------------------------------------------
    double currentCountDownValueInSeconds = 0;
    bool isStartCooldown = false;
    // Run when the reset countdown reaches zero.
    std::function<void()> onCountdownEnded;

    void SetDataTower(bool isOpen);
    void SetLockView(bool isLock);
    // Starts the reset countdown of a race tower (none for the general tower); a reset already due
    // shows zero and starts nothing.
    void ShowRemainTime();
    void OnClickTower(bool isForceOpen);

protected:
    void Update() override;
};

}  // namespace Brennic::Ui::InGame
