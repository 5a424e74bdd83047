/*
 * Runs the home base screen: binds the buttons at awake, paints locks and dots when the screen is
 * enabled, and turns each tap into an opening, an explanation or a toast. The gated taps share
 * OpenOrExplain, which asks for the feature's state at the moment of the tap and then goes to
 * OpenScene or ShowPopupInfoUnlock. The dots mirror flags kept by the OverlayMenu hud, so a tap
 * that puts a dot out clears the hud's flag as well. Openings and popups are started without being
 * awaited, so the handlers return before the new screen is up.
 */
#include "ui/menus/BaseScene.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/PopupInfoUnlock.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/FeatureLock.h"
#include "ui/menus/GuardedOpening.h"
#include "ui/widgets/QuitPopup.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;

// One gated button of the home base: its feature, the screen it opens and the three texts of the
// locked-feature popup.
struct GatedFeature {
    // The key given to IsFeatureUnlocked and RequirementText; it alone decides whether the button
    // is locked.
    const char* feature;
    std::string_view scene;
    // Title, content and require hold text keys, not shown text. They are turned into words only
    // when a locked button is tapped.
    const char* title;
    const char* content;
    const char* require;
};

constexpr GatedFeature kGacha{"gacha", Global::SceneName::Gacha, "STRING_GACHA", "STRING_CONTENT_GACHA",
                              "STRING_REQUIRE_UNLOCK_GACHA"};
constexpr GatedFeature kStarUpgrade{"starUpgrade", Global::SceneName::StarUpgrade, "STRING_STAR",
                                    "STRING_CONTENT_STARUPGRADE", "STRING_REQUIRE_UNLOCK_STARUPGRADE"};
constexpr GatedFeature kBlacksmith{"blacksmith", Global::SceneName::Blacksmith, "STRING_ITEM_UPGRADE",
                                   "STRING_CONTENT_ITEMUPGRADE", "STRING_REQUIRE_UNLOCK_ITEMUPGRADE"};
constexpr GatedFeature kTotem{"totem", Global::SceneName::Totem, "STRING_RESONATING", "STRING_CONTENT_TOTEM",
                              "STRING_REQUIRE_UNLOCK_TOTEM"};
// The lock is looked up as "wallOfHonor" although the title key says hall of fame; changing one
// does not change the other.
constexpr GatedFeature kHallOfFame{"wallOfHonor", Global::SceneName::WallOfHonor, "STRING_HALL_OF_FAME",
                                   "STRING_CONTENT_WALLOFHONOR", "STRING_REQUIRE_UNLOCK_WALLOFHONOR"};

// An empty reference is skipped, so a scene without one of its dots still works.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

}  // namespace

std::string BaseScene::SceneName() const {
    return std::string(Global::SceneName::BaseMainMenu);
}

void BaseScene::OnAwake() {
    Screen::OnClick(btnGacha, *this, &BaseScene::OnTapGacha);
    Screen::OnClick(btnStarUpgrade, *this, &BaseScene::OnTapStarUpgrade);
    Screen::OnClick(btnBlacksmith, *this, &BaseScene::OnTapBlackSmith);
    Screen::OnClick(btnTotem, *this, &BaseScene::OnTapTotem);
    Screen::OnClick(btnHallOfFame, *this, &BaseScene::OnTapHallOfFame);
    Screen::OnClick(btnShop, *this, &BaseScene::OnTapShop);
    Screen::OnClick(btnGuild, *this, &BaseScene::OnTapGuild);
}

// The locks are painted here and not in OnTopView, which renews the dots alone.
void BaseScene::OnEnable() {
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->ChangeShowSetting(OverlayShowSetting::All);
    ShowDots();
    CheckUnlockFeature();
}

// These two dots are read here and left out of ShowDots. After this only their own tap handlers
// change them. Without a hud both are hidden.
void BaseScene::Start() {
    const OverlayMenu* hud = OverlayMenu::Instance();
    SetShown(gachaRedDot, hud && hud->hasGachaNotification);
    SetShown(totemRedDot, hud && hud->hasTotemNotification);
}

void BaseScene::ShowDots() {
    const OverlayMenu* hud = OverlayMenu::Instance();
    SetShown(blacksmithRedDot, hud && hud->hasBlacksmithNotification);
    SetShown(starUpgradeRedDot, hud && hud->hasStarUpgradeNotification);
    SetShown(wallOfHonorRedDot, hud && hud->HasLeaderboardNotification);
}

void BaseScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // Set before the early return below, so the flag is raised even when there is no tutorial
    // manager.
    IsAsyncComplete = true;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial)
        return;
    // Gives a null target for a button the scene does not have; the tutorial is still asked to
    // show.
    auto target = [](const Engine::Ref<Engine::UI::Button>& button) {
        return button ? &button->gameObject() : nullptr;
    };
    // The three checks are independent of each other, so one activation can start more than one
    // tutorial.
    if (tutorial->IsFeatureTutorialActive("gacha"))
        tutorial->ShowStageTutorial("gacha", 2, target(btnGacha), nullptr, nullptr);
    if (tutorial->IsFeatureTutorialActive("totem"))
        tutorial->ShowStageTutorial("totem", 2, target(btnTotem), nullptr, nullptr);
    if (tutorial->IsFeatureTutorialActive("dungeonCoin"))
        tutorial->ShowCurrencyTutorial("dungeonCoin", 1, target(btnShop), nullptr);
}

