/*
 * Puts an editable team on screen: FormationModel decides what changes, and the methods here copy
 * its answer onto the slot and pool cards. Init wires the callbacks once, Show loads a target and
 * draws it, and ResetView frees the pool cards for the next Show. Two index orders hold it
 * together: a slot index means the same place in listPlayerItems, arrSlotPlayerItems and
 * model.slots, and a pool index means the same hero in dictCharacterCard and model.pool.
 * CheckChangeFormation compares the model with the saved list and sends the whole list only when
 * they differ.
 */
#include "ui/battle/FormationEditor.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/battle/TeamBuffStrip.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/DraggableObj.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/hud/HeroScreenCalls.h"
#include "ui/hud/HeroScreenData.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

using Card = Server::SaveModel::InventoryCharacterCard;
using Global = Game::Constant::Global;
// Only a starting stock. InitCharacterCardView makes more cards when these run out, so a first
// Show with 14 heroes adds 4 to the 10 made in Init.
constexpr int kInitialPoolCards = 10;

// Clears the offset and scale left over from a drag, so a card released anywhere lands exactly on
// its anchor. Rotation is not touched.
void PutUnder(CharacterCardViewItem& card, Engine::Transform* anchor) {
    Engine::Transform& at = card.transform();
    at.SetParent(anchor, false);
    at.localPosition = Engine::Vector3(0, 0, 0);
    at.localScale = Engine::Vector3(1, 1, 1);
}

}  // namespace

// Must run once per editor: AddListener adds to the listeners already there, so a second run would
// make one press act twice. Missing authored references are skipped, and that part of the screen
// then stays unwired.
void FormationEditor::Init() {
    poolCharacterCardView.clear();
    dictCharacterCard.clear();
    for (int i = 0; i < kInitialPoolCards && poolCardTemplate; ++i) {
        auto* card = Engine::Instantiate(poolCardTemplate, contentInventoryCharacter.Get())
                         .GetComponent<CharacterCardViewItem>();
        if (!card)
            continue;
        // Being inactive is what marks a pool card as free; InitCharacterCardView looks for
        // exactly this.
        card->gameObject().SetActive(false);
        poolCharacterCardView.emplace_back(card);
    }
    // The callbacks hold this reference and test it before use, because a card, button or bar may
    // call back after the editor is gone.
    Engine::Ref<FormationEditor> self(this);
    for (const auto& entry : listPlayerItems) {
        CharacterCardViewItem* card = entry.Get();
        if (!card)
            continue;
        DraggableObj* drag = card->gameObject().GetComponent<DraggableObj>();
        if (!drag)
            drag = &card->gameObject().AddComponent<DraggableObj>();
        drag->Init(*card);
        // The drag callbacks receive the card and not a slot index. Swaps move cards between
        // slots, so an index captured here would go stale; OnBeginDrag looks the slot up afresh.
        drag->OnBeginDragItem = [self](CharacterCardViewItem& item, Engine::UI::PointerEventData& event) {
            if (self)
                self->OnBeginDrag(item, event);
        };
        drag->OnDragItem = [self](CharacterCardViewItem& item, Engine::UI::PointerEventData& event) {
            if (self)
                self->OnDrag(item, event);
        };
        drag->OnEndDragItem = [self](CharacterCardViewItem& item, Engine::UI::PointerEventData& event) {
            if (self)
                self->OnEndDrag(item, event);
        };
    }
    if (FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->OnFilterRace.AddListener([self](const std::string& race) {
            if (self)
                self->Filter(race);
        });
    for (size_t i = 0; i < equipmentButtons.size(); ++i) {
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // It is the same index that WornEquipmentCard takes.
        if (Engine::UI::Button* button = equipmentButtons[i].Get())
            button->onClick.AddListener([self, i] {
                if (self)
                    self->OnEquipmentClicked(static_cast<int>(i));
            });
    }
    if (Engine::UI::Button* button = btnShowBuffPlayer.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->ListenerBtnShowTeamBuff();
        });
    // Both buttons share the toggling handler: the close button hides the panel because the panel
    // is open when it is pressed.
    for (Engine::UI::Button* button : {btnRace.Get(), btnCloseRacePanel.Get()}) {
        if (button)
            button->onClick.AddListener([self] {
                if (self)
                    self->ListenerBtnRace();
            });
    }
    listPlayerBuffId.clear();
    if (const IconManager* icons = IconManager::Instance()) {
        using Server::Enum::RaceCharacterType;
        // This order must match the authored order of raceIcons, as the two are paired by index.
        // With fewer icons than races the rest are left out.
        const RaceCharacterType races[] = {RaceCharacterType::Human, RaceCharacterType::Beast,
                                           RaceCharacterType::Machine, RaceCharacterType::Immortal,
                                           RaceCharacterType::Transcended};
        for (size_t i = 0; i < raceIcons.size() && i < std::size(races); ++i)
            CellParts::SetSprite(raceIcons[i], icons->GetRaceIcon(races[i]));
    }
}

