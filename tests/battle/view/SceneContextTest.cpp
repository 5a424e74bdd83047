/*
 * Builds a scene context from templates made in code and checks what it binds when it wakes. The
 * fixture's helper passes two templates and three documents to an inactive object, then activates
 * it, and the tests read the bound view and director back through the context. The first test goes
 * on to start a battle on that pair; the second gives templates that yield no view or director and
 * expects null bindings with a log entry for each.
 */
#include "battle/view/SceneContext.h"

#include <gtest/gtest.h>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/view/ViewManager.h"
#include "model/battle/ConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game::BattleEffect {
namespace {

class SceneContextTest : public Engine::Testing::WorldTest {
protected:
    // A context whose fields are set before it wakes, as the scene data sets them.
    SceneContext& Context(Engine::TemplatePtr view, Engine::TemplatePtr core) {
        Engine::GameObject& object = Engine::GameObject::Create("MainSceneContext");
        object.SetActive(false);
        auto& context = object.AddComponent<MainSceneContext>();
        context.viewManagerPrefab = std::move(view);
        context.coreManagerPrefab = std::move(core);
        context.documents = {&Brennic::Testing::SampleConfig(), &Brennic::Testing::SampleSkills(), &player};
        // Activation wakes the context with the fields above already in place, so anything it
        // needs for binding has to be assigned before this line.
        object.SetActive(true);
        return context;
    }
    static Engine::TemplatePtr ViewTemplate() {
        return Engine::MakeTemplate("ViewManager",
                                    [](Engine::GameObject& root) { root.AddComponent<View::ViewManager>(); });
    }
    static Engine::TemplatePtr CoreTemplate() {
        return Engine::MakeTemplate(
            "CoreManager", [](Engine::GameObject& root) { root.AddComponent<Logic::CoreManager>(); });
    }

    // The context is handed the address of this member, so it has to stay alive and in place while
    // the context uses it.
    Server::SaveModel::User player = Brennic::Testing::SamplePlayer();
};

TEST_F(SceneContextTest, TheContextBindsOneViewAndOneDirectorThatKnowEachOther) {
    Model::ConfigManager::SetDataConfigsSource([] { return &Brennic::Testing::SampleConfig(); });
    Engine::GameObject::Create("Setting/ConfigManager").AddComponent<Model::ConfigManager>();
    Engine::GameObject::Create("LogicCorountineService").AddComponent<Logic::LogicCorountineService>();
    SceneContext& context = Context(ViewTemplate(), CoreTemplate());
    Logic::CoreManager* director = context.Director();
    auto* view = dynamic_cast<View::ViewManager*>(context.ViewManager());
    ASSERT_NE(director, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(context.CoreManager(), director);
    EXPECT_EQ(Logic::CoreManager::Instance(), director);
    EXPECT_EQ(view->iCoreManager, director);
    // Compares addresses: the director has to work on the fixture's own player, not on a copy of
    // it.
    EXPECT_EQ(director->GetBattleData().SaveData, &player);
    EXPECT_EQ(&director->transform().parent()->gameObject(), &context.gameObject());
    // A second installation binds nothing more.
    context.InstallBindings();
    // One view and one director make two children; a repeated installation that instantiated its
    // templates again would raise the count.
    EXPECT_EQ(context.gameObject().transform().childCount(), 2u);
    // The director starts the battle on its view.
    Engine::Forget(director->Init());
    RunFrames(5);
    EXPECT_TRUE(director->IsSequenceRunning());
    EXPECT_NE(view->GetCharacterView("Player_main00"), nullptr);
}

TEST_F(SceneContextTest, ATemplateWithoutItsComponentLeavesThatBindingEmpty) {
    const auto empty = Engine::MakeTemplate("Empty", [](Engine::GameObject&) {});
    // Covers two ways to end without a binding: a template whose root lacks the component, and no
    // template at all.
    SceneContext& context = Context(empty, nullptr);
    EXPECT_EQ(context.ViewManager(), nullptr);
    EXPECT_EQ(context.CoreManager(), nullptr);
    EXPECT_TRUE(log().Contains("carries no battle view"));
    EXPECT_TRUE(log().Contains("carries no battle director"));
}

}  // namespace
}  // namespace Brennic::Game::BattleEffect
