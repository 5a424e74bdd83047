#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The idle-reward popup ("s_idleReward"): the loot the idle fight has gathered since the last claim,
// the stage's rates per minute and the idle time, and the claim. Opened by the idle screen with
// PopupWithReturnedData; its result is -1 while open and undecided, 1 after a claim, 0 after the
// later button or the back key. A claim the server refuses (or whose reply cannot be read) shows the
// error box and leaves the result undecided and the popup open, so a later claim still counts; the
// player document changes only on success.
//
// The loot: the stage's idle reward for the reward time (IdleLootClock), each entry plus the pending
// amount stored for it, in five cells; cell i shows entry i of the loot when its sum is above 0, so
// an empty entry leaves its cell hidden; entries beyond the fifth are not shown (logged). The idle
// time is shown in total hours, minutes and seconds ("27:03:09"), cyan while it gathers and red at
// the cap. Main thread only.
class PopupIdleReward final : public Rpg::SceneManager::Controller {
public:
    static constexpr size_t CellCount = 5;

    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> txtIdleGold;
    Engine::Ref<Engine::UI::Text> txtIdleExp;
    Engine::Ref<Engine::UI::Text> txtIdlePower;
    Engine::Ref<Engine::UI::Image> iconIdleGold;
    Engine::Ref<Engine::UI::Image> iconIdleExp;
    Engine::Ref<Engine::UI::Image> iconIdlePower;
    Engine::Ref<Engine::UI::Text> txtCoolDown;
    Engine::Ref<Engine::UI::Button> btnCollectReward;
    Engine::Ref<Engine::UI::Button> btnBackground;
    Engine::Ref<Engine::UI::Button> btnCollectLater;
    Engine::TemplatePtr cellTemplate;
    Engine::Ref<Engine::Transform> cellParent;

    // --- State ------------------------------------------------------------------------------------
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData =
        std::make_shared<Rpg::SceneManager::ReturnedData>();
    double currentCountDownValueInSeconds = 0;
    double maxIdleRewardInSecond = 0;
    std::vector<Engine::Ref<InGame::InventoryItem>> inventoryItems;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;
    // Completes with the result once it is no longer -1 (checked once per frame), or when the popup
    // goes.
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    // The shown loot and time from the player document.
    void GetIdleReward();
    // The claim; ignored while one runs.
    void OnCollectReward();
    void OnCollectLater();
    Engine::Task<void> ClaimFlow();

    // "hh:mm:ss" with the hours in total (two digits at least).
    static std::string FormatIdleTime(double seconds);

protected:
    void Update() override;

private:
    void ShowTime(double seconds);

    bool claiming_ = false;
};

}  // namespace Brennic::Ui::InGame
