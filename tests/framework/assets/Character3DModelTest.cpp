/*
 * Checks the hero model component in three areas: filling and clearing the pools of its configured
 * templates, changing live colours and the tattoo texture, and rebinding an animator without
 * losing its parameters. The pool test loads a real template from a shelf bundle, while the colour
 * and animator tests build their objects directly in the world. Pools are observed from outside,
 * as children of the PoolManager's transform, so the tests depend on pooled objects being parented
 * there.
 */
#include "framework/assets/Character3DModel.h"

#include <string>
#include <vector>

#include "framework/effects/EffectManager.h"
#include "framework/pools/PoolManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/media/Renderer.h"
#include "tests/framework/assets/AssetsTest.h"

namespace Brennic::Game::View {
namespace {

// A hero whose two configurations name every kind of template slot: start groups (one effect of
// them left empty), hit stages with their own effect and projectiles (one without a projectile),
// and the skill's bounce.
constexpr const char* kHero = R"({"name": "heroes/walk", "objects": [
  {"name": "PRB_Walk", "components": [{"type": "Character3DModel",
    "CurrentSkillViewConfig": {
      "BeginFxGroups": [{"ParticlePlay": [{"ParticlePrefab": "FX_Begin"}, {}]}],
      "HitFxGroups": [{"ParticlePlay": {"ParticlePrefab": "FX_Stage"},
                       "ProjectileConfigs": [{"ProjectilePrefab": "PJ_Skill", "ParticlePlay": {"ParticlePrefab": "FX_Impact"}},
                                             {"ParticlePlay": {"ParticlePrefab": "FX_Impact"}}]}],
      "BounceConfig": {"ProjectilePrefab": "PJ_Bounce", "ParticlePlay": {"ParticlePrefab": "FX_Hop"}}},
    "CurrentNormalAttackConfig": {"HitFxGroups": [{"ProjectileConfigs": [{"ProjectilePrefab": "PJ_Arrow"}]}]}}]},
  {"name": "FX_Begin", "components": [{"type": "EffectObject"}]},
  {"name": "FX_Stage", "components": [{"type": "EffectObject"}]},
  {"name": "FX_Impact", "components": [{"type": "EffectObject"}]},
  {"name": "FX_Hop", "components": [{"type": "EffectObject"}]},
  {"name": "PJ_Skill"}, {"name": "PJ_Bounce"}, {"name": "PJ_Arrow"}]})";

// Puts the walking hero's bundle into the cache before each test; the tests that build their own
// objects just leave it unused.
class Character3DModelTest : public AssetBundle::Testing::AssetsTest {
protected:
    Character3DModelTest() {
        // AddBody lists no resources, so the hero's template has to be listed by hand, and both
        // must be on the shelf before UseShelf writes the cache and manifest.
        shelf.AddBody("heroes/walk", kHero);
        shelf.AddResource("PRB_Walk", "heroes/walk");
        UseShelf();
    }
    // Counts the pooled objects of one name. Objects already marked for destruction are left out,
    // since they can stay among the children until the frame ends.
    size_t Pooled(const std::string& name) const {
        size_t count = 0;
        for (Engine::Transform* child : External::PoolManager::Instance()->transform().children())
            count += child->gameObject().name() == name && !child->gameObject().IsDestroying();
        return count;
    }
};

TEST_F(Character3DModelTest, PreWarmingFillsFivePerTemplateOfBothConfigurationsAndClearingEmptiesThem) {
    Character3DModel* hero = Engine::TemplateComponent<Character3DModel>(resources().LoadObject("PRB_Walk"));
    ASSERT_NE(hero, nullptr);
    hero->CachedData();
    hero->CachedData();  // a pool never grows past what was asked
    // FX_Impact is named by two projectile entries and still gets five objects, and the empty
    // particle entry of the start group adds none.
    for (const char* name :
         {"FX_Begin", "FX_Stage", "FX_Impact", "FX_Hop", "PJ_Skill", "PJ_Bounce", "PJ_Arrow"})
        EXPECT_EQ(Pooled(name), 5u) << name;
    // Seven templates at five each make 35, so nothing beyond the listed names was pooled.
    EXPECT_EQ(External::PoolManager::Instance()->transform().childCount(), 35u);

    hero->ClearData();
    // Destroyed objects leave the hierarchy with the frame, so the child count is read only after
    // one has run.
    RunFrames(1);
    EXPECT_EQ(External::PoolManager::Instance()->transform().childCount(), 0u);

    // Absent configurations are skipped.
    Engine::GameObject& bare = world().CreateObject("Bare");
    // A freshly added component has neither configuration set, and the static ClearData must
    // likewise accept null for both.
    Character3DModel& empty = bare.AddComponent<Character3DModel>();
    empty.CachedData();
    Character3DModel::ClearData(nullptr, nullptr);
    EXPECT_EQ(External::PoolManager::Instance()->transform().childCount(), 0u);
}

