#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace Brennic::Game::View::Cinematic {

// The component at the root of the boss-appearance template: the falling-meteor scene, one meteor
// and one light per boss slot, and the marks that pop up over the player's heroes. The template
// holds one mark; the camera rig adds clones up to ten, made from `NoticeMarkPrefab` (the same mark
// as a template of the bundle, since the engine copies objects only from templates). All set in the
// template.
class BossAppear final : public Engine::Component {
public:
    // Boss slots and marked heroes a boss appearance can show at most.
    static constexpr size_t BossSlots = 5;
    static constexpr size_t NoticeMarks = 10;

    Engine::Ref<Engine::GameObject> MeteorObjects;
    std::vector<Engine::Ref<Engine::GameObject>> FlyingMeteors;
    Engine::Ref<Engine::Transform> BaseLightEffectTransform;
    // The first child of each is the visible light of one boss slot.
    std::vector<Engine::Ref<Engine::GameObject>> LightEffects;
    Engine::Ref<Engine::Transform> BaseNoticeEffectTransform;
    std::vector<Engine::Ref<Engine::GameObject>> NoticeMark;
    Engine::TemplatePtr NoticeMarkPrefab;
};
BOOST_DESCRIBE_STRUCT(BossAppear, (),
                      (MeteorObjects, FlyingMeteors, BaseLightEffectTransform, LightEffects,
                       BaseNoticeEffectTransform, NoticeMark, NoticeMarkPrefab))

}  // namespace Brennic::Game::View::Cinematic
