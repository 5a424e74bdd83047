#pragma once

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/media/ParticleSystem.h"

namespace Brennic::External::Effect {

// Fits a particle effect shown inside a 2D screen to that screen's scale: when its object is
// enabled, the particle renderer stops ignoring the canvas scaling and the object takes the local
// scale of the root canvas that contains it.
class UiParticleHelper final : public Engine::Component {
public:
    // The particle renderer for 2D screens on the same object, set when the effect is authored.
    Engine::Ref<Engine::UIParticleRenderer> currentParticleRenderer;

protected:
    void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(UiParticleHelper, (), (currentParticleRenderer))

}  // namespace Brennic::External::Effect
