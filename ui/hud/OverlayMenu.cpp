/*
 * Runs the HUD overlay: its counters, level and experience display, dropdowns, tabs and red dots.
 * OnAwake publishes the HUD as the current instance, fills the battle and stage hooks, wires the
 * buttons, subscribes to the bus, the inventory and the tutorials, and opens the idle screen;
 * OnDestroy undoes the hooks and subscriptions. Values reach the labels in two ways:
 * ChangeShowSetting redraws them from the player document, and OnEvent applies single changes from
 * the bus. Both go through the same Update methods, so a change to how a value is drawn belongs
 * there. The document, the configuration and the HUD parts may be absent, and the code tests for
 * them before use.
 */
#include "ui/hud/OverlayMenu.h"

#include <utility>

#include "battle/logic/director/BattleSeams.h"
#include "battle/view/StageSeams.h"
#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/ToastMessageController.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/NumberFormatter.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/text/Format.h"
#include "platform/text/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;

// The item ids the red dots watch, one pair of sets per world.
struct InventoryDotItems final : Engine::WorldService {
    explicit InventoryDotItems(Engine::World& /*world*/) {}
    std::set<std::string> check;
    std::set<std::string> has;
};

Server::ServerManager* Manager() {
    return Server::ServerManager::Instance();
}

// Null both without a server manager and while the manager holds no document, so that callers need
// one test for the two cases.
Server::SaveModel::User* Document() {
    Server::ServerManager* manager = Manager();
    return manager ? manager->SaveData.get() : nullptr;
}

const Server::ConfigAll* Config() {
    Server::ServerManager* manager = Manager();
    return manager ? manager->DataConfigs.get() : nullptr;
}

// The number of rows stands for the highest level, which holds as long as the table's levels run
// from 1 without gaps: 50 rows mean level 50. Without a configuration it is 0.
int LastAccountLevel() {
    const Server::ConfigAll* config = Config();
    return config ? static_cast<int>(config->AccountConfig.size()) : 0;
}

void SetSprite(Engine::UI::Image* image, const Engine::SpritePtr& sprite) {
    // The image refers to its sprite by name. A missing sprite puts an empty name in place of the
    // old one, so the previous picture does not linger.
    if (image)
        image->sprite = sprite ? sprite->name() : std::string();
}

// The picture of an avatar id: "CHAR_<hero>" is the hero's icon; empty is none; anything else is
// logged and none.
Engine::SpritePtr AvatarById(const std::string& avatarId) {
    constexpr std::string_view prefix = "CHAR_";
    if (avatarId.empty())
        return nullptr;
    if (avatarId.starts_with(prefix)) {
        IconManager* icons = IconManager::Instance();
        // The prefix is cut off before the look-up: "CHAR_H7" asks for the icon of "H7".
        return icons ? icons->GetCharacterIcon(std::string_view(avatarId).substr(prefix.size())) : nullptr;
    }
    Engine::Log::Warning("Avatar not found for id: " + avatarId);
    return nullptr;
}

int64_t ItemCount(const Server::SaveModel::User& user, const char* id) {
    // Uses find because the document is read only here; an item the player has no entry for counts
    // as 0.
    const auto found = user.inventory.items.find(id);
    return found == user.inventory.items.end() ? 0 : found->second;
}

}  // namespace

// Switches the images' enabled flags and leaves their objects active. ImageActive and TextActive
// are not touched, so a picture has to be in ImagesActive to follow the tab.
void OverlayMenu::ToggleDetail::SetActive(bool isOn) {
    if (Engine::UI::Image* image = ImageDisable.Get())
        image->SetEnabled(!isOn);
    for (const auto& active : ImagesActive) {
        if (Engine::UI::Image* image = active.Get())
            image->SetEnabled(isOn);
    }
}

