#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/Actions.h"
#include "framework/assets/BattleEffectConfig.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Random;
class Transform;
}  // namespace Engine

namespace Brennic::External::Effect {
class EffectObject;
}

namespace Brennic::Game::Logic {
class ICoreManager;
}

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::View {

class CharacterAnimation;
class Character3DModel;
class ICharacterBar;
class IPlayerViewInfo;
class IViewManager;

// The scene component that shows one fighter: its 3D model and animation, its health bar and (for a
// player fighter) its skill panel, and every effect, projectile, sound and floating text the
// logic's commands ask for. Views are pooled by the view manager, which routes each command to a
// handler here; the view decides nothing about the fight, it only plays what the commands say.
//
// Every timed routine of a view runs on the view manager (IViewManager::PlayCoroutine), so it goes
// on while the view is inactive; routines and effects of the current skill and normal attack are
// kept in four lists so that a broken-off skill or attack stops them. The model, bar and panel are
// lent (by the model cache, the HUD and the boss-battle screen) and held as weak handles: a handler
// whose bar, panel, model or HUD is missing skips that part. Main thread only.
class CharacterView final : public Engine::Component {
public:
    enum class CharacterState { Battle = 0, Transition = 1, Idle = 2 };
    // Whether an effect belongs to a normal attack or a skill, which chooses the hit sound.
    enum class ActivePlayType { None = 0, NormalAttack = 1, Skill = 2 };

    // Set by the view manager when it makes the view, before any other call.
    IViewManager* viewManager = nullptr;
    // Reaches the documents of the fight (the skill document's statuses); may be null.
    Logic::ICoreManager* coreManager = nullptr;
    // The view's own generator (the walk's drift); never the battle logic's.
    Engine::Random* random = nullptr;
    // The animation wrapper on the same object (set in the view template).
    Engine::Ref<CharacterAnimation> characterAnimation;
    // Radians per second of the per-frame facing.
    float rotateSpeed = 90;

    // Does nothing: a new view waits in the pool.
    void InitData() {}
    // Shows the fighter: model, animation reset, panel and bar, scale, place and facing; stops a
    // pending death routine and starts new effect lists.
    void Spawn(std::shared_ptr<Model::CharacterModel> model);
    // Puts up the model the fighter needs: a held model is kept for the same hero, or for the main
    // character, and replaced otherwise. A model that cannot be loaded is logged; the view then shows
    // no model.
    void Change3DModel(const Model::CharacterModel& model);

    void ShowCharacterBar(bool isShow);
    // Hides the bar and gives it back to the HUD.
    void RemoveData();
    void ShowCharacterModel3D(bool isShow);
    // Shows the panel's skill button (placed among its siblings by formation slot), or hides it when
    // `isShow` is false or the view is not active.
    void ShowPlayerViewInfo(bool isShow);
    // Gives the panel back to the boss-battle screen.
    void RemovePlayerViewInfo();
    // Removes every status effect and status icon of the fighter.
    void ResetAllStatusView();
    // Moves the bar under another parent (the demo battle's skill highlight).
    void SetParentCharacterBar(Engine::Transform* parent);

    // The walk to the next fight: a free walk along the road with a random sideways drift, then a
    // straight correction onto `target`. Completes when the fighter stands at `target`; ends as
    // cancelled after CancelTransitionBattle, leaving the fighter where it is.
    Engine::Task<void> TransitionBattle(float speed, Engine::Vector3 target);
    void CancelTransitionBattle();

    // --- Command handlers (the view manager routes each command kind to one) -------------------
    void DoActionMove(const Model::ActionMoveTo& action);
    void DoActionStopRun(const Model::ActionStopMove& action);
    void DoActionNormalAttack(const Model::ActionNormal::ActionNormalAttack& action);
    void DoActionActiveNormalAttack(const Model::ActionNormal::ActionActiveNormalAttack& action);
    void DoActionPlaySkill(const Model::ActionPlaySkill& action);
    void DoActionActiveSkillAoe(const Model::ActionActiveSkillAoe& action);
    void DoActionActiveSkillMultiTarget(const Model::ActionActiveSkillMultiTarget& action);
    void DoActionMoveBounce(const Model::ActionMoveBounceProjectile& action);
    void DoActionTakeDamage(const Model::ActionTakeDamage& action);
    void DoActionHealHp(const Model::ActionHealHP& action);
    void DoActionUpdateDungeonBoss(const Model::ActionUpdateDungeonBoss& action);
    void DoActionDie(const Model::ActionDie& action);
    void DoActionAddStatus(const Model::ActionAddStatus& action);
    void DoActionRemoveStatus(const Model::ActionRemoveStatus& action);
    void DoActionActiveStatus(const Model::ActionActiveStatus& /*action*/) {}
    void DoUpdateCooldownSkill(const Model::ActionNormal::ActionUpdateCooldownSkill& action);
    void DoActionStopAttack(const Model::ActionNormal::ActionStopAttack& action);
    void DoActionStopSkill(const Model::ActionNormal::ActionStopSkill& action);
    void DoActionActiveInstanceSkill(Define::InstanceSkillType type);
    void DoActionAddModifyStat(Define::StatType stat);

    // The transform of a locator of the fighter: the model's locators (none without a model), the
    // view's own transform for Base, the camera target for TextLocator, none for Weapon2 to Weapon10.
    Engine::Transform* GetLocatorTransform(BattleEffect::LocatorType type) const;

    const std::shared_ptr<Model::CharacterModel>& CharacterModel() const { return characterModel; }
    Character3DModel* CurrentCharacter3DModel() const { return currentCharacter3DModel.Get(); }
    ICharacterBar* CurrentCharacterBar() const { return currentCharacterBar.Get(); }
    IPlayerViewInfo* PlayerViewInfo() const { return playerViewInfo.Get(); }
    CharacterState CurrentState() const { return characterState; }
    // "Main" for the main character's model, else the hero's configuration id; empty without one.
    const std::string& CurrentConfigId() const { return currentConfigId; }

    // A routine that makes the panel's skill button not clickable for `duration` seconds of game
    // time. Nothing in the battle starts it.
    Engine::Routine InteractSkillButton(float duration);

protected:
    void LateUpdate() override;

private:
    using ParticlePlayConfig = BattleEffect::ParticlePlayConfig;
    using ProjectileConfig = BattleEffect::ProjectileConfig;

    void ForceStopSkill();
    void ForceStopAttack();
    // The registered view of a fighter, or a free pooled one (see IViewManager::GetCharacterView).
    CharacterView* ViewOf(const std::string& id) const;
    void FaceTowards(const Engine::Vector3& point);
    // Plays one effect on `mainLocator`'s fighter; with a play type, the hit sound of this fighter's
    // attack (normal attack) or skill kind first. Returns the started effect, or null.
    External::Effect::EffectObject* PlayParticleConfig(const ParticlePlayConfig& config,
                                                       CharacterView& mainLocator, ActivePlayType type);
    // Takes a projectile from its pool, puts it at `start` with this view's scale and flies it to
    // the target's hit point; null when none was taken.
    Engine::GameObject* LaunchProjectile(const ProjectileConfig& config, Engine::Transform& start,
                                         CharacterView& target, float moveTime);
    void HandToCinematic(Engine::GameObject* object);

    Engine::Routine PlayGroupFx(float timeDelay, std::vector<ParticlePlayConfig> configs,
                                Engine::Ref<CharacterView> mainLocator, ActivePlayType type, bool isSkillFx);
    Engine::Routine PlayProjectileConfig(ProjectileConfig config, Engine::Ref<CharacterView> baseMove,
                                         Engine::Ref<CharacterView> target, float moveTime);
    void PlayProjectileSkillActive(int indexActive, CharacterView& target, float moveTime);
    Engine::Routine PlayProjectileNormalHitEffect(std::vector<ProjectileConfig> projectiles,
                                                  Engine::Ref<CharacterView> target, float moveTime);
    Engine::Routine DieEffect();
    // A new drift: seconds until the next draw and the sideways velocity.
    void RandomizeTransitionValue();

    std::shared_ptr<Model::CharacterModel> characterModel;
    std::string currentConfigId;
    Engine::RoutineHandle coroutineDie;
    Engine::Vector3 targetDir;
    Engine::Ref<Character3DModel> currentCharacter3DModel;
    Engine::Ref<ICharacterBar> currentCharacterBar;
    Engine::Ref<IPlayerViewInfo> playerViewInfo;
    Engine::Tween tweenMove;
    std::shared_ptr<Engine::CancellationTokenSource> cancellationTokenSource;
    std::vector<Engine::Ref<External::Effect::EffectObject>> refSkillEffectObjects;
    std::vector<Engine::RoutineHandle> refSkillCoroutines;
    std::vector<Engine::Ref<External::Effect::EffectObject>> refNormalAttackEffectObjects;
    std::vector<Engine::RoutineHandle> refNormalAttackCorountines;
    CharacterState characterState = CharacterState::Battle;

    // The working values of the walk's drift.
    float timeDelayChange = 0;
    Engine::Vector3 dirChange;
};

}  // namespace Brennic::Game::View
