#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine::UI {
class Button;
}

namespace Brennic::Ui::InGame {

class TowerItem;

// The device's UTC clock as the tower list reads it, one per world: the device's own clock unless
// a test sets it apart from the server's.
class TowerClock final : public Engine::WorldService {
public:
    explicit TowerClock(Engine::World& /*world*/) {}
    // Unix milliseconds; empty: the device's clock.
    std::function<int64_t()> deviceUtcNow;
    int64_t NowUnixMilliseconds() const;
};

// The tower list ("s_tower"): one entry per tower, rebuilt at each opening and each return to the
// top. Which towers are open today follows the device's UTC weekday (the lobby checks the day again
// by the server's clock before a fight); a tower whose opening days do not read is closed, logged.
class SceneTower final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnClose;
    std::vector<Engine::Ref<TowerItem>> listTowerItem;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;

    void InitDataTower();
    // The keys of the towers open on today's device weekday, in table order.
    std::vector<std::string> CheckOpenTower() const;
    void OnClose();
};

}  // namespace Brennic::Ui::InGame
