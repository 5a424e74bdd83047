/*
 * Runs a screen with three tabs chosen by toggles: the squad panel (0), the owned characters with
 * the main one first (1) and the library of configured followers (2). OnToggleChange records the
 * tab in TabIndex, and the stepping methods and OnTopView then branch on it. The companion and
 * library tabs build their cells on first showing and refresh them on later ones. Clicking a cell
 * stores currentSelectedCard and opens the level-up view, and MoveNextCharacter moves that
 * selection along the list of the current tab. Leaving the tab starts a coroutine that checks the
 * squad panel for changes and passes them on to the battle.
 */
#include "ui/heroes/FormationScene.h"

#include <algorithm>
#include <exception>

#include "battle/logic/director/CoreManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/heroes/LevelUpCharacterScene.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/CharacterBigCardView.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/PopupExpandSlot.h"
#include "ui/hud/FormationLeaveGate.h"
#include "ui/hud/HeroScreenCalls.h"
#include "ui/hud/ISquadFormationPanel.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/hud/StoreCalls.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/QuitPopup.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using MainMenu::OverlayShowSetting;
// Both the object name and the dictionary key of the main character's cell. The other cells are
// keyed by genId, so this fixed key is how Filter, the tutorial highlight and RefreshMainCharData
// find the main one.
constexpr std::string_view kMainKey = "main00";

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void ScrollToTop(const Engine::Ref<Engine::UI::ScrollRect>& scroll) {
    if (Engine::UI::ScrollRect* target = scroll.Get())
        ScrollRectUtil::ScrollTo(*target, 1, 1, 0);
}

}  // namespace

std::string FormationScene::SceneName() const {
    return std::string(Global::SceneName::Formation);
}

void FormationScene::OnAwake() {
    // Every handler captures a Ref and tests it before use, so a callback that arrives after the
    // scene is gone does nothing.
    Engine::Ref<FormationScene> self(this);
    for (size_t i = 0; i < listToggle.size(); ++i) {
        if (Engine::UI::Toggle* toggle = listToggle[i].Get()) {
            // The position in listToggle is the tab number, so the order of the toggles must match
            // the indices that OnToggleChange tests. It is captured by value because the loop
            // variable is gone by the time the handler runs.
            const int index = static_cast<int>(i);
            toggle->onValueChanged.AddListener([self, index](bool isOn) {
                if (self)
                    self->OnToggleChange(index, isOn);
            });
        }
    }
    if (Engine::UI::Button* button = btnExpandSlot.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->OnTapBtnExpandSlot();
        });
    if (ISquadFormationPanel* panel = panelSquadFormation.Get())
        panel->InitSquad(Engine::Ref<FormationScene>(this));
}

void FormationScene::OnEnable() {
    StoreCalls::ChangeHudShowSetting(static_cast<int>(OverlayShowSetting::Top | OverlayShowSetting::Bot));
}

// The dot is hidden when there is no overlay menu to ask.
void FormationScene::ShowLibraryRedDot() {
    const MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance();
    SetShown(libraryRedDot, hud && hud->hasLibraryNotification);
}

void FormationScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // No tab has the index -1, so the next OnToggleChange passes its same-tab check even if the
    // scene was left on the companion tab.
    TabIndex = -1;
    IsAsyncComplete = true;
    // Cleared without notifying so that the handlers stay quiet here. Switching toggle 1 on
    // afterwards is then a real change, which raises the event that opens the companion tab.
    for (const auto& toggle : listToggle)
        if (Engine::UI::Toggle* target = toggle.Get())
            target->SetIsOnWithoutNotify(false);
    if (listToggle.size() > 1 && listToggle[1])
        listToggle[1]->SetIsOn(true);
    // A group may keep the companion toggle on through the reset, and then nothing fires.
    if (TabIndex == -1)
        OnToggleChange(1, true);
    ShowLibraryRedDot();
    if (ISquadFormationPanel* panel = panelSquadFormation.Get()) {
        panel->ResetView();
        panel->ShowSquad();
    }
}

// Refreshes the current tab directly, because OnToggleChange would return at once for an index
// equal to TabIndex. On the companion tab this rebuilds the cells, so changes made in a view above
// show up.
void FormationScene::OnTopView() {
    StoreCalls::ChangeHudShowSetting(static_cast<int>(OverlayShowSetting::Top | OverlayShowSetting::Bot));
    if (TabIndex == 2)
        OnLibraryVisible(true);
    else if (TabIndex == 1)
        OnCompanionVisible(true);
    else if (TabIndex == 0)
        if (ISquadFormationPanel* panel = panelSquadFormation.Get())
            panel->ShowSquad();
    ShowLibraryRedDot();
    // The skill part is saved as completed only when all three conditions hold in order: the
    // level-up part is current and ResumeTutorial returned true for the home step.
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->CurrentPart() == TutorialManager::IntroPartLevelUp &&
        tutorial->ResumeTutorial(TutorialManager::IntroLevelHome))
        tutorial->SaveCompletedPart(TutorialManager::IntroPartSkill);
}

