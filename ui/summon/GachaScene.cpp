/*
 * Switches the summoning screen between three tab objects and keeps its header in step. OnAwake
 * binds each tab's toggle to a handler and prepares the tabs; a handler whose toggle turns on
 * shows its panel, replaces headerItemList, redraws the header and then activates its tab. Leaving
 * the retire tab may be refused after a wait, so the summon and reset handlers are tasks that test
 * the screen again before touching it. headerItemList is the state both header paths share:
 * SetCurrentQuantity draws every slot from it, and UpdateQuantity searches it for the slot an item
 * change belongs to.
 */
#include "ui/summon/GachaScene.h"

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ToolTip.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "ui/summon/GachaData.h"
#include "ui/summon/ResetData.h"
#include "ui/summon/RetireData.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::Gacha {

namespace {

// The player's count of an item; 0 for an item the inventory lacks.
int CountOf(const std::string& itemId) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return 0;
    const auto& items = server->SaveData->inventory.items;
    const auto held = items.find(itemId);
    return held == items.end() ? 0 : held->second;
}

}  // namespace

const GachaScene::HeaderItems GachaScene::SummonHeader = {"CUR2", "CUR12", "", ""};
const GachaScene::HeaderItems GachaScene::ResetHeader = {"CUR1", "CUR6", "CUR2", ""};
const GachaScene::HeaderItems GachaScene::RetireHeader = {"CUR1", "CUR6", "CUR2", "CUR8"};

GachaScene::GachaScene()
    : gachaData(std::make_unique<GachaData>()),
      resetData(std::make_unique<ResetData>()),
      retireData(std::make_unique<RetireData>()) {}

GachaScene::~GachaScene() = default;

std::string GachaScene::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::Gacha);
}

void GachaScene::OnAwake() {
    // The listeners hold a Ref and test it on each call, so a toggle that fires after the screen
    // is gone runs no handler.
    Engine::Ref<GachaScene> self(this);
    auto bind = [&](const Engine::Ref<Engine::UI::Toggle>& toggle, auto handler) {
        if (Engine::UI::Toggle* shown = toggle.Get())
            shown->onValueChanged.AddListener([self, handler](bool isOn) {
                if (self)
                    handler(*self, isOn);
            });
    };
    // A toggle listener cannot wait for a task, so the handler's task is started and let go.
    bind(gachaData->GroupButton,
         [](GachaScene& scene, bool isOn) { Engine::Forget(scene.OnTapGroupGacha(isOn)); });
    bind(resetData->GroupButton,
         [](GachaScene& scene, bool isOn) { Engine::Forget(scene.OnTapGroupReset(isOn)); });
    // Entering the retire tab never has to ask that tab for leave, so this handler is a plain call
    // without a task.
    bind(retireData->GroupButton, [](GachaScene& scene, bool isOn) { scene.OnTapGroupRetire(isOn); });

    currencyTooltips.clear();
    for (const Engine::Ref<Engine::UI::Image>& icon : currencyIcons) {
        ToolTip* tooltip = nullptr;
        if (Engine::UI::Image* image = icon.Get()) {
            tooltip = image->gameObject().GetComponent<ToolTip>();
            if (!tooltip)
                tooltip = &image->gameObject().AddComponent<ToolTip>();
        }
        // An icon that is missing still adds an empty entry, which keeps the tooltips at the same
        // indices as currencyIcons; SetCurrentQuantity uses one index for both.
        currencyTooltips.emplace_back(tooltip);
    }
    headerItemList = {};

    // Each tab gets its screen before its Init, because ResetData's Init builds the Ref that its
    // listeners capture from this pointer.
    gachaData->GachaMainScene = this;
    gachaData->Init();
    resetData->GachaMainScene = this;
    resetData->Init();
    retireData->GachaMainScene = this;
    retireData->Init();

    IsAsyncComplete = true;
    // The subscription is kept in a member so that OnDestroy can end it.
    itemChanges_ = EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(this);
}

