/*
 * Runs the on-screen controls of a fight: hero cards, battle clock, buff strips, speed, pause and
 * the lifting of a card during a skill. Calls made through the Seat component are passed on while
 * the screen exists. OnAwake builds the cards and wires the buttons, OnActive hides the button
 * groups until InitData brings the fight's data and starts the clock, and Update counts it down.
 * InitPlayerView hands out the cards, which are later found by player id. OnHidden puts lifted
 * content back and stops the clock.
 */
#include "ui/battle/SceneBossBattle.h"

#include <cmath>
#include <exception>

#include "battle/view/camera/MainCamera.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/NumberFormatter.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/rules/Utilities.h"
#include "ui/battle/PlayerViewInfo.h"
#include "ui/battle/PopupPause.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/battle/TeamBuffStrip.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

using Game::Define::BattleState;
using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using Rpg::Utils::Utilities;

// The state of a hero card is kept in its object's name: OnAwake names it Free, InitPlayerView
// renames it Using, and the lookup by player id accepts only Using. Renaming a card elsewhere
// changes whether it can be handed out or found.
constexpr const char* kFree = "Free";
constexpr const char* kUsing = "Using";
constexpr const char* kSpeedFeature = "battleSpeedx2";

// A missing tutorial manager also reads as part 0.
int TutorialPart() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial ? tutorial->tutorialPart : 0;
}

// True from part 1 up to and including IntroPartSkill. Part 0 and a missing manager leave the
// controls shown.
bool IntroHidesControls() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->tutorialPart > 0 &&
           tutorial->tutorialPart <= TutorialManager::IntroPartSkill;
}

// Takes the speed from the saved choice, or 1 when there is no profile.
void RestoreSpeed() {
    const Game::Profile::ProfileData* profile = GameServices::ProfileData();
    Utilities::SetTimeScaleGamePlay(profile && profile->IsDoubleSpeed ? 2.0f : 1.0f);
}

Engine::Routine RaiseCanvas(Engine::Ref<Engine::UI::Canvas> canvas) {
    // The yield puts the new sorting order after the rest of OnActive. The canvas can be gone by
    // the time the routine resumes, so it is tested only then.
    co_yield nullptr;
    if (canvas)
        canvas->sortingOrder = 1;
}

}  // namespace

// --- Seat ----------------------------------------------------------------------------------------

void SceneBossBattle::Seat::ActiveGroupButton(bool isActive) {
    // The seat's reference can be empty when a call arrives; the call is then dropped, here and in
    // the methods below.
    if (SceneBossBattle* live = screen.Get())
        live->ActiveGroupButton(isActive);
}
void SceneBossBattle::Seat::InitData(const std::vector<std::string>& listBuffIdEnemy,
                                     const std::vector<std::string>& listBuffIdPlayer,
                                     BattleState battleState, int64_t playerCp, int64_t enemyCp, int info) {
    if (SceneBossBattle* live = screen.Get())
        live->InitData(listBuffIdEnemy, listBuffIdPlayer, battleState, playerCp, enemyCp, info);
}
Game::View::IPlayerViewInfo* SceneBossBattle::Seat::InitPlayerView() {
    // The caller gets null both when the screen is gone and when no card is free.
    SceneBossBattle* live = screen.Get();
    return live ? live->InitPlayerView() : nullptr;
}
void SceneBossBattle::Seat::StartCinematicSkill(const std::string& playerId) {
    if (SceneBossBattle* live = screen.Get())
        live->StartCinematicSkill(playerId);
}
void SceneBossBattle::Seat::EndCinematicSkill(const std::string& playerId) {
    if (SceneBossBattle* live = screen.Get())
        live->EndCinematicSkill(playerId);
}

// --- Screen --------------------------------------------------------------------------------------

SceneBossBattle* SceneBossBattle::Instance() {
    // Null when no seat is registered, when the registered object is of another type, or when the
    // seat's screen is gone.
    auto* seat = dynamic_cast<Seat*>(Game::View::ISceneBossBattle::Instance());
    return seat ? seat->screen.Get() : nullptr;
}

