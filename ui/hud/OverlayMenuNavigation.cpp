// The HUD overlay's tabs, buttons and dropdowns: the tab switches with the formation check and the
// daily-refresh gate, the battle tab's re-tap, the feature locks and the final map, the boss
// button's states, the dropdowns' animations, the seven-day button's place and the tutorial hooks
// of the bottom bar. The buttons open screens by key; a screen that is not built yet is logged.

#include <exception>
#include <memory>
#include <string>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CoreManager.h"
#include "framework/scenes/Data.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ToolTipController.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/FormationLeaveGate.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/DailyResetGate.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;
using Game::Define::BattleState;
using Game::Logic::CoreManager;

// This index is used both for listToggleDetails and for TabScene. It is the one tab whose second
// tap does something, and the only one that drives the boss button's animation and the battle
// camera.
constexpr int kBattleTab = 2;
constexpr float kDropdownSeconds = 0.5f;
const Engine::Color kWhite(1, 1, 1, 1);
const Engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);

// Null while there is no manager or its configuration is not set, so callers test the result
// before use. The pointer is borrowed; the manager keeps ownership.
const Server::ConfigAll* Config() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    return manager ? manager->DataConfigs.get() : nullptr;
}

// The `require` of a feature's unlock row; 0 (logged) without one.
int UnlockRequirement(std::string_view feature) {
    const Server::ConfigAll* config = Config();
    // A missing configuration and a missing row end on the same path, so the warning about a row
    // can also mean that there is no configuration at all.
    const auto* row = config ? config->UnlockConfigRef.Find(feature) : nullptr;
    if (!row) {
        Engine::Log::Warning("OverlayMenu: no unlock row for \"" + std::string(feature) + "\"");
        return 0;
    }
    return row->require;
}

// Whether a feature is unlocked; a feature without an unlock row is open (logged).
bool IsUnlocked(std::string_view feature) {
    const Server::ConfigAll* config = Config();
    // The row is looked up before the rule runs, so CheckUnlockFeature is not called for a feature
    // without one. The default is the opposite of Unlocked in the red-dot code: a missing "camp"
    // row leaves the tab open here but counts as locked there.
    if (!config || !config->UnlockConfigRef.Find(feature)) {
        Engine::Log::Warning("OverlayMenu: no unlock row for \"" + std::string(feature) +
                             "\"; it counts as open");
        return true;
    }
    return Rpg::Utils::Utilities::CheckUnlockFeature(*config, feature);
}

// Each index other than 0, 1 and 2 gives the formation screen, so a wrong index would not be
// noticed here. OnMenuToggleChanged checks the range before a switch starts.
std::string_view TabScene(int index) {
    switch (index) {
        case 0:
            return Global::SceneName::BaseMainMenu;
        case 1:
            return Global::SceneName::ModeMainMenu;
        case 2:
            return Global::SceneName::IdleMainMenu;
        default:
            return Global::SceneName::Formation;
    }
}

// Without a director the state reads as IdleLoop, so SwitchTab then asks for a formation rebuild
// only when IsFormationChanged is set.
BattleState CurrentBattleState() {
    const CoreManager* director = CoreManager::Instance();
    return director ? director->StateBattle() : BattleState::IdleLoop;
}

void TintTab(const OverlayMenu::ToggleDetail& tab, const Engine::Color& color) {
    if (Engine::UI::Image* image = tab.ImageDisable.Get())
        image->color = color;
    for (const auto& active : tab.ImagesActive) {
        if (Engine::UI::Image* image = active.Get())
            image->color = color;
    }
}

// Ends a tab switch on every way out, an exception or a destroyed flow included: the switch flag is
// cleared, and unless the switch completed, the shown tab is named and lit again.
// The shown tab's toggle is selected again too (without an event), so that the next tap on the tab
// that failed tries again and a tap elsewhere dims the shown tab; a failed daily refresh leaves the
// toggles as they are.
struct SwitchGuard {
    // The flow can end after the menu is destroyed. The reference then yields null and the
    // destructor touches nothing.
    Engine::Ref<OverlayMenu> hud;
    // Holds lastToggleOn from before the switch. SwitchTab overwrites that field before the new
    // screen has finished loading, so this copy is what a failed switch goes back to.
    int shownTab;
    bool completed = false;
    bool restoreToggle = true;