void GachaScene::OnDisable() {
    gachaData->FinishTransition();
}

void GachaScene::OnDestroy() {
    itemChanges_.Reset();
}

void GachaScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (auto& hide = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        hide(Game::OverlayShowSetting::None);
    Engine::UI::Toggle* summon = gachaData->GroupButton.Get();
    if (!summon) {
        Engine::Log::Error("GachaScene: the summon tab has no toggle");
        return;
    }
    // A toggle that is already on has no change to report, so the handler is called directly;
    // otherwise turning it on reaches the same handler through the listener from OnAwake.
    if (summon->isOn())
        Engine::Forget(OnTapGroupGacha(true));
    else
        summon->SetIsOn(true);
}

void GachaScene::OnEnable() {
    gachaData->OnActive();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive(GachaData::TutorialFeature))
        return;
    // Pressing the lit summon button makes the summon tutorial active again, so that the summon
    // saves its last part.
    if (!tutorialPressed_) {
        // The action captures nothing and looks the manager up when pressed, so one function
        // serves every later enabling of the screen.
        tutorialPressed_ = [] {
            if (TutorialManager* pressed = TutorialManager::Instance())
                pressed->activeFeature = GachaData::TutorialFeature;
        };
    }
    Engine::UI::Button* summon10 = gachaData->summon10Button.Get();
    tutorial->ShowStageTutorial(GachaData::TutorialFeature, GachaData::TutorialSummonStep,
                                summon10 ? &summon10->gameObject() : nullptr, tutorialPressed_, nullptr);
}

// The summon tab is asked first, whichever tab is shown; the screen closes only when it did not
// use the key.
void GachaScene::OnKeyBack() {
    if (!gachaData->OnKeyBack())
        CloseScreen();
}

// The answer of the retire tab is dropped here: it can hold back a change of tab, but not a screen
// that is already hidden.
void GachaScene::OnHidden() {
    const Engine::GameObject* panel = retireData->MainPanel.Get();
    if (panel && panel->activeSelf())
        Engine::Forget(retireData->OnDeActive());
}

// The base class is named explicitly, since a plain OnKeyBack() would call the override above,
// which calls this method again.
void GachaScene::CloseScreen() {
    Controller::OnKeyBack();
}

void GachaScene::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange)
        return;
    // An event that carries the right Id but is of another type gives null here and is ignored.
    if (const auto* change = dynamic_cast<const EventItemChange*>(&eventBase))
        UpdateQuantity(change->IdItems, change->TotalValue);
}

Engine::Task<bool> GachaScene::RetireRefusesLeave() {
    const Engine::GameObject* panel = retireData->MainPanel.Get();
    if (!panel || !panel->activeSelf())
        co_return false;
    Engine::Ref<GachaScene> self(this);
    Engine::Task<bool> leave = retireData->OnDeActive();
    const bool mayLeave = co_await leave;
    // A screen that went away during the wait also counts as a refusal, so the waiting handler
    // stops instead of going on with a dead object.
    co_return !self || !mayLeave;
}

Engine::Task<void> GachaScene::OnTapGroupGacha(bool isOn) {
    if (!isOn)
        co_return;
    // Taken before the wait, because afterwards only this Ref can tell whether the members may
    // still be used.
    Engine::Ref<GachaScene> self(this);
    Engine::Task<bool> refused = RetireRefusesLeave();
    if (co_await refused)
        co_return;
    if (!self)
        co_return;
    ShowTab(gachaData.get(), nullptr, nullptr);
    // The new ids must be in place before SetCurrentQuantity, which reads them to draw the slots.
    headerItemList = SummonHeader;
    SetCurrentQuantity();
    gachaData->OnActive();
}

