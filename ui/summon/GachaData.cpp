/*
 * Wires the summon tab's buttons, keeps one summon type selected, prices one and ten summons, and
 * carries a summon from tap to reveal. The selected position decides the price row, the rates
 * shown and the type sent to the server. SetSummonButtonText stores an item id and an enough flag
 * per button, and OnTapSummon reads them back instead of pricing again, so they must be refreshed
 * whenever the balance or the type changes. A granted summon reaches OnSummonSuccess, which
 * updates the player document before it redraws the tab and opens the reveal.
 */
#include "ui/summon/GachaData.h"

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/PopupMessage.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/Utilities.h"
#include "ui/herowidgets/ExpandSlotData.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/summon/GachaCinamatic.h"
#include "ui/summon/GachaWishListItem.h"
#include "ui/summon/SummonRules.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Gacha {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

// The listener holds a reference to the scene and looks up its gachaData at the click, so a click
// after the scene is gone does nothing. A null button is skipped, which lets a layout leave one
// out.
void OnClick(const Engine::Ref<Engine::UI::Button>& button, GachaScene* scene,
             std::function<void(GachaScene::GachaData&)> action) {
    Engine::UI::Button* shown = button.Get();
    if (!shown)
        return;
    Engine::Ref<GachaScene> bound(scene);
    shown->onClick.AddListener([bound, action = std::move(action)] {
        if (bound)
            action(*bound->gachaData);
    });
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (Engine::UI::Button* shown = button.Get())
        shown->interactable = interactable;
}

std::shared_ptr<PopupMessage::MessageData> OutOfSlotBox() {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = "POPUP_OUT_OF_SLOT_CHARACTER";
    data->Yes = "STRING_CONFIRMATION";
    data->No = "STRING_CANCEL";
    return data;
}

}  // namespace

GachaScene::GachaData::GachaData() = default;
GachaScene::GachaData::~GachaData() = default;

// Each call adds listeners to the buttons, so a second call on the same buttons would make one tap
// act twice. GachaMainScene must be set beforehand, because the listeners are bound to it.
void GachaScene::GachaData::Init() {
    OnClick(summon1Button, GachaMainScene, [](GachaData& tab) { Engine::Forget(tab.OnTapSummon(1)); });
    OnClick(summon10Button, GachaMainScene, [](GachaData& tab) { Engine::Forget(tab.OnTapSummon(10)); });
    OnClick(rewardButton, GachaMainScene,
            [](GachaData& tab) { Engine::Forget(tab.OnRewardButtonClicked()); });
    OnClick(buttonWishList, GachaMainScene, [](GachaData& tab) { tab.OnTapButtonWishList(); });
    OnClick(gachaRateButton, GachaMainScene, [](GachaData& tab) { tab.OnTapGachaRate(); });

    SetCurrentReward();
    InitWishList();

    // The order matters: selector i in gachaTypeViews stands for entry i here, and the selected
    // position is turned into a type through this list.
    gachaTypeConfigs = {GachaType::Friend, GachaType::Normal, GachaType::TimeLimit};
    for (size_t i = 0; i < gachaTypeViews.size(); ++i)
        OnClick(gachaTypeViews[i].Button, GachaMainScene,
                [i](GachaData& tab) { tab.OnChangeGachaType(static_cast<int>(i)); });
    // The first type is shown directly: a transition here would still run when the player taps a
    // selector, and the two would fight over the selection.
    transitionHandle = {};
    // Position 1 is GachaType::Normal in the list above, the same type SelectedType falls back to.
    currentSelectGachaType = 1;
    ShowSelected(currentSelectGachaType);
    SetSummonButtonText(SelectedType());
}

