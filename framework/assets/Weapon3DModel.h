#pragma once

#include <memory>
#include <vector>

#include <boost/describe.hpp>

#include "framework/assets/BattleEffectConfig.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/media/Renderer.h"

namespace Brennic::Game::View {

// The component of a main-character weapon part ("PRB_F_W..." / "PRB_M_W..."), handed out by the
// main-character part loader: the hand that holds the weapon, its own muzzle points and second
// piece, its renderers, and the effects of a main character holding it. Authored in the part.
class Weapon3DModel : public Engine::Component {
public:
    // The hand that holds the weapon.
    enum class LocatorUsing { LeftHand = 0, RightHand = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(LocatorUsing, LeftHand, RightHand)

    // Not read: the main character's animations come with an override part of their own.
    std::shared_ptr<const Engine::RuntimeAnimatorController> OverrideAnimatorController;
    float AttackAnimBaseTime = 0;
    // When set, they replace the model's weapon points while this weapon is held.
    Engine::Ref<Engine::Transform> LocatorLeftWeaponPoint;
    Engine::Ref<Engine::Transform> LocatorRightWeaponPoint;
    std::vector<Engine::Ref<Engine::MeshRenderer>> BaseMeshRenderers;
    LocatorUsing UsingLocator = LocatorUsing::LeftHand;
    // A second piece, moved to the other hand when the weapon is equipped and destroyed with it.
    Engine::Ref<Engine::GameObject> OffHand;
    BattleEffect::SkillViewConfig CurrentSkillViewConfig;
    BattleEffect::NormalAttackConfig CurrentNormalAttackConfig;
};
BOOST_DESCRIBE_STRUCT(Weapon3DModel, (),
                      (OverrideAnimatorController, AttackAnimBaseTime, LocatorLeftWeaponPoint,
                       LocatorRightWeaponPoint, BaseMeshRenderers, UsingLocator, OffHand,
                       CurrentSkillViewConfig, CurrentNormalAttackConfig))

}  // namespace Brennic::Game::View
