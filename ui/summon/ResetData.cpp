/*
 * Lets the player choose a levelled hero, see what a reset gives back and pay for it. OnActive
 * clears the choice and rebuilds the list; OnFilter puts the heroes on pooled cards, whose taps go
 * to OnTapCharacter, and that has ShowResultItem work out the refund from the level-up table.
 * OnTapReset asks for confirmation, sends the request and writes the reply into the save data
 * before OnActive starts the tab anew. selectedGenId names the chosen hero by id, since a pooled
 * card may show another hero after each filtering.
 */
#include "ui/summon/ResetData.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/TextParse.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/Utilities.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/HeroCardRules.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/summon/HeroCardList.h"
#include "ui/summon/SummonRules.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupConfirmPurchase.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Gacha {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using InGame::CharacterCardViewItem;

using InGame::CellParts::Config;

// The price "<item id>-<amount>" (a blank also separates); the amount 0 when it does not read.
std::pair<std::string, int> ReadPrice(std::string_view text) {
    // Cuts at the first separator and skips those that follow: "CUR2 - 100" is cut at index 4, the
    // rest "- 100" is trimmed to "100", and the result is "CUR2" with 100. Leading minus signs are
    // trimmed too, so the amount never reads as negative. A text without a separator is returned
    // whole with 0, and nothing is logged.
    const size_t cut = text.find_first_of("- ");
    if (cut == std::string_view::npos)
        return {std::string(text), 0};
    std::string_view amount = text.substr(cut + 1);
    while (!amount.empty() && (amount.front() == ' ' || amount.front() == '-'))
        amount.remove_prefix(1);
    const std::optional<int> read = Engine::Text::ParseInt(amount);
    if (!read)
        Engine::Log::Error("GachaScene: the reset price \"" + std::string(text) + "\" has no amount");
    return {std::string(text.substr(0, cut)), read.value_or(0)};
}

}  // namespace

