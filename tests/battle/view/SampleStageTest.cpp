/*
 * Loads the sample content through the resource manager and checks that it is complete. One test
 * walks the rows of the environment configuration, loads each base scene and then the ground
 * groups that scene names, and inspects the components on their root objects. The other builds the
 * names of body parts, weapons and animations and loads each one. Both read the log at the end, so
 * a component type unknown to the loader fails them wherever it turned up.
 */
#include <string>
#include <vector>

#include "battle/view/environment/EnvironmentManager.h"
#include "framework/assets/ResourceManager.h"
#include "framework/assets/Weapon3DModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/battle/view/StageFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

// The sample bundles as the stage uses them: every kind they carry is known, every environment of
// the configuration has its base scene and usable ground groups, and both sexes have every part of
// the starting classes and looks.
class SampleStageTest : public StageTest {
protected:
    SampleStageTest() {
        Ready();
        world().CreateObject("EnvironmentManager").AddComponent<Config::EnvironmentManager>();
    }
};

TEST_F(SampleStageTest, EveryEnvironmentOfTheConfigurationHasItsBaseSceneAndUsableGroundGroups) {
    AssetBundle::ResourceManager& resources = *AssetBundle::ResourceManager::Instance();
    for (const auto& row : Brennic::Testing::SampleConfig().EnvironmentConfig) {
        // Only the part before the first dash names the content, so "x-2" would give "x"; an id
        // without a dash is used whole, because substr then takes everything.
        const std::string id = row.environmentId.substr(0, row.environmentId.find('-'));
        SCOPED_TRACE(id);
        EXPECT_NE(resources.LoadObject(id), nullptr) << "the content group";
        // Loading runs over several frames. The scene is looked up only once the task has
        // completed, and the wait is an assertion because the lines after it use the scene.
        Engine::Task<void> base = resources.LoadScene("s_" + id + "_base", Engine::LoadSceneMode::Additive);
        ASSERT_TRUE(RunUntil([&] { return base.IsCompleted(); }, 10));
        Engine::Scene* scene = world().GetSceneByName("s_" + id + "_base");
        ASSERT_NE(scene, nullptr);
        auto* config = scene->GetRootGameObjects().front()->GetComponent<Config::EnvironmentConfig>();
        // Asserted rather than expected, since the component is dereferenced straight away.
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->EnvironmentId.empty());
        EXPECT_GE(config->RandomGroupName.size(), 3u);
        EXPECT_FALSE(config->ColorGroupConfig.empty());
        EXPECT_NE(config->SkyboxObject.Get(), nullptr);
        // The groups to load come from the scene just read, not from the configuration row. They
        // are loaded additively and nothing here unloads them, so the base scene and its config
        // stay valid throughout the loop.
        for (const std::string& group : config->RandomGroupName) {
            Engine::Task<void> load = resources.LoadScene(group, Engine::LoadSceneMode::Additive);
            ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 10));
            Engine::GameObject* root = world().GetSceneByName(group)->GetRootGameObjects().front();
            EXPECT_TRUE(root->name().starts_with(Config::EnvironmentManager::BaseGroupPrefix)) << group;
            auto* ground = root->GetComponent<Config::EnvironmentObject>();
            ASSERT_NE(ground, nullptr) << group;
            EXPECT_GT(ground->Length, 0);
            EXPECT_NE(ground->parentModel.Get(), nullptr);
            EXPECT_NE(ground->parentModelTemplate, nullptr);
        }
    }
    EXPECT_FALSE(log().Contains("unknown component type"));
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SampleStageTest, BothSexesHaveEveryPartOfTheStartingClassesAndLooks) {
    AssetBundle::ResourceManager& resources = *AssetBundle::ResourceManager::Instance();
    // Names are collected first and loaded in one loop at the end: 23 for each sex and 7 tattoos,
    // 53 in all. The weapons themselves are checked on the spot.
    std::vector<std::string> parts;
    for (const char* sex : {"M", "F"}) {
        const std::string prefix = std::string("PRB_") + sex + "_";
        for (int look = 1; look <= 7; ++look) {
            parts.push_back(prefix + "F" + std::to_string(look));
            parts.push_back(prefix + "HR" + std::to_string(look));
        }
        for (const char* item : {"A0101", "A0201", "A0301", "H0101", "H0201", "H0301"})
            parts.push_back(prefix + item);
        for (const char* weapon : {"W0101", "W0201", "W0501"}) {
            // A weapon has to do more than load: its template must also carry a Weapon3DModel.
            EXPECT_NE(Engine::TemplateComponent<Weapon3DModel>(resources.LoadObject(prefix + weapon)),
                      nullptr)
                << weapon;
            // Animations go by the first three characters of the weapon, so "W0101" asks for
            // "PRB_M_anim_W01".
            parts.push_back(prefix + "anim_" + std::string(weapon).substr(0, 3));
        }
    }
    // Tattoos carry no sex in their names, so they are added once, outside the loop over the
    // sexes.
    for (int tattoo = 1; tattoo <= 7; ++tattoo)
        parts.push_back("PRB_TT" + std::to_string(tattoo));
    // A missing part does not stop the loop, so one run names all that are missing.
    for (const std::string& part : parts)
        EXPECT_NE(resources.LoadObject(part), nullptr) << part;
    EXPECT_FALSE(log().Contains("unknown component type"));
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