void FormationScene::OnHidden() {
    if (Character3DViewUI* preview = Character3DViewUI::Instance())
        preview->Hide();
}

// Only leaving matters here. The flow is started without being awaited, so the tab switch does not
// wait for the saves.
void FormationScene::OnTabViewActive(bool isActive) {
    if (!isActive)
        Engine::Forget(LeaveTab());
}

// Asks the panel first about the formation and then about the equipment, each check finishing
// before the next starts, and only then updates the battle. The Refs are tested again after a wait
// wherever the object behind them is still needed, since it may be destroyed meanwhile.
Engine::Task<void> FormationScene::LeaveTab() {
    // A leaving flow still running (the tab was left, shown and left again) finishes first, so that
    // the saves go out one after the other.
    Engine::Ref<FormationScene> self(this);
    FormationLeaveGate& gate = FormationLeaveGate::Current();
    if (gate.IsLeaving()) {
        Engine::Task<void> earlier = gate.WaitUntilLeft();
        co_await earlier;
        if (!self)
            co_return;
    }
    // Lives until the coroutine ends by whichever return, and marks the leaving flow as running so
    // that a later LeaveTab waits for it. It must come after the wait above, or this flow would be
    // waiting for itself.
    FormationLeaveGate::Hold hold(FormationLeaveGate::Current());
    ISquadFormationPanel* panel = self->panelSquadFormation.Get();
    if (!panel)
        co_return;
    // The raw pointer must not be used after a co_await. This Ref shows whether the panel survived
    // the first check.
    Engine::Ref<ISquadFormationPanel> kept(panel);
    Engine::Task<bool> formation = panel->CheckChangeFormation();
    const bool formationChanged = co_await formation;
    if (!kept)
        co_return;
    Engine::Task<bool> equipment = kept->CheckChangeEquipment();
    const bool equipmentChanged = co_await equipment;
    Game::Logic::CoreManager* battle = Game::Logic::CoreManager::Instance();
    if (!battle)
        co_return;
    // A formation change takes precedence: if both checks return true, only the formation request
    // is made and the separate equipment update is skipped.
    if (formationChanged) {
        Engine::Task<void> rebuilt = battle->RequestChangeFormationPlayer();
        co_await rebuilt;
    } else if (equipmentChanged) {
        battle->UpdateMainCharEquipments();
    }
}

// Ignores the event of the toggle being switched off, and a repeat for the tab already open, so
// one switch loads its tab once. TabIndex is set before the tab is filled because CurrentPosition
// and the stepping methods read it.
void FormationScene::OnToggleChange(int index, bool isOn) {
    if (!isOn || index == TabIndex)
        return;
    TabIndex = index;
    SetShown(panelLibrary, index == 2);
    if (ISquadFormationPanel* panel = panelSquadFormation.Get())
        panel->gameObject().SetActive(index == 0);
    SetShown(panelCompanion, index == 1);
    if (index == 0) {
        if (ISquadFormationPanel* panel = panelSquadFormation.Get())
            panel->ShowSquad();
    } else if (index == 1) {
        OnCompanionVisible(true);
    } else if (index == 2) {
        OnLibraryVisible(true);
    }
}

void FormationScene::OnCompanionVisible(bool isVisible) {
    if (!isVisible)
        return;
    // The filter listener is added only on this first pass. Adding it on each showing would run
    // Filter several times per choice.
    if (!isInitCompanion) {
        InitCompanion();
        if (FilterCharacterBar* bar = filterCharacterBar.Get()) {
            Engine::Ref<FormationScene> self(this);
            bar->OnFilterRace.AddListener([self](const std::string& race) {
                if (self)
                    self->Filter(race);
            });
        }
        isInitCompanion = true;
    } else {
        RefreshCompanion();
    }
    // The cells have just been built and no filter has been applied to them, so the bar goes back
    // to "All" to match.
    if (FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->ResetToAll();
    // Has to follow the build above, because a refresh replaces the main cell and an earlier
    // button reference would point at a destroyed object.
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->CurrentPart() == TutorialManager::IntroPartLevelUp) {
        if (auto main = dicCharacterCardViewItems.find(std::string(kMainKey));
            main != dicCharacterCardViewItems.end())
            if (CharacterCardViewItem* entry = main->second.Get())
                tutorial->SetHighlightObject(TutorialManager::IntroMainCharAvatar, entry->button.Get());
        tutorial->ResumeTutorial(TutorialManager::IntroMainCharAvatar);
    }
}

