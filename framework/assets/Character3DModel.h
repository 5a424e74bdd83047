#pragma once

#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "framework/assets/BattleEffectConfig.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioClip.h"

namespace Brennic::Game::View {

// The hero-model component carried by every hero template ("PRB_" + hero id) and by the main
// character's base template "PRB_base": the attachment points effects and weapons hang on, the
// animator, the effect configurations of the normal attack and active skill with the skill's sound,
// the pre-warming and release of the pools those configurations feed, and which hero it shows. The
// locators, animator, configurations and sound are authored in the template; the battle
// presentation dresses the main character's model at run time.
class Character3DModel : public Engine::Component {
public:
    // Attachment points; any may be absent.
    Engine::Ref<Engine::Transform> LocatorRightHand;
    Engine::Ref<Engine::Transform> LocatorLeftHand;
    Engine::Ref<Engine::Transform> LocatorTopPoint;
    Engine::Ref<Engine::Transform> LocatorHitPoint;
    Engine::Ref<Engine::Transform> LocatorLeftWeaponPoint;
    Engine::Ref<Engine::Transform> LocatorRightWeaponPoint;
    Engine::Ref<Engine::Transform> LocatorExtraPoint;
    Engine::Ref<Engine::Animator> BaseAnimator;
    // Either may be absent.
    std::optional<BattleEffect::NormalAttackConfig> CurrentNormalAttackConfig;
    std::optional<BattleEffect::SkillViewConfig> CurrentSkillViewConfig;
    Engine::AudioClipPtr SkillAudioClip;
    // The hero's configuration id; empty for the main character.
    std::string followerId;

    bool IsMainChar() const { return followerId.empty(); }
    const std::string& FollowerId() const { return followerId; }

    // Registers and tops up to 5 the pool of every effect and projectile template of both
    // configurations, in the order they list them (the skill first, its bounce last); absent
    // templates are skipped. Effects and projectiles of a model play only once this has run.
    void CachedData();
    // ClearData(CurrentSkillViewConfig, CurrentNormalAttackConfig).
    void ClearData();
    // Empties the pools fed by the two configurations (either may be null): every effect template
    // of their start and hit groups through the effect manager, every projectile template through the
    // object pools and its impact effect through the effect manager, in the order the configurations
    // list them (the skill's bounce last); absent templates are skipped.
    static void ClearData(const BattleEffect::SkillViewConfig* skillViewConfig,
                          const BattleEffect::NormalAttackConfig* normalAttackConfig);
};
BOOST_DESCRIBE_STRUCT(Character3DModel, (),
                      (LocatorRightHand, LocatorLeftHand, LocatorTopPoint, LocatorHitPoint,
                       LocatorLeftWeaponPoint, LocatorRightWeaponPoint, LocatorExtraPoint, BaseAnimator,
                       CurrentNormalAttackConfig, CurrentSkillViewConfig, SkillAudioClip))

}  // namespace Brennic::Game::View
