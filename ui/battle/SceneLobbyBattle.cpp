/*
 * Prepares a campaign, dungeon or tower fight: it shows the enemies beside the formation editor,
 * saves the formation and asks the director to start the fight. OnActive runs SetUp, which fills
 * the enemy cards and the editor and leaves the state that the two button flows read later; a
 * failure goes to Refuse, which closes the lobby with a notice. BattleFlow and BackFlow are
 * coroutines started without being awaited, and isFlowRunning, held by FlowGuard, keeps a second
 * press from starting another. Both go through SaveFormation before they leave a lobby that is
 * ready, and they test their references again after that wait.
 */
#include "ui/battle/SceneLobbyBattle.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <cctype>
#include <charconv>
#include <exception>

#include "battle/logic/director/CoreManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "framework/widgets/ToolTipController.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "ui/battle/FightSound.h"
#include "ui/battle/FormationEditor.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/battle/TeamBuffStrip.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

using Game::Define::BattleState;
using Game::Define::TowerType;
using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using Director = Game::Logic::CoreManager;
using Rpg::Utils::Utilities;

// The enemy card that shows a dungeon boss.
constexpr size_t kDungeonBossCard = 3;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Just the given name is lowered, so a key from TowerTypeKey must be lower case to match. An
// unknown name gives no type, and SetUp then refuses the opening.
std::optional<TowerType> ParseTowerType(const std::string& name) {
    for (TowerType type : {TowerType::All, TowerType::Human, TowerType::Beast, TowerType::Machine}) {
        if (Game::Define::TowerTypeKey(type) == Lower(name))
            return type;
    }
    return std::nullopt;
}

// The whole text has to be a number: "12" gives 12, while "12a", " 12", an empty text and a value
// too large for int give nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A list with exactly one place per enemy card: a shorter one is filled with empty places (logged),
// a longer one cut.
Rpg::Utils::ListCharacterInfo FivePlaces(Rpg::Utils::ListCharacterInfo list, const std::string& what) {
    if (list.size() < Director::MaxSlot)
        Engine::Log::Warning("SceneLobbyBattle: the enemy list of " + what + " has " +
                             std::to_string(list.size()) + " places; the missing ones stay empty");
    list.resize(Director::MaxSlot);
    return list;
}

void ShowHud(MainMenu::OverlayShowSetting setting) {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(setting);
}

void CloseTop() {
    if (Screens* screens = Screens::Instance())
        screens->Close();
}

// Marks a button flow of the lobby as running for as long as it lives.
class FlowGuard {
public:
    // The lobby must be alive here, as the reference is used untested.
    explicit FlowGuard(const Engine::Ref<SceneLobbyBattle>& lobby) : lobby_(lobby) {
        lobby_->isFlowRunning = true;
    }
    // The flow may end after the lobby was destroyed during a wait, so the reference is tested
    // before the flag is cleared. This runs at whichever co_return ends the flow, and when an
    // exception does.
    ~FlowGuard() {
        if (lobby_)
            lobby_->isFlowRunning = false;
    }
    // A copy going out of scope would clear the flag while the flow is still running.
    FlowGuard(const FlowGuard&) = delete;
    FlowGuard& operator=(const FlowGuard&) = delete;

private:
    Engine::Ref<SceneLobbyBattle> lobby_;
};

// A director request that fails (a formation the documents cannot field) counts as refused.
Engine::Task<bool> Requested(Engine::Task<bool>& request, const char* what) {
    // The task is taken by reference, so the caller has to keep it alive until this one has
    // finished; BattleFlow keeps both as locals.
    try {
        const bool accepted = co_await request;
        co_return accepted;
    } catch (const Engine::OperationCanceledException&) {
        // A cancellation is passed on, so that it ends the flow instead of being logged as a
        // refused fight.
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("SceneLobbyBattle: the ") + what + " could not start (" +
                           error.what() + ")");
    }
    co_return false;
}

}  // namespace

std::string SceneLobbyBattle::SceneName() const {
    return std::string(Global::SceneName::LobbyBattle);
}

