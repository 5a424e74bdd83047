/*
 * Fills the battle-pass tab from two sources fetched afresh through the server manager: the level
 * table and the player's purchase data. Awake wires the buttons, the purchase popup and the
 * purchase screen's hooks; Init then builds or reuses rows and markers, works out the reached
 * level and starts the countdown and scroll routines. The claim and purchase paths change no
 * progress of their own: they redraw from the saved data once it has been updated. The reached
 * level found by Init feeds both the claim-all button and the scroll target, so Init has to run
 * before either means anything.
 */
#include "ui/store/PanelBattlePass.h"

#include <algorithm>
#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/InfoScene.h"
#include "framework/widgets/ProgressBarUI.h"
#include "model/config/ConfigAll.h"
#include "model/response/StoreResponses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/store/BattlePassItem.h"
#include "ui/store/OfferCountdown.h"
#include "ui/store/PopupPurchaseBattlePass.h"
#include "ui/store/SceneIAP.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;

// Null means the configuration is absent; a table that is present but has no levels comes back as
// a valid pointer, and callers treat the two cases differently.
const std::vector<Server::ConfigModel::BattlePassConfig>* Levels() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->DataConfigs ? &server->DataConfigs->BattlePassConfig : nullptr;
}

// Points into the live save data, so writes through it change the player's state. It is fetched
// again at each use instead of being kept across a suspension.
Server::SaveModel::IAPData* Iap() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->SaveData ? &server->SaveData->iap : nullptr;
}

}  // namespace

void PanelBattlePass::Awake() {
    // Listeners hold this weak reference and test it, because a button or popup callback may
    // arrive after the panel is destroyed.
    Engine::Ref<PanelBattlePass> self(this);
    if (Engine::UI::Button* info = btnInfo.Get())
        info->onClick.AddListener([self] {
            if (self)
                self->OnTapButtonInfo();
        });
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->onClick.AddListener([self] {
            if (self && self->popupPurchaseBattlePass)
                self->popupPurchaseBattlePass->Show();
        });
    if (Engine::UI::Button* claim = btnClaimAll.Get())
        claim->onClick.AddListener([self] {
            if (self)
                self->ListenerClickBtnClaimAll();
        });
    const auto* levels = Levels();
    maxPointBattlePass = levels && !levels->empty() ? levels->back().point : 0;
    if (PopupPurchaseBattlePass* purchase = popupPurchaseBattlePass.Get()) {
        purchase->Init();
        // Runs after a successful purchase, so the premium rewards and the buy button change
        // without a full Init.
        purchase->OnPurchaseSuccess = [self] {
            if (self)
                self->OnPurchaseBattlePass();
        };
    }
    // The purchase screen's hooks hold the panel weakly: once it is gone they do nothing.
    SceneIAPPanels& panels = GetWorld().Get<SceneIAPPanels>();
    panels.battlePassInit = [self] {
        if (self)
            self->Init();
    };
    panels.battlePassResetView = [self] {
        if (self)
            self->ResetView();
    };
    panels.isPurchasingBattlePass = [self] { return self && self->IsPurchasingBattlePass(); };
}

void PanelBattlePass::OnDisable() {
    // The engine stops the panel's routines with its object.
    countdown_ = {};
    scroll_ = {};
}

// Clearing the handles after stopping makes a second call harmless: an empty handle is skipped.
void PanelBattlePass::StopRoutines() {
    if (countdown_)
        StopCoroutine(countdown_);
    if (scroll_)
        StopCoroutine(scroll_);
    countdown_ = {};
    scroll_ = {};
}

