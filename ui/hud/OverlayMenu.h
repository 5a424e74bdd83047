#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/events/IRegister.h"
#include "framework/scenes/Controller.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"
#include "ui/widgets/OverlayShowSetting.h"

class EventLvlChange;
class EventCombatPowerChange;
class TutorialManager;

namespace Brennic::Server {
class ServerManager;
}

namespace Engine {
class Animator;
class GameObject;
class RectTransform;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {
class ToastMessageController;
}

namespace Brennic::Ui::MainMenu {

// The HUD overlay ("s_overlay_menu"): the persistent screen above every main screen after login,
// with its four parts (top bar with the counters, bottom bar with the four tabs, right and left
// dropdowns), a toast presenter, a sub-loading layer, the gold-collect effect and the red-dot flags.
// The screen below it shows the parts it wants through ChangeShowSetting; the counters follow the
// event bus (item, level and combat-power changes) and the server manager's item delegate.
//
// One HUD per login: `Instance()` is the live one or null; the loading road creates it and the
// restart destroys it. While it lives it fills the lower layers' HUD slots (the battle's sub-loading
// and tab switch, the stage's hide-all), and empties them when it goes. Destruction also clears its
// delegate and tutorial registrations. Main thread only; ChangeShowSetting, the counters and OnEvent
// are synchronous.
//
// The tabs, buttons and dropdowns live in OverlayMenuNavigation.cpp; the red dots and trigger-offer
// buttons in OverlayMenuRedDots.cpp, which reaches the screens beside the HUD through HudSeams. Tab
// switches are serialised by isSwitchToggle: tab events that arrive while one runs are dropped, and
// ChangeToggle waits for it.
class OverlayMenu final : public Rpg::SceneManager::Controller, public IRegister {
public:
    using OverlayShowSetting = MainMenu::OverlayShowSetting;

    // One bottom tab, as laid out.
    struct ToggleDetail {
        Engine::Ref<Engine::UI::Toggle> ToggleTarget;
        // Shown while the tab is not selected.
        Engine::Ref<Engine::UI::Image> ImageDisable;
        Engine::Ref<Engine::UI::Image> ImageActive;
        Engine::Ref<Engine::UI::Text> TextActive;
        // Shown while the tab is selected.
        std::vector<Engine::Ref<Engine::UI::Image>> ImagesActive;

        // Enables ImageDisable exactly when `isOn` is false and every ImagesActive image exactly when
        // it is true.
        void SetActive(bool isOn);
    };