    ~SwitchGuard() {
        OverlayMenu* menu = hud.Get();
        if (!menu)
            return;
        // Cleared before the completed test, so success and failure both reopen the tabs. If it
        // stayed set, OnMenuToggleChanged would drop later taps and ChangeToggle would go on
        // waiting.
        menu->isSwitchToggle = false;
        if (completed)
            return;
        menu->lastToggleOn = shownTab;
        if (shownTab < 0 || static_cast<size_t>(shownTab) >= menu->listToggleDetails.size())
            return;
        OverlayMenu::ToggleDetail& shown = menu->listToggleDetails[static_cast<size_t>(shownTab)];
        shown.SetActive(true);
        if (Engine::UI::Toggle* toggle = shown.ToggleTarget.Get(); toggle && restoreToggle)
            toggle->SetIsOnWithoutNotify(true);
    }
};

}  // namespace

// --- Tabs ------------------------------------------------------------------------------------------------

void OverlayMenu::OnMenuToggleChanged(int index, bool isOn) {
    // Drops on and off events alike while a switch runs, so two SwitchTab flows do not overlap
    // from here.
    if (isSwitchToggle)
        return;
    if (index < 0 || static_cast<size_t>(index) >= listToggleDetails.size()) {
        Engine::Log::Warning("OverlayMenu: there is no tab " + std::to_string(index));
        return;
    }
    if (!isOn) {
        // Switching off only changes how the tab looks. lastToggleOn keeps naming this tab until
        // SwitchTab has passed its checks, which lets the guard light it again if the switch is
        // refused.
        if (index == kBattleTab)
            SetBossBattleAnim(false, false);
        listToggleDetails[static_cast<size_t>(index)].SetActive(false);
        return;
    }
    // Example: with lastToggleOn 2, a tap on tab 2 is a re-tap and goes on to the boss lobby; with
    // lastToggleOn 0, a tap on tab 0 returns below and changes nothing.
    const bool isRetap = lastToggleOn == index;
    if (index != kBattleTab && isRetap)
        return;
    // Set before the flow starts, so that events raised while it runs its first steps are dropped
    // too. SwitchGuard is what clears it.
    isSwitchToggle = true;
    Engine::Forget(SwitchTab(index, isRetap));
}

