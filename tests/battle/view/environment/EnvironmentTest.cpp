/*
 * Drives the environment manager through whole changes and checks the road it lays, the tints it
 * applies and the state it comes back to. A change is asked for by area number or by a key of
 * environment id, colour group and spawn type, and returns a task that the tests pump frame by
 * frame. Spawn type 0 gives a road that CheckSpawnNewObject extends as the target moves on; type 1
 * gives one fixed stretch. Besides the forest and desert, a small environment built here supplies
 * a broken ground group, too few groups or none. After success and failure alike the manager must
 * be back in State::Normal.
 */
#include "battle/view/environment/EnvironmentManager.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/view/StageSeams.h"
#include "framework/assets/ResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/RenderSettings.h"
#include "tests/battle/view/StageFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Config::EnvironmentConfig;
using Config::EnvironmentManager;
using Config::EnvironmentObject;
using State = EnvironmentManager::State;

// A test environment "ENV_T" of its own bundle: a base scene naming `groups`; "ENV_T_OK" is a
// working ground group 10 long, "ENV_T_BAD" a scene whose root lacks the "[BaseGroup]" prefix.
std::string TestEnvironment(const std::vector<std::string>& groups) {
    std::string names;
    for (const std::string& group : groups)
        names += (names.empty() ? "\"" : ", \"") + group + "\"";
    return R"({"name": "env_t", "objects": [{"name": "ENV_T"}, {"name": "ENV_T_OK_Stretch",
        "components": [{"type": "EnvironmentParentModel"}]}],
      "scenes": [
        {"path": "s_ENV_T_base", "roots": [{"name": "Base", "components": [{"type": "EnvironmentConfig",
            "RandomGroupName": [)" +
           names + R"(], "ColorGroupConfig": [{"FogColor": [1, 0, 0]}]}]}]},
        {"path": "ENV_T_OK", "roots": [{"name": "[BaseGroup] ok", "components": [{"type": "EnvironmentObject",
            "Length": 10, "parentModel": "Stretch", "parentModelTemplate": "ENV_T_OK_Stretch"}],
            "children": [{"name": "Stretch", "components": [{"type": "EnvironmentParentModel"}]}]}]},
        {"path": "ENV_T_BAD", "roots": [{"name": "Ground", "components": [{"type": "EnvironmentObject",
            "Length": 10}]}]}]})";
}

class EnvironmentTest : public StageTest {
protected:
    // Ready() is not called here but by each test, because UseTestEnvironment has to put its
    // bundle on the shelf first. The target stays where it was created, so tests move the road by
    // passing a distance to CheckSpawnNewObject.
    EnvironmentTest() {
        target_ = &world().CreateObject("CameraTarget").transform();
        StageSeams::Current().cameraTargetTransform = [this] { return target_; };
        manager_ = &world().CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>();
    }
    void UseTestEnvironment(const std::vector<std::string>& groups) {
        shelf.AddBody("env_t", TestEnvironment(groups));
        // Objects and scenes alike are looked up by id, so each one the environment uses is
        // entered under its bundle. An id left out could not be found through the shelf.
        for (const char* id : {"ENV_T", "ENV_T_OK_Stretch", "s_ENV_T_base", "ENV_T_OK", "ENV_T_BAD"})
            shelf.AddResource(id, "env_t");
        Ready();
    }

    EnvironmentManager& manager() { return *manager_; }
    // Waits for at most 300 frames, 10 s of game time, for the task to end. It does not look at
    // faults, since some callers expect one.
    void Finish(Engine::Task<void>& task) {
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 300, "the environment change"));
    }
    // Where the laid stretches start, oldest first.
    std::vector<float> Laid() const {
        std::vector<float> out;
        for (const auto& stretch : manager_->spawnParentModels)
            out.push_back(stretch->transform().position().z);
        return out;
    }
    // Reads the material of a named child of the oldest stretch, so at least one stretch must be
    // laid. The shared material is read because that is where the tints are applied.
    Engine::MaterialPtr Shared(const char* stretchChild) const {
        const auto& first = manager_->spawnParentModels.front();
        return first->transform()
            .Find(stretchChild)
            ->gameObject()
            .GetComponent<Engine::MeshRenderer>()
            ->sharedMaterial();
    }

    size_t LinesWith(std::string_view fragment) const {
        size_t count = 0;
        // The cast is there because log() cannot be called on a const fixture; nothing is changed.
        // A line counts once however often it holds the fragment.
        for (const std::string& line : const_cast<EnvironmentTest*>(this)->log().Lines())
            count += line.find(fragment) != std::string::npos;
        return count;
    }

    Engine::Transform* target_ = nullptr;
    EnvironmentManager* manager_ = nullptr;
};

