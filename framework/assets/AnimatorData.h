#pragma once

#include <memory>

#include <boost/describe.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"

namespace Brennic::Game::View {

// The component of an animation-override part ("PRB_" + sex + "_anim_" + weapon type): the override
// controller that replaces the base animator's clips for one weapon type. Handed out by the
// main-character part loader, never instantiated.
class AnimatorData : public Engine::Component {
public:
    std::shared_ptr<const Engine::RuntimeAnimatorController> AnimatorOverride;
};
BOOST_DESCRIBE_STRUCT(AnimatorData, (), (AnimatorOverride))

}  // namespace Brennic::Game::View
