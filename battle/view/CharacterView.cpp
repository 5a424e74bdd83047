/*
 * Turns the battle logic's actions into what is seen and heard of one fighter: model, animation,
 * bar, skill panel, sounds, effects and projectiles. Spawn prepares the view by storing the
 * description, putting up the model and taking a bar; the action handlers then look up what they
 * need and skip what is absent. Delayed effects run as coroutines on viewManager, and the lists of
 * handles and effect objects let ForceStopSkill and ForceStopAttack end them. In the Battle state
 * LateUpdate turns the fighter towards targetDir; in the Transition state TransitionBattle walks
 * it to its next place.
 */
#include "battle/view/CharacterView.h"

#include <cmath>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/logic/ground/IViewManager.h"
#include "battle/view/Character3DModelSetup.h"
#include "battle/view/CharacterAnimation.h"
#include "battle/view/ICharacterBar.h"
#include "battle/view/IInGameMenu.h"
#include "battle/view/IPlayerViewInfo.h"
#include "battle/view/ISceneBossBattle.h"
#include "battle/view/ProjectileObject.h"
#include "battle/view/StageSeams.h"
#include "battle/view/StatusManager.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/effects/EffectSetting.h"
#include "framework/pools/PoolManager.h"
#include "framework/sound/SoundManager.h"
#include "model/skills/SkillManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/tween/Tweens.h"