std::string SceneBossBattle::SceneName() const {
    return std::string(Global::SceneName::BattleBoss);
}

void SceneBossBattle::OnAwake() {
    Seat* seat = gameObject().GetComponent<Seat>();
    if (!seat)
        seat = &gameObject().AddComponent<Seat>();
    seat->screen = this;
    listPlayerView.clear();
    if (playerViewTemplate) {
        for (int i = 0; i < CardCount; ++i) {
            Engine::GameObject& card = Engine::Instantiate(playerViewTemplate, parentPlayerView.Get());
            card.SetName(kFree);
            card.SetActive(false);
            // A card without this component is not listed, so the list can be shorter than
            // CardCount.
            if (auto* view = card.GetComponent<PlayerViewInfo>())
                listPlayerView.emplace_back(view);
        }
    }
    listPlayerBuffId.clear();
    listEnemyBuffId.clear();
    if (Engine::UI::Image* black = imgBlack.Get())
        black->gameObject().SetActive(false);
    const Engine::Ref<SceneBossBattle> self(this);
    // This helper borrows the local self and must not outlive OnAwake. Each listener copies self
    // and tests it at the click, so a button that fires after the screen is gone does nothing.
    const auto wire = [&self](const Engine::Ref<Engine::UI::Button>& button,
                              void (SceneBossBattle::*handler)()) {
        if (Engine::UI::Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
    };
    wire(btnX2, &SceneBossBattle::ListenerClickBtnSpeed);
    wire(btnPause, &SceneBossBattle::ListenerClickBtnPause);
    wire(btnEnemyInfo, &SceneBossBattle::ListenerClickBtnEnemyInfo);
    wire(btnUserInfo, &SceneBossBattle::ListenerClickBtnUserInfo);
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->tutorialPart <= TutorialManager::IntroPartSkill) {
        // Ends the freeze that Update starts when a skill is ready: the speed goes back to 1 and
        // the part after IntroPartSkill is saved. The handler captures nothing of the screen and
        // looks the manager up again when it runs.
        tutorialSubscription = tutorial->OnCompletePartId.Subscribe([](int stepId) {
            if (stepId != TutorialManager::IntroSkillButton)
                return;
            Utilities::SetTimeScaleGamePlay(1);
            if (TutorialManager* now = TutorialManager::Instance()) {
                now->SaveCompletedPart(TutorialManager::IntroPartSkill + 1);
                now->SetIntroTutorialDone();
            }
        });
    }
    if (Engine::UI::Canvas* canvas = mainCanvas.Get()) {
        if (const Game::View::MainCamera* rig = Game::View::MainCamera::Instane())
            canvas->worldCamera = rig->uICamera;
    }
}

void SceneBossBattle::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::None);
    // Hidden until InitData shows the groups again, so the buttons cannot be used before the
    // fight's data is there.
    ActiveGroupButton(false);
    if (const Game::Profile::ProfileData* profile = GameServices::ProfileData())
        CellParts::SetText(txtBtnX2, profile->IsDoubleSpeed ? "x2" : "x1");
    IsAsyncComplete = true;
    StartCoroutine(RaiseCanvas(mainCanvas));
    // Tells Update to watch for the first ready skill; decided anew at each opening.
    isWaitingTutorialSkill = TutorialPart() == TutorialManager::IntroPartSkill;
    // Written both ways at each opening, so controls hidden during the intro come back once it is
    // past.
    const bool controls = !IntroHidesControls();
    for (const auto& button : {btnPause, btnX2}) {
        if (Engine::UI::Button* shown = button.Get())
            shown->gameObject().SetActive(controls);
    }
    for (const auto& card : listPlayerView) {
        if (PlayerViewInfo* view = card.Get(); view && view->BtnAuto())
            view->BtnAuto()->gameObject().SetActive(controls);
    }
}

