#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The VIP information popup "s_popupVipInfo": the one-time reward of a VIP level (ticked once the
// player has claimed it) and its nine benefits against the level below, improved ones first and in
// blue; previous and next buttons step through the levels. A level beyond the VIP table shows the
// top level (logged); level 0, which has no level below, is compared with itself.
class PopupVipInfo final : public Rpg::SceneManager::Controller {
public:
    class PopupVipInfoData : public Rpg::SceneManager::Data {
    public:
        int vipLevel = 0;
    };

    static constexpr const char* NORMAL_COLOR = "#FFFFFF";
    static constexpr const char* BLUE_COLOR = "#00FFFC";

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnNext;
    Engine::Ref<Engine::UI::Button> btnPrev;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Text> txtVipReward;
    Engine::Ref<Engine::UI::Text> txtContentBenefit;
    // The reward cell template (an InventoryItem); cells go under `cellParent`.
    Engine::TemplatePtr inventoryItemTemplate;
    Engine::Ref<Engine::Transform> cellParent;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<InventoryItem>> listInventoryItems;
    int currentVipLevel = 0;
    int maxLevelVip = 0;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    void OnTapBtnClose();
    void ListenerClickBtnNext();
    void ListenerClickBtnPrev();
    void ShowInfo();

    // A fraction as a whole percentage, a half going to the even neighbour ("12" for 0.125).
    static std::string Percentage(float fraction);
    // The longest idle time: whole hours below a day, else whole days, with their unit's text.
    static std::string IdleDuration(int seconds);

private:
    InventoryItem* FreeCell();
    void HideCells();
};

}  // namespace Brennic::Ui::InGame
