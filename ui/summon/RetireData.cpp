/*
 * Runs the tab where the player puts Common heroes into slots and retires them in one request.
 * Refreshing copies the eligible cards out of the player document, and the filter shows that copy
 * as list views. Taps and the auto-select write hero ids into the slot list, which the highlights,
 * the slot cards and the retire request all follow. The server's answer is applied to the player
 * document first and the reward popup comes after it. Init has to run before the tab is used,
 * since it hooks up the buttons, and a refresh empties the slots.
 */
#include "ui/summon/RetireData.h"

#include <algorithm>
#include <set>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/HeroCardRules.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/summon/HeroCardList.h"
#include "ui/summon/SummonRules.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Gacha {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using InGame::CharacterCardViewItem;

using InGame::CellParts::Config;

// A view without a card yields "", the same text that marks a free slot, so callers must rule out
// the empty id before comparing it with slots.
std::string GenIdOf(const CharacterCardViewItem& view) {
    return view.InventoryData ? view.InventoryData->genId : std::string();
}

}  // namespace

void GachaScene::RetireData::Init() {
    for (int i = 0; i < CardPool; ++i)
        CardAt(static_cast<size_t>(i));
    // The listeners below capture this handle by value and test it when they fire, because they
    // can be called after the screen is gone. They reach the tab through the scene instead of
    // capturing this.
    Engine::Ref<GachaScene> scene(GachaMainScene);
    if (InGame::FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->OnFilterRace.AddListener([scene](const std::string& race) {
            if (scene)
                scene->retireData->OnFilter(race);
        });
    currentSelectInventoryId.assign(listSelectHero.size(), std::string());
    // Takes only handlers that return void. OnTapRetire returns a task, so it is hooked up
    // separately below and its task is handed to Forget.
    auto bind = [&scene](const Engine::Ref<Engine::UI::Button>& button, void (RetireData::*handler)()) {
        if (Engine::UI::Button* shown = button.Get())
            shown->onClick.AddListener([scene, handler] {
                if (scene)
                    (scene->retireData.get()->*handler)();
            });
    };
    bind(buttonShop, &RetireData::OnTapShop);
    bind(buttonAutoSelect, &RetireData::OnTapAutoSelect);
    if (Engine::UI::Button* retire = buttonRetire.Get())
        retire->onClick.AddListener([scene] {
            if (scene)
                Engine::Forget(scene->retireData->OnTapRetire());
        });
    if (Engine::UI::Toggle* toggle = toggleAuto.Get())
        toggle->onValueChanged.AddListener([scene](bool isOn) {
            if (scene)
                scene->retireData->OnToggleAutoRetireChange(isOn);
        });
}

// Passes the same list, template and parent as OnFilter, so both work on one pool of views.
CharacterCardViewItem* GachaScene::RetireData::CardAt(size_t index) {
    return HeroCardList{listCharacterCardViewItems, cardTemplate, cardParent}.At(index);
}

// Goes through RefreshData, so a selection left from an earlier visit is dropped when the tab
// opens.
void GachaScene::RetireData::OnActive() {
    RefreshData();
    if (Engine::UI::ScrollRect* scroll = retireScrollRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

// Clears the id and puts the placeholder back in place of the slot's card. The ids and the slot
// views are separate lists, so each is checked against its own size. The highlight in the hero
// list is not touched here; the tap handlers clear it themselves.
void GachaScene::RetireData::FreeSlot(size_t slot) {
    if (slot < currentSelectInventoryId.size())
        currentSelectInventoryId[slot].clear();
    if (slot >= listSelectHero.size())
        return;
    if (Engine::GameObject* none = listSelectHero[slot].CharacterNone.Get())
        none->SetActive(true);
    if (CharacterCardViewItem* card = listSelectHero[slot].CharacterCardView.Get()) {
        card->gameObject().SetActive(false);
        card->OnClickedSelf = nullptr;
    }
}

// The slots are emptied before OnFilter runs, because OnFilter highlights the heroes it finds in
// them. The cards must also be fetched before it, as it shows only the stored copy.
void GachaScene::RetireData::RefreshData() {
    currentSelectInventoryId.assign(listSelectHero.size(), std::string());
    for (size_t i = 0; i < listSelectHero.size(); ++i)
        FreeSlot(i);
    availableCharacterCards = GetAvailableCharacterCard();
    OnFilter("All");
    if (InGame::FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->ResetToAll();
    const Server::ServerManager* server = Server::ServerManager::Instance();
    // Set without notifying, so that loading the saved value does not count as the player flipping
    // the switch. With no player document the switch shows off.
    if (Engine::UI::Toggle* toggle = toggleAuto.Get())
        toggle->SetIsOnWithoutNotify(server && server->SaveData && server->SaveData->gacha.autoRetire);
}

std::vector<GachaScene::RetireData::Card> GachaScene::RetireData::GetAvailableCharacterCard() const {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    // Without the player document or the config tables the list is empty.
    if (!server || !server->SaveData || !config)
        return {};
    // Heroes out on a bounty quest stay: the board names them until the quest is claimed.
    const std::vector<std::string> out = InGame::HeroCardRules::HeroesOnBounty(server->SaveData->bounty);
    const std::set<std::string> away(out.begin(), out.end());
    std::vector<Card> cards;
    // Filtering keeps the order SortedCards gives, and so the auto-select, which walks the views
    // from the front, follows it too. A card whose character has no config row is left out.
    for (const Card& card : InGame::HeroCardRules::SortedCards(
             *config, server->SaveData->inventory.characterCards, "GachaScene")) {
        const Server::ConfigModel::FollowerCharacter* hero =
            config->FollowerCharacterRef.Find(card.characterId);
        if (hero && hero->rarity == Server::Enum::RarityCharacter::Common && !away.contains(card.genId))
            cards.push_back(card);
    }
    return cards;
}

// Only the list is redrawn. A slotted hero hidden by the filter keeps its slot, and is highlighted
// again once a later filter shows it.
void GachaScene::RetireData::OnFilter(const std::string& filterType) {
    Engine::Ref<GachaScene> scene(GachaMainScene);
    HeroCardList{listCharacterCardViewItems, cardTemplate, cardParent}.Show(
        availableCharacterCards, filterType,
        [&](CharacterCardViewItem& view, const Card&) {
            view.OnClickedSelf = [scene](CharacterCardViewItem& tapped) {
                if (scene)
                    scene->retireData->OnTapCharacter(tapped);
            };
            int index = -1;
            // Only the index matters here; whether the slots are full is ignored.
            CheckFullSelect(view, index);
            if (index >= 0)
                view.SetHighlight(true);
        },
        noMaterial, retireScrollRect);
}

// One pass answers both questions. With slots "a", "", "b" and a view of hero "b", index becomes 2
// and the result is false, as slot 1 is free. With no slots at all the result is true, so taps do
// nothing.
bool GachaScene::RetireData::CheckFullSelect(const CharacterCardViewItem& view, int& index) const {
    const std::string genId = GenIdOf(view);
    index = -1;
    bool full = true;
    for (size_t i = 0; i < currentSelectInventoryId.size(); ++i) {
        if (!genId.empty() && currentSelectInventoryId[i] == genId)
            index = static_cast<int>(i);
        if (currentSelectInventoryId[i].empty())
            full = false;
    }
    return full;
}

void GachaScene::RetireData::OnTapCharacter(CharacterCardViewItem& view) {
    int index = -1;
    // Once all slots are taken a list tap is ignored, even on a highlighted hero; that hero is
    // then released by tapping its slot card.
    if (CheckFullSelect(view, index) || !view.InventoryData)
        return;
    if (index >= 0) {
        view.SetHighlight(false);
        FreeSlot(static_cast<size_t>(index));
        return;
    }
    // The check above has already shown that some id is empty, so the search finds one. The lowest
    // free slot is used: with "a", "", "" the hero goes to slot 1.
    const auto free =
        std::find(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), std::string());
    const size_t slot = static_cast<size_t>(free - currentSelectInventoryId.begin());
    if (slot >= listSelectHero.size())
        return;
    view.SetHighlight(true);
    *free = view.InventoryData->genId;
    if (Engine::GameObject* none = listSelectHero[slot].CharacterNone.Get())
        none->SetActive(false);
    if (CharacterCardViewItem* card = listSelectHero[slot].CharacterCardView.Get()) {
        card->SetOriginData(*view.InventoryData);
        card->gameObject().SetActive(true);
        Engine::Ref<GachaScene> scene(GachaMainScene);
        card->OnClickedSelf = [scene](CharacterCardViewItem& tapped) {
            if (scene)
                scene->retireData->OnTapSelectCharacter(tapped);
        };
    }
}

// The tapped card is the slot's own view, not the one in the list, so the two are matched by hero
// id. The filter may be hiding the hero, in which case no list view is found and the slot is still
// freed.
void GachaScene::RetireData::OnTapSelectCharacter(CharacterCardViewItem& data) {
    const std::string genId = GenIdOf(data);
    if (genId.empty())
        return;
    for (const Engine::Ref<CharacterCardViewItem>& handle : listCharacterCardViewItems) {
        CharacterCardViewItem* view = handle.Get();
        if (view && view->InventoryData && view->InventoryData->genId == genId) {
            view->SetHighlight(false);
            break;
        }
    }
    const auto slot = std::find(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), genId);
    if (slot != currentSelectInventoryId.end())
        FreeSlot(static_cast<size_t>(slot - currentSelectInventoryId.begin()));
}

// The cursor carries on from slot to slot, so no view is tried twice. With slots "a", "", "" and
// shown views a, b, c, slot 1 skips the highlighted a and takes b, then slot 2 takes c.
void GachaScene::RetireData::OnTapAutoSelect() {
    size_t cursor = 0;
    for (size_t slot = 0; slot < currentSelectInventoryId.size(); ++slot) {
        if (!currentSelectInventoryId[slot].empty())
            continue;
        CharacterCardViewItem* view = nullptr;
        while (cursor < listCharacterCardViewItems.size()) {
            view = listCharacterCardViewItems[cursor].Get();
            // An inactive view marks the end of the shown cards, as pooled views beyond them stay
            // hidden, so the filling stops here.
            if (!view || !view->gameObject().activeSelf())
                return;
            if (!view->IsHighLight())
                break;
            ++cursor;
        }
        if (cursor >= listCharacterCardViewItems.size())
            return;
        ++cursor;
        // Reuses the tap path, which picks the first free slot itself and sets the highlight, the
        // id and the slot card.
        OnTapCharacter(*view);
    }
}

// A missing toggle reads as off, and that is the value the retire request and the leave check then
// use.
bool GachaScene::RetireData::AutoRetireShown() const {
    const Engine::UI::Toggle* toggle = toggleAuto.Get();
    return toggle && toggle->isOn();
}

Engine::Task<void> GachaScene::RetireData::OnTapRetire() {
    // Free slots are skipped, so "a", "", "c" sends "a", "c". This copy is also needed later,
    // because RefreshData empties the slots before the answer is fully applied.
    std::vector<std::string> ids;
    for (const std::string& genId : currentSelectInventoryId)
        if (!genId.empty())
            ids.push_back(genId);
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (ids.empty() || !server)
        co_return;
    Server::RequestModel::RetireFollowerRequest request;
    request.characterCardIds = ids;
    request.enableAutoRetire = AutoRetireShown();
    const Engine::Ref<GachaScene> scene(GachaMainScene);
    auto gains = std::make_shared<InGame::PopupReward::PopupRewardData>();
    // The handler refers to locals of this coroutine, which stay alive because it waits for the
    // task below. Changes to the player document are made even when the screen is gone; only the
    // widget updates depend on the scene handle.
    Engine::Task<bool> retired = InGame::ServerFlow::Run(
        "the retire", server->RetireFollower(request),
        [&scene, &gains, &ids](const Server::ResponseModel::RetireFollowerResponse& response) {
            Server::ServerManager& manager = *Server::ServerManager::Instance();
            // The retired heroes are erased before RefreshData, otherwise the rebuilt list would
            // offer them again.
            Server::SaveModel::User& user = *manager.SaveData;
            for (const std::string& genId : ids)
                user.inventory.characterCards.erase(genId);
            for (const auto& [itemId, gain] : InGame::ServerFlow::WriteTotals(response.itemsGet))
                gains->DictRewardItems.Set(itemId, gain);
            if (scene) {
                scene->retireData->RefreshData();
                if (Engine::UI::ScrollRect* scroll = scene->retireData->retireScrollRect.Get())
                    ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
            }
            int combatPower = 0;
            // The new combat power is stored only if the guarded calculation succeeds; otherwise
            // this step is skipped and the rest of the answer is still applied.
            if (Engine::Guarded("the combat power after a retire", [&] {
                    combatPower = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(
                        *manager.DataConfigs, user);
                }))
                manager.UpdateCombatPower(combatPower);
            if (response.totem)
                manager.UpdateTotem(*response.totem, response.totemSlotPower);
            // A formation or tower that is absent or empty in the answer leaves the saved one in
            // place, as does an empty list of dungeon formations.
            if (response.formation && !response.formation->formationHeroes.empty()) {
                user.formation = *response.formation;
                if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
                    hud->IsFormationChanged = true;
            }
            if (response.tower && !response.tower->towerInfos.empty())
                user.tower = *response.tower;
            if (!response.dungeonFormations.empty())
                user.dungeon.formations = response.dungeonFormations;
            if (scene)
                scene->SetCurrentQuantity();
            // RefreshData above has set the switch back to the previously saved value, so the
            // server's value is written to both the document and the switch here.
            user.gacha.autoRetire = response.enableAutoRetire;
            if (scene)
                if (Engine::UI::Toggle* toggle = scene->retireData->toggleAuto.Get())
                    toggle->SetIsOnWithoutNotify(response.enableAutoRetire);
            for (const auto& [genId, level] : response.charactersLevelChanged) {
                const auto card = user.inventory.characterCards.find(genId);
                if (card == user.inventory.characterCards.end())
                    Engine::Log::Warning("GachaScene: the retire answer names the unknown hero card \"" +
                                         genId + "\"; its level is skipped");
                else
                    card->second.level = level;
            }
        });
    // A failed request ends the flow without the popup.
    if (!co_await retired)
        co_return;
    if (Screens* screens = Screens::Instance()) {
        Engine::Task<void> popup = screens->Popup(Global::SceneName::PopupReward, gains);
        co_await popup;
    }
}

// Leaving is allowed at once when there is no player document to compare with or the switch
// matches the saved value, so flipping it twice sends nothing.
Engine::Task<bool> GachaScene::RetireData::OnDeActive() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        co_return true;
    const bool shown = AutoRetireShown();
    if (server->SaveData->gacha.autoRetire == shown)
        co_return true;
    Server::RequestModel::SetAutoRetireRequest request;
    request.enable = shown;
    Engine::Task<bool> saved = InGame::ServerFlow::Run(
        "the auto-retire switch", server->SetAutoRetire(request),
        [](const Server::ResponseModel::SetAutoRetireResponse& response) {
            // The value stored is the one the server answers with, not the one requested.
            Server::ServerManager::Instance()->SaveData->gacha.autoRetire = response.enable;
        });
    co_return co_await saved;
}

void GachaScene::RetireData::OnTapShop() {
    if (Screens* screens = Screens::Instance())
        Engine::Forget(screens->AsyncView(Global::SceneName::Store, true, nullptr, true));
}

// A flip needs no work of its own, since OnDeActive and OnTapRetire read the toggle directly when
// they run.
void GachaScene::RetireData::OnToggleAutoRetireChange(bool /*isOn*/) {}

}  // namespace Brennic::Ui::Gacha
