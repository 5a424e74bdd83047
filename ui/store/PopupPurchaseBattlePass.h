#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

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

// The battle pass's premium purchase popup, inside the battle-pass panel: what the premium track
// gives over the season and at once, the store price, and the buy button, which buys the pass
// through store billing (the pass is granted only by the game server's answer). Shown by the panel,
// hidden by its backdrop or after a purchase attempt; a purchase the store still holds at closing
// gets the slow-purchase notice.
class PopupPurchaseBattlePass final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> popup;
    Engine::TemplatePtr templateItem;  // an InventoryItem
    Engine::Ref<Engine::Transform> parentTotalItem;
    Engine::Ref<Engine::Transform> parentGetNowItem;
    Engine::Ref<Engine::UI::Button> btnPurchase;
    Engine::Ref<Engine::UI::Button> btnBackground;
    Engine::Ref<Engine::UI::Text> txtBtnPurchase;

    // --- State ------------------------------------------------------------------------------------
    // Called after every purchase attempt, whatever its outcome.
    std::function<void()> OnPurchaseSuccess;
    std::vector<Engine::Ref<InGame::InventoryItem>> listAllItem;
    std::vector<Engine::Ref<InGame::InventoryItem>> listGetNowItem;
    std::string battlePassId;  // empty when the configuration sells no pass

    // Builds the popup once from the configuration: hidden, its cells and its price.
    void Init();
    void Show();
    void Hide();
    void Purchase();
    bool IsShowing() const;

private:
    Engine::Task<void> RunPurchase();
    Engine::Task<void> RunHide();
    bool initialised_ = false;
};

}  // namespace Brennic::Ui