TEST_F(EnvironmentTest, AStreamedRoadLaysSixStretchesAroundTheTargetAndOneMoreAtEachCheckPoint) {
    Ready();
    Engine::Task<void> change = manager().ChangeEnvironment(1);
    Finish(change);
    EXPECT_FALSE(change.IsFaulted());
    EXPECT_EQ(manager().currentState, State::Normal);
    ASSERT_NE(manager().CurrentConfig.Get(), nullptr);
    EXPECT_EQ(manager().CurrentConfig->EnvironmentId, "ENV_FOREST");
    // Forest stretches are 30 long. With the check marker starting at 0, the first lies two
    // lengths back at -60 and five more follow; the marker then moves one length on, to 30.
    EXPECT_EQ(Laid(), (std::vector<float>{-60, -30, 0, 30, 60, 90}));
    EXPECT_FLOAT_EQ(manager().currentCheckMarker, 30);
    EXPECT_EQ(manager().CurrentConfig->SkyboxObject->transform().parent(), target_);

    // Colour group 0 of the forest: fog, sky, decoration and ground, through the shared materials.
    EXPECT_EQ(Engine::RenderSettings::Current().fogColor, Engine::Color(0.55f, 0.7f, 0.6f, 1));
    EXPECT_EQ(Shared("Terrain")->GetColor(EnvironmentManager::BlendColor),
              Engine::Color(0.6f, 0.8f, 0.5f, 1));
    EXPECT_EQ(Shared("Tree")->GetColor(EnvironmentManager::BlendColor), Engine::Color(0.8f, 1, 0.8f, 1));
    EXPECT_EQ(
        manager().CurrentConfig->SkyboxObject->sharedMaterial()->GetColor(EnvironmentManager::BlendColor),
        Engine::Color(0.5f, 0.75f, 0.95f, 1));

    EXPECT_FALSE(manager().CheckSpawnNewObject(29.9f));
    Engine::Ref<Config::EnvironmentParentModel> oldest = manager().spawnParentModels.front();
    // Reaching the marker exactly is enough. The step lays 120, drops the stretch at -60 and moves
    // the marker to 60. The next call is refused, even for 500, until a frame has let the step
    // finish.
    EXPECT_TRUE(manager().CheckSpawnNewObject(30));
    EXPECT_FALSE(manager().CheckSpawnNewObject(500)) << "one step at a time";
    EXPECT_EQ(Laid(), (std::vector<float>{-30, 0, 30, 60, 90, 120}));
    EXPECT_FALSE(oldest->gameObject().activeSelf()) << "the stretch left behind is freed";
    EXPECT_FLOAT_EQ(manager().currentCheckMarker, 60);
    RunFrames(1);
    EXPECT_EQ(manager().currentState, State::Normal);

    // A target far ahead lays no more than one stretch per frame.
    for (int frame = 0; frame < 6; ++frame) {
        // Two calls in one frame must add one stretch, not two. Six rounds take the end of the
        // road from 120 to 120 + 6 * 30 = 300.
        const float ahead = Laid().back();
        manager().CheckSpawnNewObject(1000);
        manager().CheckSpawnNewObject(1000);
        EXPECT_FLOAT_EQ(Laid().back(), ahead + 30);
        RunFrames(1);
    }
    EXPECT_EQ(Laid().back(), 300);
    EXPECT_EQ(manager().spawnParentModels.size(), 6u);
    // Every group made copies only when all of its own were in use.
    size_t stretches = 0;
    // Six stretches were laid at first and seven more by the steps, 13 in all. At most nine
    // objects may exist, so hidden ones must have been used again.
    for (const auto& [name, group] : manager().cachedEnvironmentObjects)
        stretches += group->CachedModel.size();
    EXPECT_LE(stretches, 9u);
}