void SceneBossBattle::OnHidden() {
    // The fight can end while a skill is still lifted, with no EndCinematicSkill to follow, so
    // each card is checked here.
    for (const auto& card : listPlayerView) {
        if (PlayerViewInfo* view = card.Get())
            PutContentBack(*view);
    }
    if (Engine::UI::Image* black = imgBlack.Get())
        black->gameObject().SetActive(false);
    // The clock of the fight that ended stands; the next fight starts its own.
    isStartCountdown = false;
    StopAllCoroutines();
}

void SceneBossBattle::OnKeyBack() {
    const Game::View::MainCamera* rig = Game::View::MainCamera::Instane();
    // The back key is ignored while the camera plays the boss cinematic. Otherwise it acts as the
    // pause button, with the same tutorial checks.
    if (rig && rig->currentState == Game::View::MainCamera::CameraState::CinematicBoss)
        return;
    ListenerClickBtnPause();
}

void SceneBossBattle::ActiveGroupButton(bool isActive) {
    for (const auto& group : {groupButton, topBar}) {
        if (Engine::GameObject* shown = group.Get())
            shown->SetActive(isActive);
    }
}

void SceneBossBattle::InitData(const std::vector<std::string>& listBuffIdEnemy,
                               const std::vector<std::string>& listBuffIdPlayer, BattleState battleState,
                               int64_t playerCp, int64_t enemyCp, int info) {
    ActiveGroupButton(true);
    stateBattle = battleState;
    // Kept because TeamBuffFlow opens the buff popup from these lists later in the fight.
    listEnemyBuffId = listBuffIdEnemy;
    listPlayerBuffId = listBuffIdPlayer;
    StartCountBattleTime();
    if (const Server::ConfigAll* config = CellParts::Config()) {
        ShowTeamBuff(*config, listPlayerBuffId, playerBuffImages, blueBuffSprite, redBuffSprite);
        ShowTeamBuff(*config, listEnemyBuffId, enemyBuffImages, blueBuffSprite, redBuffSprite);
    }
    // A dungeon fight shows neither the enemy power nor the stage line. The enemy power is still
    // written below, into a hidden label.
    const bool shown = battleState != BattleState::Dungeon;
    for (const auto& label : {txtEnemyCp, txtInfoStage}) {
        if (Engine::UI::Text* text = label.Get())
            text->gameObject().SetActive(shown);
    }
    CellParts::SetText(txtPlayerCp, NumberFormatter::NumberFormat(playerCp));
    CellParts::SetText(txtEnemyCp, NumberFormatter::NumberFormat(enemyCp));
    // The meaning of info depends on the battle state: a floor number for Tower, an area and stage
    // value for BossLoop.
    if (battleState == BattleState::Tower)
        CellParts::SetText(txtInfoStage, Engine::Text::Format("{0} {1}", Localize("STRING_FLOORS"), info));
    else if (battleState == BattleState::BossLoop)
        CellParts::SetText(txtInfoStage, Localize("STRING_STAGE") + " " + Utilities::AreaStageToString(info));
}

void SceneBossBattle::StartCountBattleTime() {
    // Stopped first, so that the early return below leaves a halted clock and not the previous
    // fight's running one. The accumulator is emptied so that no part of a step carries over.
    isStartCountdown = false;
    fixedAccumulator = 0;
    const Server::ConfigAll* config = CellParts::Config();
    if (!config || config->GameplayConfig.empty()) {
        Engine::Log::Error("SceneBossBattle: no GameplayConfig row gives the battle time; the clock stands");
        return;
    }
    // Rounded to whole milliseconds, which removes small conversion errors: 89.99999 becomes 90.
    // The label itself changes only with the first step in Update.
    currentTimeInSeconds =
        std::round(static_cast<double>(config->GameplayConfig.front().battleTime) * 1000) / 1000;
    isStartCountdown = true;
}

