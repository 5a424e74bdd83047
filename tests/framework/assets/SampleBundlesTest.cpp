/*
 * Builds the sample bundles from disk and checks that their content fits together. The fixture
 * first registers the component kinds the bundles may name, then parses the manifest that maps a
 * resource id to its bundle. Tests reach a bundle through Open(), which reads its file on first
 * use and shares it afterwards. One test walks the whole manifest, one follows the hero rows of
 * the configuration to their models and hit effects, and one asks the icon tables for known ids.
 */
#include <boost/json.hpp>
#include <fstream>

#include "framework/assets/AnimatorData.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/DownloadManifest.h"
#include "framework/assets/HeroModelKinds.h"
#include "framework/assets/TattooTexture.h"
#include "framework/effects/EffectManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/icons/IconManager.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Brennic::AssetBundle {
namespace {

namespace fs = std::filesystem;

// The kinds of later layers (the battle view's, the world map's), which this layer cannot name, stand
// in as empty components here; the battle view's own test of the sample bundles builds its kinds for
// real, and the world map's test builds its scene.
struct LaterLayerKind : Engine::Component {};
// These strings are the type names as they stand in the bundle data; a name that matches no
// registered kind would be logged as an unknown component type.
constexpr const char* kLaterLayerKinds[] = {"EnvironmentConfig",
                                            "EnvironmentObject",
                                            "EnvironmentParentModel",
                                            "StatusManager",
                                            "WorldMap3dScene",
                                            "NodeConfig",
                                            "Camera",
                                            "EventTrigger"};

// The committed sample bundles in data/bundles, as the content server serves them.
class SampleBundlesTest : public Engine::Testing::WorldTest {
protected:
    SampleBundlesTest() {
        // Kinds have to be registered before a bundle's templates are built, because the build
        // finds component types by their names.
        External::Effect::EffectManager::RegisterResources(world());
        Game::View::RegisterHeroModelKinds(world());
        Ui::IconManager::RegisterKinds(world());
        for (const char* kind : kLaterLayerKinds) {
            // The builder ignores the JSON it is given, so the data of these kinds is not checked
            // here. The same empty component serves the whole list.
            world().Get<Engine::BundleComponentTypes>().Register(
                kind, [](const Engine::Json::Value&, Engine::Json::Context&) {
                    return Engine::ComponentRecipe{[](Engine::GameObject& object) -> Engine::Component& {
                                                       return object.AddComponent<LaterLayerKind>();
                                                   },
                                                   {}};
                });
        }
        std::ifstream in(folder / "ResourceManifest.json");
        manifest = DownloadManifest::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Takes a resource id, not a bundle name. Resources of the same bundle get the same opened
    // bundle, because the map is keyed by the bundle name from the manifest.
    Engine::AssetBundlePtr Open(const std::string& resource) {
        const std::string& bundle = manifest.AssetResources.At(resource).BundleName;
        auto it = open.find(bundle);
        if (it == open.end())
            it = open.emplace(bundle, Engine::AssetBundle::Open(folder / bundle)).first;
        return it->second;
    }

    const fs::path folder = fs::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles";
    DownloadManifest manifest;
    std::map<std::string, Engine::AssetBundlePtr> open;
};

TEST_F(SampleBundlesTest, EveryListedResourceOpensAndBuilds) {
    // With an empty manifest the loops below would pass without checking anything.
    ASSERT_FALSE(manifest.BundleFiles.Empty());
    for (const auto& [name, content] : manifest.BundleFiles) {
        EXPECT_TRUE(DownloadManifest::IsSafeBundleName(name));
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    }
    for (const auto& [id, resource] : manifest.AssetResources) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(manifest.BundleFiles.ContainsKey(resource.BundleName));
        Engine::AssetBundlePtr bundle = Open(id);
        // A resource is either a template or a scene. When no template has its id, its path must
        // be among the scene paths of the bundle.
        if (Engine::TemplatePtr source = bundle->LoadTemplate(id)) {
            Engine::GameObject& made = Engine::Instantiate(source);
            EXPECT_EQ(made.name(), id);
        } else {
            const std::vector<std::string> scenes = bundle->GetAllScenePaths();
            EXPECT_NE(std::find(scenes.begin(), scenes.end(), resource.Path), scenes.end());
        }
    }
    // A component of an unknown type or another build error may still leave an object behind, so
    // the log is checked once everything has been built.
    EXPECT_FALSE(log().Contains("unknown component type"));
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SampleBundlesTest, EveryHeroHasAModelWhoseEffectsArePartOfItsBundle) {
    std::ifstream config(fs::path(EMBERLODE_SOURCE_DIR) / "data" / "config" / "config.json");
    const boost::json::value document =
        boost::json::parse(std::string(std::istreambuf_iterator<char>(config), {}));
    size_t heroes = 0;
    for (const auto& row : document.at("FollowerCharacter").as_array()) {
        const std::string id(row.at("followerId").as_string());
        SCOPED_TRACE(id);
        ++heroes;
        // The hero row gives the resource name: a followerId of CH01 leads to PRB_CH01, which is
        // both the manifest id and the object in the bundle.
        auto* model = Engine::TemplateComponent<Game::View::Character3DModel>(
            Open("PRB_" + id)->LoadTemplate("PRB_" + id));
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->CurrentNormalAttackConfig && model->CurrentSkillViewConfig);
        const auto& stage = model->CurrentNormalAttackConfig->HitFxGroups.at(0);
        // An attack with projectiles keeps its hit effect in the first projectile's configuration;
        // one without them keeps it in the stage itself.
        const Engine::TemplatePtr hit = stage.ProjectileConfigs.empty()
                                            ? stage.ParticlePlay.ParticlePrefab
                                            : stage.ProjectileConfigs[0].ParticlePlay.ParticlePrefab;
        ASSERT_NE(Engine::TemplateComponent<External::Effect::EffectObject>(hit), nullptr);
        // A timed effect with a duration of 0 is hidden at once, so a hero's hit would not be
        // seen.
        EXPECT_GT(Engine::TemplateComponent<External::Effect::EffectObject>(hit)->CustomDuration, 0.0f);

        Engine::GameObject& made = Engine::Instantiate(Open("PRB_" + id)->LoadTemplate("PRB_" + id));
        // The animator needs a frame to enter its first state before the length of that state can
        // be read.
        RunFrames(1);
        EXPECT_FLOAT_EQ(made.GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().length, 1.6f);
        EXPECT_NE(made.transform().Find("LocatorHitPoint"), nullptr);
    }
    // The fixed count catches lost rows, which the loop alone would pass over in silence. It has
    // to change whenever the configuration gains or loses a hero.
    EXPECT_EQ(heroes, 18u);