namespace Brennic::Game::View {

namespace {

using BattleEffect::FollowType;
using BattleEffect::FxAffectTo;
using BattleEffect::LocatorType;
using External::Effect::EffectManager;
using External::Effect::EffectObject;
using External::Effect::EffectSetting;
using Sounds = External::SoundManager::SoundManager;

// Stands in currentConfigId for the main character, so Change3DModel can tell from the id alone
// which kind of model it is holding.
constexpr std::string_view MainConfigId = "Main";
// The formation slot's place among the skill panels.
constexpr int PanelSiblingBySlot[] = {1, 3, 0, 2, 4};
// The walk's last phase: at most this many seconds of straight correction.
constexpr float MaxCorrectTime = 2;
// Beyond this sideways distance the drift stops until its next draw.
constexpr float DriftLimitX = 3;

// A missing description counts as team 0, so the sound calls can pass it on without a check of
// their own.
int TeamOf(const Model::CharacterModel* model) {
    return model ? static_cast<int>(model->TeamId) : 0;
}

// The result is a reference, so the case without a description needs a static string that outlives
// the call.
const std::string& IdOf(const CharacterView& view) {
    static const std::string none;
    return view.CharacterModel() ? view.CharacterModel()->IdInGame : none;
}

// The hit stage at `index`, or null when there is none.
template <class Config>
const BattleEffect::HitFxGroup* HitGroup(const std::optional<Config>& config, int index) {
    // With two stages, indices 0 and 1 give a stage while -1 and 2 give null. A non-null result
    // also proves that the config is present, which the callers rely on when they read HitAffectTo
    // afterwards. The pointer leads into the config and must not be kept beyond it.
    if (!config || index < 0 || static_cast<size_t>(index) >= config->HitFxGroups.size())
        return nullptr;
    return &config->HitFxGroups[static_cast<size_t>(index)];
}

// Players look along the positive z axis and enemies are turned half round to meet them;
// TransitionBattle picks its walking direction by the same rule.
Engine::Quaternion TeamRotation(const Model::CharacterModel& model) {
    return model.TeamId == Define::IdTeam::Enemy ? Engine::Quaternion::Euler(0, 180, 0)
                                                 : Engine::Quaternion::identity;
}

}  // namespace

// --- Spawning and the model -------------------------------------------------------------------------

void CharacterView::Spawn(std::shared_ptr<Model::CharacterModel> model) {
    if (!model)
        return;
    characterModel = std::move(model);
    const Model::CharacterModel& data = *characterModel;
    // This has to come before ResetData, because it binds the animator which ResetData then puts
    // into "idle".
    Change3DModel(data);
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->ResetData();
    targetDir = transform().forward();

    if (data.TeamId == Define::IdTeam::Player) {
        // A panel already held is kept on a respawn and merely gets the new data; the screen is
        // asked for one when there is none.
        if (!playerViewInfo) {
            if (ISceneBossBattle* screen = ISceneBossBattle::Instance())
                playerViewInfo = screen->InitPlayerView();
        }
        if (IPlayerViewInfo* panel = playerViewInfo.Get())
            panel->InitData(data);
    }

    // The object's name carries the in-game id. DoActionPlaySkill compares it with the target id
    // to recognise a skill aimed at the caster, so renaming the object would break that test.
    gameObject().SetName(data.IdInGame);

    ICharacterBar* bar = currentCharacterBar.Get();
    if (!bar || bar->IsMainBoss != data.IsBoss) {
        // A bar of the other kind goes back to the HUD before the right kind is taken.
        RemoveData();
        if (IInGameMenu* hud = IInGameMenu::Instance())
            currentCharacterBar = hud->InitCharacterBar(data.IsBoss);
        bar = currentCharacterBar.Get();
    }
    if (bar) {
        // A boss's bar gets the config id, another fighter's an empty string. The bar starts
        // hidden and appears through ShowCharacterBar, for instance when a status is added.
        bar->InitData(*this, data.IsBoss ? data.IdInConfig : std::string());
        bar->gameObject().SetActive(false);
    }

    // PlayParticleConfig and LaunchProjectile read this scale back, so effects and projectiles
    // grow with the fighter.
    transform().localScale = Engine::Vector3::one * data.ScaleCharacter;
    transform().SetPosition(data.Position);
    transform().SetRotation(TeamRotation(data));
    // Taken again now that the rotation is set; with the direction read further up, LateUpdate
    // would turn the fighter away from its starting pose.
    targetDir = transform().forward();

    // A death routine still waiting from the previous life would deactivate the object of the
    // fighter just spawned.
    if (coroutineDie && viewManager)
        viewManager->StopCorountineView(coroutineDie);
    coroutineDie = {};

    refSkillEffectObjects.clear();
    refSkillCoroutines.clear();
    refNormalAttackEffectObjects.clear();
    refNormalAttackCorountines.clear();

    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->InitStatusTextQueueBlock(*this);
}

void CharacterView::Change3DModel(const Model::CharacterModel& model) {
    if (Character3DModel* held = currentCharacter3DModel.Get()) {
        const bool heldMain = currentConfigId == MainConfigId;
        // The main character replaces any hero's model but keeps its own. A hero replaces the main
        // character's model or that of another config id. Holding "Main" and asking for a hero
        // gives true; holding a hero and asking for the same config id gives false, and the model
        // is used again.
        const bool replace = model.IsMainChar() ? !heldMain : heldMain || currentConfigId != model.IdInConfig;
        if (replace) {
            // The resources are given back while the model is still alive, with `includeMain` true
            // so that the main character's parts go as well. Clearing the reference afterwards is
            // what makes the next block put up a new model.
            Character3DModelSetup::UnRefResource(*held, true);
            held->gameObject().SetActive(false);
            GetWorld().Destroy(held->gameObject());
            currentCharacter3DModel = nullptr;
        }
    }
    if (!currentCharacter3DModel) {
        Engine::Guarded([&] { return "showing the model of \"" + model.IdInGame + "\""; },
                        [&] {
                            Character3DModel* prototype =
                                model.IsMainChar()
                                    ? Utils::InternalResourceManager::LoadMainCharacterBase()
                                    : Utils::InternalResourceManager::LoadFollower(model.IdInConfig);
                            // Without a prototype the reference stays null, and the function
                            // returns further down before InitData and SetAnimator.
                            if (!prototype) {
                                Engine::Log::Error("CharacterView: no model for \"" + model.IdInGame + "\"");
                                return;
                            }
                            // The copy is made a child of the view's transform, so it moves,
                            // scales and is hidden together with the view.
                            currentCharacter3DModel = Engine::Instantiate(*prototype, &transform());
                        });
    }
    // Written even when loading failed. The id is compared only while a model is held, so the next
    // call tries to load again whatever stands here.
    currentConfigId = model.IsMainChar() ? std::string(MainConfigId) : model.IdInConfig;
    Character3DModel* shown = currentCharacter3DModel.Get();
    if (!shown)
        return;
    // Runs for a kept model too, since the same model may now have to show a different
    // description.
    Character3DModelSetup::InitData(*shown, model, true);
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->SetAnimator(shown->BaseAnimator.Get());
}

// --- Bar, panel, whole view ---------------------------------------------------------------------

void CharacterView::ShowCharacterBar(bool isShow) {
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->gameObject().SetActive(isShow);
}

void CharacterView::RemoveData() {
    // The bar is not destroyed: it is hidden, marked free and forgotten. Until Spawn takes another
    // one, the handlers find no bar and skip that part.
    if (ICharacterBar* bar = currentCharacterBar.Get()) {
        bar->gameObject().SetActive(false);
        bar->IsFree = true;
    }
    currentCharacterBar = nullptr;
}

void CharacterView::ShowCharacterModel3D(bool isShow) {
    // Switches the whole view object, not just the model. ShowPlayerViewInfo looks at the same
    // activity, so the view has to be shown before its panel can be.
    gameObject().SetActive(isShow);
}

void CharacterView::ShowPlayerViewInfo(bool isShow) {
    IPlayerViewInfo* panel = playerViewInfo.Get();
    if (!panel)
        return;
    // The buttons of an inactive fighter are hidden even when the caller asks to show them.
    if (!gameObject().activeInHierarchy() || !isShow) {
        panel->HideButtonSkill();
        return;
    }
    const int slot = characterModel ? characterModel->SlotIndex : 0;
    // Slot 0 goes to place 1 and slot 2 to place 0, so from the first place on the panels belong
    // to slots 2, 0, 3, 1 and 4. A slot outside 0 to 4 falls back to place 0 instead of reading
    // past the table.
    const int sibling = slot >= 0 && slot < 5 ? PanelSiblingBySlot[slot] : 0;
    panel->transform().SetSiblingIndex(sibling);
    panel->ShowButtonSkill();
}

void CharacterView::RemovePlayerViewInfo() {
    if (IPlayerViewInfo* panel = playerViewInfo.Get()) {
        // Like the bar, the panel is hidden and let go rather than destroyed; a player fighter
        // asks the screen for a panel again at its next Spawn.
        panel->gameObject().SetActive(false);
        panel->gameObject().SetName("Free");
    }
    playerViewInfo = nullptr;
}

void CharacterView::ResetAllStatusView() {
    // Status effects on the fighter and the entries on its bar are held in two places, so both
    // have to be emptied.
    if (StatusEffect::StatusManager* registry = StatusEffect::StatusManager::Instance())
        registry->RemoveAllStatus(*this);
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->RemoveAllStatus();
}

void CharacterView::SetParentCharacterBar(Engine::Transform* parent) {
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->transform().SetParent(parent);
}

Engine::Routine CharacterView::InteractSkillButton(float duration) {
    // The routine keeps its own reference to the panel. After the wait it touches nothing of the
    // view, which may be gone or hold another panel by then, and a panel that has vanished is
    // skipped.
    Engine::Ref<IPlayerViewInfo> panel = playerViewInfo;
    if (panel)
        panel->SetSkillButtonInteractable(false);
    co_yield Engine::WaitForSeconds{duration};
    if (panel)
        panel->SetSkillButtonInteractable(true);
}

// --- Locators and facing ------------------------------------------------------------------------

Engine::Transform* CharacterView::GetLocatorTransform(LocatorType type) const {
    // The base and the text locator do not depend on the model, so they are answered before the
    // check for one. Null tells the caller that the place does not exist; the effect and
    // projectile code then falls back to a fighter's own transform.
    if (type == LocatorType::Base)
        return &transform();
    if (type == LocatorType::TextLocator) {
        StageSeams* stage = GetWorld().TryGet<StageSeams>();
        return stage && stage->cameraTargetTransform ? stage->cameraTargetTransform() : nullptr;
    }
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (!model)
        return nullptr;
    switch (type) {
        case LocatorType::TopPoint:
            return model->LocatorTopPoint.Get();
        case LocatorType::HitPoint:
            return model->LocatorHitPoint.Get();
        case LocatorType::LeftHand:
            return model->LocatorLeftHand.Get();
        case LocatorType::RightHand:
            return model->LocatorRightHand.Get();
        case LocatorType::WeaponLeft:
            return model->LocatorLeftWeaponPoint.Get();
        case LocatorType::WeaponRight:
            return model->LocatorRightWeaponPoint.Get();
        case LocatorType::ExtraPoint:
            return model->LocatorExtraPoint.Get();
        default:
            return nullptr;
    }
}

void CharacterView::LateUpdate() {
    // During a walk TransitionBattle sets the rotation itself, and turning towards an old
    // targetDir here would work against it.
    if (characterState != CharacterState::Battle)
        return;
    // The direction is zero when the point to face was the fighter's own position; there is
    // nothing to turn to then, and the current facing stays.
    const Engine::Vector3 goal = targetDir.normalized();
    if (goal == Engine::Vector3::zero)
        return;
    const Engine::Vector3 forward = transform().forward();
    // The turn is spread over frames, by at most rotateSpeed times the frame time: with a speed of
    // 10 and a frame of 0.02 s that is a step of 0.2.
    const Engine::Vector3 turned =
        Engine::Vector3::RotateTowards(forward, goal, rotateSpeed * GetWorld().time().deltaTime, 0);
    // A zero vector gives no direction to look along, so LookRotation must not see one.
    if (turned.normalized() != Engine::Vector3::zero)
        transform().SetRotation(Engine::Quaternion::LookRotation(turned));
}

CharacterView* CharacterView::ViewOf(const std::string& id) const {
    // Null stands for both a missing manager and an unknown id, so callers have to test the result
    // before using it.
    return viewManager ? viewManager->GetCharacterView(id) : nullptr;
}

void CharacterView::FaceTowards(const Engine::Vector3& point) {
    // This sets the goal only; LateUpdate does the turning over the following frames.
    targetDir = (point - transform().position()).normalized();
}

// --- Command handlers ---------------------------------------------------------------------------

void CharacterView::DoActionMove(const Model::ActionMoveTo& action) {
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->SetRun(true);
    // The direction must be taken before the position is set. Afterwards the fighter would already
    // stand on TargetMove, the difference would be zero and the facing would not change.
    FaceTowards(action.TargetMove);
    transform().SetPosition(action.TargetMove);
}

void CharacterView::DoActionStopRun(const Model::ActionStopMove& action) {
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->SetRun(false);
    // A stop without a target, or with one that has no view, leaves the direction of the run in
    // place.
    if (!action.TargetCharacterId.empty()) {
        if (CharacterView* target = ViewOf(action.TargetCharacterId))
            FaceTowards(target->transform().position());
    }
}

void CharacterView::DoActionNormalAttack(const Model::ActionNormal::ActionNormalAttack& action) {
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->SetRun(false);
    CharacterView* target = ViewOf(action.TargetCharacterId);
    if (target)
        FaceTowards(target->transform().position());
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->TriggerAttack();
    // The lists are emptied but nothing is stopped: effects of the previous attack play on, and
    // the handles dropped here are out of reach of a later ForceStopAttack.
    refNormalAttackEffectObjects.clear();
    refNormalAttackCorountines.clear();
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (!model || !model->CurrentNormalAttackConfig || !viewManager)
        return;
    for (const BattleEffect::BeginFxGroup& group : model->CurrentNormalAttackConfig->BeginFxGroups) {
        // A group meant for the target is played on the attacker when the target has no view, so
        // the effect is not lost.
        CharacterView* on = group.AffectTo == FxAffectTo::Target && target ? target : this;
        // Type None keeps these opening effects without a hit sound, and `false` files the effect
        // objects in the normal attack's list.
        refNormalAttackCorountines.push_back(viewManager->PlayCoroutine(
            PlayGroupFx(group.TimeDelay, group.ParticlePlay, Engine::Ref<CharacterView>(on),
                        ActivePlayType::None, false)));
    }
}

void CharacterView::DoActionActiveNormalAttack(const Model::ActionNormal::ActionActiveNormalAttack& action) {
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (!model)
        return;
    const BattleEffect::HitFxGroup* group = HitGroup(model->CurrentNormalAttackConfig, action.ActiveIndex);
    if (!group)
        return;
    const bool toTarget = model->CurrentNormalAttackConfig->HitAffectTo == FxAffectTo::Target;
    // An effect on the attacker plays once, however many targets the action lists.
    if (!toTarget) {
        PlayParticleConfig(group->ParticlePlay, *this, ActivePlayType::NormalAttack);
        return;
    }
    const auto& times = action.ListProjectileMoveTime;
    // The first time decides for the whole list. With times 0.3 and 0.5 and three targets the
    // flights take 0.3, 0.5 and 0.3 s. With 0 and 0.5 nothing flies, and the hit effects play on
    // the targets at once.
    const float firstTime = times.empty() ? 0.0f : times.front();
    for (size_t i = 0; i < action.ListTargetIds.size(); ++i) {
        CharacterView* target = ViewOf(action.ListTargetIds[i]);
        if (!target)
            continue;
        if (firstTime > 0) {
            // One flight time per target; a shorter list lends its first time to the rest.
            const float moveTime = i < times.size() ? times[i] : firstTime;
            if (viewManager)
                viewManager->PlayCoroutine(PlayProjectileNormalHitEffect(
                    group->ProjectileConfigs, Engine::Ref<CharacterView>(target), moveTime));
        } else {
            PlayParticleConfig(group->ParticlePlay, *target, ActivePlayType::NormalAttack);
        }
    }
}

void CharacterView::DoActionPlaySkill(const Model::ActionPlaySkill& action) {
    const Character3DModel* model = currentCharacter3DModel.Get();
    // The clip and this object together identify the sound; ForceStopSkill passes the same pair to
    // end it.
    if (Sounds* sounds = Sounds::Instance(); sounds && model)
        sounds->PlayCombatSound(model->SkillAudioClip, TeamOf(characterModel.get()), &gameObject());
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->SetRun(false);
    CharacterView* target = ViewOf(action.TargetCharacterId);
    // A fighter that casts on itself keeps its facing, as there is no direction to its own
    // position.
    if (action.TargetCharacterId != gameObject().name() && target)
        FaceTowards(target->transform().position());
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->TriggerSkill();
    if (IPlayerViewInfo* panel = playerViewInfo.Get())
        panel->ActiveSkill();
    refSkillEffectObjects.clear();
    refSkillCoroutines.clear();
    if (!model || !model->CurrentSkillViewConfig || !viewManager)
        return;
    // Unlike those of a normal attack, these effects come with a hit sound, and `true` files them
    // as skill effects, which also hands them to the cinematic list.
    for (const BattleEffect::BeginFxGroup& group : model->CurrentSkillViewConfig->BeginFxGroups) {
        CharacterView* on = group.AffectTo == FxAffectTo::Target && target ? target : this;
        refSkillCoroutines.push_back(viewManager->PlayCoroutine(
            PlayGroupFx(group.TimeDelay, group.ParticlePlay, Engine::Ref<CharacterView>(on),
                        ActivePlayType::Skill, true)));
    }
}

void CharacterView::DoActionActiveSkillAoe(const Model::ActionActiveSkillAoe& action) {
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (!model)
        return;
    const BattleEffect::HitFxGroup* group = HitGroup(model->CurrentSkillViewConfig, action.ActiveIndex);
    if (!group)
        return;
    // A flight time comes before HitAffectTo: projectiles then go to the main target alone, and
    // TargetIds is not read. Without one, the effect plays on each listed target that has a view,
    // or once on the caster.
    if (action.ProjectileMoveTime > 0) {
        if (CharacterView* target = ViewOf(action.MainTargetId))
            PlayProjectileSkillActive(action.ActiveIndex, *target, action.ProjectileMoveTime);
    } else if (model->CurrentSkillViewConfig->HitAffectTo == FxAffectTo::Target) {
        for (const std::string& id : action.TargetIds) {
            if (CharacterView* target = ViewOf(id))
                PlayParticleConfig(group->ParticlePlay, *target, ActivePlayType::Skill);
        }
    } else {
        PlayParticleConfig(group->ParticlePlay, *this, ActivePlayType::Skill);
    }
}

void CharacterView::DoActionActiveSkillMultiTarget(const Model::ActionActiveSkillMultiTarget& action) {
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (!model)
        return;
    const BattleEffect::HitFxGroup* group = HitGroup(model->CurrentSkillViewConfig, action.ActiveIndex);
    if (!group)
        return;
    const bool toTarget = model->CurrentSkillViewConfig->HitAffectTo == FxAffectTo::Target;
    // Every entry decides for itself, so one action may mix flights with immediate hits. An effect
    // on the caster is played once per entry, even when that entry's target has no view.
    for (const Model::Projectile& info : action.ListTargetInfos) {
        CharacterView* target = ViewOf(info.CurrentTargetCharId);
        if (info.MoveTime > 0) {
            if (target)
                PlayProjectileSkillActive(action.ActiveIndex, *target, info.MoveTime);
        } else if (toTarget) {
            if (target)
                PlayParticleConfig(group->ParticlePlay, *target, ActivePlayType::Skill);
        } else {
            PlayParticleConfig(group->ParticlePlay, *this, ActivePlayType::Skill);
        }
    }
}

void CharacterView::DoActionMoveBounce(const Model::ActionMoveBounceProjectile& action) {
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (!model || !model->CurrentSkillViewConfig || !viewManager)
        return;
    CharacterView* from = ViewOf(action.IdFrom);
    CharacterView* target = ViewOf(action.IdTarget);
    if (!target)
        return;
    // `from` may be null here, in which case PlayProjectileConfig starts the flight at this
    // fighter. A missing target has already ended the handler, as there would be nowhere to fly.
    viewManager->PlayCoroutine(PlayProjectileConfig(model->CurrentSkillViewConfig->BounceConfig,
                                                    Engine::Ref<CharacterView>(from),
                                                    Engine::Ref<CharacterView>(target), action.MoveTime));
}

void CharacterView::DoActionTakeDamage(const Model::ActionTakeDamage& action) {
    // Bar, panel and HUD are told independently of one another, so a fighter without a panel still
    // shows the loss on the others.
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->OnTakeDamage(action);
    if (IPlayerViewInfo* panel = playerViewInfo.Get())
        panel->OnTakeDamage(action);
    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->OnHpLost(action, *this);
}

void CharacterView::DoActionHealHp(const Model::ActionHealHP& action) {
    if (Sounds* sounds = Sounds::Instance())
        sounds->PlayHealSound(TeamOf(characterModel.get()), &gameObject());
    if (IPlayerViewInfo* panel = playerViewInfo.Get())
        panel->OnHealHP(action);
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->OnHealHP(action);
    if (StatusEffect::StatusManager* registry = StatusEffect::StatusManager::Instance())
        registry->PlayActionEffect(Define::ActionCharacter::HealHp, *this);
    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->OnHealHp(action, *this);
}

void CharacterView::DoActionUpdateDungeonBoss(const Model::ActionUpdateDungeonBoss& action) {
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->UpdateDungeonBossBar(action.CurrentHp, action.CurrentMaxHp);
}

void CharacterView::DoActionDie(const Model::ActionDie& /*action*/) {
    if (Sounds* sounds = Sounds::Instance(); sounds && characterModel)
        sounds->PlayDieSound(characterModel->Race, characterModel->Sex, TeamOf(characterModel.get()),
                             &gameObject());
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->TriggerDead();
    if (viewManager) {
        // A second death before the first routine ended replaces it, so the fighter fades once.
        if (coroutineDie)
            viewManager->StopCorountineView(coroutineDie);
        coroutineDie = {};
        // The routine waits for the length of the death clip before it hides the object, so the
        // animation started above can be seen.
        coroutineDie = viewManager->PlayCoroutine(DieEffect());
    }
    if (IPlayerViewInfo* panel = playerViewInfo.Get())
        panel->DisableSkillWhenPlayerDie();
    // What belongs to the living fighter goes at once, without waiting for the death routine: the
    // bar, running skill and attack effects, and statuses.
    ShowCharacterBar(false);
    ForceStopSkill();
    ForceStopAttack();
    ResetAllStatusView();
}

void CharacterView::DoActionAddStatus(const Model::ActionAddStatus& action) {
    // A status the skill document lacks is told with a log line and sounds as a buff, the kind a
    // status is when nothing says otherwise.
    Define::StatusBehaviorType behaviour = Define::StatusBehaviorType::Positive;
    // Without a core manager there is no document to search, and the status is then treated like
    // an unknown one.
    const Server::SkillManager* skills = coreManager ? coreManager->GetBattleData().SkillManager : nullptr;
    bool known = false;
    if (skills) {
        if (auto found = skills->DictStatus.find(action.StatusId); found != skills->DictStatus.end()) {
            behaviour = found->second.StatusBehavior;
            known = true;
        }
    }
    if (!known)
        Engine::Log::Warning("CharacterView: status \"" + action.StatusId +
                             "\" is not in the skill document; it sounds as a buff");
    if (Sounds* sounds = Sounds::Instance())
        sounds->PlayStatusSound(behaviour, TeamOf(characterModel.get()), &gameObject());
    // Spawn leaves the bar hidden, so it is shown here for the new status to be visible.
    ShowCharacterBar(true);
    if (StatusEffect::StatusManager* registry = StatusEffect::StatusManager::Instance())
        registry->AddStatus(action.StatusId, *this);
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->AddStatus(action.StatusId, action.Stack);
    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->ShowStatusText(action.StatusId, action.Stack, *this);
}

void CharacterView::DoActionRemoveStatus(const Model::ActionRemoveStatus& action) {
    if (StatusEffect::StatusManager* registry = StatusEffect::StatusManager::Instance())
        registry->RemoveStatus(action.StatusId, *this);
    if (ICharacterBar* bar = currentCharacterBar.Get())
        bar->RemoveStatus(action.StatusId);
}

void CharacterView::DoUpdateCooldownSkill(const Model::ActionNormal::ActionUpdateCooldownSkill& action) {
    if (IPlayerViewInfo* panel = playerViewInfo.Get())
        panel->UpdateCooldownSkill(action.PercentCooldown, action.IsSkillReady);
}

void CharacterView::DoActionStopAttack(const Model::ActionNormal::ActionStopAttack& /*action*/) {
    ForceStopAttack();
}

void CharacterView::DoActionStopSkill(const Model::ActionNormal::ActionStopSkill& /*action*/) {
    ForceStopSkill();
}

void CharacterView::DoActionActiveInstanceSkill(Define::InstanceSkillType type) {
    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->ShowStatusText(type, *this);
}

void CharacterView::DoActionAddModifyStat(Define::StatType stat) {
    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->ShowStatusText(stat, *this);
}

// --- Stopping -----------------------------------------------------------------------------------

void CharacterView::ForceStopSkill() {
    const Character3DModel* model = currentCharacter3DModel.Get();
    if (Sounds* sounds = Sounds::Instance(); sounds && model)
        sounds->StopCombatSound(model->SkillAudioClip, &gameObject());
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->TriggerStopSkill();
    // Stopping the routines catches groups still waiting out their delay; the loop after it
    // switches off effects already playing. Projectile routines are not kept in this list, so a
    // projectile in flight carries on. Calling this with nothing running only sends the sound and
    // animation stops.
    for (Engine::RoutineHandle handle : refSkillCoroutines) {
        if (handle && viewManager)
            viewManager->StopCorountineView(handle);
    }
    for (const Engine::Ref<EffectObject>& effect : refSkillEffectObjects) {
        if (EffectObject* live = effect.Get())
            live->OffAnim();
    }
}

void CharacterView::ForceStopAttack() {
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->TriggerStopAttack();
    // The same two steps as for a skill, on the normal attack's own lists, so that stopping one
    // does not cut off the effects of the other.
    for (Engine::RoutineHandle handle : refNormalAttackCorountines) {
        if (handle && viewManager)
            viewManager->StopCorountineView(handle);
    }
    for (const Engine::Ref<EffectObject>& effect : refNormalAttackEffectObjects) {
        if (EffectObject* live = effect.Get())
            live->OffAnim();
    }
}

// --- Effects and projectiles --------------------------------------------------------------------

EffectObject* CharacterView::PlayParticleConfig(const ParticlePlayConfig& config, CharacterView& mainLocator,
                                                ActivePlayType type) {
    // The hit sound further down belongs to the effect: a config without a prefab is silent as
    // well.
    if (!config.ParticlePrefab)
        return nullptr;
    if (type != ActivePlayType::None && characterModel) {
        if (Sounds* sounds = Sounds::Instance()) {
            const Server::Enum::TypeAttack kind =
                type == ActivePlayType::NormalAttack ? characterModel->AttackType : characterModel->SkillType;
            // The side is that of the fighter the effect is played on, and the attacker's own when
            // that fighter has no description.
            const int side = mainLocator.CharacterModel() ? TeamOf(mainLocator.CharacterModel().get())
                                                          : TeamOf(characterModel.get());
            sounds->PlayHitSound(kind, side, &gameObject());
        }
    }
    // A locator the model lacks is replaced by the fighter's root, so the effect still appears,
    // though less exactly placed.
    Engine::Transform* place = mainLocator.GetLocatorTransform(config.TypeLocator);
    if (!place)
        place = &mainLocator.transform();
    // By default the effect stays where it was started. Follow attaches it to the locator's
    // position, and FollowAndRotate to its rotation too.
    EffectSetting setting(place->position());
    if (config.TypeFollow == FollowType::Follow)
        setting = EffectSetting(place->position(), place);
    else if (config.TypeFollow == FollowType::FollowAndRotate)
        setting = EffectSetting(place->position(), place, true);
    // The text locator is the stage's camera target and not part of a fighter, so the effect is
    // raised by 4 units there and does not take the fighter's scale. Elsewhere the x scale is
    // enough, since Spawn scales all axes alike.
    if (config.TypeLocator == LocatorType::TextLocator)
        setting.Position += Engine::Vector3::up * 4;
    else
        setting.Scale = mainLocator.transform().localScale.x;
    EffectManager* effects = EffectManager::Instance();
    // Null without an effect manager, even though the sound may have been played already; callers
    // must check the result.
    return effects ? effects->PlayWithHandle(config.ParticlePrefab, setting) : nullptr;
}

Engine::GameObject* CharacterView::LaunchProjectile(const ProjectileConfig& config, Engine::Transform& start,
                                                    CharacterView& target, float moveTime) {
    External::PoolManager* pools = External::PoolManager::Instance();
    // viewManager is tested before an object is taken from the pool, because without it no routine
    // could move the projectile.
    if (!config.ProjectilePrefab || !pools || !viewManager)
        return nullptr;
    BattleEffect::ProjectileObject* projectile =
        pools->GetFreeObject<BattleEffect::ProjectileObject>(config.ProjectilePrefab);
    if (!projectile)
        return nullptr;
    Engine::Transform& body = projectile->transform();
    body.SetPosition(start.position());
    body.SetRotation(start.rotation());
    // The size follows the fighter that launches, not the one being hit.
    body.localScale = transform().localScale;
    // Flights go to the hit point; a target without one is hit at its root.
    Engine::Transform* aim = target.GetLocatorTransform(LocatorType::HitPoint);
    if (!aim)
        aim = &target.transform();
    // Param1 matters to the arrow flight alone; the direct one needs just the aim and the time.
    if (config.TypeMove == BattleEffect::MoveType::Arrow)
        viewManager->PlayCoroutine(projectile->MoveArrowType(*aim, config.Param1, moveTime));
    else
        viewManager->PlayCoroutine(projectile->MoveDirect(*aim, moveTime));
    return &projectile->gameObject();
}

void CharacterView::HandToCinematic(Engine::GameObject* object) {
    // Null is accepted so that the result of LaunchProjectile can be passed straight in, even when
    // nothing was launched.
    if (!object)
        return;
    StageSeams* stage = GetWorld().TryGet<StageSeams>();
    if (stage && stage->addToCinematicEffectList)
        stage->addToCinematicEffectList(*object);
}

// The configs come by value because the routine outlives the call: the model they were read from
// may be replaced during the delay. The two views are held as references that turn null once a
// view is gone.
Engine::Routine CharacterView::PlayGroupFx(float timeDelay, std::vector<ParticlePlayConfig> configs,
                                           Engine::Ref<CharacterView> mainLocator, ActivePlayType type,
                                           bool isSkillFx) {
    Engine::Ref<CharacterView> self(this);
    if (timeDelay > 0)
        co_yield Engine::WaitForSeconds{timeDelay};
    // Either fighter may have been removed during the wait, so both are tested before any member
    // is touched.
    if (!self || !mainLocator)
        co_return;
    for (const ParticlePlayConfig& config : configs) {
        EffectObject* effect = PlayParticleConfig(config, *mainLocator, type);
        if (!effect || !self || !mainLocator)
            continue;
        // The kept references are what the ForceStop methods go through. Skill effects are given
        // to the stage's cinematic list besides, while those of a normal attack are not.
        if (isSkillFx) {
            HandToCinematic(&effect->gameObject());
            refSkillEffectObjects.emplace_back(effect);
        } else {
            refNormalAttackEffectObjects.emplace_back(effect);
        }
    }
}

Engine::Routine CharacterView::PlayProjectileConfig(ProjectileConfig config,
                                                    Engine::Ref<CharacterView> baseMove,
                                                    Engine::Ref<CharacterView> target, float moveTime) {
    Engine::Ref<CharacterView> self(this);
    // Callers pass null for the ordinary case in which the projectile starts at this fighter; a
    // bounce names the fighter it leaves from.
    if (!baseMove)
        baseMove = self;
    if (!target)
        co_return;
    // Nothing flies when start and target are the same fighter, or when there is no prefab. The
    // wait and the hit effect still follow: with a time of 0.4 s the effect comes after 0.4 s in
    // either case.
    if (IdOf(*baseMove) != IdOf(*target) && config.ProjectilePrefab) {
        Engine::Transform* start = baseMove->GetLocatorTransform(config.StartPoint);
        if (!start)
            start = &transform();
        HandToCinematic(LaunchProjectile(config, *start, *target, moveTime));
    }
    // The wait equals the flight time, so that the hit effect comes as the projectile arrives.
    co_yield Engine::WaitForSeconds{moveTime};
    if (!self || !target)
        co_return;
    if (EffectObject* effect = PlayParticleConfig(config.ParticlePlay, *target, ActivePlayType::Skill))
        HandToCinematic(&effect->gameObject());
}

void CharacterView::PlayProjectileSkillActive(int indexActive, CharacterView& target, float moveTime) {
    const Character3DModel* model = currentCharacter3DModel.Get();
    const BattleEffect::HitFxGroup* group =
        model ? HitGroup(model->CurrentSkillViewConfig, indexActive) : nullptr;
    if (!group || !viewManager)
        return;
    // Each config runs in a routine of its own with its own copy, so several projectiles of one
    // stage fly side by side.
    for (const ProjectileConfig& config : group->ProjectileConfigs)
        viewManager->PlayCoroutine(
            PlayProjectileConfig(config, nullptr, Engine::Ref<CharacterView>(&target), moveTime));
}

Engine::Routine CharacterView::PlayProjectileNormalHitEffect(std::vector<ProjectileConfig> projectiles,
                                                             Engine::Ref<CharacterView> target,
                                                             float moveTime) {
    Engine::Ref<CharacterView> self(this);
    if (!target)
        co_return;
    // All projectiles leave together and share one wait. A config without a projectile prefab is
    // skipped here, but its hit effect is still played with the others after the wait.
    for (const ProjectileConfig& config : projectiles) {
        if (!config.ProjectilePrefab)
            continue;
        Engine::Transform* start = GetLocatorTransform(config.StartPoint);
        if (!start)
            start = &transform();
        LaunchProjectile(config, *start, *target, moveTime);
    }
    co_yield Engine::WaitForSeconds{moveTime};
    if (!self || !target)
        co_return;
    for (const ProjectileConfig& config : projectiles)
        PlayParticleConfig(config.ParticlePlay, *target, ActivePlayType::NormalAttack);
}

Engine::Routine CharacterView::DieEffect() {
    Engine::Ref<CharacterView> self(this);
    // Without an animation component, or before a model with a "dead" clip was bound, the wait is
    // 0.
    const float wait = characterAnimation ? characterAnimation->DeadAnimTime : 0.0f;
    co_yield Engine::WaitForSeconds{wait};
    if (!self)
        co_return;
    // The effect is asked for while the object is still active; the next step hides the whole
    // view.
    if (StatusEffect::StatusManager* registry = StatusEffect::StatusManager::Instance())
        registry->PlayActionEffect(Define::ActionCharacter::Die, *this);
    gameObject().SetActive(false);
    // The finished routine's handle is dropped, so a later Spawn or death does not try to stop it.
    coroutineDie = {};
}

// --- The walk between fights --------------------------------------------------------------------

void CharacterView::RandomizeTransitionValue() {
    // Without a random source the fighter walks straight on, and the next draw is due after a
    // second.
    if (!random) {
        timeDelayChange = 1;
        dirChange = Engine::Vector3::zero;
        return;
    }
    timeDelayChange = random->Range(1.0f, 1.5f);
    // The drift is flattened to the ground before it is scaled: a draw of (0.5, 0.7, 0) with a
    // factor of 2 becomes (1, 0, 0), one unit sideways per second. It holds until the next draw, 1
    // to 1.5 s later.
    Engine::Vector3 drift = random->insideUnitSphere();
    drift.y = 0;
    dirChange = drift * random->Range(1.0f, 2.0f);
}

Engine::Task<void> CharacterView::TransitionBattle(float speed, Engine::Vector3 target) {
    Engine::Ref<CharacterView> self(this);
    ShowCharacterBar(false);
    // One walk at a time: a walk still under way ends as cancelled.
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    // Each walk gets a fresh source and keeps its own token, so cancelling the old walk does not
    // touch the new one.
    cancellationTokenSource = std::make_shared<Engine::CancellationTokenSource>();
    const Engine::CancellationToken token = cancellationTokenSource->Token();
    // A correction still running from the previous walk would keep pulling the fighter to the old
    // target.
    tweenMove.Kill();
    tweenMove = {};
    characterState = CharacterState::Transition;
    if (CharacterAnimation* animation = characterAnimation.Get()) {
        animation->ResetData();
        animation->SetRun(true);
    }
    const bool enemy = characterModel && characterModel->TeamId == Define::IdTeam::Enemy;
    transform().SetRotation(enemy ? Engine::Quaternion::Euler(0, 180, 0) : Engine::Quaternion::identity);

    Engine::Vector3 currentPos = transform().position();
    // Zero makes the first step of the loop draw a drift at once.
    timeDelayChange = 0;
    dirChange = Engine::Vector3::zero;
    Engine::Vector3 currentDeltaPos;
    float timeCorrect = MaxCorrectTime;
    // Only the distance along z counts. With 10 units at speed 2 the walk takes 5 s, 3 of free
    // movement and 2 of correction. With 3 units it takes 1.5 s, all of it correction. A speed of
    // 0 or less gives 0 for both, and the fighter is put on its target without a walk.
    const float walkTime = speed > 0 ? std::fabs(target.z - currentPos.z) / speed : 0.0f;
    float timeFreeMove = 0;
    if (walkTime > MaxCorrectTime)
        timeFreeMove = walkTime - MaxCorrectTime;
    else
        timeCorrect = walkTime;
    const Engine::Vector3 road = enemy ? Engine::Vector3::back : Engine::Vector3::forward;

    while (timeFreeMove > 0 && !token.IsCancellationRequested()) {
        const float dt = GetWorld().time().deltaTime;
        if (timeDelayChange <= 0)
            RandomizeTransitionValue();
        // The drift is summed apart from the road, so wandering does not alter the progress along
        // currentPos.
        currentDeltaPos += dirChange * dt;
        timeDelayChange -= dt;
        currentPos += road * (speed * dt);
        const Engine::Vector3 placed = currentPos + currentDeltaPos;
        transform().SetPosition(placed);
        // The drift is stopped, not reversed, so the fighter may stand slightly beyond the limit
        // until a later draw or the correction brings it back.
        if (placed.x <= -DriftLimitX || placed.x >= DriftLimitX)
            dirChange = Engine::Vector3::zero;
        timeFreeMove -= dt;
        // After the last step there is no further wait, so the correction begins in the same
        // frame.
        if (timeFreeMove > 0) {
            co_await Engine::NextFrame(token);
            // The view may have been destroyed while the frame passed; the loop must not go on to
            // its members then.
            if (!self)
                co_return;
        }
    }
    // The loop also ends on a cancel. Throwing here keeps a cancelled walk from starting the
    // correction and moving the fighter after all.
    token.ThrowIfCancellationRequested();

    // The straight move takes out the sideways drift and covers the rest of the road. In the
    // example of 10 units at speed 2, about 4 units are left for 2 s, so the pace stays roughly
    // the same.
    tweenMove = Engine::Tweens::Move(transform(), target, timeCorrect).SetEase(Engine::Ease::Linear);
    co_await Engine::Delay(static_cast<double>(timeCorrect) * 1000.0, token);
    if (!self)
        co_return;
    // The wait may end in the frame's task step, before the tween's last step: the fighter stands on
    // its place when the walk completes.
    tweenMove.Kill(true);
    tweenMove = {};
    transform().SetPosition(target);
    if (CharacterAnimation* animation = characterAnimation.Get())
        animation->SetRun(false);
    // From here on LateUpdate turns the fighter again.
    characterState = CharacterState::Battle;
}

void CharacterView::CancelTransitionBattle() {
    // Killed without completing, unlike at the end of a walk, so the fighter stays where it is
    // instead of jumping to the target. The cancel then ends the walk waiting on the token.
    tweenMove.Kill();
    tweenMove = {};
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
}

}  // namespace Brennic::Game::View