void SceneBossBattle::ShowTimer() {
    // Seconds are cut, not rounded, and a negative time counts as 0: 125.9 gives 125 and shows
    // 02:05. Minutes wrap at 60, so 3600 seconds would read 00:00.
    const int total = currentTimeInSeconds > 0 ? static_cast<int>(currentTimeInSeconds) : 0;
    CellParts::SetText(txtTimer, Engine::Text::Format("{0:D2}:{1:D2}", (total / 60) % 60, total % 60));
}

void SceneBossBattle::Update() {
    if (isStartCountdown) {
        // The clock runs in the engine's fixed steps of game time.
        const Engine::Time& time = GetWorld().time();
        const double step = time.fixedDeltaTime;
        fixedAccumulator += time.deltaTime;
        // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 into the next
        // frame. The small tolerance lets a sum that rounding left just under a step count as a
        // full one. A step of 0 would keep the loop from ending, hence the check, and the flag
        // stops it once the time is up even if a long frame has more steps left.
        while (isStartCountdown && step > 0 && fixedAccumulator + 1e-9 >= step) {
            fixedAccumulator -= step;
            currentTimeInSeconds -= step;
            // Shown before the stop check, so the last step still writes 00:00. The time may then
            // lie less than one step below zero, which ShowTimer treats as 0.
            ShowTimer();
            if (currentTimeInSeconds <= 0)
                isStartCountdown = false;
        }
    }
    if (!isWaitingTutorialSkill)
        return;
    for (const auto& card : listPlayerView) {
        PlayerViewInfo* view = card.Get();
        if (!view || view->StateAnim() != PlayerViewInfo::StateAnimButton::Ready)
            continue;
        // The game is frozen at the first card whose skill is ready, and the tutorial continues on
        // that card's skill button. The subscription made in OnAwake sets the speed back to 1 when
        // this step is completed.
        Utilities::SetTimeScaleGamePlay(0);
        if (TutorialManager* tutorial = TutorialManager::Instance()) {
            tutorial->SetHighlightObject(TutorialManager::IntroSkillButton, view->ButtonSkill());
            tutorial->ResumeTutorial(TutorialManager::IntroSkillButton);
        }
        // Cleared so that the freeze happens once per opening; while it stayed set, the next
        // Update would freeze the game again.
        isWaitingTutorialSkill = false;
        break;
    }
}

// Claims the first free card by renaming it, so the next call gets the next card; null when none
// is left. The card is not switched on here.
PlayerViewInfo* SceneBossBattle::InitPlayerView() {
    for (const auto& card : listPlayerView) {
        PlayerViewInfo* view = card.Get();
        if (view && view->gameObject().name().starts_with(kFree)) {
            view->gameObject().SetName(kUsing);
            return view;
        }
    }
    return nullptr;
}

PlayerViewInfo* SceneBossBattle::GetParentPlayerViewByPlayerId(const std::string& playerId) const {
    // An empty id is refused up front, since it would match a claimed card whose own player id is
    // still empty.
    if (playerId.empty())
        return nullptr;
    for (const auto& card : listPlayerView) {
        PlayerViewInfo* view = card.Get();
        // The name check keeps an unclaimed card from matching through an id left on it.
        if (view && view->gameObject().name() == kUsing && view->PlayerId() == playerId)
            return view;
    }
    return nullptr;
}

// Moves only the card's content to the main canvas. The card itself stays in the list, and through
// it EndCinematicSkill finds the content and the parent it belongs to.
void SceneBossBattle::StartCinematicSkill(const std::string& playerId) {
    PlayerViewInfo* card = GetParentPlayerViewByPlayerId(playerId);
    Engine::Transform* content = card ? card->ContentPlayerView.Get() : nullptr;
    // Leaves before the black image is switched on, so a missing card does not darken the fight
    // with nothing lifted.
    if (!content) {
        Engine::Log::Warning("SceneBossBattle: no hero card for \"" + playerId +
                             "\"; its skill is not lifted");
        return;
    }
    if (Engine::UI::Canvas* canvas = mainCanvas.Get())
        content->SetParent(&canvas->transform(), true);
    if (Engine::UI::Image* black = imgBlack.Get())
        black->gameObject().SetActive(true);
}

