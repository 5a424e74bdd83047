/*
 * Runs a menu whose entries open other game screens. Enabling does the main work: it asks for the
 * HUD, reads the feature unlocks into flags, and from these sets the lock panels and red dots
 * before tutorials are offered. A tap looks only at the stored flag, so a feature unlocked while
 * the screen stays enabled opens after the next enabling. The three openings share OpenScene,
 * which starts the guarded opening and does not wait for it.
 */
#include "ui/menus/ModeScene.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/FeatureLock.h"
#include "ui/menus/GuardedOpening.h"
#include "ui/widgets/QuitPopup.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;

// Shows the label's parent (its lock panel) exactly when locked and sets the requirement text.
void ShowLock(const Engine::Ref<Engine::UI::Text>& label, bool locked, const char* textKey,
              const char* feature) {
    Engine::UI::Text* text = label.Get();
    if (!text)
        return;
    // The panel is reached only through the label, so a label moved under another parent would
    // switch that object instead. A label without a parent still gets its text.
    if (Engine::Transform* panel = text->transform().parent())
        panel->gameObject().SetActive(locked);
    text->text = RequirementText(textKey, feature);
}

}  // namespace

std::string ModeScene::SceneName() const {
    return std::string(Global::SceneName::ModeMainMenu);
}

void ModeScene::OnAwake() {
    Screen::OnClick(btnDungeon, *this, &ModeScene::OnDungeonClicked);
    Screen::OnClick(btnBounty, *this, &ModeScene::OnBountyClicked);
    Screen::OnClick(btnTower, *this, &ModeScene::OnTowerClicked);
}

void ModeScene::OnEnable() {
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->ChangeShowSetting(OverlayShowSetting::All);
    isUnlockArena = IsFeatureUnlocked("arena");
    isUnlockDungeon = IsFeatureUnlocked("dungeon");
    isUnlockTower = IsFeatureUnlocked("generalTower");
    isUnlockBounty = IsFeatureUnlocked("bounty");
    ShowLock(txtLockDungeon, !isUnlockDungeon, "STRING_REQUIRE_UNLOCK_DUNGEON", "dungeon");
    ShowLock(txtLockTower, !isUnlockTower, "STRING_REQUIRE_UNLOCK_TOWER", "generalTower");
    ShowLock(txtLockBounty, !isUnlockBounty, "STRING_REQUIRE_UNLOCK_BOUNTY", "bounty");
    ShowLock(txtLockArena, !isUnlockArena, "STRING_REQUIRE_UNLOCK_ARENA", "arena");
    // Without a HUD both dots go off. A locked entry shows no dot even if its notification is set:
    // unlocked false and notification true give false. The HUD's flags are read once here, so this
    // method does not follow later changes.
    const OverlayMenu* hud = OverlayMenu::Instance();
    if (Engine::GameObject* dot = dungeonRedDot.Get())
        dot->SetActive(isUnlockDungeon && hud && hud->hasDungeonNotification);
    if (Engine::GameObject* dot = bountyRedDot.Get())
        dot->SetActive(isUnlockBounty && hud && hud->hasBountyNotification);
    CheckTutorials();
}

void ModeScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // There is nothing to wait for on activation, so completion is reported at once.
    IsAsyncComplete = true;
}

void ModeScene::CheckTutorials() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial)
        return;
    // The names must match the tutorial manager's feature ids; the tower's is "generalTower", the
    // same id its unlock uses.
    const std::pair<const char*, Engine::UI::Button*> entries[] = {
        {"dungeon", btnDungeon.Get()}, {"bounty", btnBounty.Get()}, {"generalTower", btnTower.Get()}};
    // The loop does not stop at a match, so several active tutorials are each passed on. The
    // unlock flags play no part here, and a missing button is passed as null.
    for (const auto& [feature, button] : entries) {
        if (tutorial->IsFeatureTutorialActive(feature))
            tutorial->ShowStageTutorial(feature, 2, button ? &button->gameObject() : nullptr, nullptr,
                                        nullptr);
    }
    // A second tutorial for the same tower button, checked apart from "generalTower", so both can
    // be active in one call.
    if (tutorial->IsFeatureTutorialActive("raceTower")) {
        Engine::Log::Info("Active tower race tut 2");
        tutorial->ShowStageTutorial("raceTower", 2, btnTower ? &btnTower->gameObject() : nullptr, nullptr,
                                    nullptr);
    }
}

void ModeScene::OnDungeonClicked() {
    if (isUnlockDungeon)
        OpenScene(std::string(Global::SceneName::Dungeon));
}

void ModeScene::OnBountyClicked() {
    if (isUnlockBounty)
        OpenScene(std::string(Global::SceneName::Bounty));
}

void ModeScene::OnTowerClicked() {
    if (isUnlockTower)
        OpenScene(std::string(Global::SceneName::Tower));
}

void ModeScene::OpenScene(const std::string& sceneName) {
    Engine::Forget(OpenGuarded(canvasGroup, sceneName, true, "ModeScene"));
}

void ModeScene::OnKeyBack() {
    Engine::Forget(ShowQuitPopup());
}

Engine::Task<void> ModeScene::ShowQuitPopup() {
    // This is a plain function, not a coroutine: it hands on the task that AskToQuit made, and
    // nothing here touches the screen after that call.
    return InGame::AskToQuit("Show popup Mode scene");
}

}  // namespace Brennic::Ui::MainMenu