TEST_F(EnvironmentTest, TheSameEnvironmentAgainChangesOnlyItsTintsAndAnotherOneReplacesIt) {
    Ready();
    Engine::Task<void> first = manager().ChangeEnvironment(std::string("ENV_FOREST-0-0"));
    Finish(first);
    const std::vector<float> laid = Laid();
    const size_t scenes = world().loadedScenes().size();
    // The same id with colour group 2 needs no scene, so the task is complete before a frame has
    // run. The stretches and the scene count stay as they were, and the tint shows on the
    // stretches already laid.
    Engine::Task<void> tint = manager().ChangeEnvironment(std::string("ENV_FOREST-2-0"));
    EXPECT_TRUE(tint.IsCompleted()) << "nothing to load";
    EXPECT_EQ(Laid(), laid);
    EXPECT_EQ(world().loadedScenes().size(), scenes);
    EXPECT_EQ(Engine::RenderSettings::Current().fogColor, Engine::Color(0.2f, 0.25f, 0.35f, 1));
    EXPECT_EQ(Shared("Rock")->GetColor(EnvironmentManager::BlendColor), Engine::Color(0.5f, 0.55f, 0.7f, 1));

    // The reference is taken before the change because CurrentConfig then points at the desert. It
    // tests false once the sky object is destroyed.
    Engine::Ref<Engine::GameObject> forestSky(manager().CurrentConfig->SkyboxObject->gameObject());
    Engine::Task<void> desert = manager().ChangeEnvironment(2);
    Finish(desert);
    EXPECT_FALSE(desert.IsFaulted());
    EXPECT_EQ(manager().CurrentConfig->EnvironmentId, "ENV_DESERT");
    for (const char* gone : {"s_ENV_FOREST_base", "ENV_FOREST_G1", "ENV_FOREST_G2", "ENV_FOREST_G3"})
        EXPECT_EQ(world().GetSceneByName(gone), nullptr) << gone;
    EXPECT_FALSE(forestSky);
    for (const std::string& bundle : AssetBundle::ResourceManager::Instance()->assetManager().OpenBundles())
        EXPECT_NE(bundle, "environments/env_forest");
    // A streamed road goes on from where the last one's check marker stood.
    EXPECT_EQ(Laid(), (std::vector<float>{-50, -10, 30, 70, 110, 150}));
    EXPECT_EQ(Engine::RenderSettings::Current().fogColor, Engine::Color(0.8f, 0.5f, 0.35f, 1));
}

TEST_F(EnvironmentTest, TwoChangesAtOnceRunOneAfterTheOther) {
    Ready();
    Engine::Task<void> forest = manager().ChangeEnvironment(1);
    // Asked for while the forest is still loading. The second change must wait its turn: the
    // forest completes without a fault, and its base scene and stretches are gone once the desert
    // is done.
    Engine::Task<void> desert = manager().ChangeEnvironment(2);
    Finish(desert);
    EXPECT_TRUE(forest.IsCompleted());
    EXPECT_FALSE(forest.IsFaulted());
    EXPECT_FALSE(desert.IsFaulted());
    EXPECT_EQ(manager().CurrentConfig->EnvironmentId, "ENV_DESERT");
    EXPECT_EQ(world().GetSceneByName("s_ENV_FOREST_base"), nullptr);
    EXPECT_EQ(manager().spawnParentModels.size(), 6u);
    EXPECT_EQ(manager().currentState, State::Normal);
}