// Sets the end state of a type change without animation. All selectors take their width from the
// first one's background and differ only in height, 150 for the selected and 120 for the rest. An
// index outside the list leaves every selector unselected.
void GachaScene::GachaData::ShowSelected(int index) {
    const float width = !gachaTypeViews.empty() && gachaTypeViews[0].BackGround
                            ? gachaTypeViews[0].BackGround->sizeDelta.x
                            : 0;
    for (size_t i = 0; i < gachaTypeViews.size(); ++i) {
        const GachaTypeView& view = gachaTypeViews[i];
        const bool selected = static_cast<int>(i) == index;
        if (view.gachaBox)
            view.gachaBox->SetActive(selected);
        if (view.BackGround)
            view.BackGround->sizeDelta = Engine::Vector2(width, selected ? SelectedHeight : UnselectedHeight);
        if (view.GachaIcon) {
            const float scale = selected ? 1.0f : UnselectedIconScale;
            view.GachaIcon->transform().localScale = Engine::Vector3(scale, scale, scale);
        }
    }
}

// Falls back to Normal while the position has no entry, for example before Init has filled
// gachaTypeConfigs.
GachaScene::GachaType GachaScene::GachaData::SelectedType() const {
    if (currentSelectGachaType < 0 || static_cast<size_t>(currentSelectGachaType) >= gachaTypeConfigs.size())
        return GachaType::Normal;
    return gachaTypeConfigs[static_cast<size_t>(currentSelectGachaType)];
}

void GachaScene::GachaData::OnActive() {
    SetCurrentReward();
    SetSummonButtonText(SelectedType());
    // SetCurrentReward already plays this animation on its way out, but it returns early without a
    // player document; this call plays it in that case too.
    SetRewardButtonAnim();
}

void GachaScene::GachaData::VerifyGachaData() {
    if (GachaMainScene)
        GachaMainScene->SetCurrentQuantity();
    SetCurrentReward();
    SetSummonButtonText(SelectedType());
}

// Ignores a tap on the type already shown and any tap during a transition. After a tap from 1 to
// 2, a tap on 0 within the 0.25 seconds is dropped, not queued.
void GachaScene::GachaData::OnChangeGachaType(int index) {
    if (index == currentSelectGachaType || transitionHandle || !GachaMainScene)
        return;
    if (index < 0 || static_cast<size_t>(index) >= gachaTypeViews.size())
        return;
    // Kept outside the coroutine so that FinishTransition still knows the destination after the
    // coroutine is stopped.
    transitionTarget_ = index;
    transitionHandle =
        GachaMainScene->StartCoroutine(ChangeGachaTypeTransition(currentSelectGachaType, index));
}

// Stops the coroutine, then does by hand what its end would have done: clears the handle, moves
// the selection and refreshes the prices. ShowSelected also sets the final sizes, since the tweens
// may have been caught halfway. Without a running transition it does nothing.
void GachaScene::GachaData::FinishTransition() {
    if (!transitionHandle)
        return;
    if (GachaMainScene)
        GachaMainScene->StopCoroutine(transitionHandle);
    transitionHandle = {};
    currentSelectGachaType = transitionTarget_;
    ShowSelected(currentSelectGachaType);
    SetSummonButtonText(SelectedType());
}