void SceneLobbyBattle::OnAwake() {
    if (FormationEditor* formation = editor.Get()) {
        formation->Init();
        Engine::Ref<SceneLobbyBattle> self(this);
        // During the basic combat part, placing a hero in whichever slot resumes both the choice
        // of the second hero and the start of the fight.
        formation->onHeroPlaced = [self](int /*slot*/) {
            TutorialManager* tutorial = TutorialManager::Instance();
            if (self && tutorial && tutorial->tutorialPart == TutorialManager::IntroPartBasicCombat) {
                tutorial->ResumeTutorial(TutorialManager::IntroSelectChar2nd);
                tutorial->ResumeTutorial(TutorialManager::IntroCombatStart);
            }
        };
    }
    Engine::Ref<SceneLobbyBattle> self(this);
    if (Engine::UI::Button* button = btnBattle.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->ListenerBtnBattle();
        });
    if (Engine::UI::Button* button = btnBack.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->OnKeyBack();
        });
    if (Engine::UI::Button* button = btnShowBuffEnemy.Get())
        button->onClick.AddListener([self] {
            if (self)
                self->ListenerBtnShowTeamBuff(Game::Define::IdTeam::Enemy);
        });
    listEnemyBuffId.clear();
    for (const auto& entry : listEnemyItems) {
        if (CharacterCardViewItem* card = entry.Get())
            card->OnClickedSelf = [](CharacterCardViewItem& view) {
                // The tooltip key is built from the id the card holds at the time of the tap, so
                // this one handler, set once, also serves enemies shown later.
                if (ToolTipController* tooltip = ToolTipController::Instance())
                    tooltip->ShowToolTipMessage(Localize("TOOLTIP_ICON_" + view.CurrentCharacterId));
            };
    }
}

void SceneLobbyBattle::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    // Stays false until SetUp succeeds. While it is false, ListenerBtnBattle does nothing and
    // BackFlow leaves without saving.
    isReady = false;
    isFlowRunning = false;
    copiedFormation.reset();
    if (FormationEditor* formation = editor.Get()) {
        formation->currentDraggingItem = nullptr;
        formation->draggingItemIndex = -1;
        formation->model.currentCharacterFilter.clear();
    }
    ShowHud(MainMenu::OverlayShowSetting::None);
    auto request = std::dynamic_pointer_cast<LobbyBattleData>(data);
    // The notice shown unless SetUp puts a more exact one in its place, as it does for a tower
    // with no floor to fight.
    std::string refusal = "STRING_ERROR_REFRESH";
    if (!request) {
        Engine::Log::Error("SceneLobbyBattle: opened without a LobbyBattleData; the lobby closes");
    } else if (SetUp(*request, refusal)) {
        isReady = true;
        // Comes after SetUp, because the hooks highlight hero cards of the formation it shows.
        RegisterTutorialHooks();
        return;
    }
    Engine::Forget(Refuse(refusal));
}