TEST_F(EnvironmentTest, AFixedArenaLaysOneStretchAtFifteenAndNeverStreams) {
    Ready();
    // The marker is set to 90 first, so the 0 found afterwards shows that a fixed arena resets it,
    // and the stretch at 15 shows that its place does not depend on it.
    manager().currentCheckMarker = 90;
    Engine::Task<void> arena = manager().ChangeEnvironment(std::string("ENV_FOREST-1-1"));
    Finish(arena);
    EXPECT_EQ(Laid(), std::vector<float>{15});
    EXPECT_EQ(manager().CurrentConfig->queueSceneName.size(), 0u);
    EXPECT_EQ(manager().spawnParentModels.front()->transform().parent()->gameObject().name(),
              "[BaseGroup] ENV_FOREST_G1");
    EXPECT_FLOAT_EQ(manager().currentCheckMarker, 0);
    EXPECT_FALSE(manager().CheckSpawnNewObject(1000));
    RunFrames(3);
    EXPECT_EQ(Laid(), std::vector<float>{15});
}

TEST_F(EnvironmentTest, AGroupIsNeverPickedAgainWithinThreePicksAndCopiesKeepTheLightmap) {
    Ready();
    Engine::Task<void> change = manager().ChangeEnvironment(1);
    Finish(change);
    EnvironmentConfig& config = *manager().CurrentConfig;
    // A fixed seed makes the picks repeatable. The loop then looks at every run of three
    // neighbours: picks 0 to 2, 1 to 3 and so on up to 57 to 59.
    config.random.InitState(7);
    std::vector<std::string> picks;
    for (int i = 0; i < 60; ++i)
        picks.push_back(config.GetRandomSceneName());
    for (size_t i = 2; i < picks.size(); ++i)
        EXPECT_EQ((std::set<std::string>{picks[i - 2], picks[i - 1], picks[i]}).size(), 3u) << i;
    EXPECT_EQ(config.GetSceneNameByIndex(9), "ENV_FOREST_G1");

    EnvironmentObject& group = *manager().cachedEnvironmentObjects.begin()->second;
    std::vector<Config::EnvironmentParentModel*> taken;
    // The group has one original, so four takes in a row must bring out copies, and the last one
    // taken is compared with the original.
    for (int i = 0; i < 4; ++i)
        taken.push_back(group.GetFreEnvironmentParentModel());
    const Engine::MeshRenderer& original = *group.parentModel->TerrainMeshRenderer;
    const Engine::MeshRenderer& copy = *taken.back()->TerrainMeshRenderer;
    EXPECT_NE(&original, &copy);
    EXPECT_EQ(copy.lightmapIndex, original.lightmapIndex);
    EXPECT_EQ(copy.lightmapScaleOffset, original.lightmapScaleOffset);
    // Without this check, two renderers that both hold -1 would pass as equal.
    EXPECT_NE(copy.lightmapIndex, -1);
    taken.front()->gameObject().SetActive(false);
    EXPECT_EQ(group.GetFreEnvironmentParentModel(), taken.front()) << "a hidden stretch is free again";
}

TEST_F(EnvironmentTest, AGroundGroupWithoutBaseGroupLaysNothingAndTheStateComesBackToNormal) {
    // Naming the working group twice brings the list to three entries, so the fallback for fewer
    // than three groups stays out of this test.
    UseTestEnvironment({"ENV_T_BAD", "ENV_T_OK", "ENV_T_OK"});
    Engine::Task<void> change = manager().ChangeEnvironment(std::string("ENV_T-0-0"));
    Finish(change);
    EXPECT_FALSE(change.IsFaulted());
    EXPECT_EQ(manager().currentState, State::Normal);
    EXPECT_EQ(LinesWith("[Error] Scene ENV_T_BAD can not find [BaseGroup]"), 1u)
        << "one line per environment";
    EXPECT_NE(world().GetSceneByName("ENV_T_BAD"), nullptr) << "the broken scene stays loaded";
    EXPECT_FALSE(manager().cachedEnvironmentObjects.ContainsKey("ENV_T_BAD"));
    EXPECT_FALSE(Laid().empty());
    // Streaming goes on: every step ends in Normal whatever it picked.
    const size_t laidBefore = Laid().size();
    for (int i = 0; i < 12; ++i) {
        // A distance of 10000 stays far beyond the marker, so distance never holds a step back.
        // The broken group can be picked again during the twelve steps, yet its error must stay at
        // one line.
        manager().CheckSpawnNewObject(10000);
        RunFrames(1);
        EXPECT_EQ(manager().currentState, State::Normal) << i;
    }
    // A step that picks the broken group lays nothing, so the number of stretches has a lower
    // bound here and no exact value.
    EXPECT_GE(Laid().size(), laidBefore);
    EXPECT_EQ(LinesWith("can not find [BaseGroup]"), 1u);
}