Engine::Task<void> OverlayMenu::SwitchTab(int index, bool isRetap) {
    // Made before anything can return, throw or suspend, so each exit below passes through its
    // destructor. It also has to read lastToggleOn before the new index is written.
    SwitchGuard guard{Engine::Ref<OverlayMenu>(this), lastToggleOn};
    std::exception_ptr failure;
    try {
        if (isRetap) {
            // The battle tab tapped again: the lobby of the next boss fight, unless the map is done.
            if (isFinalMap)
                co_return;
            // Starts opening the lobby and returns without waiting for it. The shared steps after
            // this branch then run for a re-tap as well: stats, camera, boss button and lit tab.
            ShowInfoBattleBoss();
        } else {
            // A rebuild that is still under way refuses the switch. As completed stays false, the
            // guard puts the shown tab back.
            if (isChangingFormation)
                co_return;
            // The menu can be destroyed while the flow is suspended. This reference is tested
            // after each co_await in this branch, before a member is used again.
            Engine::Ref<OverlayMenu> self(this);
            const BattleState state = CurrentBattleState();
            if (IsFormationChanged || state == BattleState::Dungeon || state == BattleState::Tower) {
                // Cleared before the await, so a formation change made during the rebuild sets the
                // flag again and is picked up by the next switch.
                IsFormationChanged = false;
                if (CoreManager* director = CoreManager::Instance()) {
                    isChangingFormation = true;
                    Engine::Task<void> rebuilt = director->RequestChangeFormationPlayer();
                    try {
                        co_await rebuilt;
                    } catch (...) {
                        // Has to be cleared on failure as well: a flag left on would stop later
                        // switches at the check above. The exception is thrown on to the outer
                        // catch, which logs it.
                        if (self)
                            self->isChangingFormation = false;
                        throw;
                    }
                    if (!self)
                        co_return;
                    isChangingFormation = false;
                }
            }
            // Only the mode tab and the battle tab pass the daily refresh; tabs 0 and 3 open
            // without it.
            if (index == 1 || index == kBattleTab) {
                Engine::Task<bool> gate = PassDailyResetGate();
                const bool open = co_await gate;
                if (!self)
                    co_return;
                if (!open) {
                    guard.restoreToggle = false;
                    co_return;  // the guard lights the shown tab again
                }
            }
            const std::string_view key = TabScene(index);
            auto* screens = Rpg::SceneManager::SceneManager::Instance();
            // Tested before lastToggleOn changes. A screen that is not there ends the switch with
            // a log line, and the guard returns to the old tab.
            if (!screens || !GetWorld().HasScene(key)) {
                Engine::Log::Info("OverlayMenu: the tab screen \"" + std::string(key) +
                                  "\" is not there yet");
                co_return;
            }
            // Written before the await, so code that runs while the screen loads already sees the
            // new tab. If loading throws, the guard writes the old index back.
            lastToggleOn = index;
            Engine::Task<void> shown = screens->AsyncTabView(key);
            co_await shown;
            if (!self)
                co_return;
            // The state is read again because the awaits above may have changed it; the copy taken
            // at the start of the branch may be out of date.
            if (index == kBattleTab && CurrentBattleState() == BattleState::Dungeon) {
                if (CoreManager* director = CoreManager::Instance())
                    director->RequestIdleBattle(true);
            }
            // Leaving the formation tab saves its changes; the next tap waits until they are in.
            Engine::Task<void> left = InGame::FormationLeaveGate::Current().WaitUntilLeft();
            co_await left;
            if (!self)
                co_return;
        }
        if (CoreManager* director = CoreManager::Instance())
            director->RequestUpdateStatPlayer();
        // The camera follows the target tab: on for index 2, off for 0, 1 and 3.
        Game::Logic::BattleSeams::EnableBattleCamera(index == kBattleTab);
        if (index == kBattleTab)
            SetBossBattleAnim(true, false);
        listToggleDetails[static_cast<size_t>(index)].SetActive(true);
        // Has to stay the last step. An exception in one of the lines above then leaves it false,
        // and the guard restores the previous tab.
        guard.completed = true;
    } catch (const std::exception&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // The exception is logged and goes no further, so a caller cannot learn from this task that
    // the switch failed.
    if (failure)
        Engine::LogFailure("OverlayMenu: switching to tab " + std::to_string(index), failure);
}

// Selects the tab through its toggle, as a tap would, and waits until the switch has ended. It
// also finishes when the switch is refused, fails or the menu is destroyed, so its end does not
// prove that the tab is shown. A toggle that is already on returns at once, so this is no way to
// trigger the battle tab's re-tap.
Engine::Task<void> OverlayMenu::ChangeToggle(int index) {
    if (index < 0 || static_cast<size_t>(index) >= listToggleDetails.size()) {
        Engine::Log::Warning("OverlayMenu: there is no tab " + std::to_string(index) + " to switch to");
        co_return;
    }
    Engine::UI::Toggle* toggle = listToggleDetails[static_cast<size_t>(index)].ToggleTarget.Get();
    if (!toggle || toggle->isOn())
        co_return;
    // The toggle's event is expected to reach OnMenuToggleChanged and raise isSwitchToggle before
    // the wait first tests it; otherwise the wait would end at once.
    toggle->SetIsOn(true);
    Engine::Ref<OverlayMenu> self(this);
    // Captures the reference and not the menu itself, so the condition can still be evaluated
    // after the menu is gone; it is then true and ends the wait.
    auto done = Engine::WaitUntil([self] { return !self || !self->isSwitchToggle; });
    co_await done;
}

void OverlayMenu::ShowInfoBattleBoss() {
    // The lobby's input is the boss state and the number of the next area stage as text. The
    // lambda below holds its own share of the data, which keeps it alive after this method has
    // returned.
    auto data = std::make_shared<Game::Logic::LobbyBattleData>();
    data->StateBattle = BattleState::BossLoop;
    data->IdStage = std::to_string(Game::Logic::AreaManager::Instance().NextAreaStage());
    data->IsNeedLoadMap = false;
    data->IsRetry = false;
    Engine::Forget(Screen::OpenWithButtonsBlocked(
        {}, std::string(Global::SceneName::LobbyBattle),
        [data](Rpg::SceneManager::SceneManager& screens) {
            return screens.AsyncView(Global::SceneName::LobbyBattle, true, data, true);
        },
        "OverlayMenu"));
}

// With forceState the button gets the "_idle" triggers and the tab is lit or dimmed here too.
// Without it only the open or close trigger is set, because SwitchTab and OnMenuToggleChanged set
// the tab themselves.
void OverlayMenu::SetBossBattleAnim(bool isOn, bool forceState) {
    Engine::Animator* animator = bossButtonAnimator.Get();
    if (forceState) {
        if (listToggleDetails.size() > static_cast<size_t>(kBattleTab))
            listToggleDetails[kBattleTab].SetActive(isOn);
        if (animator)
            animator->SetTrigger(isOn ? "boss_button_open_idle" : "boss_button_idle");
        return;
    }
    if (animator)
        animator->SetTrigger(isOn ? "boss_button_open" : "boss_button_close");
}

void OverlayMenu::CheckUnlockFeature() {
    const struct {
        size_t tab;
        const char* feature;
        Engine::UI::Button* lock;
    } locks[] = {{0, "camp", btnUnlockCamp.Get()}, {1, "mode", btnUnlockMode.Get()}};
    for (const auto& lock : locks) {
        const bool unlocked = IsUnlocked(lock.feature);
        // The tab and its lock button are handled separately, so a short tab list still gets its
        // lock buttons updated.
        if (lock.tab < listToggleDetails.size()) {
            const ToggleDetail& tab = listToggleDetails[lock.tab];
            TintTab(tab, unlocked ? kWhite : kGrey);
            if (Engine::UI::Toggle* toggle = tab.ToggleTarget.Get())
                toggle->interactable = unlocked;
        }
        // The lock button shows exactly while the toggle cannot be used. Its tap handlers are
        // OnTapBtnUnlockCamp and OnTapBtnUnlockMode, which name the requirement.
        if (lock.lock)
            lock.lock->gameObject().SetActive(!unlocked);
    }
    CheckRedDotBottomBar();

    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    // This works in one direction only: once the last stage is found, the method neither tests
    // again nor resets isFinalMap. From then on a re-tap of the battle tab no longer opens the
    // lobby.
    if (!isFinalMap && config && manager && manager->SaveData &&
        Rpg::Utils::Utilities::IsLastAreaStage(*config, manager->SaveData->lb.currentAreaStage)) {
        isFinalMap = true;
        if (Engine::UI::Text* label = txtToggleBattle.Get())
            label->text = Localize("STRING_COMING_SOON");
    }
    ChangeColorToggleBattle();
}

void OverlayMenu::ChangeColorToggleBattle() {
    const Engine::UI::Toggle* battle = listToggleDetails.size() > static_cast<size_t>(kBattleTab)
                                           ? listToggleDetails[kBattleTab].ToggleTarget.Get()
                                           : nullptr;
    // Grey needs both conditions at the moment of the call: on the final map with another tab
    // selected, the images are white.
    const bool grey = battle && battle->isOn() && isFinalMap;
    for (const auto& image : arrImgBattle) {
        if (Engine::UI::Image* target = image.Get())
            target->color = grey ? kGrey : kWhite;
    }
}

// --- Tutorial hooks of the bottom bar ------------------------------------------------------------------

void OverlayMenu::CheckTutorials() {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Four tabs are needed because toggleOf reads the list without a range check and index 3 is
    // used below.
    if (!tutorial || listToggleDetails.size() < 4)
        return;
    auto toggleOf = [this](size_t index) { return listToggleDetails[index].ToggleTarget.Get(); };
    // The highlight targets are registered before the quick checks, so a tutorial part that starts
    // there already has its toggle.
    tutorial->SetHighlightObject(TutorialManager::IntroCombat, toggleOf(kBattleTab));
    tutorial->SetHighlightObject(TutorialManager::IntroLevelHome, toggleOf(kBattleTab));
    tutorial->SetHighlightObject(TutorialManager::IntroFormation, toggleOf(3));
    tutorial->SetHighlightObject(TutorialManager::IntroSkillBattle, toggleOf(kBattleTab));
    tutorial->QuickCheckTutorial(TutorialManager::IntroPartBasicCombat, nullptr);
    tutorial->QuickCheckTutorial(TutorialManager::IntroPartIdleLoot, nullptr);

    auto objectOf = [&](size_t index) -> Engine::GameObject* {
        Engine::UI::Toggle* toggle = toggleOf(index);
        return toggle ? &toggle->gameObject() : nullptr;
    };
    // The order of this list is the priority, since the loop stops at the first active tutorial.
    // Example: with totem and tower both active, only totem is shown, and it points at tab 0; a
    // tower tutorial alone would point at tab 1.
    for (std::string_view feature :
         {TutorialManager::FeatureGacha, TutorialManager::FeatureTotem, TutorialManager::FeatureDungeon,
          TutorialManager::FeatureBounty, TutorialManager::FeatureTower, TutorialManager::FeatureRaceTower}) {
        if (!tutorial->IsFeatureTutorialActive(feature))
            continue;
        const bool onBase =
            feature == TutorialManager::FeatureGacha || feature == TutorialManager::FeatureTotem;
        tutorial->ShowStageTutorial(std::string(feature), 1, objectOf(onBase ? 0 : 1), nullptr, nullptr);
        break;
    }

    const Server::ConfigAll* config = Config();
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    // The order of these tests matters: the pointers come first, and the unlock row is looked up
    // before CheckUnlockFeature is asked about it.
    if (!config || !manager || !manager->SaveData || !config->UnlockConfigRef.Find("dungeonStore") ||
        !Rpg::Utils::Utilities::CheckUnlockFeature(*config, "dungeonStore") ||
        !tutorial->HasCurrencyTrigger(TutorialManager::FeatureDungeonCoin))
        return;
    const auto& items = manager->SaveData->inventory.items;
    const auto held = items.find("CUR9");
    const int64_t coins = held == items.end() ? 0 : held->second;
    for (const auto& row : config->DungeonStoreConfig) {
        // The amount is the text after the first dash. Example: "CUR9-50" has its dash at position
        // 4, and "50" is read as 50, so 60 coins are enough and 49 are not.
        const size_t dash = row.price.find('-');
        if (dash == std::string::npos)
            continue;
        int64_t amount = 0;
        try {
            amount = std::stoll(row.price.substr(dash + 1));
        } catch (const std::exception&) {
            // An amount that is no number or does not fit makes stoll throw. Only that row is
            // passed over, and the later rows still count.
            continue;
        }
        if (coins >= amount) {
            // One affordable row is enough, so the search ends with the first.
            tutorial->ShowCurrencyTutorial(std::string(TutorialManager::FeatureDungeonCoin), 0, objectOf(0),
                                           nullptr);
            return;
        }
    }
}

void OverlayMenu::CheckTutorialPartComplete(int completedPart) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || listToggleDetails.size() <= static_cast<size_t>(kBattleTab))
        return;
    // Carries the chain on: the end of the welcome part checks basic combat, and the end of basic
    // combat checks idle loot. Other parts do nothing here. The highlight is set again before the
    // check that may need it.
    if (completedPart == TutorialManager::IntroPartWelcomeCombat) {
        tutorial->SetHighlightObject(TutorialManager::IntroCombat,
                                     listToggleDetails[kBattleTab].ToggleTarget.Get());
        tutorial->QuickCheckTutorial(TutorialManager::IntroPartBasicCombat, nullptr);
    } else if (completedPart == TutorialManager::IntroPartBasicCombat) {
        tutorial->QuickCheckTutorial(TutorialManager::IntroPartIdleLoot, nullptr);
    }
}