    static OverlayMenu* Instance() { return instance_; }

    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> topRoot;
    Engine::Ref<Engine::GameObject> botRoot;
    Engine::Ref<Engine::GameObject> popupRightRoot;
    Engine::Ref<Engine::GameObject> popupLeftRoot;
    Engine::Ref<Engine::UI::Text> nickNameText;
    Engine::Ref<Engine::UI::Text> lvlText;
    Engine::Ref<Engine::UI::Text> powerText;
    // The CUR1 and CUR2 counters.
    Engine::Ref<Engine::UI::Text> metalShardText;
    Engine::Ref<Engine::UI::Text> shinyOreText;
    Engine::Ref<Engine::UI::Image> avatarImage;
    Engine::Ref<Engine::UI::Image> metalShardIcon;
    Engine::Ref<Engine::UI::Image> shinyOreIcon;
    Engine::Ref<Engine::GameObject> maxLvlNotice;
    // The experience bar's fill, scaled horizontally, and its touch zone.
    Engine::Ref<Engine::Transform> expBar;
    Engine::Ref<Engine::UI::Button> expBarTouch;
    // Exactly four, in the order base 0, mode 1, battle 2, formation 3.
    std::vector<ToggleDetail> listToggleDetails;
    Engine::Ref<Engine::UI::Button> btnAvatar;
    Engine::Ref<Engine::UI::Button> btnAddShinyOre;
    Engine::Ref<Engine::UI::Button> btnQuest;
    Engine::Ref<Engine::UI::Button> btnInventory;
    Engine::Ref<Engine::UI::Button> btnMail;
    Engine::Ref<Engine::UI::Button> btnFriend;
    Engine::Ref<Engine::UI::Button> btnRightMinimize;
    Engine::Ref<Engine::UI::Button> traderButton;
    Engine::Ref<Engine::UI::Button> btnSevenDaysLogin;
    Engine::Ref<Engine::UI::Button> btnLeftMinimize;
    Engine::Ref<Engine::Transform> rightMinimizeIcon;
    Engine::Ref<Engine::Transform> leftMinimizeIcon;
    Engine::Ref<Engine::RectTransform> rightHiddenArea;
    Engine::Ref<Engine::RectTransform> rightDropDownList;
    Engine::Ref<Engine::RectTransform> leftHiddenArea;
    Engine::Ref<Engine::RectTransform> leftDropDownList;
    Engine::Ref<Engine::GameObject> triggerOfferButtonTemplate;
    // What each trigger-offer button is built from, under the template's parent.
    Engine::TemplatePtr triggerOfferButtonPrefab;
    // The red dots of the base and mode tabs.
    Engine::Ref<Engine::GameObject> baseTabRedDot;
    Engine::Ref<Engine::GameObject> modeTabRedDot;
    // The other red dots: the formation tab, the right dropdown's buttons and its minimise button,
    // the store and seven-day buttons and the left minimise button.
    Engine::Ref<Engine::GameObject> formationTabRedDot;
    Engine::Ref<Engine::GameObject> questRedDot;
    Engine::Ref<Engine::GameObject> inventoryRedDot;
    Engine::Ref<Engine::GameObject> mailRedDot;
    Engine::Ref<Engine::GameObject> rightDropdownRedDot;
    Engine::Ref<Engine::GameObject> iapShopRedDot;
    Engine::Ref<Engine::GameObject> eventRedDot;
    Engine::Ref<Engine::GameObject> leftDropdownRedDot;
    // An animated effect with the float parameter "Blend".
    Engine::Ref<Engine::GameObject> collectGoldEffect;
    Engine::Ref<Engine::Animator> bossButtonAnimator;
    Engine::Ref<Engine::UI::Button> btnUnlockCamp;
    Engine::Ref<Engine::UI::Button> btnUnlockMode;
    Engine::Ref<Engine::UI::Text> txtToggleBattle;
    std::vector<Engine::Ref<Engine::UI::Image>> arrImgBattle;
    Engine::Ref<ToastMessageController> toastMessage;
    Engine::Ref<Engine::GameObject> subLoadingCanvas;
    // Its interactable flag blocks the HUD's buttons while the HUD opens a screen.
    Engine::Ref<Engine::UI::CanvasGroup> inputGroup;

    // --- State ------------------------------------------------------------------------------------
    // The bottom tab whose screen is shown; 2 is the battle tab.
    int lastToggleOn = 2;
    bool isSwitchToggle = false;
    // Set by screens that changed the saved formation.
    bool IsFormationChanged = false;
    bool isChangingFormation = false;
    bool isFinalMap = false;
    bool isRightDropdownExpand = false;
    bool isLeftDropdownExpand = false;
    Engine::Vector2 baseRightHiddenSize;
    Engine::Vector2 baseRightDropDownSize;
    Engine::Vector2 baseLeftHiddenSize;
    Engine::Vector2 baseLeftDropDownSize;
    std::vector<Engine::Ref<Engine::GameObject>> listTriggerOfferBtn;

    // Red-dot flags.
    bool hasInboxNotification = false;
    bool hasGachaNotification = false;
    bool hasTotemNotification = false;
    bool hasBlacksmithNotification = false;
    bool hasStarUpgradeNotification = false;
    bool hasFastRewardNotification = false;
    bool hasDungeonNotification = false;
    bool hasBountyNotification = false;
    bool hasLibraryNotification = false;
    bool HasLeaderboardNotification = false;
    bool hasEventNotification = false;
    bool isItemInventoryDataChecked = false;
    std::vector<int> listAmountOfItemToCheck;
    // Item ids whose changes make the inventory dot be checked again, and the ids found worth a dot;
    // one pair per world.
    static std::set<std::string>& ItemInventoryCheckNotifications();
    static std::set<std::string>& ItemInventoryHasNotifications();

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    // Creation, in order: the instance, the dropdown sizes, the seven-day and trigger-offer
    // adjustments, the buttons and tabs, the bus, the collapsed dropdowns, with a player document the
    // item delegate and the red dots, the idle screen's opening, the lock buttons, the tutorial
    // checks, the currency icons, the bottom bar hidden.
    void OnAwake() override;