void FormationEditor::Show(const FormationTarget& formationTarget, const std::vector<std::string>* fallback,
                           const std::function<bool(const Card&)>& keep) {
    // Set even when the checks below fail. CheckChangeFormation later compares against this target
    // and saves to it.
    target = formationTarget;
    model.currentCharacterFilter.clear();
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::ConfigAll* config = CellParts::Config();
    if (!user || !config) {
        Engine::Log::Error("FormationEditor: there is no player document or configuration to show");
        return;
    }
    const std::vector<std::string>* saved = target.SavedList(*user);
    // A saved list wins even when it is empty; the fallback counts only when SavedList returns
    // null, and with neither the slots are filled from an empty list.
    model.SetSlots(*user, saved ? *saved : fallback ? *fallback : std::vector<std::string>{});
    ShowPlayerFormation();
    std::vector<Card> cards = HeroScreenCalls::SortedCharacterCards();
    // Filters before the pool is built, so rejected heroes never get a card and no race filter can
    // bring them back.
    if (keep)
        std::erase_if(cards, [&keep](const Card& card) { return !keep(card); });
    ShowAllCharacter(cards);
    RefreshMainCharData();
}

// Redraws one slot from the model. The index is not checked here: it must be valid for both
// listPlayerItems and model.slots.
void FormationEditor::ShowSlot(int index) {
    CharacterCardViewItem* card = listPlayerItems[static_cast<size_t>(index)].Get();
    if (!card)
        return;
    const FormationModel::Slot& slot = model.slots[static_cast<size_t>(index)];
    // The card is wiped first because it may still show the slot's previous hero; an empty slot
    // gets no new data and is just hidden.
    card->ResetAllData();
    card->gameObject().SetActive(!slot.IsEmpty());
    // The main character is tested first, since it is drawn from its own view and not from an
    // inventory card.
    if (slot.isMain)
        card->SetMainView();
    else if (slot.card)
        card->SetData(*slot.card);
    Engine::Ref<FormationEditor> self(this);
    card->OnClicked = [self](std::optional<Card> clicked) {
        if (self)
            self->OnSelectedCardClicked(clicked);
    };
}

void FormationEditor::ShowPlayerFormation() {
    // Bounded by both sizes, so a screen with fewer slot cards than the model has slots shows just
    // the first ones.
    for (int i = 0; i < FormationModel::SlotCount && i < static_cast<int>(listPlayerItems.size()); ++i)
        ShowSlot(i);
    UpdateCpAndTeamBuffPlayer();
}

// Hands out the first inactive pool card, or makes one and keeps it in the pool for reuse. The
// caller must have checked poolCardTemplate, and the template must carry a CharacterCardViewItem.
CharacterCardViewItem& FormationEditor::InitCharacterCardView() {
    CharacterCardViewItem* free = nullptr;
    for (const auto& entry : poolCharacterCardView) {
        if (CharacterCardViewItem* card = entry.Get(); card && !card->gameObject().activeSelf()) {
            free = card;
            break;
        }
    }
    if (!free) {
        free = Engine::Instantiate(poolCardTemplate, contentInventoryCharacter.Get())
                   .GetComponent<CharacterCardViewItem>();
        poolCharacterCardView.emplace_back(free);
    }
    // Activating the card is what reserves it. Without this the next call would find the same card
    // again and two heroes would share it.
    free->gameObject().SetActive(true);
    free->ResetAllData();
    return *free;
}

