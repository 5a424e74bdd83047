/*
 * Runs the demo's battle view against test doubles for the boss screen, its skill cards and the
 * HUD, and pins down what the demo shows, what it ignores and what it refuses. The fixture builds
 * the scene, the HUD and the view; a test then calls Init(), which waits for InitData() and so for
 * the pool of ten views, before it spawns fighters. Spawning, commands, lookup and removal meet
 * through a fighter's IdInGame. Game time moves by running frames, so the waits are checked as
 * frame counts at 1/30 s a frame.
 */
#include "battle/view/demo/DemoViewManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/Actions.h"
#include "battle/view/CharacterAnimation.h"
#include "battle/view/CharacterView.h"
#include "battle/view/ICharacterBar.h"
#include "battle/view/IInGameMenu.h"
#include "battle/view/ISceneBossBattle.h"
#include "battle/view/StageSeams.h"
#include "framework/assets/Character3DModel.h"
#include "framework/scenes/Controller.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneResources.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "server/rules/Utilities.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/battle/view/StageFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Game::BattleEffect::DemoViewManager;
using Global = Constant::Global;

// The boss-battle screen as the demo opens it: a screen that is ready at once, and the skill-card
// calls it receives.
class BossScreen final : public Rpg::SceneManager::Controller {
public:
    std::string SceneName() const override { return std::string(Global::SceneName::BattleBoss); }
    // Completing inside OnActive leaves the opening of the scene with nothing further to wait for.
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data>) override { IsAsyncComplete = true; }
};
class BossCards final : public ISceneBossBattle {
public:
    void StartCinematicSkill(const std::string& playerId) override { calls.push_back("Start:" + playerId); }
    void EndCinematicSkill(const std::string& playerId) override { calls.push_back("End:" + playerId); }
    std::vector<std::string> calls;
};

// A HUD that lends a fresh bar to every fighter.
class Hud final : public IInGameMenu {
public:
    void InitAllData() override { ++initCount; }
    // The bar starts under characterBarParent, the place a skill highlight has to return it to
    // when it ends.
    ICharacterBar* InitCharacterBar(bool) override {
        return &Engine::GameObject::Create("Bar", characterBarParent.Get()).AddComponent<ICharacterBar>();
    }
    int initCount = 0;
};

class DemoViewTest : public StageTest {
protected:
    DemoViewTest() {
        Ready();
        Rpg::SceneManager::RegisterSceneResources(world());
        world().DontDestroyOnLoad(
            world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>().gameObject());
        // The cards and the screen sit on one root, so opening BattleBoss brings both into the
        // world together.
        world().RegisterScene(std::string(Global::SceneName::BattleBoss), [] {
            Engine::GameObject& root =
                Engine::GameObject::CreateUI(std::string(Global::SceneName::BattleBoss));
            root.AddComponent<BossCards>();
            root.AddComponent<BossScreen>();
        });
        Engine::GameObject& hud = world().CreateObject("InGameMenu");
        hud_ = &hud.AddComponent<Hud>();
        hud_->characterBarParent = &world().CreateObject("Bars", &hud.transform()).transform();
        demo_ = &world().CreateObject("DemoViewManager").AddComponent<DemoViewManager>();
        // This frame lets the new objects start. The first test counts on the screen manager being
        // there before it calls Init().
        RunFrames(1);
    }
    // Returns void because ASSERT_* needs it; a failed assertion leaves this helper, not the test
    // that called it. The limit of 100 frames is about 3.3 s, well above the half second the start
    // takes at least.
    void Init() {
        Engine::Task<void> init = demo_->InitData();
        ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 100, "the demo's start"));
        ASSERT_FALSE(init.IsFaulted());
    }
    // Builds a model whose id and place follow from its arguments: "CB01" on the enemy team in
    // slot 3 becomes "Enemy_CB01_3" at (3, 0, 10), while a player's hero in slot 1 stands at (1,
    // 0, 0). The slot is part of the id, so fighters of one hero and team need different slots to
    // stay distinct.
    std::shared_ptr<Model::CharacterModel> Fighter(const std::string& hero, Define::IdTeam team, int slot) {
        auto model = std::make_shared<Model::CharacterModel>(
            Brennic::Testing::SampleConfig().FollowerCharacterRef.At(hero));
        model->IdInGame =
            (team == Define::IdTeam::Player ? "Player_" : "Enemy_") + hero + "_" + std::to_string(slot);
        model->TeamId = team;
        model->ScaleCharacter = 1;
        model->Size = 2;
        model->Position =
            Engine::Vector3(static_cast<float>(slot), 0, team == Define::IdTeam::Player ? 0 : 10);
        return model;
    }
    CharacterView* View(const std::string& id) { return demo_->GetCharacterView(id); }

    DemoViewManager& demo() { return *demo_; }
    Hud& hud() { return *hud_; }