std::set<std::string>& OverlayMenu::ItemInventoryCheckNotifications() {
    // The set belongs to the world that is current at the call, so the reference should not be
    // kept across a change of world.
    return Engine::World::Current().Get<InventoryDotItems>().check;
}

std::set<std::string>& OverlayMenu::ItemInventoryHasNotifications() {
    return Engine::World::Current().Get<InventoryDotItems>().has;
}

std::string OverlayMenu::SceneName() const {
    return std::string(Global::SceneName::OverlayMainMenu);
}

// --- Creation and destruction ----------------------------------------------------------------------

void OverlayMenu::OnAwake() {
    // The newest HUD wins. When the older one is destroyed later, it finds that instance_ is no
    // longer itself and leaves it alone.
    if (instance_ && instance_ != this)
        Engine::Log::Warning("OverlayMenu: a second HUD overlay takes the place of the first");
    instance_ = this;
    FillLowerSeams();

    // The authored sizes have to be read before CollapseDropdown runs below, since it sets the
    // area's height to 0 and shortens the list.
    if (Engine::RectTransform* area = rightHiddenArea.Get())
        baseRightHiddenSize = area->sizeDelta;
    if (Engine::RectTransform* list = rightDropDownList.Get())
        baseRightDropDownSize = list->sizeDelta;
    CheckSevenDaysLoginDay();
    listTriggerOfferBtn.clear();
    CheckTriggerOffer();
    WireButtons();
    RegisterOnBus();
    CollapseDropdown(rightHiddenArea.Get(), rightDropDownList.Get(), rightMinimizeIcon.Get(),
                     baseRightHiddenSize, baseRightDropDownSize);
    CollapseDropdown(leftHiddenArea.Get(), leftDropDownList.Get(), leftMinimizeIcon.Get(), baseLeftHiddenSize,
                     baseLeftDropDownSize);

    // Without a player document the HUD still opens, but it gets no inventory listener and skips
    // these first checks.
    if (Document()) {
        Server::ServerManager* manager = Manager();
        // The listener holds a reference that it tests at each call, so a change reported after
        // the HUD is gone has no effect.
        Engine::Ref<OverlayMenu> self(this);
        itemChangedListener_ = manager->OnInventoryItemChanged.AddListener(
            [self](const std::string& itemId, int value, std::int64_t valueChanged) {
                if (self)
                    self->OnInventoryItemChanged(itemId, value, valueChanged);
            });
        // Remembers the manager that holds the listener, so that OnDestroy removes it from that
        // one and does not depend on what Instance() returns by then.
        itemChangedOwner_ = manager;
        // Both dots are put out first, so that the checks below start from a known state.
        for (Engine::GameObject* dot : {baseTabRedDot.Get(), modeTabRedDot.Get()}) {
            if (dot)
                dot->SetActive(false);
        }
        CheckGachaNotification();
        CheckTotemNotification();
        CheckBlacksmithNotification();
        CheckStarUpgradeNotification();
        CheckFastRewardNotification();
        CheckDungeonNotification();
        CheckLibraryNotification();
        CheckLeaderboardNotification();
        SetInboxActive(true);
        CheckStoreNotification();
    }

    if (auto* screens = Rpg::SceneManager::SceneManager::Instance();
        screens && GetWorld().HasScene(Global::SceneName::IdleMainMenu)) {
        // The opening is started but not awaited, so the rest of OnAwake runs whether or not the
        // idle screen is ready.
        Engine::Forget(screens->AsyncView(Global::SceneName::IdleMainMenu, true, nullptr, true));
    } else {
        Engine::Log::Warning("OverlayMenu: there is no idle screen to open");
    }

    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        for (int part : {2, 5, 6})
            tutorial->QuickCheckTutorial(part, nullptr);
        Engine::Ref<OverlayMenu> self(this);
        tutorialPartListener_ = tutorial->OnCompletePart.Add([self](int part) {
            if (self)
                self->CheckTutorialPartComplete(part);
        });
        tutorialOwner_ = tutorial;
        // Filled by the call below and used only when that call returns true.
        std::string feature;
        if (tutorial->GetActiveFeatureByUnlockedStage(Game::Logic::AreaManager::Instance().NextAreaStage(),
                                                      feature))
            tutorial->ActivateFeatureTutorial(feature);
    }

    if (IconManager* icons = IconManager::Instance()) {
        SetSprite(metalShardIcon.Get(), icons->GetItemIcon("CUR1"));
        SetSprite(shinyOreIcon.Get(), icons->GetItemIcon("CUR2"));
    }
    // The bottom bar stays hidden until a show setting asks for it. That first request then counts
    // as a change in ChangeShowSetting, which also brings the boss button into its matching state.
    if (Engine::GameObject* bottom = botRoot.Get())
        bottom->SetActive(false);
    // Set last, so that whoever waits for it finds the hooks, listeners and first checks in place.
    IsAsyncComplete = true;
}