    // --- Operations other screens call --------------------------------------------------------------
    // Shows exactly the parts whose bits are set (the boss button's resting state follows a change of
    // the bottom bar), then, with a player document, refreshes the counters, level, experience and
    // combat power whatever the setting, and the parts' own checks.
    void ChangeShowSetting(OverlayShowSetting setting);
    // A provisional total on the CUR1 or CUR2 counter; other ids are ignored; the document is not
    // touched.
    void SetTemporaryCurrency(const std::string& itemId, int value);
    // The counter text of a count: the framework's number format.
    static std::string NumberFormat(std::int64_t number);
    // Hands the finished text to the toast presenter.
    void PopupToastMessage(const std::string& message);
    void SetSubLoadingState(bool isActive);
    // Plays the gold-collect effect for 1.5 s of game time; nothing while it is shown.
    void PlayAnimCollectGold();

    // --- Counters ---------------------------------------------------------------------------------
    void UpdateTotalGold(std::int64_t value);
    void UpdateTotalDiamond(std::int64_t value);
    // The bar's horizontal scale: full at the last account level, else exp / the level's expNeed; a
    // level without an AccountConfig row is logged and leaves the bar empty.
    void UpdateTotalExp(int exp);
    void UpdateLvlChange(const EventLvlChange& e);
    void UpdateCombatPower(const EventCombatPowerChange& e);
    void OnEvent(const EventBase& eventBase) override;
    // The server manager's item delegate.
    void OnInventoryItemChanged(const std::string& itemId, int value, std::int64_t valueChanged);

    // --- Buttons that open screens by key -----------------------------------------------------------
    // The daily-reset check, then "s_quest" as a popup; a failed check is shown in the message popup
    // and nothing opens. The HUD's buttons are blocked meanwhile.
    Engine::Task<void> OnTapQuest();
    // "s_profile" as a full-screen view.
    void OnTapAvatar();

    // --- Navigation hook points (tabs, buttons, dropdowns) ------------------------------------------
    void OnMenuToggleChanged(int index, bool isOn);
    // Selects tab `index` as a tap would and completes once no tab switch runs; at once when the tab
    // is already selected.
    Engine::Task<void> ChangeToggle(int index);
    // Opens a screen as a view (full screen or not) with the HUD's buttons blocked meanwhile; a
    // screen that cannot be opened is logged.
    void OpenScene(const std::string& sceneName, bool fullScene,
                   std::shared_ptr<Rpg::SceneManager::Data> data);
    // Opens a popup with the HUD's buttons blocked meanwhile; one that cannot be opened is logged.
    void PopupScene(const std::string& sceneName);
    void ShowInfoBattleBoss();
    void SetBossBattleAnim(bool isOn, bool forceState);
    void CheckUnlockFeature();
    void ChangeColorToggleBattle();
    void CheckTutorials();
    void CheckTutorialPartComplete(int completedPart);
    void CheckSevenDaysLoginDay();
    void OnTapMinimizeButton();
    void OnTapMinimizeLeftButton();
    void OnTapExpBar();
    void OnTapMoreShinyOrb();
    void OnTapInventory();
    void OnTapMail();
    void OnTapFriend();
    void OnTapTrader();
    void OnTapSevenDaysLogin();
    void OnTapBtnUnlockCamp();
    void OnTapBtnUnlockMode();