// Fills allCharacterCards and the cells in the same order, main character first. CurrentPosition
// and MoveNextCharacter rely on that order. It clears the dictionary but destroys no objects, so a
// rebuild has to go through RefreshCompanion.
void FormationScene::InitCompanion() {
    allCharacterCards = HeroScreenCalls::SortedCharacterCards();
    dicCharacterCardViewItems.clear();
    Engine::Ref<FormationScene> self(this);
    if (const std::optional<Card> main = HeroScreenCalls::MainCharacterCard(); main && companionTemplate) {
        Engine::GameObject& made = Engine::Instantiate(companionTemplate, companionParent.Get());
        if (CharacterCardViewItem* entry = made.GetComponent<CharacterCardViewItem>()) {
            entry->SetMainView();
            entry->SetHighlight(false);
            entry->OnClicked = [self](std::optional<Card>) {
                if (self)
                    self->OnMainCharacterClicked();
            };
            made.SetName(std::string(kMainKey));
            dicCharacterCardViewItems[std::string(kMainKey)] = entry;
        }
        // Puts the main card at index 0, where OnMainCharacterClicked takes it from. The loop
        // below starts at 1 because this cell already exists.
        allCharacterCards.insert(allCharacterCards.begin(), *main);
    }
    for (size_t i = 1; i < allCharacterCards.size() && companionTemplate; ++i) {
        const Card& card = allCharacterCards[i];
        Engine::GameObject& made = Engine::Instantiate(companionTemplate, companionParent.Get());
        CharacterCardViewItem* entry = made.GetComponent<CharacterCardViewItem>();
        if (!entry)
            continue;
        entry->SetData(card);
        entry->SetHighlight(false);
        entry->OnClicked = [self](std::optional<Card> clicked) {
            if (self && clicked)
                self->OnCharacterCardClicked(*clicked);
        };
        // Filter reads this name, so the character id has to come first in it.
        made.SetName(card.characterId + "-" + card.genId);
        dicCharacterCardViewItems[card.genId] = entry;
    }
    ResetSlotInfo();
    ScrollToTop(companionScrollRect);
}

// Destroys the objects before clearing the dictionary, since its entries are the only handles used
// here to reach the old cells.
void FormationScene::RefreshCompanion() {
    for (auto& [key, entry] : dicCharacterCardViewItems)
        if (CharacterCardViewItem* item = entry.Get())
            GetWorld().Destroy(item->gameObject());
    dicCharacterCardViewItems.clear();
    InitCompanion();
}

// Matches the second character of a cell's name, which is the second character of the character
// id, against the first letter of the race. A cell named "xB02-17" is shown for a race text
// starting with "B" and hidden for one starting with "C". The main cell is shown for every filter,
// and an empty race leaves only that one.
void FormationScene::Filter(const std::string& race) {
    for (auto& [key, entry] : dicCharacterCardViewItems) {
        CharacterCardViewItem* item = entry.Get();
        if (!item)
            continue;
        const std::string& name = item->gameObject().name();
        const bool shown =
            race == "All" || key == kMainKey || (!race.empty() && name.size() > 1 && name[1] == race.front());
        item->gameObject().SetActive(shown);
    }
    ScrollToTop(companionScrollRect);
}

void FormationScene::ResetSlotInfo() {
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::ConfigAll* config = CellParts::Config();
    if (!user)
        return;
    // The count comes from the player document, not from the cells: 12 cards with a limit of 50
    // read "12/50".
    CellParts::SetText(
        txtSlotCharacter,
        Engine::Text::Format("{0}/{1}", user->inventory.characterCards.size(), user->inventory.maxSlotChar));
    // Buying is open while the purchases made are below the configured limit: with a limit of 5,
    // the fifth purchase closes it. Without a gameplay config row the button is disabled.
    if (Engine::UI::Button* button = btnExpandSlot.Get())
        button->interactable =
            config && !config->GameplayConfig.empty() &&
            user->inventory.timeBuySlotChar < config->GameplayConfig.front().buyLimitCharInventory;
}

void FormationScene::OnTapBtnExpandSlot() {
    Engine::Forget(ExpandSlot());
}