void OverlayMenu::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
    // Has to come after instance_ is cleared, because it takes a remaining instance as the sign of
    // a newer HUD.
    EmptyLowerSeams();
    SetInboxActive(false);
    // The owner reference yields null when OnAwake added no listener or the manager has gone
    // first; then there is nothing to remove.
    if (Server::ServerManager* manager = itemChangedOwner_.Get())
        manager->OnInventoryItemChanged.RemoveListener(itemChangedListener_);
    if (TutorialManager* tutorial = tutorialOwner_.Get())
        tutorial->OnCompletePart.Remove(tutorialPartListener_);
    busTokens_.clear();
}

void OverlayMenu::FillLowerSeams() {
    // The hooks capture nothing and ask for Instance() when called, so after one HUD replaces
    // another they reach the new one.
    Engine::World& world = GetWorld();
    auto& battle = world.Get<Game::Logic::BattleSeams>();
    battle.setSubLoadingState = [](bool isActive) {
        if (OverlayMenu* hud = Instance())
            hud->SetSubLoadingState(isActive);
    };
    battle.changeMainTab = [](int index) -> Engine::Task<void> {
        if (OverlayMenu* hud = Instance())
            return hud->ChangeToggle(index);
        // Without a HUD the caller gets a finished task, so awaiting it goes on at once.
        return Engine::CompletedTask();
    };
    world.Get<Game::View::StageSeams>().hideOverlayMenu = [] {
        // None contains none of the four parts, so this hides the top, the bottom and both
        // dropdowns.
        if (OverlayMenu* hud = Instance())
            hud->ChangeShowSetting(OverlayShowSetting::None);
    };
}

void OverlayMenu::EmptyLowerSeams() {
    // A newer HUD that took the slots keeps them.
    if (instance_)
        return;
    Engine::World& world = GetWorld();
    auto& battle = world.Get<Game::Logic::BattleSeams>();
    battle.setSubLoadingState = nullptr;
    battle.changeMainTab = nullptr;
    world.Get<Game::View::StageSeams>().hideOverlayMenu = nullptr;
}

void OverlayMenu::RegisterOnBus() {
    auto& bus = EventSystem::EventObsever::Instance();
    // Old tokens are dropped before registering, so a repeated call does not pile them up.
    busTokens_.clear();
    // OnEvent has a case for each of these three events. A further event needs both a registration
    // here and a case there.
    busTokens_.push_back(bus.RegisterEvent<EventItemChange>(this));
    busTokens_.push_back(bus.RegisterEvent<EventLvlChange>(this));
    busTokens_.push_back(bus.RegisterEvent<EventCombatPowerChange>(this));
}

