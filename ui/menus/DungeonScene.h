#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {
class DragAccelerator;
class InventoryItem;
}  // namespace Brennic::Ui::InGame

namespace Brennic::Ui::MainMenu {

// The dungeon screen ("s_dungeon"): one dungeon boss at a time, browsed in the order of the first
// weekday row, with its skills, its model, the damage of the last fight against the current reward
// tier, the tier's rewards and today's tickets; a boss that is not open today counts down to its next
// open day. The challenge opens the lobby for a dungeon fight against the shown boss.
//
// The bosses open today are taken again at every refresh (each opening, each return to the top
// that did not come back from a tooltip, and the countdown's end); the browsed boss is kept across
// a tooltip. Weekdays are those of the server-aligned clock. Main thread only.
class DungeonScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> currentBossText;
    Engine::Ref<Engine::UI::Text> bossNameText;
    // The active skill's image, then one per passive skill.
    std::vector<Engine::Ref<Engine::UI::Image>> skillImages;
    Engine::Ref<Engine::UI::Text> damageDealtLastTimeText;
    Engine::Ref<Engine::UI::Text> remainingChallengeText;
    // The first reward cell, also the model of the others (built under its parent).
    Engine::Ref<InGame::InventoryItem> rewardCellTemplate;
    Engine::TemplatePtr rewardCellPrefab;
    Engine::Ref<Engine::UI::Button> challengeButton;
    Engine::Ref<Engine::UI::Button> nextButton;
    Engine::Ref<Engine::UI::Button> previousButton;
    Engine::Ref<Engine::UI::Button> infoButton;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::Transform> root3DView;
    Engine::Ref<InGame::DragAccelerator> drag3DView;

    // --- State ------------------------------------------------------------------------------------
    bool isInitialized = false;
    // Every boss with a configuration row, in browsing order.
    std::vector<std::string> allBossIds;
    // The bosses open today, as of the last refresh.
    std::vector<std::string> availableBossIds;
    int currentBossIndex = 0;
    bool isBossAvailable = false;
    std::vector<Engine::Ref<InGame::InventoryItem>> inventoryItemList;
    // The damage thresholds of the reward tiers: running sums of the reward rows' `heal`.
    std::vector<int64_t> configDamageDealt;
    double currentCountDownValueInSeconds = 0;
    bool isStartCooldown = false;
    bool isClickBtnInfo = false;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    // --- Operations -------------------------------------------------------------------------------
    void Init();
    // Takes today's open bosses again and shows the first of today's row that can be browsed.
    void Refresh();
    void ShowBoss(int bossIndex);
    void OnNextButtonClicked();
    void OnPreviousButtonClicked();
    void OnActiveSkillButtonClicked();
    void OnPassiveSkillButtonClicked(int index);
    void OnClickBtnInfo();
    void OnChallengeButtonClicked();
    // The lobby for the shown boss with a ticket left, else the no-ticket message.
    Engine::Task<void> ChallengeBoss();

protected:
    void Update() override;

private:
    std::string ShownBossId() const;
    void OpenSkillToolTip(const std::string& skillId);
};

}  // namespace Brennic::Ui::MainMenu