// Cards still active from an earlier call are not reused, so ResetView should come between two
// fillings of the pool.
void FormationEditor::ShowAllCharacter(const std::vector<Card>& cards) {
    const Server::ConfigAll* config = CellParts::Config();
    if (!config || !poolCardTemplate)
        return;
    model.SetPool(*config, cards);
    dictCharacterCard.clear();
    Engine::Ref<FormationEditor> self(this);
    for (const FormationModel::PoolCard& entry : model.pool) {
        CharacterCardViewItem& card = InitCharacterCardView();
        card.SetData(entry.card);
        card.OnClicked = [self](std::optional<Card> clicked) {
            if (self && clicked)
                self->OnChoosingCard(*clicked);
        };
        // Added in model.pool order, which RefreshPool relies on.
        dictCharacterCard.emplace_back(entry.card.genId, &card);
    }
    // Visibility is applied only after every card is handed out. Hiding a card inside the loop
    // would make it look free, and the next hero would take it over.
    RefreshPool();
}

// Pairs cards and model entries by index, without comparing genId. Filtering therefore works
// through the shown flag and must not reorder or shorten model.pool on its own.
void FormationEditor::RefreshPool() {
    for (size_t i = 0; i < dictCharacterCard.size() && i < model.pool.size(); ++i) {
        CharacterCardViewItem* card = dictCharacterCard[i].second.Get();
        if (!card)
            continue;
        const FormationModel::PoolCard& entry = model.pool[i];
        card->SetHighlight(entry.highlighted);
        card->SetSelected(entry.choosable);
        card->gameObject().SetActive(entry.shown);
    }
}

void FormationEditor::RefreshMainCharData() {
    const Server::SaveModel::User* user = CellParts::Document();
    if (user) {
        for (size_t i = 0; i < equipmentCardViews.size(); ++i) {
            const std::string* id =
                HeroScreenCalls::WornEquipmentId(user->mainCharacter, static_cast<int>(i));
            if (EquipmentCardView* view = equipmentCardViews[i].Get(); view && id)
                view->SetViewByCardId(*id);
        }
    }
    // The main character can stand in any slot, so its card is looked up each time; a negative
    // index means it is in none.
    const int main = model.GetIndexCharacterItemDrag(FormationModel::MainId);
    if (main >= 0 && main < static_cast<int>(listPlayerItems.size()))
        if (CharacterCardViewItem* card = listPlayerItems[static_cast<size_t>(main)].Get())
            card->SetMainView();
    UpdateCpAndTeamBuffPlayer();
}

// Recomputes power and buffs from the model's current members. Call it after each change of
// members or equipment, because nothing here is updated in steps.
void FormationEditor::UpdateCpAndTeamBuffPlayer() {
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::ConfigAll* config = CellParts::Config();
    if (!user || !config)
        return;
    const std::vector<std::string> ids = model.Members();
    int64_t power = 0;
    // Cleared before the calculation so that a failure cannot leave the previous team's buffs. If
    // the power call throws, 0 is shown; if only the buff call throws, the new power is shown with
    // no buffs.
    listPlayerBuffId.clear();
    try {
        power = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerPlayerTeam(*config, *user, ids);
        listPlayerBuffId = Rpg::Utils::CalculatorCombatPower::GetListIdTeamBuff(
            *config, *user, FormationModel::ConvertListIdCharacterFormation(*user, ids));
    } catch (const std::exception& error) {
        Engine::Log::Warning(
            std::string("FormationEditor: the formation's combat power cannot be reckoned (") + error.what() +
            ")");
    }
    CellParts::SetText(txtPlayerCp, NumberFormatter::NumberFormat(power));
    ShowTeamBuff(*config, listPlayerBuffId, playerBuffImages, blueBuffSprite, redBuffSprite);
}

void FormationEditor::Filter(const std::string& race) {
    // When the model reports no change, the pool also keeps its scroll position.
    if (!model.Filter(race))
        return;
    RefreshPool();
    if (Engine::UI::ScrollRect* scroll = poolCharacterScrollRect.Get()) {
        if (tweenPoolScroll)
            ScrollRectUtil::ScrollTo(*scroll, 0, 0, 0.1f);
        else
            ScrollRectUtil::ScrollTo(*scroll, 1, 0, 0);
    }
}