void OverlayMenu::WireButtons() {
    Engine::Ref<OverlayMenu> self(this);
    // Takes handlers that return nothing. OnTapQuest returns a task, which does not fit this
    // signature, so the quest button is connected by hand below and its task is started with
    // Forget.
    auto wire = [this](const Engine::Ref<Engine::UI::Button>& button, void (OverlayMenu::*handler)()) {
        Screen::OnClick(button, *this, handler);
    };
    wire(btnRightMinimize, &OverlayMenu::OnTapMinimizeButton);
    wire(btnLeftMinimize, &OverlayMenu::OnTapMinimizeLeftButton);
    wire(btnInventory, &OverlayMenu::OnTapInventory);
    if (Engine::UI::Button* quest = btnQuest.Get()) {
        quest->onClick.AddListener([self] {
            if (self)
                Engine::Forget(self->OnTapQuest());
        });
    }
    wire(btnMail, &OverlayMenu::OnTapMail);
    wire(btnFriend, &OverlayMenu::OnTapFriend);
    wire(traderButton, &OverlayMenu::OnTapTrader);
    wire(btnSevenDaysLogin, &OverlayMenu::OnTapSevenDaysLogin);
    wire(btnAddShinyOre, &OverlayMenu::OnTapMoreShinyOrb);
    wire(expBarTouch, &OverlayMenu::OnTapExpBar);
    wire(btnAvatar, &OverlayMenu::OnTapAvatar);
    for (size_t i = 0; i < listToggleDetails.size(); ++i) {
        if (Engine::UI::Toggle* toggle = listToggleDetails[i].ToggleTarget.Get()) {
            // The index is copied into the listener, so each toggle reports its own tab number. A
            // missing toggle is skipped without shifting the numbers of those after it.
            const int index = static_cast<int>(i);
            toggle->onValueChanged.AddListener([self, index](bool isOn) {
                if (self)
                    self->OnMenuToggleChanged(index, isOn);
            });
        }
    }
    wire(btnUnlockCamp, &OverlayMenu::OnTapBtnUnlockCamp);
    wire(btnUnlockMode, &OverlayMenu::OnTapBtnUnlockMode);
}

void OverlayMenu::CollapseDropdown(Engine::RectTransform* area, Engine::RectTransform* list,
                                   Engine::Transform* icon, Engine::Vector2 areaSize,
                                   Engine::Vector2 listSize) {
    if (area)
        area->sizeDelta = Engine::Vector2(areaSize.x, 0);
    // The list loses exactly the height of the hidden area: for the right dropdown 540 - 480
    // leaves 60. Both sizes are the open ones, not the current ones, so collapsing twice gives the
    // same result.
    if (list)
        list->sizeDelta = Engine::Vector2(listSize.x, listSize.y - areaSize.y);
    if (icon)
        icon->SetLocalEulerAngles(Engine::Vector3(0, 0, 180));
}

// --- Show settings and counters --------------------------------------------------------------------

