#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
namespace UI {
class Button;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

class BattlePassItem;
class NoteBattlePass;
class PopupPurchaseBattlePass;
class ProgressBarUI;

// The battle-pass tab of the purchase screen: one row per pass level with its free and premium
// rewards, the level markers beside the points bar, the season countdown (on real time, so a paused
// game still counts), the claim-all button (the game server pays every claimable level at once) and
// the premium purchase popup. Rows sit one row height apart from the top of the scroll content; the
// list scrolls to centre the next level to reach. An empty pass table shows an empty panel.
class PanelBattlePass final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> txtReset;
    Engine::Ref<Engine::UI::Text> txtQuestPoint;
    Engine::Ref<Engine::UI::ScrollRect> scrollView;
    Engine::Ref<Engine::UI::Button> btnClaimAll;
    Engine::Ref<Engine::UI::Button> btnPurchase;
    Engine::Ref<Engine::UI::Button> btnInfo;
    Engine::Ref<ProgressBarUI> progressBarUi;
    Engine::TemplatePtr battlePassItemTemplate;  // a BattlePassItem row; rows go under the scroll content
    Engine::TemplatePtr noteBattlePassTemplate;  // a NoteBattlePass marker; markers go under `noteParent`
    Engine::Ref<Engine::Transform> noteParent;
    Engine::Ref<PopupPurchaseBattlePass> popupPurchaseBattlePass;
    Engine::Ref<Engine::GameObject> battlePassRedDot;
    float valueYTemplateItem = 120;  // one row's height

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<NoteBattlePass>> listNoteBattlePasses;
    std::vector<Engine::Ref<BattlePassItem>> listBattlePassItems;
    int currentIndexBattlePass = -1;
    int maxPointBattlePass = 0;

    void Init();
    void ResetView();
    bool IsPurchasingBattlePass() const;
    void OnPurchaseBattlePass();
    void ListenerClickBtnClaimAll();
    void OnTapButtonInfo();
    void SetTimeView();

    // Sets the vertical position that centres `target` (a row under the content, anchored at the
    // content's top) in the view; nothing when the content fits the view.
    static void ScrollToCenter(Engine::UI::ScrollRect& scrollRect, const Engine::RectTransform& target);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Routine IeRunCountdown();
    Engine::Routine WaitToScroll();
    Engine::Task<void> ClaimAll();
    void RefreshClaimAll();
    void StopRoutines();
    Engine::RoutineHandle countdown_;
    Engine::RoutineHandle scroll_;
    bool claiming_ = false;
};

}  // namespace Brennic::Ui