// Handles only the switch to on. In a group where one toggle goes off as another goes on, this
// gives one filter run instead of two; the other toggle handlers do the same.
void FormationEditor::OnToggleAllChanged(bool isOn) {
    if (isOn)
        Filter("All");
}
void FormationEditor::OnToggleHumanChanged(bool isOn) {
    if (isOn)
        Filter("Human");
}
void FormationEditor::OnToggleBeastChanged(bool isOn) {
    if (isOn)
        Filter("Beast");
}
void FormationEditor::OnToggleMachineChanged(bool isOn) {
    if (isOn)
        Filter("Machine");
}
void FormationEditor::OnToggleImmortalChanged(bool isOn) {
    if (isOn)
        Filter("Immortal");
}
void FormationEditor::OnTogglerTranscendedChanged(bool isOn) {
    if (isOn)
        Filter("Transcended");
}

void FormationEditor::OnChoosingCard(const Card& card) {
    // The model decides whether and where the hero fits. No slot means nothing changed, so there
    // is nothing to redraw.
    const std::optional<int> slot = model.Place(card.genId);
    if (!slot)
        return;
    ShowSlot(*slot);
    // The whole pool is refreshed, not just the tapped card, since placing a hero can change the
    // flags of other cards too.
    RefreshPool();
    UpdateCpAndTeamBuffPlayer();
    // Called last, so the host finds the model, the cards and the combat power already up to date.
    if (onHeroPlaced)
        onHeroPlaced(*slot);
}

void FormationEditor::OnSelectedCardClicked(const std::optional<Card>& card) {
    // A tap during a drag is ignored: removing a hero then would change the slots while
    // draggingItemIndex still points into them.
    if (!card || draggingItemIndex >= 0 || card->genId.empty())
        return;
    const std::optional<int> slot = model.Remove(*card);
    if (!slot)
        return;
    ShowSlot(*slot);
    RefreshPool();
    UpdateCpAndTeamBuffPlayer();
    if (onHeroRemoved)
        onHeroRemoved(*slot);
}

int FormationEditor::GetIndexCharacterItemDrag(const std::string& characterId) const {
    return model.GetIndexCharacterItemDrag(characterId);
}

void FormationEditor::OnBeginDrag(CharacterCardViewItem& card, Engine::UI::PointerEventData& /*eventData*/) {
    // One drag at a time: a second card picked up meanwhile is ignored, and so are its later
    // events, because currentDraggingItem is another card.
    if (draggingItemIndex >= 0)
        return;
    // A card whose id is in no slot gives a negative index, which leaves the editor in its idle
    // state.
    draggingItemIndex = GetIndexCharacterItemDrag(card.CurrentCharacterId);
    if (draggingItemIndex < 0)
        return;
    currentDraggingItem = &card;
    card.transform().SetParent(rectDraggableZone.Get(), true);
}

void FormationEditor::OnDrag(CharacterCardViewItem& card, Engine::UI::PointerEventData& eventData) {
    if (draggingItemIndex < 0 || currentDraggingItem.Get() != &card)
        return;
    // The pointer's x and y are used directly as the world position, with z fixed at 0.
    card.transform().SetPosition(Engine::Vector3(eventData.position.x, eventData.position.y, 0));
}

// Ends in one of two ways: a swap with the nearest slot, or a return to the old one. Both clear
// the drag state, without which no later drag could begin.
void FormationEditor::OnEndDrag(CharacterCardViewItem& card, Engine::UI::PointerEventData& /*eventData*/) {
    if (draggingItemIndex < 0 || currentDraggingItem.Get() != &card)
        return;
    const Engine::RectTransform* zone = rectDraggableZone.Get();
    bool inside = false;
    if (zone) {
        const Engine::Vector3 local = zone->InverseTransformPoint(card.transform().position());
        const Engine::Vector2 size = zone->rectSize();
        // The local origin lies at the pivot, so the edges are derived from it. A 400 by 200 zone
        // with pivot (0.5, 0.5) spans -200 to 200 and -100 to 100; with pivot (0, 1) it spans 0 to
        // 400 and -200 to 0. The edges count as inside.
        const float left = -size.x * zone->pivot.x;
        const float bottom = -size.y * zone->pivot.y;
        inside =
            local.x >= left && local.x <= left + size.x && local.y >= bottom && local.y <= bottom + size.y;
    }
    if (inside) {
        int nearest = -1;
        float best = std::numeric_limits<float>::max();
        const Engine::Vector3 at = card.transform().position();
        for (size_t i = 0; i < arrSlotPlayerItems.size(); ++i) {
            const Engine::Transform* anchor = arrSlotPlayerItems[i].Get();
            if (!anchor)
                continue;
            const Engine::Vector3 d = anchor->position() - at;
            // Squared distance is enough to find the nearest anchor. There is no upper limit, so
            // any drop inside the zone picks a slot, even an empty one.
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            // With <= the later slot wins a tie.
            if (distance <= best) {
                best = distance;
                nearest = static_cast<int>(i);
            }
        }
        if (nearest >= 0 && nearest != draggingItemIndex) {
            SwapPositionPlayerItem(draggingItemIndex, nearest);
            currentDraggingItem = nullptr;
            draggingItemIndex = -1;
            return;
        }
    }
    PutDraggingItemBack();
}