void OverlayMenu::ChangeShowSetting(OverlayShowSetting setting) {
    // Pairs each root with its bit, so that one loop treats the four parts alike; the null test in
    // it covers a root that is not assigned.
    const struct {
        Engine::GameObject* root;
        OverlayShowSetting bit;
    } parts[] = {{topRoot.Get(), OverlayShowSetting::Top},
                 {botRoot.Get(), OverlayShowSetting::Bot},
                 {popupRightRoot.Get(), OverlayShowSetting::PopupRight},
                 {popupLeftRoot.Get(), OverlayShowSetting::PopupLeft}};
    for (const auto& part : parts) {
        if (!part.root)
            continue;
        const bool wanted = HasPart(setting, part.bit);
        // A part already in the wanted state is left alone, so repeating a setting does not start
        // the boss button's animation again.
        if (wanted == part.root->activeSelf())
            continue;
        part.root->SetActive(wanted);
        // Runs when the bottom bar has just been shown or hidden. Tab 2 is Battle, so the flag
        // says whether that tab is the chosen one.
        if (part.bit == OverlayShowSetting::Bot)
            SetBossBattleAnim(lastToggleOn == 2, true);
    }

    // The redraw from the document below happens at every call, even when no part changed its
    // visibility.
    const Server::SaveModel::User* user = Document();
    if (!user)
        return;
    UpdateTotalDiamond(ItemCount(*user, "CUR2"));
    UpdateTotalGold(ItemCount(*user, "CUR1"));
    UpdateTotalExp(user->progress.currentExp);
    // The event is built here just to share the bus path's drawing code; it is passed directly and
    // not sent over the bus.
    UpdateLvlChange(EventLvlChange(user->progress.currentLevel, user->progress.currentExp));
    UpdateCombatPower(EventCombatPowerChange(user->combatPower));
    if (HasPart(setting, OverlayShowSetting::PopupRight))
        CheckRedDotSideBar();
    if (HasPart(setting, OverlayShowSetting::PopupLeft)) {
        CheckRedDotLeftSideBar();
        CheckTriggerOffer();
    }
    if (HasPart(setting, OverlayShowSetting::Top)) {
        // Player text: shown as written, never read as markup.
        if (Engine::UI::Text* nick = nickNameText.Get())
            nick->text = Engine::Text::NoParse(user->mainCharacter.nickName);
        SetSprite(avatarImage.Get(), AvatarById(user->mainCharacter.avatarId));
    }
    if (HasPart(setting, OverlayShowSetting::Bot)) {
        CheckUnlockFeature();
        CheckTutorials();
    }
}

void OverlayMenu::SetTemporaryCurrency(const std::string& itemId, int value) {
    // Writes the label and leaves the document alone, so the provisional figure lasts until the
    // next item event for that currency or the next ChangeShowSetting. Other item ids are ignored.
    if (itemId == "CUR1")
        UpdateTotalGold(value);
    else if (itemId == "CUR2")
        UpdateTotalDiamond(value);
}

std::string OverlayMenu::NumberFormat(std::int64_t number) {
    return NumberFormatter::NumberFormat(number);
}

void OverlayMenu::PopupToastMessage(const std::string& message) {
    if (ToastMessageController* toast = toastMessage.Get())
        toast->PopupToastMessage(message);
    else
        Engine::Log::Warning("OverlayMenu: no toast presenter for \"" + message + "\"");
}

void OverlayMenu::SetSubLoadingState(bool isActive) {
    if (Engine::GameObject* layer = subLoadingCanvas.Get())
        layer->SetActive(isActive);
}

void OverlayMenu::UpdateTotalGold(std::int64_t value) {
    if (Engine::UI::Text* text = metalShardText.Get())
        text->text = NumberFormat(value);
}

void OverlayMenu::UpdateTotalDiamond(std::int64_t value) {
    if (Engine::UI::Text* text = shinyOreText.Get())
        text->text = NumberFormat(value);
}

void OverlayMenu::UpdateTotalExp(int exp) {
    Engine::Transform* bar = expBar.Get();
    const Server::SaveModel::User* user = Document();
    const Server::ConfigAll* config = Config();
    if (!bar || !user || !config)
        return;
    // The experience comes from the caller but the level from the document, so the document must
    // already hold the new level when a level event arrives.
    const int level = user->progress.currentLevel;
    float scale = 1;
    // At the last level there is no further level to fill towards, so the scale stays 1 and the
    // bar is full.
    if (level != LastAccountLevel()) {
        const auto* row = config->AccountConfigRef.Find(level);
        // A row that needs no experience is turned away here too, as it would make the division
        // below divide by zero.
        if (!row || row->expNeed <= 0) {
            Engine::Log::Warning("OverlayMenu: no experience to the next level for account level " +
                                 std::to_string(level) + "; the bar is left empty");
            scale = 0;
        } else {
            // Both sides are converted first because an integer division would give 0 for an
            // unfinished level: 150 of 600 gives 0.25.
            scale = static_cast<float>(exp) / static_cast<float>(row->expNeed);
        }
    }
    bar->localScale = Engine::Vector3(scale, 1, 1);
}