// --- Dropdowns -------------------------------------------------------------------------------------------

void OverlayMenu::CheckSevenDaysLoginDay() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    Engine::UI::Button* button = btnSevenDaysLogin.Get();
    // The activeSelf test makes the shrinking happen once. Example: a button 100 high takes a list
    // from 400 to 300; on the next call the button is already inactive and the list stays at 300.
    if (manager && manager->SaveData && button && button->gameObject().activeSelf() &&
        manager->SaveData->eventData.sevenDaysLogin.dayClaimed == 7) {
        button->gameObject().SetActive(false);
        const float height = Screen::Rect(button->gameObject()).sizeDelta.y;
        for (Engine::RectTransform* rect : {leftHiddenArea.Get(), leftDropDownList.Get()}) {
            if (rect)
                rect->sizeDelta = Engine::Vector2(rect->sizeDelta.x, rect->sizeDelta.y - height);
        }
    }
    // Recorded after the shrinking, as the size ToggleDropdown opens to. The dropdown has to stand
    // at its open size when this runs, because a closed one would be recorded with height 0.
    // CheckTriggerOffer later adds its button steps to these values.
    if (Engine::RectTransform* area = leftHiddenArea.Get())
        baseLeftHiddenSize = area->sizeDelta;
    if (Engine::RectTransform* list = leftDropDownList.Get())
        baseLeftDropDownSize = list->sizeDelta;
}