// Can be run repeatedly: row and marker i always stand for level i and are reused. With no save
// data or table it returns early and leaves the view as it was.
void PanelBattlePass::Init() {
    const Server::SaveModel::IAPData* iap = Iap();
    const auto* levels = Levels();
    if (!iap || !levels)
        return;
    const int count = static_cast<int>(levels->size());
    maxPointBattlePass = count > 0 ? levels->back().point : 0;
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->gameObject().SetActive(!iap->isPremiumBattlePass);
    Engine::RectTransform* content = nullptr;
    if (Engine::UI::ScrollRect* scroll = scrollView.Get())
        content = scroll->content.Get();

    currentIndexBattlePass = -1;
    for (int i = 0; i < count; ++i) {
        const auto& level = (*levels)[static_cast<std::size_t>(i)];
        // Keeps the last level whose points are reached, which relies on the table rising. With
        // levels at 0, 100 and 250 and 120 points, the result is index 1; with none reached it
        // stays -1.
        if (iap->pointBattlePass >= level.point)
            currentIndexBattlePass = i;
        BattlePassItem* row =
            i < static_cast<int>(listBattlePassItems.size()) ? listBattlePassItems[i].Get() : nullptr;
        // Only an index past the end of the list makes a new row. A slot whose row has gone is
        // skipped, so the later slots keep matching their levels.
        if (!row && i >= static_cast<int>(listBattlePassItems.size())) {
            if (!battlePassItemTemplate)
                break;
            Engine::GameObject& made = Engine::Instantiate(*battlePassItemTemplate, content);
            row = made.GetComponent<BattlePassItem>();
            // The slot is added even if the component was not found, which keeps list positions
            // equal to level indexes.
            listBattlePassItems.emplace_back(row);
        }
        if (!row)
            continue;
        row->gameObject().SetActive(true);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&row->transform())) {
            // Anchoring to the content's top centre makes y a plain offset downwards; at a height
            // of 120, row 0 sits at -60 and row 1 at -180. ScrollToCenter depends on this.
            rect->anchorMin = rect->anchorMax = Engine::Vector2(0.5f, 1.0f);
            rect->anchoredPosition = Engine::Vector2(0, -valueYTemplateItem * (static_cast<float>(i) + 0.5f));
        }
        row->Init(level, i);
        row->UpdateViewNormalItem();
        row->UpdateViewPremiumItem();
    }
    for (int i = 0; i < count; ++i) {
        const auto& level = (*levels)[static_cast<std::size_t>(i)];
        NoteBattlePass* note =
            i < static_cast<int>(listNoteBattlePasses.size()) ? listNoteBattlePasses[i].Get() : nullptr;
        if (!note && i >= static_cast<int>(listNoteBattlePasses.size())) {
            if (!noteBattlePassTemplate)
                break;
            Engine::GameObject& made = Engine::Instantiate(*noteBattlePassTemplate, noteParent.Get());
            note = made.GetComponent<NoteBattlePass>();
            listNoteBattlePasses.emplace_back(note);
        }
        if (!note)
            continue;
        note->gameObject().SetActive(true);
        // Markers are spread evenly around their parent's origin. With 4 levels at 120, they land
        // at 180, 60, -60 and -180, the same spacing as the rows.
        note->transform().localPosition =
            Engine::Vector3(0,
                            valueYTemplateItem * static_cast<float>(count) * 0.5f -
                                valueYTemplateItem * static_cast<float>(2 * i + 1) * 0.5f,
                            0);
        note->Init(level.point, iap->pointBattlePass >= level.point);
    }
    // The bar spans from the first marker's centre to the last one's, hence one row less than the
    // count: 4 levels at 120 give 360. The max keeps an empty table from giving a negative length.
    if (ProgressBarUI* bar = progressBarUi.Get()) {
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&bar->transform()))
            rect->sizeDelta =
                Engine::Vector2(valueYTemplateItem * static_cast<float>(std::max(0, count - 1)), 50);
    }
    if (content)
        content->sizeDelta =
            Engine::Vector2(content->sizeDelta.x, valueYTemplateItem * static_cast<float>(count));

    SetTimeView();
    if (ProgressBarUI* bar = progressBarUi.Get())
        bar->SetProgress(iap->pointBattlePass, maxPointBattlePass);
    if (Engine::UI::Text* points = txtQuestPoint.Get())
        points->text = std::to_string(iap->pointBattlePass);
    // Stops the routines of an earlier Init first; otherwise each rebuild would leave one more
    // countdown running.
    StopRoutines();
    if (gameObject().activeInHierarchy()) {
        countdown_ = StartCoroutine(IeRunCountdown());
        if (count > 0)
            scroll_ = StartCoroutine(WaitToScroll());
    }
    RefreshClaimAll();
}