Engine::Task<void> FormationScene::ExpandSlot() {
    Engine::Ref<FormationScene> self(this);
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto data = std::make_shared<PopupExpandSlot::ExpandSlotData>();
    data->InventoryType = InventoryType::Character;
    auto closed = screens->PopupAndClose(Global::SceneName::PopupExpandSlot, data);
    // The slot text and button are read again once the popup is done, since a purchase there
    // changes both the limit and the number of purchases.
    co_await closed;
    if (self)
        self->ResetSlotInfo();
}

// Takes the card by value so that the coroutine owns its copy. A reference into allCharacterCards
// could dangle once the list is rebuilt during the wait.
Engine::Task<void> FormationScene::OpenLevelUp(Card card, bool isLibraryView, bool refreshMainAfter) {
    Engine::Ref<FormationScene> self(this);
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto data = std::make_shared<LevelUpCharacterScene::LevelUpSceneData>();
    data->FormationScene = this;
    data->SelectedCard = std::move(card);
    data->IsLibraryView = isLibraryView;
    auto opened = screens->AsyncView(Global::SceneName::LevelUp, true, data, true);
    co_await opened;
    if (self && refreshMainAfter)
        self->RefreshMainCharData();
}

void FormationScene::OnCharacterCardClicked(const Card& card) {
    currentSelectedCard = card;
    Engine::Forget(OpenLevelUp(card, false, false));
}

// The front card is the main character's, because InitCompanion creates the main cell and inserts
// its card at the front together. The last argument has the main cell redrawn after the view call
// completes.
void FormationScene::OnMainCharacterClicked() {
    if (allCharacterCards.empty())
        return;
    currentSelectedCard = allCharacterCards.front();
    Engine::Forget(OpenLevelUp(allCharacterCards.front(), false, true));
}

void FormationScene::RefreshMainCharData() {
    if (auto main = dicCharacterCardViewItems.find(std::string(kMainKey));
        main != dicCharacterCardViewItems.end())
        if (CharacterCardViewItem* entry = main->second.Get())
            entry->SetMainView();
}

void FormationScene::OnLibraryVisible(bool isVisible) {
    if (!isVisible)
        return;
    if (!isInitLibrary) {
        InitLibrary();
        isInitLibrary = true;
    } else {
        RefreshLibrary();
    }
}

// Creates one cell per configured follower under the group of its rarity, where a rarity other
// than Elite or Legendary counts as common. The ids are collected even if no cell can be made.
void FormationScene::InitLibrary() {
    const Server::ConfigAll* config = CellParts::Config();
    const Server::SaveModel::User* user = CellParts::Document();
    if (!config || !user)
        return;
    std::vector<std::string> legendary, elite, common;
    Engine::Ref<FormationScene> self(this);
    for (const auto& row : config->FollowerCharacter) {
        using Server::Enum::RarityCharacter;
        Engine::Transform* group = row.rarity == RarityCharacter::Elite       ? eliteGroup.Get()
                                   : row.rarity == RarityCharacter::Legendary ? lengendaryGroup.Get()
                                                                              : commonGroup.Get();
        (row.rarity == RarityCharacter::Elite       ? elite
         : row.rarity == RarityCharacter::Legendary ? legendary
                                                    : common)
            .push_back(row.followerId);
        if (!libCardView)
            continue;
        CharacterBigCardView* card =
            Engine::Instantiate(libCardView, group).GetComponent<CharacterBigCardView>();
        if (!card)
            continue;
        card->SetView(row.followerId, 0);
        card->OnClicked = [self](const std::string& id) {
            if (self)
                self->OnLibraryItemClicked(id);
        };
        const auto entry = user->library.unlockedCharacters.find(row.followerId);
        const bool unlocked = entry != user->library.unlockedCharacters.end();
        card->SetHighlight(unlocked);
        // The notice marks a character that is unlocked but whose reward has not been claimed.
        card->ShowNotify(unlocked && !entry->second.claimedReward);
        dicLibraryCardView[row.followerId] = card;
    }
    // Joins the tiers in stepping order, keeping config order inside each. Rows A common, B
    // legendary, C elite, D legendary give B, D, C, A.
    listLibraryId = legendary;
    listLibraryId.insert(listLibraryId.end(), elite.begin(), elite.end());
    listLibraryId.insert(listLibraryId.end(), common.begin(), common.end());
    ScrollToTop(libraryScrollRect);
}

