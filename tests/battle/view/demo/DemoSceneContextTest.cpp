/*
 * Wakes a demo scene context with template managers and sample documents, then checks what it
 * built: the view manager is a DemoViewManager holding the context's own core manager, and the
 * director's battle data points at the very player object passed in.
 */
#include "battle/view/demo/DemoSceneContext.h"

#include <gtest/gtest.h>

#include "battle/logic/director/CoreManager.h"
#include "battle/view/demo/DemoViewManager.h"
#include "platform/core/GameObject.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game::BattleEffect {
namespace {

using DemoSceneContextTest = Engine::Testing::WorldTest;

TEST_F(DemoSceneContextTest, TheDemoViewGetsTheDirectorForItsFighterViews) {
    Server::SaveModel::User player = Brennic::Testing::SamplePlayer();
    Engine::GameObject& object = Engine::GameObject::Create("DemoSceneContext");
    // The object stays inactive while its fields are filled, so the context is not activated
    // before both templates and the three documents are in place.
    object.SetActive(false);
    auto& context = object.AddComponent<DemoSceneContext>();
    context.viewManagerPrefab = Engine::MakeTemplate(
        "DemoViewManager", [](Engine::GameObject& root) { root.AddComponent<DemoViewManager>(); });
    context.coreManagerPrefab = Engine::MakeTemplate(
        "CoreManager", [](Engine::GameObject& root) { root.AddComponent<Logic::CoreManager>(); });
    context.documents = {&Brennic::Testing::SampleConfig(), &Brennic::Testing::SampleSkills(), &player};
    object.SetActive(true);
    auto* demo = dynamic_cast<DemoViewManager*>(context.ViewManager());
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(context.Director(), nullptr);
    EXPECT_EQ(demo->coreManager, context.CoreManager());
    EXPECT_EQ(context.Director()->GetBattleData().SaveData, &player);
}

}  // namespace
}  // namespace Brennic::Game::BattleEffect