// Anchors stay and cards move. For a = 0 and b = 3, card 0 goes under anchor 3 and card 3 under
// anchor 0; then the list entries and model slots are swapped, so index 3 again means one place
// everywhere.
void FormationEditor::SwapPositionPlayerItem(int a, int b) {
    const int count = static_cast<int>(std::min(listPlayerItems.size(), arrSlotPlayerItems.size()));
    if (a < 0 || b < 0 || a >= count || b >= count)
        return;
    if (CharacterCardViewItem* first = listPlayerItems[static_cast<size_t>(a)].Get())
        PutUnder(*first, arrSlotPlayerItems[static_cast<size_t>(b)].Get());
    if (CharacterCardViewItem* second = listPlayerItems[static_cast<size_t>(b)].Get())
        PutUnder(*second, arrSlotPlayerItems[static_cast<size_t>(a)].Get());
    // The hook runs before the list and the model are swapped, so a host that reads them here sees
    // the old order.
    if (onSlotsSwapped)
        onSlotsSwapped(a, b);
    std::swap(listPlayerItems[static_cast<size_t>(a)], listPlayerItems[static_cast<size_t>(b)]);
    model.Swap(a, b);
}

// Returns the card to the slot it came from and ends the drag. With no drag running it only resets
// the state.
void FormationEditor::PutDraggingItemBack() {
    if (draggingItemIndex >= 0 && draggingItemIndex < static_cast<int>(listPlayerItems.size()) &&
        draggingItemIndex < static_cast<int>(arrSlotPlayerItems.size())) {
        if (CharacterCardViewItem* card = listPlayerItems[static_cast<size_t>(draggingItemIndex)].Get())
            PutUnder(*card, arrSlotPlayerItems[static_cast<size_t>(draggingItemIndex)].Get());
    }
    currentDraggingItem = nullptr;
    draggingItemIndex = -1;
}

void FormationEditor::OnEquipmentClicked(int index) {
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::SaveModel::InventoryEquipmentCard* card =
        user ? HeroScreenCalls::WornEquipmentCard(*user, index) : nullptr;
    if (!card) {
        Engine::Log::Info("Null equipment");
        return;
    }
    // The card is copied into the task, which goes on after this method returns.
    Engine::Forget(OpenEquipmentInfo(*card));
}

// Takes the card by value because the pointer found in the player document need not stay valid
// while the popup is open.
Engine::Task<void> FormationEditor::OpenEquipmentInfo(Server::SaveModel::InventoryEquipmentCard card) {
    Engine::Ref<FormationEditor> self(this);
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        co_return;
    auto data = std::make_shared<EquipmentSceneData>();
    data->SelectedCard = std::move(card);
    auto answer = manager->PopupWithReturnedData(Global::SceneName::EquipmentInfo, data);
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returned = co_await answer;
    // The editor may be gone once the popup closes, so self is tested before any member is used.
    // Only a Result of 1 triggers a refresh.
    if (!self || !returned || returned->Result != 1)
        co_return;
    self->RefreshMainCharData();
    if (self->onEquipmentChanged)
        self->onEquipmentChanged();
}

void FormationEditor::ListenerBtnShowTeamBuff() {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        return;
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    // Shows the list from the last UpdateCpAndTeamBuffPlayer call, so the popup matches the strip
    // on screen.
    data->ListBuffId = listPlayerBuffId;
    Engine::Forget(manager->PopupAndClose(Global::SceneName::TeamBuff, data));
}

void FormationEditor::ListenerBtnRace() {
    if (Engine::GameObject* panel = panelRace.Get())
        panel->SetActive(!panel->activeSelf());
}

void FormationEditor::ListenerBtnRace(bool isShow) {
    if (Engine::GameObject* panel = panelRace.Get())
        panel->SetActive(isShow);
}

