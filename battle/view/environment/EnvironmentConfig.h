#pragma once

#include <deque>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/media/Renderer.h"

namespace Brennic::Game::Config {

// The component of an environment's base scene ("s_" + environment id + "_base"): its sky, the
// names of its ground-group scenes (also their content resources) and its colour groups. It
// registers itself with the environment manager when its scene starts. Main thread only.
class EnvironmentConfig final : public Engine::Component {
public:
    // One tint of the environment.
    struct ColorConfig {
        Engine::Color FogColor;
        Engine::Color SkyboxColor;
        Engine::Color ObjectColor;
        Engine::Color TerrainColor;
    };

    static constexpr size_t RecentNames = 2;

    Engine::Ref<Engine::MeshRenderer> SkyboxObject;
    std::vector<std::string> RandomGroupName;
    // Written by the manager once the base scene has loaded; the scene data leaves it empty.
    std::string EnvironmentId;
    // The most recent picks, oldest first.
    std::deque<std::string> queueSceneName;
    std::vector<ColorConfig> ColorGroupConfig;
    // The picks' random numbers; seeded arbitrarily when the scene starts.
    Engine::Random random;

    // A ground group picked uniformly among those not picked by the last two picks, and remembered.
    // With fewer than three groups the pick may find no such group: it is then made among all of
    // them (logged once). Empty when the environment names no group.
    std::string GetRandomSceneName();
    // The group at `index`; the first for an index outside the list (empty for an empty list).
    std::string GetSceneNameByIndex(int index) const;

protected:
    void Awake() override;

private:
    bool fewGroupsLogged = false;
};
BOOST_DESCRIBE_STRUCT(EnvironmentConfig::ColorConfig, (), (FogColor, SkyboxColor, ObjectColor, TerrainColor))
BOOST_DESCRIBE_STRUCT(EnvironmentConfig, (), (SkyboxObject, RandomGroupName, EnvironmentId, ColorGroupConfig))

}  // namespace Brennic::Game::Config