void OverlayMenu::UpdateLvlChange(const EventLvlChange& e) {
    if (Engine::UI::Text* text = lvlText.Get())
        text->text = Engine::Text::Format("{0}{1}", Localize("STRING_LV"), e.NewLvl);
    if (Engine::GameObject* notice = maxLvlNotice.Get())
        notice->SetActive(e.NewLvl == LastAccountLevel());
}

void OverlayMenu::UpdateCombatPower(const EventCombatPowerChange& e) {
    if (Engine::UI::Text* text = powerText.Get())
        text->text = NumberFormat(e.CombatPower);
}

void OverlayMenu::OnEvent(const EventBase& eventBase) {
    // The casts below rely on Id matching the event's real class, so an event type must set the Id
    // that belongs to it.
    switch (eventBase.Id) {
        case EventEnum::CombatPowerChange:
            UpdateCombatPower(static_cast<const EventCombatPowerChange&>(eventBase));
            break;
        case EventEnum::LevelChange: {
            const auto& change = static_cast<const EventLvlChange&>(eventBase);
            UpdateLvlChange(change);
            // The bar is redrawn with the level, since the experience needed differs from level to
            // level.
            UpdateTotalExp(change.CurrentExp);
            break;
        }
        case EventEnum::ItemsChange: {
            const auto& change = static_cast<const EventItemChange&>(eventBase);
            if (change.IdItems == "CUR1")
                UpdateTotalGold(change.TotalValue);
            else if (change.IdItems == "CUR2")
                UpdateTotalDiamond(change.TotalValue);
            break;
        }
        default:
            break;
    }
}

void OverlayMenu::OnInventoryItemChanged(const std::string& itemId, int /*value*/,
                                         std::int64_t /*valueChanged*/) {
    if (!ItemInventoryCheckNotifications().contains(itemId))
        return;
    // The earlier inventory check is marked as outdated even while the side bar is hidden. In that
    // case the dots are checked when ChangeShowSetting is next called with PopupRight.
    isItemInventoryDataChecked = false;
    if (Engine::GameObject* right = popupRightRoot.Get(); right && right->activeSelf())
        CheckRedDotSideBar();
}

// --- Gold effect ---------------------------------------------------------------------------------------

void OverlayMenu::PlayAnimCollectGold() {
    Engine::GameObject* effect = collectGoldEffect.Get();
    // The active flag doubles as the "running" mark: a second request during the 1.5 seconds is
    // ignored, not queued.
    if (!effect || effect->activeSelf())
        return;
    StartCoroutine(CollectGoldRoutine());
}

Engine::Routine OverlayMenu::CollectGoldRoutine() {
    Engine::Ref<Engine::GameObject> effect = collectGoldEffect;
    // Blend is set before the object is activated, so the play begins with the new random value.
    if (Engine::Animator* animator = effect ? effect->GetComponent<Engine::Animator>() : nullptr)
        animator->SetFloat("Blend", Rpg::Utils::Utilities::Rng().value());
    effect->SetActive(true);
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->PlayUiSound(External::SoundManager::SoundManager::UiClipId::collect_idleloot, &gameObject());
    co_yield Engine::WaitForSeconds{1.5f};
    // The effect may have been destroyed during the wait, so the reference is tested again before
    // it is used.
    if (effect)
        effect->SetActive(false);
}

bool OverlayMenu::IsGoldEffectPlaying() const {
    const Engine::GameObject* effect = collectGoldEffect.Get();
    return effect && effect->activeSelf();
}

// --- Buttons that open screens by key --------------------------------------------------------------------

void OverlayMenu::SetButtonsInteractable(bool interactable) {
    // The group sits on the canvas root, so one flag covers the buttons and tabs below it; they
    // stay visible while input is off.
    if (Engine::UI::CanvasGroup* group = inputGroup.Get())
        group->interactable = interactable;
}

}  // namespace Brennic::Ui::MainMenu