Engine::Task<FormationSaveResult> FormationEditor::CheckChangeFormation() {
    // Reads the editor only before its first suspension.
    FormationSaveResult result;
    // Filled before any exit, so the caller gets the list with every outcome.
    result.list = model.ToList();
    Server::ServerManager* server = Server::ServerManager::Instance();
    Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    if (!user) {
        result.outcome = FormationSaveResult::Outcome::Refused;
        co_return result;
    }
    const std::vector<std::string>* saved = target.SavedList(*user);
    bool changed = false;
    for (size_t i = 0; i < result.list.size(); ++i) {
        // A saved list shorter than the slots counts as empty places.
        const std::string& old = saved && i < saved->size() ? (*saved)[i] : std::string();
        // With {"a", "b"} saved and {"a", "b", ""} on screen, the third place reads as empty on
        // both sides and nothing is sent. Order matters: {"b", "a"} counts as a change.
        changed = changed || old != result.list[i];
    }
    if (!changed)
        co_return result;
    if (std::find(result.list.begin(), result.list.end(), FormationModel::MainId) == result.list.end()) {
        // Such a list is never sent; the player is told and may leave with the saved list unchanged.
        Engine::Log::Warning("FormationEditor: the formation has no main character and is not saved");
        result.outcome = FormationSaveResult::Outcome::NotSaved;
        if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance()) {
            auto message = std::make_shared<PopupMessage::MessageData>();
            message->Title = "STRING_NOTICE";
            message->Message = "STRING_FORMATION_NEED_MAIN";
            message->Yes = "STRING_CONFIRMATION";
            auto told = manager->PopupAndClose(Global::SceneName::PopupMessage, message);
            co_await told;
        }
        co_return result;
    }
    // A copy, because the editor may show another target or be gone when the server answers; the
    // result must be filed under the target that was sent.
    const FormationTarget sent = target;
    Server::RequestModel::ChangeFormationRequest request;
    request.formation = result.list;
    request.formationId = sent.FormationId();
    auto call = server->ChangeFormation(request);
    Server::ResponseModel::ChangeFormationResponse response = co_await call;
    // An empty errorMessage is the sign of success. On a refusal the local document is left as it
    // was, so a later call finds the same difference and sends again.
    if (!response.errorMessage.empty()) {
        result.outcome = FormationSaveResult::Outcome::Refused;
        if (Server::ServerManager* box = Server::ServerManager::Instance()) {
            auto shown = box->ShowErrorBox(response.httpCode, response.errorCode, response.errorMessage);
            co_await shown;
        }
        co_return result;
    }
    result.outcome = FormationSaveResult::Outcome::Saved;
    // Fetched again after the wait, since the earlier server and user pointers may be out of date
    // by now.
    Server::ServerManager* now = Server::ServerManager::Instance();
    if (Server::SaveModel::User* document = now ? now->SaveData.get() : nullptr) {
        // Copies the accepted list into the local document, so the next check finds no difference.
        // A dungeon boss or tower without a record gets one here; for other kinds without a list
        // nothing is written.
        if (std::vector<std::string>* list = sent.SavedList(*document))
            *list = result.list;
        else if (sent.kind == Game::Define::BattleState::Dungeon)
            document->dungeon.formations[sent.bossId] = result.list;
        else if (sent.kind == Game::Define::BattleState::Tower) {
            // A tower's first record starts at its first floor, as the server files it.
            Server::SaveModel::TowerInfo& info =
                document->tower.towerInfos[Game::Define::TowerTypeKey(sent.towerType)];
            info.floors = 1;
            info.lstHeroId = result.list;
        }
    }
    co_return result;
}

// Run this before the next Show: it makes the pool cards free again and empties the slots. The
// order of listPlayerItems is kept, because after swaps it still matches the anchors the cards sit
// under.
void FormationEditor::ResetView() {
    for (const auto& entry : poolCharacterCardView) {
        if (CharacterCardViewItem* card = entry.Get())
            card->gameObject().SetActive(false);
    }
    // Only the pairing with heroes is dropped; the card objects stay in poolCharacterCardView for
    // reuse.
    dictCharacterCard.clear();
    for (const auto& entry : listPlayerItems) {
        if (CharacterCardViewItem* card = entry.Get())
            card->ResetAllData();
    }
    model.Clear();
    if (FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->ResetToAll();
}

}  // namespace Brennic::Ui::InGame