void BaseScene::OnTopView() {
    ShowDots();
}

void BaseScene::OnKeyBack() {
    Engine::Forget(ShowQuitPopup());
}

Engine::Task<void> BaseScene::ShowQuitPopup() {
    return InGame::AskToQuit("Show popup Base scene");
}

void BaseScene::CheckUnlockFeature() {
    // The raw pointers are taken from the references on each call and live only for this call.
    // Either pointer of a pair may be null and is tested before use.
    const std::pair<const GatedFeature*, std::pair<Engine::UI::Button*, Engine::GameObject*>> gated[] = {
        {&kGacha, {btnGacha.Get(), lockGacha.Get()}},
        {&kStarUpgrade, {btnStarUpgrade.Get(), lockStarUpgrade.Get()}},
        {&kBlacksmith, {btnBlacksmith.Get(), lockBlacksmith.Get()}},
        {&kTotem, {btnTotem.Get(), lockTotem.Get()}},
        {&kHallOfFame, {btnHallOfFame.Get(), lockHallOfFame.Get()}},
    };
    for (const auto& [feature, parts] : gated) {
        const bool unlocked = IsFeatureUnlocked(feature->feature);
        // Only the colour changes and the button stays tappable, which is how a locked feature
        // gets to explain itself. Both colours are written, so a button greyed earlier turns white
        // again once its feature is unlocked.
        if (Engine::UI::Image* image = parts.first ? parts.first->GetComponent<Engine::UI::Image>() : nullptr)
            image->color = unlocked ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.5f, 0.5f, 0.5f, 1);
        if (parts.second)
            parts.second->SetActive(!unlocked);
    }
}

// Takes finished texts and passes them on unchanged, so the caller localizes them first.
void BaseScene::ShowPopupInfoUnlock(const std::string& title, const std::string& content,
                                    const std::string& require) {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    // Without a scene manager or a registered popup scene the tap ends in a log line and nothing
    // opens.
    if (!screens || !GetWorld().HasScene(Global::SceneName::PopupInfoUnlock)) {
        Engine::Log::Info("BaseScene: \"" + std::string(Global::SceneName::PopupInfoUnlock) +
                          "\" is not there to open");
        return;
    }
    auto data = std::make_shared<Ui::PopupInfoUnlock::PopupInfoUnlockData>();
    data->Title = title;
    data->Content = content;
    data->Require = require;
    Engine::Forget(screens->Popup(Global::SceneName::PopupInfoUnlock, std::move(data)));
}

namespace {

// Opens the feature's screen when it is unlocked (true), else explains the lock.
bool OpenOrExplain(BaseScene& screen, const GatedFeature& feature) {
    if (IsFeatureUnlocked(feature.feature)) {
        // True means the opening was started, not that it succeeded, since OpenScene does not wait
        // for it.
        screen.OpenScene(std::string(feature.scene));
        return true;
    }
    screen.ShowPopupInfoUnlock(Localize(feature.title), Localize(feature.content),
                               RequirementText(feature.require, feature.feature));
    return false;
}

}  // namespace

// A locked feature keeps its dot, because the player has not seen the screen yet. Once the opening
// starts, the hud's flag is cleared so that the next Start does not light the dot again, and the
// dot is hidden here because ShowDots does not cover it.
void BaseScene::OnTapGacha() {
    if (!OpenOrExplain(*this, kGacha))
        return;
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->SetGachaNotificationOff();
    SetShown(gachaRedDot, false);
}

// The result is not needed: this button's dot follows the hud's flag through ShowDots.
void BaseScene::OnTapStarUpgrade() {
    OpenOrExplain(*this, kStarUpgrade);
}

void BaseScene::OnTapBlackSmith() {
    OpenOrExplain(*this, kBlacksmith);
}

void BaseScene::OnTapTotem() {
    if (!OpenOrExplain(*this, kTotem))
        return;
    // Same pair of steps as in OnTapGacha: the hud's flag for later loads, then the dot on show
    // now.
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->SetTotemNotificationOff();
    SetShown(totemRedDot, false);
}

void BaseScene::OnTapHallOfFame() {
    OpenOrExplain(*this, kHallOfFame);
}

// No feature check here; the store has no lock mark.
void BaseScene::OnTapShop() {
    OpenScene(std::string(Global::SceneName::Store));
}

void BaseScene::OnTapGuild() {
    // The toast belongs to the hud, so without one the tap does nothing.
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->PopupToastMessage(Localize("STRING_COMING_SOON"));
}

void BaseScene::OpenScene(const std::string& sceneName) {
    // The flag is worked out from the scene name, so it is true for the store whichever method
    // asks for the opening.
    Engine::Forget(OpenGuarded(canvasGroup, sceneName, sceneName == Global::SceneName::Store, "BaseScene"));
}

}  // namespace Brennic::Ui::MainMenu