// Starts the animation and returns the new expanded state. The direction comes from the area's
// real height and not from isOpen, which is only handed back when nothing starts. Example with an
// area of 300 and a list of 420: closing takes the area to 0, the list to 120 and the icon to 180
// degrees; opening goes back to 300, 420 and 0.
bool OverlayMenu::ToggleDropdown(Engine::RectTransform* area, Engine::RectTransform* list,
                                 Engine::Transform* icon, Engine::Vector2 areaSize, Engine::Vector2 listSize,
                                 bool isOpen) {
    if (!area)
        return isOpen;
    auto slide = [&](Engine::Vector2 areaTo, Engine::Vector2 listTo, float angle) {
        Engine::Tweens::SizeDelta(*area, areaTo, kDropdownSeconds)
            .SetEase(Engine::Ease::InOutQuad)
            .SetUpdate(true);
        if (list)
            Engine::Tweens::SizeDelta(*list, listTo, kDropdownSeconds)
                .SetEase(Engine::Ease::InOutQuad)
                .SetUpdate(true);
        if (icon)
            Engine::Tweens::LocalRotate(*icon, Engine::Vector3(0, 0, angle), kDropdownSeconds)
                .SetEase(Engine::Ease::InOutQuad)
                .SetUpdate(true);
    };
    const float height = area->sizeDelta.y;
    if (height <= 0) {
        slide(areaSize, listSize, 0);
        return true;
    }
    if (height >= areaSize.y) {
        slide(Engine::Vector2(areaSize.x, 0), Engine::Vector2(listSize.x, listSize.y - areaSize.y), 180);
        return false;
    }
    return isOpen;  // a tween runs: only the dots are computed again
}