// Checks the request against the configuration and fills the screen from it. On false the reason
// is logged, refusal holds the key of the notice, and parts of the state may have changed already,
// so isReady must stay false.
bool SceneLobbyBattle::SetUp(const LobbyBattleData& data, std::string& refusal) {
    const Server::ConfigAll* config = CellParts::Config();
    const Server::SaveModel::User* user = CellParts::Document();
    FormationEditor* formation = editor.Get();
    if (!config || !user || !formation) {
        Engine::Log::Error("SceneLobbyBattle: no configuration, player document or formation editor");
        return false;
    }
    stateBattle = data.StateBattle;
    isNeedLoadMap = data.IsNeedLoadMap;
    isRetry = data.IsRetry;

    FormationTarget target;
    target.kind = stateBattle;
    Rpg::Utils::ListCharacterInfo enemies;
    std::string title;
    switch (stateBattle) {
        case BattleState::BossLoop: {
            const std::optional<int> stage = ParseInt(data.IdStage);
            const auto* row = stage ? config->WorldMapConfigRef.Find(*stage) : nullptr;
            if (!row) {
                Engine::Log::Error("SceneLobbyBattle: no campaign stage \"" + data.IdStage + "\"");
                return false;
            }
            enemies = FivePlaces(Utilities::ParseStringToListCharacter(row->listFollowerIdBoss, true),
                                 "stage " + data.IdStage);
            title = Localize("STRING_STAGE") + " " + Utilities::AreaStageToString(*stage);
            break;
        }
        case BattleState::Dungeon: {
            const auto* row = config->DungeonBossConfigRef.Find(data.IdStage);
            if (!row) {
                Engine::Log::Error("SceneLobbyBattle: no dungeon boss \"" + data.IdStage + "\"");
                return false;
            }
            bossDungeonId = data.IdStage;
            target.bossId = bossDungeonId;
            // The boss is the list's single entry, at index 0, although it appears on the card at
            // index 3. ShowEnemyFormation makes that change of place.
            Game::Model::CharacterInfo boss;
            boss.CharacterId = bossDungeonId;
            boss.Level = 1;
            boss.Star = row->star;
            enemies.emplace_back(boss);
            title = Localize("CHARACTER_" + bossDungeonId);
            break;
        }
        case BattleState::Tower: {
            const std::optional<TowerType> type = ParseTowerType(data.IdStage);
            if (!type) {
                Engine::Log::Error("SceneLobbyBattle: no tower \"" + data.IdStage + "\"");
                return false;
            }
            towerType = *type;
            target.towerType = towerType;
            const std::string name = Game::Define::TowerTypeKey(towerType);
            const auto record = user->tower.towerInfos.find(name);
            // A tower never fought starts at its first floor.
            const int floors = record != user->tower.towerInfos.end() ? record->second.floors : 1;
            // With IdStage "Human" and 7 in the record's floors the key is "human-7"; with no
            // record it is "human-1".
            const std::string key = Engine::Text::Format("{0}-{1}", Lower(data.IdStage), floors);
            const auto* row = config->TowerConfigRef.Find(key);
            if (!row) {
                // Every floor is cleared (or the tower has no such floor): nothing to fight.
                Engine::Log::Warning("SceneLobbyBattle: the tower has no floor \"" + key + "\" to fight");
                refusal = "STRING_TOWER_NO_FLOOR";
                return false;
            }
            enemies = FivePlaces(Utilities::ParseStringToListCharacter(row->enemy, true), "floor " + key);
            title = Engine::Text::Format("{0} {1}", Localize("STRING_FLOORS"), floors);
            break;
        }
        default:
            Engine::Log::Error("SceneLobbyBattle: the idle fight has no lobby");
            return false;
    }

    // A dungeon boss or tower without a formation of its own starts from the campaign's.
    if (stateBattle != BattleState::BossLoop && !target.SavedList(*user)) {
        Engine::Log::Info("SceneLobbyBattle: no formation saved for \"" + target.FormationId() +
                          "\"; the campaign formation is offered");
        // The lobby holds its own copy, so editing it leaves the campaign formation in the player
        // document as it is.
        copiedFormation = user->formation.formationHeroes;
    }
    CellParts::SetText(txtTitle, title);
    std::function<bool(const Server::SaveModel::InventoryCharacterCard&)> keep;
    if (stateBattle == BattleState::Tower && towerType != TowerType::All) {
        // The tower type and the hero's race are compared through the names of their enumerators,
        // so renaming a race on one side would leave its tower without heroes to choose. A card
        // whose hero is not in the configuration is left out.
        const std::string race = boost::describe::enum_to_string(towerType, "");
        keep = [config, race](const Server::SaveModel::InventoryCharacterCard& card) {
            const auto* hero = config->FollowerCharacterRef.Find(card.characterId);
            return hero && boost::describe::enum_to_string(hero->race, "") == race;
        };
    }
    formation->Show(target, copiedFormation ? &*copiedFormation : nullptr, keep);
    // The copy as the slots show it (a card the inventory lacks left out), to tell an edit from it.
    if (copiedFormation)
        copiedFormation = formation->model.ToList();
    ShowEnemyFormation(enemies);
    if (stateBattle == BattleState::Tower)
        SetViewToggle();
    if (Engine::UI::ScrollRect* scroll = formation->poolCharacterScrollRect.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 0, 0);
    return true;
}