void SceneBossBattle::EndCinematicSkill(const std::string& playerId) {
    PlayerViewInfo* card = GetParentPlayerViewByPlayerId(playerId);
    if (!card) {
        Engine::Log::Warning("SceneBossBattle: no hero card for \"" + playerId + "\" to put back");
        return;
    }
    PutContentBack(*card);
    if (Engine::UI::Image* black = imgBlack.Get())
        black->gameObject().SetActive(false);
}

// Does nothing when the content already sits in its card, so OnHidden can call it for each card
// and a second call changes nothing.
void SceneBossBattle::PutContentBack(PlayerViewInfo& card) {
    if (Engine::Transform* content = card.ContentPlayerView.Get();
        content && content->parent() != &card.transform())
        content->SetParent(&card.transform(), false);
}

void SceneBossBattle::ListenerClickBtnSpeed() {
    const Server::ConfigAll* config = CellParts::Config();
    // The row is looked up on its own because its require value fills the message for a locked
    // toggle. A missing row leaves the speed as it is.
    const auto* row = config ? config->UnlockConfigRef.Find(std::string(kSpeedFeature)) : nullptr;
    if (!row) {
        Engine::Log::Error("SceneBossBattle: no \"battleSpeedx2\" unlock row; the speed stays");
        return;
    }
    bool unlocked = false;
    // A failed check counts neither as locked nor as unlocked: it is logged, and the player gets
    // no message and no change.
    try {
        unlocked = Utilities::CheckUnlockFeature(*config, kSpeedFeature);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("SceneBossBattle: the speed toggle cannot be checked (") +
                           error.what() + ")");
        return;
    }
    if (!unlocked) {
        if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
            hud->PopupToastMessage(
                Engine::Text::Format(Localize("STRING_REQUIRE_UNLOCK_BATTLESPEED"), row->require));
        return;
    }
    Game::Profile::ProfileData* profile = GameServices::ProfileData();
    if (!profile)
        return;
    // The flag in the profile is the one source for the speed: OnActive takes the button text from
    // it and RestoreSpeed the time scale. It is flipped and saved before both are updated here.
    profile->IsDoubleSpeed = !profile->IsDoubleSpeed;
    GameServices::SaveData();
    Utilities::SetTimeScaleGamePlay(profile->IsDoubleSpeed ? 2.0f : 1.0f);
    CellParts::SetText(txtBtnX2, profile->IsDoubleSpeed ? "x2" : "x1");
}

void SceneBossBattle::ListenerClickBtnPause() {
    // Checked here as well as by hiding the button, because OnKeyBack comes through this method
    // too.
    const int part = TutorialPart();
    if (part == TutorialManager::IntroPartBasicCombat || part == TutorialManager::IntroPartSkill)
        return;
    Screens* screens = Screens::Instance();
    if (!screens)
        return;
    auto data = std::make_shared<PopupPause::PopupPauseData>();
    // The pause popup gets the battle state of the latest InitData.
    data->StateBattle = stateBattle;
    Engine::Forget(screens->PopupAndClose(Global::SceneName::Pause, data));
}

void SceneBossBattle::ListenerClickBtnEnemyInfo() {
    Engine::Forget(TeamBuffFlow(true));
}

void SceneBossBattle::ListenerClickBtnUserInfo() {
    Engine::Forget(TeamBuffFlow(false));
}

Engine::Task<void> SceneBossBattle::TeamBuffFlow(bool isEnemy) {
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    // Members are read before the co_await only. What follows it is a free function that uses the
    // profile, so the screen may be gone when the popup closes.
    data->ListBuffId = isEnemy ? listEnemyBuffId : listPlayerBuffId;
    Engine::Task<void> closed = screens->PopupAndClose(Global::SceneName::TeamBuff, data);
    co_await closed;
    RestoreSpeed();
}

}  // namespace Brennic::Ui::InGame