// Updates the existing cells in place. Only unlocked characters are visited, so the cells of
// locked ones keep the look they were built with. An unlocked id without a cell is logged and
// skipped.
void FormationScene::RefreshLibrary() {
    const Server::SaveModel::User* user = CellParts::Document();
    if (!user)
        return;
    for (const auto& [id, entry] : user->library.unlockedCharacters) {
        auto card = dicLibraryCardView.find(id);
        if (card == dicLibraryCardView.end() || !card->second) {
            Engine::Log::Error("Character not exist in config");
            continue;
        }
        card->second->SetHighlight(true);
        card->second->ShowNotify(!entry.claimedReward);
    }
}

// Builds a card for a follower the player may not own, at its maximum level and star, and keeps it
// so that later calls for the id skip the config lookups. The returned reference points into
// dicLibraryCards.
const FormationScene::Card& FormationScene::LibraryCard(const std::string& id) {
    auto found = dicLibraryCards.find(id);
    if (found == dicLibraryCards.end()) {
        Card card;
        card.characterId = id;
        if (const Server::ConfigAll* config = CellParts::Config()) {
            Engine::Guarded("FormationScene: the library card's level and star", [&] {
                card.level = Rpg::Utils::Utilities::GetMaxLevelByCharacterId(*config, id);
                card.star = Rpg::Utils::Utilities::GetMaxCharacterStar(*config, id);
            });
        }
        found = dicLibraryCards.emplace(id, std::move(card)).first;
    }
    return found->second;
}

void FormationScene::OnLibraryItemClicked(const std::string& id) {
    currentSelectedCard = LibraryCard(id);
    Engine::Forget(OpenLevelUp(*currentSelectedCard, true, false));
}

// Returns the index of the selected card in the current tab's list, or -1 if nothing is selected
// or it is not in the list. Library cards are matched by characterId, as LibraryCard sets no
// genId. Owned cards are matched by genId, which tells two copies of one character apart.
int FormationScene::CurrentPosition() const {
    if (!currentSelectedCard)
        return -1;
    if (TabIndex == 2) {
        const auto at =
            std::find(listLibraryId.begin(), listLibraryId.end(), currentSelectedCard->characterId);
        return at == listLibraryId.end() ? -1 : static_cast<int>(at - listLibraryId.begin());
    }
    const auto at = std::find_if(allCharacterCards.begin(), allCharacterCards.end(),
                                 [&](const Card& card) { return card.genId == currentSelectedCard->genId; });
    return at == allCharacterCards.end() ? -1 : static_cast<int>(at - allCharacterCards.begin());
}

bool FormationScene::CanMoveNextCharacter(int direction) const {
    if (TabIndex == 0) {
        const ISquadFormationPanel* panel = panelSquadFormation.Get();
        return panel && panel->CanMoveNextCharacter(direction);
    }
    if (TabIndex != 1 && TabIndex != 2)
        return false;
    const int position = CurrentPosition();
    const int size = static_cast<int>(TabIndex == 2 ? listLibraryId.size() : allCharacterCards.size());
    if (position < 0)
        return false;
    // There is no wrap-around at either end. With 3 cards, position 2 cannot go forward (2 + 1
    // equals 3) and position 0 cannot go back.
    if (direction == 1)
        return position + 1 != size;
    if (direction == -1)
        return position != 0;
    return true;
}

// Moves the selection and returns the new card, or nothing when the step is not possible. Since
// the new card is stored, repeated calls walk on through the list. On the squad tab the panel does
// the stepping and currentSelectedCard is left alone.
std::optional<FormationScene::Card> FormationScene::MoveNextCharacter(int direction) {
    if (TabIndex == 0) {
        ISquadFormationPanel* panel = panelSquadFormation.Get();
        return panel ? panel->MoveNextCharacter(direction) : std::nullopt;
    }
    if ((TabIndex != 1 && TabIndex != 2) || (direction != 1 && direction != -1) ||
        !CanMoveNextCharacter(direction))
        return std::nullopt;
    // The check above has established that a position exists and that the step stays inside the
    // list, so the sum is neither negative nor past the end when it is cast.
    const size_t next = static_cast<size_t>(CurrentPosition() + direction);
    currentSelectedCard = TabIndex == 2 ? LibraryCard(listLibraryId[next]) : allCharacterCards[next];
    return currentSelectedCard;
}

void FormationScene::OnKeyBack() {
    Engine::Forget(ShowQuitPopup());
}

Engine::Task<void> FormationScene::ShowQuitPopup() {
    // Hands on the task of AskToQuit directly. This method is no coroutine itself and touches no
    // member, so it needs no Ref to the scene.
    return InGame::AskToQuit("Show popup Formation scene");
}

}  // namespace Brennic::Ui::InGame