void SceneLobbyBattle::ShowEnemyFormation(const Rpg::Utils::ListCharacterInfo& list) {
    const Server::ConfigAll* config = CellParts::Config();
    if (!config)
        return;
    listEnemyBuffId.clear();
    if (stateBattle == BattleState::Dungeon) {
        // Just the card at index 3 can show, and it is hidden too when the list has no boss. The
        // combat power is given as question marks, and the buffs come from the boss's race alone.
        for (size_t i = 0; i < listEnemyItems.size(); ++i) {
            if (CharacterCardViewItem* card = listEnemyItems[i].Get()) {
                card->gameObject().SetActive(i == kDungeonBossCard && !list.empty() && list[0]);
                if (i == kDungeonBossCard && !list.empty() && list[0])
                    card->SetBossView(list[0]->CharacterId);
            }
        }
        CellParts::SetText(txtEnemyCp, "??????");
        if (!list.empty() && list[0]) {
            if (const auto* boss = config->DungeonBossConfigRef.Find(list[0]->CharacterId))
                listEnemyBuffId = Rpg::Utils::CalculatorCombatPower::GetListIdTeamBuff(*config, {boss->race});
        }
    } else {
        int64_t power = 0;
        // An exception here does not keep the lobby from opening. If the buffs fail, their list
        // stays empty and the power 0; if the power fails, the buffs found are kept and the power
        // shows as 0. The cards below are drawn either way.
        try {
            listEnemyBuffId =
                Rpg::Utils::CalculatorCombatPower::GetListIdTeamBuff(*config, *CellParts::Document(), list);
            power = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(*config, list);
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string("SceneLobbyBattle: the enemy team cannot be reckoned (") +
                                 error.what() + ")");
        }
        CellParts::SetText(txtEnemyCp, NumberFormatter::NumberFormat(power));
        for (size_t i = 0; i < listEnemyItems.size(); ++i) {
            CharacterCardViewItem* card = listEnemyItems[i].Get();
            if (!card)
                continue;
            // Cards beyond the list and places without an enemy are both hidden: with five places
            // of which index 2 is empty, cards 0, 1, 3 and 4 show.
            const bool filled = i < list.size() && list[i];
            card->gameObject().SetActive(filled);
            if (filled)
                card->SetView(list[i]->CharacterId, list[i]->Star, list[i]->Level);
        }
    }
    ShowTeamBuff(*config, listEnemyBuffId, enemyBuffImages, blueBuffSprite, redBuffSprite);
}

void SceneLobbyBattle::SetViewToggle() {
    FormationEditor* formation = editor.Get();
    if (!formation)
        return;
    // Toggle i belongs to magnitude i + 1. With 3, toggle 2 is on and can be pressed while the
    // others are off and locked, so the choice cannot leave that tower's own toggle.
    const int a = std::abs(static_cast<int>(towerType));
    const auto& toggles = formation->listToggles;
    for (size_t i = 0; i < toggles.size(); ++i) {
        Engine::UI::Toggle* toggle = toggles[i].Get();
        if (!toggle)
            continue;
        // A magnitude of 1 leaves the choice free. The toggles are unlocked one by one, since an
        // earlier visit to another tower may have locked them, and the first is switched on.
        if (a == 1) {
            toggle->interactable = true;
            if (i == 0)
                toggle->SetIsOn(true);
            continue;
        }
        const bool own = a == static_cast<int>(i) + 1;
        toggle->SetIsOn(own);
        toggle->interactable = own;
    }
}

void SceneLobbyBattle::RegisterTutorialHooks() {
    TutorialManager* tutorial = TutorialManager::Instance();
    FormationEditor* formation = editor.Get();
    if (!tutorial || !formation)
        return;
    if (tutorial->tutorialPart == TutorialManager::IntroPartBasicCombat) {
        const auto& cards = formation->dictCharacterCard;
        const int ids[] = {TutorialManager::IntroSelectChar1st, TutorialManager::IntroSelectChar2nd};
        // The first two hero cards become the targets of the two selection steps; with fewer
        // cards, fewer targets are set. They are set before ResumeTutorial, so that a step has its
        // object when it starts. The later steps are resumed from onHeroPlaced.
        for (size_t i = 0; i < 2 && i < cards.size(); ++i) {
            if (CharacterCardViewItem* card = cards[i].second.Get())
                tutorial->SetHighlightObject(ids[i], card->button.Get());
        }
        tutorial->SetHighlightObject(TutorialManager::IntroCombatStart, btnBattle.Get());
        tutorial->ResumeTutorial(TutorialManager::IntroSelectChar1st);
    } else if (tutorial->tutorialPart == TutorialManager::IntroPartSkill) {
        tutorial->SetHighlightObject(TutorialManager::IntroSkillBattleStart, btnBattle.Get());
        tutorial->ResumeTutorial(TutorialManager::IntroSkillBattleStart);
    }
}