Engine::Task<void> GachaScene::OnTapGroupReset(bool isOn) {
    if (!isOn)
        co_return;
    Engine::Ref<GachaScene> self(this);
    Engine::Task<bool> refused = RetireRefusesLeave();
    if (co_await refused)
        co_return;
    // The summon tab can also hold the player back: when CheckClosePopup answers true, neither the
    // panel nor the header changes.
    if (!self || gachaData->CheckClosePopup())
        co_return;
    ShowTab(nullptr, resetData.get(), nullptr);
    headerItemList = ResetHeader;
    SetCurrentQuantity();
    resetData->OnActive();
}

void GachaScene::OnTapGroupRetire(bool isOn) {
    if (!isOn || gachaData->CheckClosePopup())
        return;
    ShowTab(nullptr, nullptr, retireData.get());
    headerItemList = RetireHeader;
    SetCurrentQuantity();
    retireData->OnActive();
}

// The pointers serve only as flags: the panel of a non-null argument is shown and the other panels
// are hidden, so each caller passes exactly one tab.
void GachaScene::ShowTab(const GachaData* summon, const ResetData* reset, const RetireData* retire) {
    auto show = [](const Engine::Ref<Engine::GameObject>& panel, bool shown) {
        if (Engine::GameObject* object = panel.Get())
            object->SetActive(shown);
    };
    show(gachaData->MainPanel, summon != nullptr);
    show(resetData->MainPanel, reset != nullptr);
    show(retireData->MainPanel, retire != nullptr);
}

void GachaScene::SetCurrentQuantity() {
    const IconManager* icons = IconManager::Instance();
    // The authored lists may be shorter than HeaderSlots, so each one is checked against its own
    // size and a missing part does not stop the others.
    for (size_t i = 0; i < HeaderSlots; ++i) {
        Engine::GameObject* slot = i < currenyObjects.size() ? currenyObjects[i].Get() : nullptr;
        const std::string& itemId = headerItemList[i];
        if (itemId.empty()) {
            if (slot)
                slot->SetActive(false);
            // The loop goes on after an empty id, so a gap would not hide the slots behind it; the
            // icon and text of the hidden slot keep their old content.
            continue;
        }
        if (slot)
            slot->SetActive(true);
        if (i < currencyIcons.size())
            InGame::CellParts::SetSprite(currencyIcons[i], icons ? icons->GetItemIcon(itemId) : nullptr);
        if (i < currencyTexts.size())
            InGame::CellParts::SetText(currencyTexts[i], NumberFormatter::NumberFormat(CountOf(itemId)));
        if (i < currencyTooltips.size())
            if (ToolTip* tooltip = currencyTooltips[i].Get())
                tooltip->SetKeyForItem(itemId);
    }
}

// The value is the new total and not a difference. With the summon header, a change of "CUR12" to
// 30 skips slot 0, writes 30 into the label of slot 1 and returns; the icons and tooltips stay.
void GachaScene::UpdateQuantity(const std::string& itemId, long long value) {
    for (size_t i = 0; i < HeaderSlots; ++i) {
        if (headerItemList[i] != itemId)
            continue;
        if (i < currencyTexts.size())
            InGame::CellParts::SetText(currencyTexts[i], NumberFormatter::NumberFormat(value));
        return;
    }
}

void GachaScene::OnWishListItemClicked(bool isOn, Server::Enum::RaceCharacterType race) {
    gachaData->OnWishListItemClicked(isOn, race);
}

void GachaScene::OnWishListItemHeroClicked(Server::Enum::RaceCharacterType race, int index) {
    gachaData->OnWishListItemHeroClicked(race, index);
}

// The result points into the player's own slot list, so use it at once and do not keep it across a
// change to that list. Null also stands for save data that is not loaded.
const Server::SaveModel::TotemSlot* GachaScene::GetTotemSlotByGenId(const std::string& characterCardGenId) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData || !server->SaveData->totem.totemSlotList)
        return nullptr;
    for (const auto& slot : *server->SaveData->totem.totemSlotList) {
        if (slot.characterCardId == characterCardGenId)
            return &slot;
    }
    return nullptr;
}

}  // namespace Brennic::Ui::Gacha
