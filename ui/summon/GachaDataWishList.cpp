/*
 * Builds and runs the wish list popup, where the player picks heroes for each race. The picks are
 * edited in wishListHeroesChosen, a working copy of the saved list, and each change is mirrored in
 * the row's avatars and the card highlights. Opening a row sets currentRaceChosen, which later
 * card clicks rely on. The player document changes only when a save succeeds, so comparing the two
 * lists tells whether there is anything to send.
 */
#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "server/manager/ServerManager.h"
#include "ui/summon/GachaData.h"
#include "ui/summon/GachaWishListItem.h"
#include "ui/summon/SummonRules.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Gacha {

namespace {

using Server::Enum::RaceCharacterType;

// Sets which races get a row and in what order the rows are created. Clicks for other races are
// turned away by HasRow.
constexpr RaceCharacterType kRowRaces[] = {RaceCharacterType::Human, RaceCharacterType::Beast,
                                           RaceCharacterType::Machine};

bool HasRow(RaceCharacterType race) {
    return std::find(std::begin(kRowRaces), std::end(kRowRaces), race) != std::end(kRowRaces);
}

}  // namespace

void GachaScene::GachaData::InitWishList() {
    wishListHeroButtons.clear();
    wishListHeroItems.clear();
    wishListHeroesChosen.clear();
    for (RaceCharacterType race : kRowRaces)
        wishListHeroButtons[race];
    currentRaceChosen = RaceCharacterType::Human;

    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    // A copy, so edits leave the document alone until they are saved.
    if (user)
        wishListHeroesChosen = user->gacha.wishListConfig;

    for (RaceCharacterType race : kRowRaces) {
        if (!wishListItemTemplate)
            break;
        Engine::GameObject& made = Engine::Instantiate(*wishListItemTemplate, wishListItemParent.Get());
        // The text "Row" is used only if the enum value has no described name.
        made.SetName(std::string(boost::describe::enum_to_string(race, "Row")));
        made.SetActive(true);
        auto* row = made.GetComponent<GachaWishListItem>();
        if (!row) {
            Engine::Log::Error("Gacha: the wish list row template has no row");
            continue;
        }
        wishListHeroItems[race] = row;
        // The rows open one at a time: each joins the group of the rows' parent.
        if (Engine::Transform* parent = wishListItemParent.Get())
            if (auto* group = parent->gameObject().GetComponent<Engine::UI::ToggleGroup>();
                group && row->CurrentToggle)
                row->CurrentToggle->SetGroup(group);
        // Every slot of the row has an entry, so a pick can land in each; a longer saved list keeps
        // its extra entries.
        std::vector<std::string>& chosen = wishListHeroesChosen[race];
        if (chosen.size() < row->heroButtons.size())
            chosen.resize(row->heroButtons.size());
        const size_t raceIndex = static_cast<size_t>(race);
        // A race without an entry in raceColors is drawn in white.
        const Engine::Color color =
            raceIndex < raceColors.size() ? raceColors[raceIndex] : Engine::Color::white;
        row->SetData(GachaMainScene, race, color, chosen);
    }
    if (panelHeroList)
        panelHeroList->SetActive(false);

    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    if (!config || !heroCardTemplate)
        return;
    Engine::Ref<GachaScene> scene(GachaMainScene);
    for (const Server::ConfigModel::FollowerCharacter* hero : SummonRules::WishListHeroes(*config)) {
        Engine::GameObject& made = Engine::Instantiate(*heroCardTemplate, selectHeroTransformParent.Get());
        // The object's name is the hero id, and the click handlers below match cards to picks by
        // it, so renaming these objects would break the selection.
        made.SetName(hero->followerId);
        auto* card = made.GetComponent<WishListCard>();
        if (!card) {
            Engine::Log::Error("Gacha: the wish list hero template has no card");
            made.SetActive(false);
            continue;
        }
        wishListHeroButtons[hero->race].emplace_back(card);
        // Cards of every race share one parent and start hidden; opening a row shows those of its
        // race.
        made.SetActive(false);
        card->SetView(hero->followerId, hero->race, 0, 0, false);
        card->OnClickedSelf = [scene](WishListCard& clicked) {
            if (scene)
                scene->gachaData->OnWishListHeroButtonClicked(clicked);
        };
    }
}

bool GachaScene::GachaData::IsWishListOpen() const {
    return popupWishList && popupWishList->activeSelf();
}

void GachaScene::GachaData::OnTapButtonWishList() {
    if (popupWishList)
        popupWishList->SetActive(true);
}