TEST_F(EnvironmentTest, FewGroupsFallBackToAnyGroupAndBadKeysOrAreasFailWithTheStateNormal) {
    UseTestEnvironment({"ENV_T_OK"});
    Engine::Task<void> change = manager().ChangeEnvironment(std::string("ENV_T-0-0"));
    Finish(change);
    EXPECT_FALSE(change.IsFaulted());
    EXPECT_EQ(Laid().size(), 6u) << "one group serves every stretch";
    EXPECT_TRUE(log().Contains("fewer than three"));

    struct Case {
        const char* name;
        std::function<Engine::Task<void>()> change;
        // Text that the fault's message must contain; null means the change must not fault at all.
        const char* error;
    };
    const Case cases[] = {
        {"a key without its fields", [&] { return manager().ChangeEnvironment(std::string("ENV_T")); },
         "is not <id>-<colour group>-<spawn type>"},
        {"a key with words for numbers",
         [&] { return manager().ChangeEnvironment(std::string("ENV_T-a-b")); },
         "is not <id>-<colour group>-<spawn type>"},
        {"an area without an environment", [&] { return manager().ChangeEnvironment(99); }, "area 99"},
        {"a colour group the environment lacks",
         [&] { return manager().ChangeEnvironment(std::string("ENV_T-7-0")); }, nullptr},
    };
    // The cases run in turn on one manager that still has ENV_T loaded, so a failed change must
    // leave it fit for the next. The last case names that same environment: the colour group it
    // lacks is logged, not raised as a fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Task<void> task = c.change();
        Finish(task);
        EXPECT_EQ(task.IsFaulted(), c.error != nullptr);
        if (c.error) {
            try {
                // Result() throws the exception that faulted the task, which is how its message
                // can be read.
                task.Result();
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(manager().currentState, State::Normal);
    }
    EXPECT_TRUE(log().Contains("has no colour group 7"));
}

TEST_F(EnvironmentTest, AnEnvironmentWithoutGroupsOrWithAMissingBaseSceneEndsInNormal) {
    // An environment that names no group is not an error: the change completes with nothing laid
    // and a line in the log. A base scene that cannot be found, as for ENV_NONE below, faults the
    // task instead.
    UseTestEnvironment({});
    Engine::Task<void> empty = manager().ChangeEnvironment(std::string("ENV_T-0-0"));
    Finish(empty);
    EXPECT_FALSE(empty.IsFaulted());
    EXPECT_TRUE(Laid().empty());
    EXPECT_TRUE(log().Contains("names no ground group"));
    EXPECT_EQ(manager().currentState, State::Normal);

    Engine::Task<void> missing = manager().ChangeEnvironment(std::string("ENV_NONE-0-0"));
    Finish(missing);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_EQ(manager().currentState, State::Normal);
}

TEST_F(EnvironmentTest, AManagerThatGoesDuringAChangeEndsItQuietly) {
    Ready();
    Engine::Task<void> change = manager().ChangeEnvironment(1);
    // Stretches are laid over several frames. Waiting for the second one, with the task still
    // open, makes sure the manager goes in the middle of the laying and not before or after it.
    ASSERT_TRUE(RunUntil([&] { return manager().spawnParentModels.size() >= 2; }, 300, "the laying"));
    ASSERT_FALSE(change.IsCompleted());
    world().Destroy(manager());
    ASSERT_TRUE(RunUntil([&] { return change.IsCompleted(); }, 30, "the change's end"));
    EXPECT_FALSE(change.IsFaulted());
    EXPECT_FALSE(StageSeams::Current().changeEnvironment) << "the stage no longer reaches it";
    // The extra frames give work left over from the change a chance to run after the manager has
    // gone.
    RunFrames(5);
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