    // --- Red dots (OverlayMenuRedDots.cpp) ---------------------------------------------------------
    // Rebuilds the trigger-offer buttons, one per offer of the player document in order (reused,
    // else built from the prefab), and sets the left dropdown's base heights from the number shown.
    // With no offer left the buttons are destroyed; an open dropdown takes its new open size at
    // once, a closed one stays closed.
    void CheckTriggerOffer();
    // Each recomputes one flag by its rule; a rule that needs a configuration row that is missing is
    // false (logged). The leaderboard check asks the server and writes its flag when the answer
    // arrives (refreshing the bottom bar when it is true), whatever the HUD shows then.
    void CheckGachaNotification();
    void CheckTotemNotification();
    void CheckBlacksmithNotification();
    void CheckStarUpgradeNotification();
    void CheckFastRewardNotification();
    void CheckDungeonNotification();
    void CheckBountyNotification();
    void CheckLibraryNotification();
    void CheckLeaderboardNotification();
    void CheckEventNotification();
    // hasInboxNotification from the mailbox cache, then the right dropdown's dots.
    void CheckInboxNotification();
    // Whether a watched item reaches its required quantity. The watch list is built lazily at the
    // first call (the fixed ids and one shard id per hero, ids without a consumable row left out);
    // the answer is kept until a watched item changes.
    bool HasItemInventoryRedDot();
    // The dots of the right dropdown, the left dropdown and the bottom tabs from the flags.
    void CheckRedDotSideBar();
    void CheckRedDotLeftSideBar();
    void CheckRedDotBottomBar();
    bool HasGachaNotification() const { return hasGachaNotification; }
    bool HasTotemNotification() const { return hasTotemNotification; }
    bool HasBlacksmithNotification() const { return hasBlacksmithNotification; }
    bool HasStarUpgradeNotification() const { return hasStarUpgradeNotification; }
    bool HasFastRewardNotification() const { return hasFastRewardNotification; }
    bool HasDungeonNotification() const { return hasDungeonNotification; }
    bool HasBountyNotification() const { return hasBountyNotification; }
    bool HasLibraryNotification() const { return hasLibraryNotification; }
    bool HasEventNotification() const { return hasEventNotification; }
    // Clear a flag without refreshing a dot.
    void SetGachaNotificationOff() { hasGachaNotification = false; }
    void SetTotemNotificationOff() { hasTotemNotification = false; }
    void SetStarUpgradeNotificationOff() { hasStarUpgradeNotification = false; }
    void SetDungeonNotificationOff() { hasDungeonNotification = false; }
    // The mailbox cache's polling and the store's dots, through the HUD's seams.
    void SetInboxActive(bool isActive);
    void CheckStoreNotification();

    // Read by tests and the headless player.
    bool IsGoldEffectPlaying() const;

protected:
    void OnDestroy() override;

private:
    void WireButtons();
    void RegisterOnBus();
    void FillLowerSeams();
    void EmptyLowerSeams();
    // Collapses a dropdown at once: sliding area (base width, 0), list frame (list width, list height
    // minus the area's height), minimise icon turned to 180.
    void CollapseDropdown(Engine::RectTransform* area, Engine::RectTransform* list, Engine::Transform* icon,
                          Engine::Vector2 areaSize, Engine::Vector2 listSize);
    Engine::Routine CollectGoldRoutine();
    Engine::Task<void> OpenSceneFlow(std::string sceneName, bool fullScene,
                                     std::shared_ptr<Rpg::SceneManager::Data> data);
    Engine::Task<void> PopupSceneFlow(std::string sceneName);
    // The leaderboard question of CheckLeaderboardNotification; ends quietly when the HUD goes.
    Engine::Task<void> LeaderboardCheckFlow();
    // The tab switch from the formation check on (the handler's steps after it set
    // isSwitchToggle); whatever way it ends, isSwitchToggle is cleared, and a switch that did not
    // complete lights the shown tab again.
    Engine::Task<void> SwitchTab(int index, bool isRetap);
    // Opens a closed dropdown, closes an open one (0.5 s tweens), or leaves one that is moving;
    // returns the new open flag.
    bool ToggleDropdown(Engine::RectTransform* area, Engine::RectTransform* list, Engine::Transform* icon,
                        Engine::Vector2 areaSize, Engine::Vector2 listSize, bool isOpen);
    void SetButtonsInteractable(bool interactable);

    // The ids HasItemInventoryRedDot watches, in order, beside listAmountOfItemToCheck; filled once.
    std::vector<std::string> watchedItemIds_;
    bool isWatchListBuilt_ = false;
    // The trigger-offer buttons whose step the left base heights hold now.
    int offerStepsInBaseHeights_ = 0;

    static inline OverlayMenu* instance_ = nullptr;
    std::vector<Engine::Subscription> busTokens_;
    // The item delegate and the tutorial's part callback this HUD added itself to.
    Engine::Ref<Server::ServerManager> itemChangedOwner_;
    Engine::ListenerId itemChangedListener_{};
    Engine::Ref<TutorialManager> tutorialOwner_;
    Engine::ListenerId tutorialPartListener_{};
};

}  // namespace Brennic::Ui::MainMenu
