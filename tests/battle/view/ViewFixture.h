#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/ICharacterBar.h"
#include "battle/view/IInGameMenu.h"
#include "battle/view/IPlayerViewInfo.h"
#include "battle/view/ISceneBossBattle.h"
#include "battle/view/ViewManager.h"
#include "model/save/User.h"
#include "platform/math/Vector3.h"
#include "tests/framework/assets/AssetsTest.h"

namespace Brennic::Game::View::Testing {

// A health bar that remembers what the view told it.
class RecordingBar final : public ICharacterBar {
public:
    void InitData(CharacterView& character, const std::string& bossId) override;
    void OnTakeDamage(const Model::ActionTakeDamage& data) override;
    void OnHealHP(const Model::ActionHealHP& data) override;
    void AddStatus(const std::string& statusId, int stack) override;
    void RemoveStatus(const std::string& statusId) override;
    void RemoveAllStatus() override;
    void UpdateDungeonBossBar(int currentHp, int maxHp) override;

    std::string owner;  // the view's name at InitData
    std::string bossId;
    float percent = 1;                  // where the bar stands
    std::vector<std::string> statuses;  // icons shown, "<id>x<stack>"
    std::string bossText;
    // Called from RemoveAllStatus, to act from inside the view's call.
    std::function<void()> onRemoveAll;
};

// A skill panel that records its calls ("ActiveSkill", "Show", "Hide", "Cooldown:0.5:ready", ...).
class RecordingPanel final : public IPlayerViewInfo {
public:
    void InitData(const Model::CharacterModel& model) override;
    void ActiveSkill() override { calls.push_back("ActiveSkill"); }
    void DisableSkillWhenPlayerDie() override { calls.push_back("Disable"); }
    void HideButtonSkill() override { calls.push_back("Hide"); }
    void ShowButtonSkill() override { calls.push_back("Show"); }
    void OnTakeDamage(const Model::ActionTakeDamage& data) override;
    void OnHealHP(const Model::ActionHealHP& data) override;
    void UpdateCooldownSkill(float fraction, bool isReady) override;
    void SetSkillButtonInteractable(bool interactable) override { clickable = interactable; }

    std::string fighter;
    float percent = 1;
    bool clickable = false;
    std::vector<std::string> calls;
};

// The HUD: lends RecordingBars (one main-boss bar, ordinary bars made on demand) and records the
// floating numbers and texts, each as "<kind>:<value>@<view name>".
class RecordingHud final : public IInGameMenu {
public:
    void InitAllData() override { ++initCount; }
    ICharacterBar* InitCharacterBar(bool isMainBoss) override;
    void InitStatusTextQueueBlock(CharacterView& character) override;
    void OnHealHp(const Model::ActionHealHP& data, CharacterView& character) override;
    void OnHpLost(const Model::ActionTakeDamage& data, CharacterView& character) override;
    void ShowStatusText(const std::string& statusId, int stack, CharacterView& character) override;
    void ShowStatusText(Define::InstanceSkillType type, CharacterView& character) override;
    void ShowStatusText(Define::StatType stat, CharacterView& character) override;

    int initCount = 0;
    // OnHpLost throws while set.
    bool throwOnHpLost = false;
    std::vector<Engine::Ref<RecordingBar>> bars;
    Engine::Ref<RecordingBar> bossBar;
    std::vector<std::string> shown;
};

// The boss-battle screen: five panels, lent while named "Free".
class RecordingBossScreen final : public ISceneBossBattle {
public:
    void ActiveGroupButton(bool isActive) override { groupShown = isActive; }
    void InitData(const std::vector<std::string>& listBuffIdEnemy,
                  const std::vector<std::string>& listBuffIdPlayer, Define::BattleState battleState,
                  int64_t playerCp, int64_t enemyCp, int info) override;
    IPlayerViewInfo* InitPlayerView() override;

    std::vector<Engine::Ref<RecordingPanel>> panels;
    bool groupShown = true;
    std::vector<std::string> filled;
};

// A battle view on the stand-in engine: pools, effects and sound started as at start-up (both team
// groups open), test heroes in bundles, a status registry from a bundle, the HUD and boss-battle
// screen stand-ins, the director for the documents, and a view manager whose pool is made.
//
// Test heroes (bundle "heroes/<id>", template "PRB_<id>"; clips idle, run, attack, skill 1.8 s,
// dead 1.2 s; locators Top (y 2), Hit (y 1), HandL, HandR, WeaponL, WeaponR, Extra):
//   TM1  melee: its swing plays FX_TM1_Swing at its right hand; a hit plays FX_TM1_Hit on each
//        target's hit point. Its skill opens with FX_TM1_Cast on the target after 0.5 s; stage 0
//        plays FX_TM1_Blast on each target, or flies PJ_TM1 (from WeaponR, an arc 2 high) with
//        FX_TM1_Impact; stage 1 plays FX_TM1_Blast. A bounce flies PJ_TM1 with FX_TM1_Impact.
//   TR1  ranged: a hit flies PJ_TR1 from its top point with FX_TR1_Hit on the target.
//   TC1  a caster: hits play FX_TC1_Self at its base (whatever the flight time); its skill stage 0
//        plays FX_TC1_Text at the text locator; its swing opens with FX_TC1_W2 at Weapon2.
// Statuses: "Poison" (looping FX_Poison at the hit point, an icon, negative, shows its name), "Shield"
// (an icon only); actions: HealHp plays FX_Heal at the top point, Die FX_Die at the base.
class ViewTest : public AssetBundle::Testing::AssetsTest {
protected:
    ViewTest();
    ~ViewTest() override;

    ViewManager& view() { return *view_; }
    Logic::CoreManager& core() { return *core_; }
    RecordingHud& hud() { return *hud_; }
    RecordingBossScreen& screen() { return *screen_; }

    // A fighter of a test hero (or of a hero of the sample configuration) at `position`.
    std::shared_ptr<Model::CharacterModel> Hero(const std::string& heroId, Define::IdTeam team,
                                                Engine::Vector3 position = {}, int slot = 0);
    // The main character at `position`.
    std::shared_ptr<Model::CharacterModel> Main(Engine::Vector3 position = {});
    // Spawns and returns the fighter's view.
    CharacterView& Spawn(const std::shared_ptr<Model::CharacterModel>& model);
    CharacterView& ViewOf(const std::string& id);

    // The active instances of an effect or projectile template, by its name.
    std::vector<Engine::GameObject*> Playing(const std::string& templateName) const;
    // The sounds playing, each as "<clip>@<mixer group>".
    std::vector<std::string> Sounds() const;
    // The state the fighter's animator is in, and whether a trigger of it is pending.
    std::string AnimatorState(const CharacterView& view) const;
    bool Pending(const CharacterView& view, const std::string& trigger) const;

    Server::SaveModel::User player;

private:
    ViewManager* view_ = nullptr;
    Logic::CoreManager* core_ = nullptr;
    RecordingHud* hud_ = nullptr;
    RecordingBossScreen* screen_ = nullptr;
};

}  // namespace Brennic::Game::View::Testing