void OverlayMenu::OnTapMinimizeButton() {
    // The new state is stored before the dots are computed, because CheckRedDotSideBar shows the
    // dropdown's own dot only while this flag is false.
    isRightDropdownExpand =
        ToggleDropdown(rightHiddenArea.Get(), rightDropDownList.Get(), rightMinimizeIcon.Get(),
                       baseRightHiddenSize, baseRightDropDownSize, isRightDropdownExpand);
    CheckRedDotSideBar();
}

void OverlayMenu::OnTapMinimizeLeftButton() {
    isLeftDropdownExpand =
        ToggleDropdown(leftHiddenArea.Get(), leftDropDownList.Get(), leftMinimizeIcon.Get(),
                       baseLeftHiddenSize, baseLeftDropDownSize, isLeftDropdownExpand);
    CheckRedDotLeftSideBar();
}

void OverlayMenu::OnTapExpBar() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    if (!manager || !manager->SaveData || !config)
        return;
    const auto& progress = manager->SaveData->progress;
    const auto* row = config->AccountConfigRef.Find(progress.currentLevel);
    if (!row) {
        Engine::Log::Warning("OverlayMenu: no account row for level " +
                             std::to_string(progress.currentLevel));
        return;
    }
    ToolTipController* tooltip = ToolTipController::Instance();
    if (!tooltip) {
        Engine::Log::Info("OverlayMenu: there is no tooltip to show the experience in");
        return;
    }
    // The localized text receives the current experience first and the amount the level needs
    // second, so a translation has to keep to that order of arguments.
    tooltip->ShowToolTipMessage(
        "<align=\"center\">" +
        Engine::Text::Format(Localize("STRING_CURRENT_EXPERIENCE"), progress.currentExp, row->expNeed) +
        "</align>");
}

// --- Buttons that open screens by key ---------------------------------------------------------------------

void OverlayMenu::OpenScene(const std::string& sceneName, bool fullScene,
                            std::shared_ptr<Rpg::SceneManager::Data> data) {
    Engine::Forget(OpenSceneFlow(sceneName, fullScene, std::move(data)));
}