// The boxes swap at once, while the heights and icon scales move over TransitionSeconds. Both
// indices are used unchecked, so callers must pass positions that exist in gachaTypeViews, as
// OnChangeGachaType does for the new one.
Engine::Routine GachaScene::GachaData::ChangeGachaTypeTransition(int lastIndex, int newIndex) {
    const GachaTypeView& last = gachaTypeViews[static_cast<size_t>(lastIndex)];
    const GachaTypeView& next = gachaTypeViews[static_cast<size_t>(newIndex)];
    if (last.gachaBox)
        last.gachaBox->SetActive(false);
    if (next.gachaBox)
        next.gachaBox->SetActive(true);
    const float width = gachaTypeViews[0].BackGround ? gachaTypeViews[0].BackGround->sizeDelta.x : 0;
    Engine::Tween sequence = Engine::Tweens::Sequence();
    // Join runs the tweens side by side, so the old selector shrinks while the new one grows and
    // the wait below need only last as long as one tween.
    auto join = [&](Engine::Tween tween) { sequence.Join(tween.SetEase(Engine::Ease::InOutQuad)); };
    if (last.BackGround)
        join(Engine::Tweens::SizeDelta(*last.BackGround, Engine::Vector2(width, UnselectedHeight),
                                       TransitionSeconds));
    if (last.GachaIcon)
        join(Engine::Tweens::Scale(last.GachaIcon->transform(), UnselectedIconScale, TransitionSeconds));
    if (next.BackGround)
        join(Engine::Tweens::SizeDelta(*next.BackGround, Engine::Vector2(width, SelectedHeight),
                                       TransitionSeconds));
    if (next.GachaIcon)
        join(Engine::Tweens::Scale(next.GachaIcon->transform(), 1.0f, TransitionSeconds));
    co_yield Engine::WaitForSeconds{TransitionSeconds};
    // The selection moves only after the wait, together with the prices. A summon tapped during
    // the transition therefore still uses the old type, which matches the prices on the buttons.
    currentSelectGachaType = newIndex;
    SetSummonButtonText(gachaTypeConfigs[static_cast<size_t>(newIndex)]);
    transitionHandle = {};
}

// The numeric value of the type is the row index into GachaCost, so the order of the enum and of
// the table must agree. A missing config or a short table gives a null row, which is logged and
// disables both buttons.
void GachaScene::GachaData::SetSummonButtonText(GachaType type) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    // A shared empty map lets the reference below bind without copying the inventory. Without a
    // player document the prices are then worked out as for someone who owns nothing.
    static const std::map<std::string, int> noItems;
    const std::map<std::string, int>& items = user ? user->inventory.items : noItems;
    const size_t position = static_cast<size_t>(type);
    const Server::ConfigModel::GachaCost* row =
        config && position < config->GachaCost.size() ? &config->GachaCost[position] : nullptr;
    if (!row)
        Engine::Log::Error("Gacha: no GachaCost row for summon type " + std::to_string(position));

    const IconManager* icons = IconManager::Instance();
    auto show = [&](const std::string* alternatives, const Engine::Ref<Engine::UI::Button>& button,
                    const Engine::Ref<Engine::UI::Image>& icon, const Engine::Ref<Engine::UI::Text>& amount,
                    std::string& itemId, bool& enough) {
        // Cleared first so that the early return below cannot leave the flag of an earlier type
        // behind.
        enough = false;
        const std::optional<SummonRules::Cost> cost =
            alternatives ? SummonRules::ChooseCost(*alternatives, items) : std::nullopt;
        // The button depends on a price existing, not on the player affording it. It stays
        // tappable during a shortage, because that tap is what leads to the store offer in
        // OnTapSummon.
        SetInteractable(button, cost.has_value());
        if (!cost) {
            itemId.clear();
            return;
        }
        InGame::CellParts::SetSprite(icon, icons ? icons->GetItemIcon(cost->itemId) : nullptr);
        InGame::CellParts::SetText(amount, Engine::Text::Format("{0}", cost->amount));
        itemId = cost->itemId;
        enough = cost->enough;
    };
    show(row ? &row->item1 : nullptr, summon1Button, summon1IconImage, itemUse1Text, summon1ItemId,
         summon1Enough);
    show(row ? &row->item10 : nullptr, summon10Button, summon10IconImage, itemUse2Text, summon10ItemId,
         summon10Enough);
}

// Row i of StarWeight feeds label i, with the rate taken for the selected type; P2 shows a
// fraction of 0.025 as 2.50 percent. A missing config counts as zero rows, so with any labels
// present the check below returns before config is dereferenced.
void GachaScene::GachaData::OnTapGachaRate() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    const size_t rows = config ? config->StarWeight.size() : 0;
    if (rows < rateTexts.size()) {
        Engine::Log::Error("Gacha: StarWeight has " + std::to_string(rows) + " rows for " +
                           std::to_string(rateTexts.size()) + " rate labels");
        SetInteractable(gachaRateButton, false);
        return;
    }
    for (size_t i = 0; i < rateTexts.size(); ++i)
        InGame::CellParts::SetText(
            rateTexts[i],
            Engine::Text::Format("{0:P2}", SummonRules::RateOf(config->StarWeight[i], SelectedType())));
    if (ratePanel)
        ratePanel->SetActive(true);
}