// The claimed fields are compared as level indexes. With level 3 reached and 2 claimed the button
// is enabled; with 3 claimed on the free track, only an unclaimed premium level can enable it, and
// only for a premium owner.
void PanelBattlePass::RefreshClaimAll() {
    const Server::SaveModel::IAPData* iap = Iap();
    if (Engine::UI::Button* claim = btnClaimAll.Get(); claim && iap)
        claim->interactable =
            iap->normalBattlePassClaimed < currentIndexBattlePass ||
            (iap->isPremiumBattlePass && iap->premiumBattlePassClaimed < currentIndexBattlePass);
}

// Recomputes the remaining time from the stored reset time on each call, so a late or missed tick
// causes no drift.
void PanelBattlePass::SetTimeView() {
    const Server::SaveModel::IAPData* iap = Iap();
    if (Engine::UI::Text* text = txtReset.Get(); text && iap)
        text->text = OfferCountdown::Wrap(
            "STRING_RESET_COUNT", OfferCountdown::Days(OfferCountdown::Remaining(iap->timeResetBattlePass)));
}

// Has no end of its own; it runs until StopRoutines or the panel's disabling stops it.
Engine::Routine PanelBattlePass::IeRunCountdown() {
    for (;;) {
        SetTimeView();
        co_yield Engine::WaitForSecondsRealtime{1.0f};
    }
}

Engine::Routine PanelBattlePass::WaitToScroll() {
    co_yield nullptr;
    // The routine is past its only wait, so its handle is dropped and StopRoutines will not try to
    // stop a finished routine.
    scroll_ = {};
    if (listBattlePassItems.empty())
        co_return;
    const int last = static_cast<int>(listBattlePassItems.size()) - 1;
    // Aims one level past the reached one. Nothing reached (-1) gives row 0, and a completed pass
    // is held at the last row.
    const int target = std::clamp(currentIndexBattlePass + 1, 0, last);
    BattlePassItem* row = listBattlePassItems[static_cast<std::size_t>(target)].Get();
    Engine::UI::ScrollRect* scroll = scrollView.Get();
    if (!row || !scroll)
        co_return;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&row->transform()))
        ScrollToCenter(*scroll, *rect);
}

void PanelBattlePass::ScrollToCenter(Engine::UI::ScrollRect& scrollRect,
                                     const Engine::RectTransform& target) {
    const Engine::RectTransform* content = scrollRect.content.Get();
    const Engine::RectTransform* view = scrollRect.viewport.Get();
    // Without a separate viewport, the scroll view's own rectangle serves as the visible area.
    if (!view)
        view = dynamic_cast<const Engine::RectTransform*>(&scrollRect.transform());
    if (!content || !view)
        return;
    const float viewHeight = view->rectSize().y;
    const float room = content->rectSize().y - viewHeight;
    // Every row fits: there is nothing to scroll.
    if (!(room > 0))
        return;
    const float fromTop = -target.anchoredPosition.y;
    // Position 1 is the top and 0 the bottom. With content 1200 and view 600, a row centred 540
    // down gives 1 - (540 - 300) / 600 = 0.6; rows near either end go out of range and are
    // clamped, so the list stops at its edge.
    const float position = std::clamp(1.0f - (fromTop - viewHeight * 0.5f) / room, 0.0f, 1.0f);
    // Ends any leftover scrolling speed, which would otherwise carry the list away from the
    // position set next.
    scrollRect.StopMovement();
    scrollRect.SetVerticalNormalizedPosition(position);
}