void GachaScene::GachaData::OnWishListItemClicked(bool isOn, RaceCharacterType race) {
    if (!HasRow(race))
        return;
    // Moving from one row to another also switches the old one off. The panel is hidden only when
    // no row is on, so it stays up if the new row is already on.
    if (!isOn) {
        bool anyOn = false;
        for (const auto& [rowRace, row] : wishListHeroItems)
            anyOn = anyOn || (row && row->CurrentToggle && row->CurrentToggle->isOn());
        if (!anyOn && panelHeroList)
            panelHeroList->SetActive(false);
        return;
    }
    if (panelHeroList)
        panelHeroList->SetActive(true);
    // Hiding must come before showing: when the same race is opened again, or Human is the first
    // row opened, both loops touch the same cards, and the reverse order would leave them hidden.
    for (const Engine::Ref<WishListCard>& card : wishListHeroButtons[currentRaceChosen])
        if (card)
            card->gameObject().SetActive(false);
    const std::vector<std::string>& chosen = wishListHeroesChosen[race];
    for (const Engine::Ref<WishListCard>& card : wishListHeroButtons[race]) {
        if (!card)
            continue;
        card->gameObject().SetActive(true);
        card->SetHighlight(std::find(chosen.begin(), chosen.end(), card->CurrentCharacterId) != chosen.end());
    }
    // Changed only now, because the hiding loop above still needed the previous race.
    currentRaceChosen = race;
    if (Engine::UI::ScrollRect* scroll = wishListScrollRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

// A click on a highlighted card removes the hero, and a click on another adds it to the open race.
// Removing blanks the slot without shifting the rest: taking b out of a, b, c leaves a, empty, c,
// and the next pick lands in the middle.
void GachaScene::GachaData::OnWishListHeroButtonClicked(WishListCard& buttonClicked) {
    const std::string heroId = buttonClicked.gameObject().name();
    std::vector<std::string>& chosen = wishListHeroesChosen[currentRaceChosen];
    GachaWishListItem* row = wishListHeroItems[currentRaceChosen].Get();
    if (buttonClicked.IsHighLight()) {
        buttonClicked.SetHighlight(false);
        const auto held = std::find(chosen.begin(), chosen.end(), heroId);
        if (held != chosen.end()) {
            *held = "";
            if (row)
                row->SetAvatarChosen(static_cast<int>(held - chosen.begin()), "");
        }
        return;
    }
    // An empty string marks a free slot. When there is none the click is ignored and the card
    // stays unlit.
    const auto free = std::find(chosen.begin(), chosen.end(), std::string());
    if (free == chosen.end())
        return;
    *free = heroId;
    if (row)
        row->SetAvatarChosen(static_cast<int>(free - chosen.begin()), heroId);
    buttonClicked.SetHighlight(true);
}

// Removes a pick from the row's side, by slot instead of by card, and keeps the other slots in
// place.
void GachaScene::GachaData::OnWishListItemHeroClicked(RaceCharacterType race, int index) {
    std::vector<std::string>& chosen = wishListHeroesChosen[race];
    if (index < 0 || static_cast<size_t>(index) >= chosen.size())
        return;
    // Blanks the slot and keeps the old id in one step; the id is needed to find the card whose
    // highlight must go. A slot that was already empty has no such card.
    const std::string heroId = std::exchange(chosen[static_cast<size_t>(index)], std::string());
    if (GachaWishListItem* row = wishListHeroItems[race].Get())
        row->SetAvatarChosen(index, "");
    if (heroId.empty())
        return;
    for (const Engine::Ref<WishListCard>& card : wishListHeroButtons[race])
        if (card && card->gameObject().name() == heroId)
            card->SetHighlight(false);
}

// Without a player document there is nothing to compare with, so the answer is false and the popup
// closes without a save.
bool GachaScene::GachaData::CheckNeedSyncWishList() const {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return false;
    return SummonRules::WishListChanged(server->SaveData->gacha.wishListConfig, wishListHeroesChosen);
}

Engine::Task<void> GachaScene::GachaData::SaveAndCloseWishList() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    // Allows one save at a time, so repeated close attempts do not send the request again.
    if (savingWishList_ || !server)
        co_return;
    savingWishList_ = true;
    const Engine::Ref<GachaScene> scene(GachaMainScene);
    // A snapshot of what is sent. The document receives exactly this, so a pick changed while the
    // request is running still shows up as unsaved afterwards.
    const auto working = wishListHeroesChosen;
    Server::RequestModel::UpdateGachaWishListRequest request;
    request.wishListConfig = working;
    // Awaited from a local: a temporary in a co_await expression is not destroyed reliably here.
    Engine::Task<bool> save = InGame::ServerFlow::Run(
        "the wish list's save", server->UpdateGachaWishList(request),
        [&scene, &working](const Server::ResponseModel::UpdateGachaWishListResponse&) {
            Server::ServerManager* saved = Server::ServerManager::Instance();
            if (saved && saved->SaveData)
                saved->SaveData->gacha.wishListConfig = working;
            if (scene)
                scene->gachaData->CloseWishList();
        });
    // The flag is cleared whatever the result, so a failed save can be tried again. It is reached
    // through scene because the tab may have gone during the wait.
    co_await save;
    if (scene)
        scene->gachaData->savingWishList_ = false;
}

// Closing does not undo edits: unsaved picks stay in wishListHeroesChosen and are there when the
// popup opens again. The rows are switched off so that it reopens with none selected.
void GachaScene::GachaData::CloseWishList() {
    if (popupWishList)
        popupWishList->SetActive(false);
    for (const auto& [race, row] : wishListHeroItems)
        if (row && row->CurrentToggle)
            row->CurrentToggle->SetIsOn(false);
}

}  // namespace Brennic::Ui::Gacha
