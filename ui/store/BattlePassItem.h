#pragma once

#include <string>
#include <vector>

#include "model/config/StoreTables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "server/rules/Utilities.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

namespace InGame {
class InventoryItem;
}

// One level row of the battle pass: its free and premium reward cells, each covered until the level
// is reached, ticked once claimed, and (premium) locked until the pass is bought. Milestone rows
// (the first and every fifth level) carry a highlight effect on their cells, placed once.
class BattlePassItem final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::TemplatePtr fxTemplate;
    // Item cells; each made cell gets the markers "Cover", "Lock" (premium) and "Tick".
    Engine::TemplatePtr normalItemTemplate;
    Engine::TemplatePtr premiumItemTemplate;
    Engine::Ref<Engine::Transform> normalParent;
    Engine::Ref<Engine::Transform> premiumParent;
    Engine::Ref<Engine::UI::Button> btnClaimReward;  // has no behaviour of its own

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<InGame::InventoryItem>> listNormalItem;
    std::vector<Engine::Ref<InGame::InventoryItem>> listPremiumItem;
    int levelBattlePass = 0;
    int indexClaim = 0;
    bool isInitFx = false;

    void Init(const Server::ConfigModel::BattlePassConfig& config, int index);
    void ShowReward(const Rpg::Utils::DictReward& dictReward, const Engine::TemplatePtr& itemTemplate,
                    Engine::Transform* parent, std::vector<Engine::Ref<InGame::InventoryItem>>& listItem);
    void ShowFx(const std::vector<Engine::Ref<InGame::InventoryItem>>& listItem);
    void ShowToolTip(const std::string& itemId);
    void UpdateViewNormalItem();
    void UpdateViewPremiumItem();
    void ResetView();

    // A cell's marker ("Cover", "Lock" or "Tick"), if it has one.
    static Engine::GameObject* Marker(InGame::InventoryItem& cell, const char* name);
};

// One level marker beside the battle pass's progress bar.
class NoteBattlePass final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> iconActive;
    Engine::Ref<Engine::UI::Text> txtPoint;

    void Init(int point, bool isActive);
};

}  // namespace Brennic::Ui