// A summon passes three gates in order: the price, the loaded documents, and room for count more
// heroes. Each gate that opens a popup ends the call afterwards, so the player has to tap again to
// summon.
Engine::Task<void> GachaScene::GachaData::OnTapSummon(int count) {
    // The tab belongs to the scene and may be gone after a wait, so code that runs after a
    // co_await goes through this reference instead of this.
    const Engine::Ref<GachaScene> scene(GachaMainScene);
    bool enough = false;
    std::string itemId;
    if (count == 10) {
        enough = summon10Enough;
        itemId = summon10ItemId;
    } else if (count == 1) {
        enough = summon1Enough;
        itemId = summon1ItemId;
    }
    if (!enough && itemId == "CUR2") {
        Engine::Task<InGame::ShortageOutcome> shortage = InGame::ServerFlow::OfferStoreForShortage();
        co_await shortage;
        co_return;
    }
    Server::ServerManager* server = Server::ServerManager::Instance();
    Screens* screens = Screens::Instance();
    if (!server || !server->SaveData || !server->DataConfigs || !screens) {
        Engine::Log::Error("Gacha: no player document to summon with");
        co_return;
    }
    const Server::SaveModel::User& user = *server->SaveData;
    if (!Rpg::Utils::Utilities::CanAddMoreCharacter(user, count)) {
        const auto& gameplay = server->DataConfigs->GameplayConfig;
        // An empty table gives a limit of 0, so no slot purchase is offered. With a limit of 5, a
        // player with 4 purchases gets the expand popup, and one with 5 gets the out-of-slot
        // message.
        const int limit = gameplay.empty() ? 0 : gameplay.front().buyLimitCharInventory;
        if (user.inventory.timeBuySlotChar < limit) {
            auto data = std::make_shared<ExpandSlotData>();
            data->InventoryType = InventoryType::Character;
            Engine::Task<void> slots = screens->PopupAndClose(Global::SceneName::PopupExpandSlot, data);
            co_await slots;
            if (scene)
                scene->gachaData->VerifyGachaData();
        } else {
            Engine::Task<void> box = screens->PopupAndClose(Global::SceneName::PopupMessage, OutOfSlotBox());
            co_await box;
        }
        co_return;
    }

    // Every path that waited has returned by now, so the members can still be read directly for
    // the request.
    Server::RequestModel::GachaRequest request;
    request.gachaTypeId = static_cast<int>(SelectedType());
    request.quantity = count;
    // Awaited from a local: a temporary in a co_await expression is not destroyed reliably here.
    Engine::Task<bool> summoned = InGame::ServerFlow::Run(
        "the summon", server->Gacha(request), [&scene](const Server::ResponseModel::GachaResponse& response) {
            // The tutorial part is saved here, with the response in hand, and not at the tap, so a
            // summon that was not granted does not complete it.
            TutorialManager* tutorial = TutorialManager::Instance();
            if (tutorial && tutorial->IsFeatureTutorialActive(TutorialFeature)) {
                tutorial->SaveCompletedFeaturePart(TutorialFeature, TutorialSavedPart);
                tutorial->activeFeature.clear();
            }
            if (scene)
                scene->gachaData->OnSummonSuccess(response);
            else
                Engine::Log::Warning("Gacha: the summon screen went before the summon was applied");
        });
    co_await summoned;
}