private:
    DemoViewManager* demo_ = nullptr;
    Hud* hud_ = nullptr;
};

TEST_F(DemoViewTest, ItsStartOpensTheBossScreenAndMakesTenFreeViews) {
    EXPECT_NE(Rpg::SceneManager::SceneManager::Instance(), nullptr) << "the demo makes the screen manager";
    // The clock is read before Init() because the half second is spent inside InitData().
    const double start = world().time().time;
    Init();
    EXPECT_GE(world().time().time - start, 0.5);
    EXPECT_EQ(Rpg::SceneManager::SceneManager::Instance()->CurrentSceneView, Global::SceneName::BattleBoss);
    EXPECT_EQ(hud().initCount, 1);
    ASSERT_EQ(demo().CachedCharacterViews().size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const CharacterView& view = *demo().CachedCharacterViews()[i];
        EXPECT_EQ(view.gameObject().name(), "Free" + std::to_string(i));
        EXPECT_FALSE(view.gameObject().activeSelf());
        EXPECT_EQ(view.transform().parent(), &demo().transform());
        EXPECT_EQ(view.viewManager, &demo());
    }
}

TEST_F(DemoViewTest, TenFightersTakeThePoolAndAnEleventhGetsNoViewNorItsCommands) {
    Init();
    std::vector<std::shared_ptr<Model::CharacterModel>> fighters;
    for (int i = 0; i < 11; ++i)
        fighters.push_back(Fighter("CB01", Define::IdTeam::Enemy, i));
    demo().SpawnCharacter(fighters);
    // The pool is handed out in order: fighter i gets view i, and the eleventh finds nothing
    // hidden to take.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(View(fighters[i]->IdInGame), demo().CachedCharacterViews()[i].Get()) << i;
    EXPECT_TRUE(log().Contains("not enough character model"));
    EXPECT_EQ(View(fighters[10]->IdInGame), nullptr) << "the pool never grows";
    EXPECT_EQ(demo().CachedCharacterViews().size(), 10u);
    // An id without a view is no error: the two commands pass by it and its position reads as
    // zero.
    demo().DoAction(Model::ActionTakeDamage(fighters[10]->IdInGame));
    demo().DoAction(Model::ActionDie(fighters[10]->IdInGame));
    EXPECT_EQ(demo().GetPositionCharacterById(fighters[10]->IdInGame), Engine::Vector3::zero);

    // A removed view goes back as "Free"; the next fighter takes the first hidden one whose name
    // begins with it.
    demo().RemoveCharacter({fighters[3]->IdInGame, fighters[7]->IdInGame});
    EXPECT_EQ(demo().CachedCharacterViews()[3]->gameObject().name(), "Free");
    EXPECT_EQ(View(fighters[3]->IdInGame), nullptr);
    // Views 3 and 7 are both free here. Landing on 3 shows that the search starts at the front of
    // the pool, not at the view freed last.
    demo().SpawnCharacter({fighters[10]});
    EXPECT_EQ(View(fighters[10]->IdInGame), demo().CachedCharacterViews()[3].Get());
    // A bar lent on spawning stays as the view left it.
    EXPECT_NE(View(fighters[10]->IdInGame)->CurrentCharacterBar(), nullptr);
}

