/*
 * Freezes gameplay while a fight is paused and carries out the player's choice to go on, regroup
 * or leave. OnActive keeps the popup data and stops time, and OnHidden gives the saved speed back.
 * The stored data also tells whether time was stopped: when it is null, OnHidden and the regroup
 * and escape handlers do nothing. The handlers close screens through the screen manager first and
 * then tell the battle director what becomes of the fight.
 */
#include "ui/battle/PopupPause.h"

#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CoreManager.h"
#include "framework/icons/IconManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/battle/AreaManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "server/rules/Utilities.h"
#include "ui/battle/FightSound.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

using Game::Define::BattleState;
using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using Director = Game::Logic::CoreManager;
using Rpg::Utils::Utilities;

// Closes whatever screen is on top, not a particular one, so a caller must know what lies there.
// Two calls in a row remove the popup and the screen below it.
void CloseTop() {
    if (Screens* screens = Screens::Instance())
        screens->Close();
}

}  // namespace

std::string PopupPause::SceneName() const {
    return std::string(Global::SceneName::Pause);
}

void PopupPause::OnAwake() {
    const Engine::Ref<PopupPause> self(this);
    const auto wire = [&self](const Engine::Ref<Engine::UI::Button>& button, void (PopupPause::*handler)()) {
        // The listener holds its own copy of the reference and tests it on each click, so a click
        // after the popup is destroyed does nothing.
        if (Engine::UI::Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
    };
    wire(btnContinue, &PopupPause::ListenerBtnContinue);
    wire(btnRegroup, &PopupPause::ListenerBtnRetry);
    wire(btnEscape, &PopupPause::ListenerBtnEscape);
    if (const IconManager* icons = IconManager::Instance()) {
        using Server::Enum::RaceCharacterType;
        // The order here decides which icon each authored image gets. The loop ends at the shorter
        // of the two lists: with three images they show Human, Beast and Machine.
        const RaceCharacterType races[] = {RaceCharacterType::Human, RaceCharacterType::Beast,
                                           RaceCharacterType::Machine, RaceCharacterType::Immortal,
                                           RaceCharacterType::Transcended};
        for (size_t i = 0; i < listRaceIcon.size() && i < std::size(races); ++i)
            CellParts::SetSprite(listRaceIcon[i], icons->GetRaceIcon(races[i]));
    }
}

void PopupPause::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    // The cast gives null both for missing data and for data of another type, so one test covers
    // both.
    popupData = std::dynamic_pointer_cast<PopupPauseData>(data);
    if (!popupData) {
        Engine::Log::Error("PopupPause: opened without a PopupPauseData; it is not shown");
        Engine::Forget(CloseUnshown());
        return;
    }
    Utilities::SetTimeScaleGamePlay(0);
    // Set in both directions, so a popup reused after a dungeon shows the button again in other
    // fights.
    if (Engine::UI::Button* regroup = btnRegroup.Get())
        regroup->gameObject().SetActive(popupData->StateBattle != BattleState::Dungeon);
}

// Waits one frame so that the close comes after the opening call has returned. By then the popup
// may be gone or covered, and the top check keeps this from closing another screen.
Engine::Task<void> PopupPause::CloseUnshown() {
    const Engine::Ref<PopupPause> self(this);
    auto nextFrame = Engine::NextFrame();
    co_await nextFrame;
    Screens* screens = Screens::Instance();
    if (self && screens && screens->Top() == this)
        screens->Close();
}

void PopupPause::OnHidden() {
    if (!popupData)
        return;
    const Game::Profile::ProfileData* profile = GameServices::ProfileData();
    // Without a profile the speed falls back to 1.
    Utilities::SetTimeScaleGamePlay(profile && profile->IsDoubleSpeed ? 2.0f : 1.0f);
}

void PopupPause::ListenerBtnContinue() {
    CloseTop();
}

void PopupPause::ListenerBtnRetry() {
    if (popupData)
        Engine::Forget(Regroup());
}

Engine::Task<void> PopupPause::Regroup() {
    // The state is copied before the popup is closed, and the rest of the flow works from that
    // copy. Without data it is IdleLoop, which cancels the fight and opens no lobby.
    const BattleState state = popupData ? popupData->StateBattle : BattleState::IdleLoop;
    CloseTop();
    Director* director = Director::Instance();
    if (director)
        director->CancelBattle();
    if (state != BattleState::BossLoop && state != BattleState::Tower)
        co_return;
    auto lobby = std::make_shared<Game::Logic::LobbyBattleData>();
    lobby->StateBattle = state;
    lobby->IsNeedLoadMap = false;
    lobby->IsRetry = true;
    if (state == BattleState::BossLoop) {
        if (director)
            director->LogEndCampaignAnalytic("Retreat");
        // A boss lobby is told its stage by number, the next area stage as text; a tower lobby
        // gets the name of the tower type, or "All" when there is no director.
        lobby->IdStage = std::to_string(Game::Logic::AreaManager::Instance().NextAreaStage());
    } else {
        lobby->IdStage = director ? boost::describe::enum_to_string(director->TowerType(), "") : "All";
    }
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    Engine::Task<void> opened = screens->AsyncView(Global::SceneName::LobbyBattle, false, lobby, true);
    co_await opened;
}

void PopupPause::ListenerBtnEscape() {
    if (!popupData)
        return;
    const BattleState state = popupData->StateBattle;
    ResetFightSound();
    // The first close removes this popup, the second the battle screen under it. Hiding the popup
    // restores the saved speed, which may be 2, so the normal speed has to be set after both
    // closes.
    CloseTop();
    CloseTop();
    Director* director = Director::Instance();
    if (director) {
        // A boss fight gives way to the idle fight, while dungeon and tower fights are cancelled;
        // a dungeon also switches its battle camera off. For other states the director is left
        // alone.
        switch (state) {
            case BattleState::BossLoop:
                director->RequestIdleBattle(false);
                director->LogEndCampaignAnalytic("Retreat");
                break;
            case BattleState::Dungeon:
                director->CancelBattle();
                Game::Logic::BattleSeams::EnableBattleCamera(false);
                break;
            case BattleState::Tower:
                director->CancelBattle();
                break;
            default:
                break;
        }
    }
    // The fight is left: what runs next runs at normal speed.
    Utilities::SetTimeScaleGamePlay(1);
}

}  // namespace Brennic::Ui::InGame