// Expects the server manager and both its documents to exist; OnTapSummon tests for them before it
// sends the request. The order of the steps matters, because later ones read what earlier ones
// wrote.
void GachaScene::GachaData::OnSummonSuccess(const Server::ResponseModel::GachaResponse& data) {
    Server::ServerManager& server = *Server::ServerManager::Instance();
    Server::SaveModel::User& user = *server.SaveData;
    // The balances, the summon count and the cards go in before VerifyGachaData, which picks
    // prices and chest progress from the document and would otherwise show the state before the
    // summon.
    for (const auto& [itemId, total] : data.items)
        server.UpdateInventoryItem(itemId, total);
    user.gacha.gachaTimeCount = data.gachaTimeCount;
    // Keyed by genId, so a card that is already present is replaced, not duplicated.
    for (const auto& card : data.characterCards)
        user.inventory.characterCards[card.genId] = card;

    auto reveal = std::make_shared<GachaCinamatic::GachaSummonData>();
    for (const auto& [itemId, gain] : InGame::ServerFlow::WriteTotals(data.itemGet))
        reveal->ItemGets.Set(itemId, gain);
    VerifyGachaData();
    // Retired cards are not put in the inventory here, but they count as summons: 8 kept and 2
    // retired advance the quest by 10.
    Game::Quest::QuestManager::Instance().UpdateQuestProgress(
        Server::Enum::QuestType::SummonHero,
        static_cast<int>(data.characterCards.size() + data.characterCardRetire.size()));

    const Server::ConfigAll& config = *server.DataConfigs;
    auto add = [&](const Server::SaveModel::InventoryCharacterCard& card) {
        // A hero without a config row is logged and still added to the reveal, so the reveal
        // matches what the server granted.
        if (!config.FollowerCharacterRef.Find(card.characterId))
            Engine::Log::Error("Gacha: the summoned hero \"" + card.characterId +
                               "\" has no FollowerCharacter row");
        // The last field is true for a hero not yet in the library. It has to be read before
        // CheckUpdateLibrary, which records the hero; afterwards even a first copy would look
        // known.
        reveal->ListCharacter.push_back(
            {card.characterId, card.star, !user.library.unlockedCharacters.contains(card.characterId)});
        Engine::Guarded("recording a summoned hero in the library", [&] { server.CheckUpdateLibrary(card); });
    };
    for (const auto& card : data.characterCards)
        add(card);
    for (const auto& card : data.characterCardRetire)
        add(card);
    reveal->GachaTypeIndex = static_cast<int>(SelectedType());

    // Computed after the new cards are stored, as they are part of the user passed in. The update
    // depends on Guarded's result, so the initial 0 is not written when the calculation fails.
    int combatPower = 0;
    if (Engine::Guarded("the combat power after a summon", [&] {
            combatPower = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(config, user);
        }))
        server.UpdateCombatPower(combatPower);
    if (data.totem)
        server.UpdateTotem(*data.totem, {});

    if (Screens* screens = Screens::Instance())
        Engine::Forget(screens->AsyncView(Global::SceneName::GachaCinematic, true, reveal, true));
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->CheckLibraryNotification();
}

// Handles one popup per key press, the wish list before the rate panel, and returns false when
// neither is open. Changed picks are sent for saving, but the popup closes without waiting for the
// answer.
bool GachaScene::GachaData::OnKeyBack() {
    if (IsWishListOpen()) {
        if (CheckNeedSyncWishList())
            Engine::Forget(SaveAndCloseWishList());
        CloseWishList();
        return true;
    }
    if (ratePanel && ratePanel->activeSelf()) {
        ratePanel->SetActive(false);
        return true;
    }
    return false;
}

// The rate panel has nothing to save and closes in any case. An unchanged wish list also closes at
// once and lets the switch go on.
bool GachaScene::GachaData::CheckClosePopup() {
    if (ratePanel && ratePanel->activeSelf())
        ratePanel->SetActive(false);
    if (!IsWishListOpen())
        return false;
    // While a save is still running, a further call starts no second one but still returns true,
    // so the tab switch stays blocked until the picks match the document.
    if (CheckNeedSyncWishList()) {
        Engine::Forget(SaveAndCloseWishList());
        return true;
    }
    CloseWishList();
    return false;
}

}  // namespace Brennic::Ui::Gacha