TEST_F(DemoViewTest, TheDemoIgnoresStopsCooldownsAndTheBarsOfHits) {
    Init();
    auto hero = Fighter("CH01", Define::IdTeam::Player, 0);
    demo().SpawnCharacter({hero});
    RunFrames(1);
    Model::ActionMoveTo step(hero->IdInGame);
    step.TargetMove = Engine::Vector3(0, 0, 5);
    demo().DoAction(step);
    RunFrames(1);
    Engine::Animator* animator = View(hero->IdInGame)->CurrentCharacter3DModel()->BaseAnimator.Get();
    ASSERT_NE(animator, nullptr);
    // The run flag has to be on before the stop is sent; without this check the same flag
    // afterwards would prove nothing.
    EXPECT_TRUE(animator->GetBool("IsRun"));
    demo().DoAction(Model::ActionStopMove(hero->IdInGame));
    RunFrames(1);
    EXPECT_TRUE(animator->GetBool("IsRun")) << "a stop is not shown in the demo";

    ICharacterBar* bar = View(hero->IdInGame)->CurrentCharacterBar();
    ASSERT_NE(bar, nullptr);
    // The bar is compared with its own state before the hit, so the test holds whether a fresh bar
    // starts shown or hidden.
    const bool shown = bar->gameObject().activeSelf();
    demo().DoAction(Model::ActionTakeDamage(hero->IdInGame));
    EXPECT_EQ(bar->gameObject().activeSelf(), shown);
}

TEST_F(DemoViewTest, TheBossEntranceAlwaysPlaysTheMeteorsForOneToFiveBossesOverThePlayersHeroes) {
    Init();
    auto hero = Fighter("CH01", Define::IdTeam::Player, 1);
    auto enemy = Fighter("CB01", Define::IdTeam::Enemy, 0);
    demo().SpawnCharacter({hero, enemy});
    struct Asked {
        std::vector<Engine::Vector3> heads;
        int bosses = 0;
        int type = 0;
    };
    std::vector<Asked> asked;
    // The seam records what the entrance asks for and finishes at once, so the time an entrance
    // takes here is its own wait. It holds asked by reference and must not be called after this
    // test body ends.
    StageSeams::Current().startCinematicBossAsync = [&](std::vector<Engine::Vector3> heads, int bosses,
                                                        Engine::Vector3, int type) {
        asked.push_back({heads, bosses, type});
        return Engine::CompletedTask();
    };
    std::vector<int> counts;
    // Fixed seeds make the thirty draws repeatable. One recorded call per entrance keeps
    // asked.size() equal to the seed, and the limit of 200 frames, about 6.7 s, leaves room for
    // the three-second wait.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        demo().Random().InitState(seed);
        Engine::Task<void> entrance =
            demo().CinematicPhaseBoss({hero, enemy}, {enemy->IdInGame}, Engine::Vector3(), 0);
        ASSERT_TRUE(RunUntil([&] { return entrance.IsCompleted(); }, 200));
        ASSERT_EQ(asked.size(), seed);
        // The type is 1 although the entrance was called with 0 as its last argument.
        EXPECT_EQ(asked.back().type, 1);
        EXPECT_GE(asked.back().bosses, 1);
        EXPECT_LE(asked.back().bosses, 5);
        counts.push_back(asked.back().bosses);
        // Both fighters were passed in, but one head comes back: the hero's, at its position (1,
        // 0, 0) raised by 2. The enemy adds none.
        ASSERT_EQ(asked.back().heads.size(), 1u);
        EXPECT_EQ(asked.back().heads[0], Engine::Vector3(1, 2, 0));
    }
    // Meeting both 5 and 1 among the draws shows that both ends of the range can come up; the
    // bounds checked in the loop would also pass for a constant 3.
    EXPECT_NE(std::find(counts.begin(), counts.end(), 5), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 1), counts.end());
    // The entrance then waits three seconds.
    Engine::Task<void> entrance = demo().CinematicPhaseBoss({hero}, {}, Engine::Vector3(), 1);
    // 85 frames are about 2.83 s and 95 are about 3.17 s, so the two checks stand on either side
    // of three seconds.
    RunFrames(85);
    EXPECT_FALSE(entrance.IsCompleted());
    RunFrames(10);
    EXPECT_TRUE(entrance.IsCompleted());
}