void GachaScene::ResetData::Init() {
    // Makes the first cards ahead of use, so that opening the tab need not create them; a longer
    // list still grows the pool when it is shown.
    for (int i = 0; i < CardPool; ++i)
        CardAt(static_cast<size_t>(i));
    for (int i = 0; i < CellPool; ++i)
        CellAt(static_cast<size_t>(i));

    // The tab is a plain object owned by the screen, so the listeners hold the screen and reach
    // the tab through it; a living screen means a living tab.
    Engine::Ref<GachaScene> scene(GachaMainScene);
    if (InGame::FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->OnFilterRace.AddListener([scene](const std::string& race) {
            if (scene)
                scene->resetData->OnFilter(race);
        });
    if (Engine::UI::Button* shop = buttonShop.Get())
        shop->onClick.AddListener([scene] {
            if (scene)
                scene->resetData->OnTapShop();
        });
    if (Engine::UI::Button* reset = buttonReset.Get())
        reset->onClick.AddListener([scene] {
            if (scene)
                Engine::Forget(scene->resetData->OnTapReset());
        });
    if (CharacterCardViewItem* large = selectCharacterCard.Get())
        large->OnClickedSelf = [scene](CharacterCardViewItem& item) {
            if (scene)
                scene->resetData->OnTapSelectChar(item);
        };

    const Server::ConfigAll* config = Config();
    // The price comes from the first row; without a config or a row the text stays empty and the
    // cost becomes 0.
    const std::string price =
        config && !config->GachaConstant.empty() ? config->GachaConstant.front().priceReset : std::string();
    std::tie(costItemId, costItemCount) = ReadPrice(price);
    InGame::CellParts::SetText(txtCur, std::to_string(costItemCount));
    if (const IconManager* icons = IconManager::Instance())
        InGame::CellParts::SetSprite(iconCurReset, icons->GetItemIcon(costItemId));
}

CharacterCardViewItem* GachaScene::ResetData::CardAt(size_t index) {
    return HeroCardList{listCharacterCardViewItems, cardTemplate, cardParent}.At(index);
}

InGame::InventoryItem* GachaScene::ResetData::CellAt(size_t index) {
    // New cells are made hidden and only added at the end, so an index keeps its cell;
    // ShowResultItem fills and shows those it needs.
    while (listInventoryCharacterCards.size() <= index) {
        if (!itemCellTemplate || !itemCellParent)
            return nullptr;
        Engine::GameObject& made = Engine::Instantiate(itemCellTemplate, itemCellParent.Get());
        made.SetActive(false);
        listInventoryCharacterCards.emplace_back(made.GetComponent<InGame::InventoryItem>());
    }
    return listInventoryCharacterCards[index].Get();
}

void GachaScene::ResetData::OnActive() {
    if (Engine::UI::Button* reset = buttonReset.Get())
        reset->interactable = false;
    // The choice must be cleared before RefreshData, because OnFilter highlights the card whose id
    // equals selectedGenId.
    selectedGenId.clear();
    currentSelect = nullptr;
    ShowResultItem(nullptr);
    RefreshData();
    if (Engine::UI::ScrollRect* scroll = resetScrollRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

std::vector<GachaScene::ResetData::Card> GachaScene::ResetData::GetAvailableCharacterCard() const {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    if (!server || !server->SaveData || !config)
        return {};
    std::vector<Card> cards;
    for (const Card& card : InGame::HeroCardRules::SortedCards(
             *config, server->SaveData->inventory.characterCards, "GachaScene")) {
        // A hero at level 1 has nothing to give back. The level is asked for by id, as in
        // ShowResultItem, so the list and the refund go by the same number.
        if (server->GetOriginLevelCharacterByGenId(card.genId) > 1)
            cards.push_back(card);
    }
    return cards;
}

void GachaScene::ResetData::RefreshData() {
    // The list holds copies of the cards, so it has to be built again after the save data changes.
    availableCharacterCards = GetAvailableCharacterCard();
    // The list is drawn directly, which works without a filter bar too; the bar is then only
    // brought in line with it.
    OnFilter("All");
    if (InGame::FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->ResetToAll();
}

void GachaScene::ResetData::OnFilter(const std::string& filterType) {
    Engine::Ref<GachaScene> scene(GachaMainScene);
    HeroCardList{listCharacterCardViewItems, cardTemplate, cardParent}.Show(
        availableCharacterCards, filterType,
        [&](CharacterCardViewItem& view, const Card& card) {
            view.OnClickedSelf = [scene](CharacterCardViewItem& tapped) {
                if (scene)
                    scene->resetData->OnTapCharacter(&tapped);
            };
            // Show has just switched this card's highlight off, and the chosen hero may have moved
            // to another pooled card, so the highlight and currentSelect are set again by id.
            if (card.genId == selectedGenId) {
                view.SetHighlight(true);
                currentSelect = &view;
            }
        },
        noMaterial, resetScrollRect);
}

void GachaScene::ResetData::OnTapCharacter(CharacterCardViewItem* data) {
    // Decided before anything changes, because selectedGenId is overwritten below. Tapping hero A
    // selects it, tapping B moves the choice to B, and tapping B again clears it; a missing card
    // or one without data clears it as well.
    const bool deselect = !data || !data->InventoryData || data->InventoryData->genId == selectedGenId;
    if (CharacterCardViewItem* previous = currentSelect.Get())
        previous->SetHighlight(false);
    if (deselect) {
        selectedGenId.clear();
        currentSelect = nullptr;
        ShowResultItem(nullptr);
    } else {
        selectedGenId = data->InventoryData->genId;
        currentSelect = data;
        data->SetHighlight(true);
        // A copy, so that the result panel does not read from the list card's own data while it
        // sets up the large card.
        const Card card = *data->InventoryData;
        ShowResultItem(&card);
    }
    // OnActive disables the button, and it can be pressed again only once a card is selected here.
    if (Engine::UI::Button* reset = buttonReset.Get())
        reset->interactable = currentSelect.Get() != nullptr;
}

void GachaScene::ResetData::OnTapSelectChar(CharacterCardViewItem& /*item*/) {
    OnTapCharacter(currentSelect.Get());
}

std::vector<std::pair<std::string, int>> GachaScene::ResetData::RefundOf(const Server::ConfigAll& config,
                                                                         int level) {
    std::vector<std::pair<std::string, int>> refund;
    // Adds up rows 1 to level - 1 and never row 0. For level 4 the end is 4 and rows 1, 2 and 3
    // count; with a table of only three rows the end is 3, so rows 1 and 2 count and the warning
    // below is logged. A level of 1 or less gives an end of 0 and an empty refund, and it is
    // tested before the cast so that a negative level cannot become a huge size.
    const size_t end =
        std::min<size_t>(config.LevelUpCost.size(), level > 1 ? static_cast<size_t>(level) : 0);
    if (level > 1 && config.LevelUpCost.size() < static_cast<size_t>(level))
        Engine::Log::Warning("GachaScene: LevelUpCost ends before level " + std::to_string(level) +
                             "; the refund counts its rows to the end");
    for (size_t row = 1; row < end; ++row) {
        for (const auto& [itemId, amount] :
             Rpg::Utils::Utilities::ParseStringToDictReward(config.LevelUpCost[row].cost)) {
            // Amounts of one item are merged, and items keep the order in which they first appear.
            // If row 1 costs 100 CUR1 and row 2 costs 150 CUR1 and 5 CUR6, the refund is 250 CUR1
            // followed by 5 CUR6.
            const auto held = std::find_if(refund.begin(), refund.end(),
                                           [&](const auto& entry) { return entry.first == itemId; });
            if (held == refund.end())
                refund.emplace_back(itemId, amount);
            else
                held->second += amount;
        }
    }
    return refund;
}

// Hides both the large card and the empty mark first, then shows the one that fits. Without a
// hero, server or config the refund stays empty, so the last loop hides every cell.
void GachaScene::ResetData::ShowResultItem(const Card* data) {
    CharacterCardViewItem* large = selectCharacterCard.Get();
    if (large)
        large->gameObject().SetActive(false);
    if (Engine::GameObject* none = selectCharacterCardNone.Get())
        none->SetActive(false);
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    std::vector<std::pair<std::string, int>> refund;
    if (!data || !server || !config) {
        if (Engine::GameObject* none = selectCharacterCardNone.Get())
            none->SetActive(true);
    } else {
        if (large) {
            large->SetOriginData(*data);
            large->gameObject().SetActive(true);
        }
        refund = RefundOf(*config, server->GetOriginLevelCharacterByGenId(data->genId));
    }
    for (size_t i = 0; i < refund.size(); ++i) {
        InGame::InventoryItem* cell = CellAt(i);
        if (!cell)
            break;
        cell->Init(refund[i].first, refund[i].second);
        cell->gameObject().SetActive(true);
    }
    // Cells left over from a longer refund are hidden: after three items, a refund of two leaves
    // cell 2 to be switched off here.
    for (size_t i = refund.size(); i < listInventoryCharacterCards.size(); ++i)
        if (InGame::InventoryItem* cell = listInventoryCharacterCards[i].Get())
            cell->gameObject().SetActive(false);
}

void GachaScene::ResetData::OnTapShop() {
    if (Screens* screens = Screens::Instance())
        Engine::Forget(screens->AsyncView(Global::SceneName::Store, true, nullptr, true));
}

Engine::Task<void> GachaScene::ResetData::OnTapReset() {
    if (selectedGenId.empty())
        co_return;
    Screens* screens = Screens::Instance();
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!screens || !server)
        co_return;
    // The screen and the id are copied before the wait, since the tab may be gone or its selection
    // changed by the time the player answers.
    const Engine::Ref<GachaScene> scene(GachaMainScene);
    const std::string genId = selectedGenId;
    auto confirm = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    confirm->itemId = costItemId;
    confirm->itemCount = costItemCount;
    confirm->messageKey = "POPUP_CONFIRM_RESET_CHARACTER";
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Global::SceneName::PopupConfirmPurchase, confirm);
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    // Only the result 1 goes on to the request; any other result, a missing answer or a closed
    // screen ends here with nothing sent.
    if (!scene || !answer || answer->Result != 1)
        co_return;

    Server::RequestModel::ResetFollowerRequest request;
    request.characterCardId = genId;
    auto gains = std::make_shared<InGame::PopupReward::PopupRewardData>();
    // The callback refers to locals of this coroutine, which stay alive because the coroutine
    // itself waits for the task below.
    Engine::Task<bool> reset = InGame::ServerFlow::Run(
        "the hero level reset", server->ResetFollower(request),
        [&scene, &gains, &genId](const Server::ResponseModel::ResetFollowerResponse& response) {
            Server::ServerManager& manager = *Server::ServerManager::Instance();
            Server::SaveModel::User& user = *manager.SaveData;
            // Tested before UpdateTotem, so it sees the slots as they were before the reply. For a
            // hero in a totem slot the stored level and the combat power are not touched here; its
            // change comes with the reply's totem.
            if (!GachaScene::GetTotemSlotByGenId(genId)) {
                const auto card = user.inventory.characterCards.find(genId);
                if (card == user.inventory.characterCards.end())
                    Engine::Log::Warning("GachaScene: the reset hero \"" + genId + "\" is no longer owned");
                else
                    card->second.level = 1;
                int combatPower = 0;
                // If the calculation fails, the old combat power stays and the rest of the reply
                // is still applied.
                if (Engine::Guarded("the combat power after a level reset", [&] {
                        combatPower = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(
                            *manager.DataConfigs, user);
                    }))
                    manager.UpdateCombatPower(combatPower);
            }
            if (response.totem)
                manager.UpdateTotem(*response.totem, response.totemSlotPower);
            // The values are passed on as new totals; nothing is subtracted here.
            for (const auto& [itemId, total] : response.itemsLost)
                manager.UpdateInventoryItem(itemId, total);
            // WriteTotals returns what was gained of each item, and the gains are collected for
            // the reward popup that opens after the callback.
            for (const auto& [itemId, gain] : InGame::ServerFlow::WriteTotals(response.itemsGet))
                gains->DictRewardItems.Set(itemId, gain);
            if (scene) {
                // Has to follow the updates above, because it rebuilds the list from the save
                // data; a hero now at level 1 drops out of it, and the header then shows the new
                // counts.
                scene->resetData->OnActive();
                scene->SetCurrentQuantity();
            }
            if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance()) {
                hud->IsFormationChanged = true;
                hud->SetSubLoadingState(false);
            }
        });
    // Without a successful reset there are no gains to show, so no popup opens.
    if (!co_await reset)
        co_return;
    // The screen manager is fetched again, because the pointer from before the waits may no longer
    // be valid.
    if (Screens* shown = Screens::Instance()) {
        Engine::Task<void> popup = shown->Popup(Global::SceneName::PopupReward, gains);
        co_await popup;
    }
}

}  // namespace Brennic::Ui::Gacha