void SceneLobbyBattle::OnHidden() {
    if (FormationEditor* formation = editor.Get())
        formation->ResetView();
}

void SceneLobbyBattle::OnKeyBack() {
    ListenerBtnBack();
}

void SceneLobbyBattle::ListenerBtnBattle() {
    if (isFlowRunning || !isReady)
        return;
    Engine::Forget(BattleFlow());
}

void SceneLobbyBattle::ListenerBtnBack() {
    // isReady is not asked for here, so a lobby whose SetUp failed can still be left.
    if (isFlowRunning)
        return;
    Engine::Forget(BackFlow());
}

void SceneLobbyBattle::ListenerBtnShowTeamBuff(Game::Define::IdTeam idTeam) {
    Screens* screens = Screens::Instance();
    if (!screens)
        return;
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    if (idTeam == Game::Define::IdTeam::Enemy)
        data->ListBuffId = listEnemyBuffId;
    else if (FormationEditor* formation = editor.Get())
        data->ListBuffId = formation->listPlayerBuffId;
    Engine::Forget(screens->PopupAndClose(Global::SceneName::TeamBuff, data));
}

// True means the caller may go on, which includes the cases where nothing had to be written.
Engine::Task<bool> SceneLobbyBattle::SaveFormation(bool isStartingFight) {
    FormationEditor* formation = editor.Get();
    if (!formation)
        co_return false;
    // An untouched copy of the campaign formation is saved only by starting a fight from it.
    if (!isStartingFight && copiedFormation && formation->model.ToList() == *copiedFormation)
        co_return true;
    // The wait may outlast the editor, so the result counts just if the editor is still there.
    Engine::Ref<FormationEditor> held(formation);
    Engine::Task<FormationSaveResult> check = formation->CheckChangeFormation();
    const FormationSaveResult saved = co_await check;
    if (!held)
        co_return false;
    // Unchanged counts as success too; another outcome keeps both flows in the lobby.
    const bool kept = saved.outcome == FormationSaveResult::Outcome::Unchanged ||
                      saved.outcome == FormationSaveResult::Outcome::Saved;
    // From here on the formation is no longer treated as an untouched copy of the campaign's.
    // After a failure the copy remains for the next attempt.
    if (kept)
        copiedFormation.reset();
    co_return kept;
}