// A model with a follower id refuses both changes with an error each; with the id cleared, the
// same calls go through.
TEST_F(Character3DModelTest, TheLiveColoursAreTheMainCharactersOnly) {
    Engine::GameObject& object = world().CreateObject("Hero");
    Character3DModel& hero = object.AddComponent<Character3DModel>();
    Engine::GameObject& face = world().CreateObject("Face", &object.transform());
    auto shared = std::make_shared<Engine::Material>("Face");
    // The test keeps its own pointer to the shared material, so it can later tell whether that
    // material was written to or replaced by another.
    face.AddComponent<Engine::SkinnedMeshRenderer>().SetSharedMaterial(shared);
    hero.currentFace = &face;
    hero.followerId = "CB01";
    hero.ChangeEyeColor(Engine::Color::red);
    hero.ChangeTattooTexture(Engine::TexturePtr());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log().Contains("For Main character only"));
    // The refusal must come before any write, or other users of the shared material would change
    // colour as well.
    EXPECT_FALSE(shared->HasProperty(Character3DModel::PropertyRed));

    // An empty follower id is what marks the main character here.
    hero.followerId.clear();
    hero.ChangeEyeColor(Engine::Color::red);
    hero.ChangeHairColor(Engine::Color::blue);  // with no hair part the face alone takes it
    hero.ChangeTattooTexture(Engine::TexturePtr());
    Engine::MaterialPtr own = face.GetComponent<Engine::Renderer>()->sharedMaterial();
    EXPECT_NE(own, shared) << "colours go into the part's own material";
    EXPECT_EQ(own->GetColor(Character3DModel::PropertyRed), Engine::Color::red);
    EXPECT_EQ(own->GetColor(Character3DModel::PropertyBlue), Engine::Color::blue);
    // The null texture is reported in the log, yet the tattoo property is still set on the
    // material.
    EXPECT_TRUE(own->HasProperty(Character3DModel::PropertyTattooData));
    EXPECT_TRUE(log().Contains("Null texture tattoo"));
    EXPECT_EQ(hero.currentEyeColor, Engine::Color::clear) << "the live colours leave the recorded ones";
}

// Each value set below differs from its default (true against 0, 3 against 0, 1.5 against 1), so a
// rebind that only reset the parameters would be noticed.
TEST_F(Character3DModelTest, ARebindKeepsBoolIntegerAndFloatParametersButNoTrigger) {
    auto controller = std::make_shared<Engine::AnimatorController>("Rig");
    controller->AddParameter("IsRun", Engine::AnimatorControllerParameterType::Bool, 0);
    controller->AddParameter("Pose", Engine::AnimatorControllerParameterType::Int, 0);
    controller->AddParameter("AttackTimeScale", Engine::AnimatorControllerParameterType::Float, 1);
    controller->AddParameter("TriggerAttack", Engine::AnimatorControllerParameterType::Trigger, 0);
    controller->AddState("idle", nullptr, "");
    Engine::Animator& animator = world().CreateObject("Rig").AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    RunFrames(1);
    animator.SetBool("IsRun", true);
    animator.SetInteger("Pose", 3);
    animator.SetFloat("AttackTimeScale", 1.5f);
    animator.SetTrigger("TriggerAttack");
    Character3DModel::RebindAnimator(animator);
    EXPECT_TRUE(animator.GetBool("IsRun"));
    EXPECT_EQ(animator.GetInteger("Pose"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("AttackTimeScale"), 1.5f);
    // A trigger carried over would start its transition a second time after the rebind.
    EXPECT_FALSE(animator.IsTriggerSet("TriggerAttack"));
}

}  // namespace
}  // namespace Brennic::Game::View