void OverlayMenu::PopupScene(const std::string& sceneName) {
    Engine::Forget(PopupSceneFlow(sceneName));
}

// The arguments are taken by value because the flow can be suspended at the daily refresh after
// OpenScene and its caller have returned; a reference could then be dangling.
Engine::Task<void> OverlayMenu::OpenSceneFlow(std::string sceneName, bool fullScene,
                                              std::shared_ptr<Rpg::SceneManager::Data> data) {
    Engine::Ref<OverlayMenu> self(this);
    if (sceneName == Global::SceneName::SevenDaysLogin || sceneName == Global::SceneName::IAP) {
        // Blocks further taps while the refresh is awaited. If the gate stays closed, the buttons
        // are freed here; if it opens, they go into the opening step still blocked.
        SetButtonsInteractable(false);
        Engine::Task<bool> gate = PassDailyResetGate();
        const bool open = co_await gate;
        if (!self)
            co_return;
        if (!open) {
            SetButtonsInteractable(true);
            co_return;
        }
    }
    Engine::Task<void> opened = Screen::OpenWithButtonsBlocked(
        inputGroup, sceneName,
        [sceneName, fullScene, data](Rpg::SceneManager::SceneManager& screens) {
            return screens.AsyncView(sceneName, fullScene, data, true);
        },
        "OverlayMenu");
    co_await opened;
}

Engine::Task<void> OverlayMenu::PopupSceneFlow(std::string sceneName) {
    // Not a coroutine itself: it hands on the task it gets. Its parameter ends with the return, so
    // the lambda carries its own copy of the name.
    return Screen::OpenWithButtonsBlocked(
        inputGroup, sceneName,
        [sceneName](Rpg::SceneManager::SceneManager& screens) { return screens.Popup(sceneName); },
        "OverlayMenu");
}

Engine::Task<void> OverlayMenu::OnTapQuest() {
    Engine::Ref<OverlayMenu> self(this);
    // The quest popup passes the daily refresh here because PopupSceneFlow has no gate of its own.
    // The buttons are freed whether or not the gate opened, and the popup's own flow then does its
    // blocking.
    SetButtonsInteractable(false);
    Engine::Task<bool> gate = PassDailyResetGate();
    const bool open = co_await gate;
    if (!self)
        co_return;
    SetButtonsInteractable(true);
    if (open) {
        Engine::Task<void> opened = PopupSceneFlow(std::string(Global::SceneName::Quest));
        co_await opened;
    }
}

void OverlayMenu::OnTapAvatar() {
    OpenScene(std::string(Global::SceneName::Profile), true, nullptr);
}

void OverlayMenu::OnTapMoreShinyOrb() {
    auto data = std::make_shared<Rpg::SceneManager::Data>();
    // The same screen as in OnTapTrader, which passes no data; this index is the only difference.
    // Both pass the daily refresh in OpenSceneFlow.
    data->URLTapIndex = "2-0";
    OpenScene(std::string(Global::SceneName::IAP), true, std::move(data));
}

void OverlayMenu::OnTapInventory() {
    PopupScene(std::string(Global::SceneName::Inventory));
}

void OverlayMenu::OnTapMail() {
    PopupScene(std::string(Global::SceneName::PopupMailbox));
}

void OverlayMenu::OnTapFriend() {
    PopupToastMessage(Localize("STRING_COMING_SOON"));
}

void OverlayMenu::OnTapTrader() {
    OpenScene(std::string(Global::SceneName::IAP), true, nullptr);
}

void OverlayMenu::OnTapSevenDaysLogin() {
    OpenScene(std::string(Global::SceneName::SevenDaysLogin), true, nullptr);
}

void OverlayMenu::OnTapBtnUnlockCamp() {
    // Without an unlock row the message shows 0 as the requirement.
    PopupToastMessage(
        Engine::Text::Format(Localize("STRING_REQUIRE_UNLOCK_CAMP"), UnlockRequirement("camp")));
}

void OverlayMenu::OnTapBtnUnlockMode() {
    PopupToastMessage(
        Engine::Text::Format(Localize("STRING_REQUIRE_UNLOCK_MODE"), UnlockRequirement("mode")));
}

}  // namespace Brennic::Ui::MainMenu