TEST_F(DemoViewTest, TowersAndTheCanvasSizeAreNotSupportedAndTheWalkMovesNobody) {
    Init();
    auto hero = Fighter("CH01", Define::IdTeam::Player, 0);
    demo().SpawnCharacter({hero});
    // The two refusals arrive differently: the canvas size throws straight at the caller, while
    // the tower entrance hands back a faulted task.
    EXPECT_THROW(demo().GetCanvasSize(), std::logic_error);
    Engine::Task<void> tower = demo().CinematicPhaseTower({}, Engine::Vector3());
    EXPECT_TRUE(tower.IsFaulted());
    // The walk is given a target 60 units ahead. It takes one frame to complete, and the hero must
    // still stand at the origin afterwards.
    Model::ActionTransitionBattle onward(hero->IdInGame);
    onward.ToTarget = Engine::Vector3(0, 0, 60);
    Engine::Task<void> walk = demo().TransitionToNextBattle({onward}, Engine::Vector3(0, 0, 60), true);
    EXPECT_FALSE(walk.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(walk.IsCompleted());
    EXPECT_EQ(View(hero->IdInGame)->transform().position(), Engine::Vector3(0, 0, 0));
    EXPECT_TRUE(demo().CancelTransitionBattle({}).IsCompleted());
    // Removing everyone completes at once without effect, which is why the hero's view is still
    // found at the end. RemoveCharacter is the call that frees views.
    EXPECT_TRUE(demo().RemoveAllCharacter({hero}).IsCompleted());
    EXPECT_TRUE(demo().ForceStopGame().IsCompleted());
    EXPECT_NE(View(hero->IdInGame), nullptr);
}

TEST_F(DemoViewTest, ASkillHighlightLiftsTheHerosCardAndBarForHalfASecondAtHalfSpeed) {
    Init();
    auto hero = Fighter("CH01", Define::IdTeam::Player, 0);
    demo().SpawnCharacter({hero});
    CharacterView& view = *View(hero->IdInGame);
    Engine::GameObject& model = view.CurrentCharacter3DModel()->gameObject();
    const int layer = world().NameToLayer(Global::ActiveSkillLayer);
    model.AddComponent<Engine::MeshRenderer>();
    auto* cards = BossCards::Instance() ? dynamic_cast<BossCards*>(BossCards::Instance()) : nullptr;
    ASSERT_NE(cards, nullptr);

    // The coroutine runs up to its first wait inside PlayCoroutine, so the flag, layer, time
    // scale, card call and bar parent are checked before a frame has passed.
    demo().PlayCoroutine(demo().CorountineCinematicSkill(hero->IdInGame, {&model}));
    EXPECT_TRUE(demo().isCinematicSkill);
    EXPECT_EQ(model.layer(), layer);
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
    EXPECT_EQ(cards->calls, std::vector<std::string>{"Start:" + hero->IdInGame});
    EXPECT_EQ(view.CurrentCharacterBar()->transform().parent(), &hud().transform());

    // 0.55 s of game time at half speed: 33 frames of 1/30 s.
    RunFrames(32);
    EXPECT_TRUE(demo().isCinematicSkill);
    RunFrames(2);
    EXPECT_FALSE(demo().isCinematicSkill);
    EXPECT_EQ(model.layer(), 0);
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);
    EXPECT_EQ(cards->calls.back(), "End:" + hero->IdInGame);
    EXPECT_EQ(view.CurrentCharacterBar()->transform().parent(), hud().characterBarParent.Get());
    // The highlight has already ended, so this reset must not send a second End; the count stays
    // at one Start and one End.
    demo().ResetCinematicSkill(hero->IdInGame);
    EXPECT_EQ(cards->calls.size(), 2u);

    // A view that goes during a highlight gives the game its speed and the objects their layers.
    Engine::GameObject& banner = world().CreateObject("Banner");
    banner.AddComponent<Engine::MeshRenderer>();
    demo().PlayCoroutine(demo().CorountineCinematicSkill(hero->IdInGame, {&banner}));
    RunFrames(5);
    ASSERT_EQ(banner.layer(), layer);
    // Five frames are about 0.08 s of the 0.55 s, so the view goes in mid-highlight. The 40 frames
    // that follow would outlast the rest of it.
    world().Destroy(demo().gameObject());
    RunFrames(40);
    EXPECT_EQ(banner.layer(), 0);
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