    auto* override = Engine::TemplateComponent<Game::View::AnimatorData>(
        Open("PRB_M_anim_W01")->LoadTemplate("PRB_M_anim_W01"));
    ASSERT_NE(override, nullptr);
    EXPECT_NE(override->AnimatorOverride, nullptr);
    EXPECT_NE(Engine::TemplateComponent<Game::View::TattooTexture>(Open("PRB_TT2")->LoadTemplate("PRB_TT2"))
                  ->Texture,
              nullptr);
}

TEST_F(SampleBundlesTest, TheIconTablesAnswerForTheSampleConfiguration) {
    // The icon manager is itself a bundled template, so its tables come from the sample data and
    // not from this test.
    Engine::GameObject& made = Engine::Instantiate(Open("IconManager")->LoadTemplate("IconManager"));
    Ui::IconManager& icons = *made.GetComponent<Ui::IconManager>();
    for (const char* hero : {"CH01", "LT01", "EM01"}) {
        EXPECT_NE(icons.GetCharacterSmallCard(hero), nullptr) << hero;
        EXPECT_NE(icons.GetCharacterBigCard(hero), nullptr) << hero;
        // This must be an ASSERT, as the next check dereferences the icon. The icon's texture area
        // has to be square, while the two cards just have to exist.
        ASSERT_NE(icons.GetCharacterIcon(hero), nullptr) << hero;
        EXPECT_EQ(icons.GetCharacterIcon(hero)->textureRect().width,
                  icons.GetCharacterIcon(hero)->textureRect().height);
    }
    for (const char* item : {"CUR1", "CUR12", "CHEST_EQUIP", "W0302"})
        EXPECT_NE(icons.GetItemIcon(item), nullptr) << item;
    EXPECT_NE(icons.GetMainCharacterIcon("W0302"), nullptr);
    EXPECT_NE(icons.GetRaceIcon(Server::Enum::RaceCharacterType::Transcended), nullptr);
    EXPECT_NE(icons.GetActiveSkillIcon("CB01-A2"), nullptr);
    EXPECT_NE(icons.GetActiveSkillIcon("B01-1"), nullptr);
}

}  // namespace
}  // namespace Brennic::AssetBundle