// Hides rows and markers but keeps them in their lists, so the next Init reactivates them instead
// of making new ones.
void PanelBattlePass::ResetView() {
    StopRoutines();
    for (const auto& entry : listNoteBattlePasses) {
        if (NoteBattlePass* note = entry.Get())
            note->gameObject().SetActive(false);
    }
    for (const auto& entry : listBattlePassItems) {
        if (BattlePassItem* row = entry.Get()) {
            row->ResetView();
            row->gameObject().SetActive(false);
        }
    }
}

bool PanelBattlePass::IsPurchasingBattlePass() const {
    const PopupPurchaseBattlePass* purchase = popupPurchaseBattlePass.Get();
    return purchase && purchase->IsShowing();
}

// Reads the premium flag from the save data, so that must be updated before this is called. Free
// rewards are unaffected by the purchase and are not redrawn.
void PanelBattlePass::OnPurchaseBattlePass() {
    const Server::SaveModel::IAPData* iap = Iap();
    for (const auto& entry : listBattlePassItems) {
        if (BattlePassItem* row = entry.Get())
            row->UpdateViewPremiumItem();
    }
    if (Engine::UI::Button* buy = btnPurchase.Get(); buy && iap)
        buy->gameObject().SetActive(!iap->isPremiumBattlePass);
    RefreshClaimAll();
    SceneIAP::CheckBattlePassNotification();
    if (Engine::GameObject* dot = battlePassRedDot.Get())
        dot->SetActive(SceneIAP::HasBattlePassNotification());
}

void PanelBattlePass::ListenerClickBtnClaimAll() {
    if (claiming_)
        return;
    Engine::Forget(ClaimAll());
}

Engine::Task<void> PanelBattlePass::ClaimAll() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return;
    Engine::Ref<PanelBattlePass> self(this);
    claiming_ = true;
    // Clears the busy flag on every way out, including a failed claim, so the button works again.
    // The weak reference covers a panel destroyed during a wait.
    struct End {
        Engine::Ref<PanelBattlePass> self;
        ~End() {
            if (self)
                self->claiming_ = false;
        }
    } end{self};
    auto gains = std::make_shared<InGame::PopupReward::PopupRewardData>();
    // The callback may capture `gains` by reference because this coroutine's frame, which owns it,
    // stays alive while the claim is awaited.
    Engine::Task<bool> claim = InGame::ServerFlow::Run(
        "the battle pass's claim", server->ClaimBattlePass(Server::RequestModel::ClaimBattlePassRequest{}),
        [&gains](const Server::ResponseModel::ClaimBattlePassResponse& response) {
            for (const auto& [itemId, gain] : InGame::ServerFlow::WriteTotals(response.reward))
                gains->DictRewardItems.Set(itemId, gain);
            if (Server::SaveModel::IAPData* iap = Iap()) {
                // Takes the claimed levels from the server's reply; the later Init reads them to
                // redraw the rows and disable the button.
                iap->premiumBattlePassClaimed = response.premiumClaimed;
                iap->normalBattlePassClaimed = response.normalClaimed;
            }
        });
    if (!co_await claim)
        co_return;
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance()) {
        auto opened = manager->Popup(Global::SceneName::PopupReward, gains);
        co_await opened;
    }
    // Uses no panel member, so it comes before the check and runs even if the panel has gone
    // during the waits.
    SceneIAP::CheckBattlePassNotification();
    if (!self)
        co_return;
    self->Init();
    if (Engine::GameObject* dot = self->battlePassRedDot.Get())
        dot->SetActive(SceneIAP::HasBattlePassNotification());
}

void PanelBattlePass::OnTapButtonInfo() {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        return;
    auto data = std::make_shared<MainMenu::PopupInfoData>();
    data->contentLocalizedKey = "STRING_CONTENT_INFO_BATTLE_PASS";
    Engine::Forget(manager->Popup(Global::SceneName::PopupInfo, data));
}

}  // namespace Brennic::Ui