Engine::Task<void> SceneLobbyBattle::BattleFlow() {
    // Both live in the coroutine's frame until the flow ends, so the flag stays set across the
    // waits below.
    const Engine::Ref<SceneLobbyBattle> self(this);
    const FlowGuard running(self);
    Engine::Task<bool> saving = SaveFormation(true);
    const bool saved = co_await saving;
    Director* director = Director::Instance();
    // The lobby may be gone after the wait, so it is tested before the members below are read. A
    // failed save leaves the lobby open.
    if (!self || !saved || !director)
        co_return;
    const Engine::Ref<Director> heldDirector(director);
    // A retry of a campaign or tower fight starts without opening the battle screen again; the
    // dungeon case sets this back to true.
    bool opensBattleScreen = !isRetry;
    bool started = false;
    switch (stateBattle) {
        case BattleState::BossLoop: {
            TutorialManager* tutorial = TutorialManager::Instance();
            if (tutorial && tutorial->tutorialPart == TutorialManager::IntroPartBasicCombat)
                tutorial->SaveCompletedPart(TutorialManager::IntroPartIdleLoot);
            Engine::Task<bool> request = director->RequestBossBattleAsync(isNeedLoadMap);
            Engine::Task<bool> guarded = Requested(request, "boss fight");
            started = co_await guarded;
            break;
        }
        case BattleState::Dungeon: {
            opensBattleScreen = true;
            Engine::Task<bool> request = director->RequestDungeonBattle(bossDungeonId);
            Engine::Task<bool> guarded = Requested(request, "dungeon fight");
            started = co_await guarded;
            break;
        }
        case BattleState::Tower: {
            // Starts as closed, so a missing configuration, a missing clock or an exception from
            // the day check refuses the fight. The time is read at the press, as the lobby may
            // have stayed open past the end of a day.
            bool open = false;
            const Server::ConfigAll* config = CellParts::Config();
            const Server::TimeManager* clock = Server::TimeManager::Instance();
            try {
                open = config && clock &&
                       Utilities::CheckCorrectTowerBattle(*config, towerType, clock->GetDateTimeNow());
            } catch (const std::exception& error) {
                Engine::Log::Error(
                    std::string("SceneLobbyBattle: the tower's opening days cannot be read (") +
                    error.what() + ")");
            }
            if (!open) {
                Screens* screens = Screens::Instance();
                if (!screens)
                    co_return;
                auto message = std::make_shared<PopupMessage::MessageData>();
                message->Title = "STRING_NOTICE";
                message->Message = "STRING_ERROR_REFRESH";
                message->Yes = "STRING_CONFIRMATION";
                message->No = "";
                message->PureMessage = false;
                Engine::Task<void> told = screens->PopupAndClose(Global::SceneName::PopupMessage, message);
                // FlowGuard still holds during this wait, so the battle and back buttons are
                // ignored until it ends. The lobby then remains open.
                co_await told;
                co_return;
            }
            Engine::Task<bool> request = director->RequestTowerBattle(towerType);
            Engine::Task<bool> guarded = Requested(request, "tower fight");
            started = co_await guarded;
            break;
        }
        default:
            co_return;
    }
    if (!self || !started)
        co_return;
    // The lobby closes before the battle screen opens, so that it does not lie beneath it. From
    // here the flow uses locals and singletons, not members of the lobby.
    CloseTop();
    if (!opensBattleScreen)
        co_return;
    if (Screens* screens = Screens::Instance()) {
        Engine::Task<void> opened = screens->AsyncView(Global::SceneName::BattleBoss, true, nullptr, true);
        co_await opened;
    }
}

Engine::Task<void> SceneLobbyBattle::BackFlow() {
    const Engine::Ref<SceneLobbyBattle> self(this);
    const FlowGuard running(self);
    // After a failed SetUp the editor may not show this fight's formation, so nothing is saved and
    // the flow just closes the lobby.
    if (isReady) {
        Engine::Task<bool> saving = SaveFormation(false);
        const bool saved = co_await saving;
        if (!self || !saved)
            co_return;
    }
    ResetFightSound();
    CloseTop();
    if (!isReady)
        co_return;
    Director* director = Director::Instance();
    // This asks about the fight the director is running now, while stateBattle is the one the
    // lobby was opened for.
    const bool inFight = director && director->StateBattle() != BattleState::IdleLoop;
    switch (stateBattle) {
        case BattleState::BossLoop:
            ShowHud(MainMenu::OverlayShowSetting::All);
            if (inFight) {
                // The lobby has been closed already, so this takes the screen that lay beneath it
                // before the idle fight is requested. With no fight running nothing more is
                // closed.
                CloseTop();
                director->RequestIdleBattle(isNeedLoadMap);
            } else if (director) {
                director->UpdateMainCharEquipments();
            }
            break;
        case BattleState::Tower:
            // A running tower fight is cancelled just when the lobby was opened as a retry;
            // otherwise the screen beneath stays.
            if (inFight && isRetry) {
                CloseTop();
                director->CancelBattle();
            }
            break;
        default:
            break;
    }
}

// The message is taken by value, because the coroutine goes on after the local string in OnActive
// has gone.
Engine::Task<void> SceneLobbyBattle::Refuse(std::string message) {
    const Engine::Ref<SceneLobbyBattle> self(this);
    // The opening completes first; then the lobby goes and the notice shows over what lay beneath.
    auto nextFrame = Engine::NextFrame();
    co_await nextFrame;
    Screens* screens = Screens::Instance();
    if (!self || !screens)
        co_return;
    // Another screen may have come on top during the frame, and Close would take that one instead.
    if (screens->Top() == this)
        screens->Close();
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = std::move(message);
    data->Yes = "STRING_CONFIRMATION";
    Engine::Task<void> told = screens->PopupAndClose(Global::SceneName::PopupMessage, data);
    co_await told;
}

}  // namespace Brennic::Ui::InGame
