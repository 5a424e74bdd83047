#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CoreManager.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Testing {

// Runs a check at the end of every frame.
class FrameWatch : public Engine::Component {
public:
    std::function<void()> check;

protected:
    void LateUpdate() override {
        if (check)
            check();
    }
};

// The director driven through its requests on a recording view, with the outcome of every fight,
// the loading indicator's state and the most sequences ever seen owning the fighters at once.
class DirectorTest : public BattleTest {
protected:
    DirectorTest() {
        core().battleEndedHook = [this](const Game::Logic::CoreManager::BattleOutcome& outcome) {
            outcomes.push_back(outcome);
        };
        Game::Logic::BattleSeams::Current().setSubLoadingState = [this](bool on) { loading.push_back(on); };
        watch = &Engine::GameObject::Create("FrameWatch").AddComponent<FrameWatch>();
        watch->check = [this] { mostSequences = std::max(mostSequences, core().SequencesRunning()); };
    }
    // The director is about to go: nothing reads it any more.
    void StopWatching() {
        watch->check = nullptr;
        Game::Logic::BattleSeams::Current().setSubLoadingState = nullptr;
    }

    void Start() {
        Engine::Forget(core().Init());
        RunFrames(1);
    }
    // Runs frames until `count` fights have reached their closing steps.
    void RunFights(size_t count, int maxFrames = 9000) {
        RunUntil([&] { return outcomes.size() >= count; }, maxFrames, "the fights' ends");
    }
    // Runs frames until no sequence owns the fighters (a boss, dungeon or tower fight handed over).
    void RunToHandOver(int maxFrames = 9000) {
        RunUntil([&] { return !core().IsSequenceRunning(); }, maxFrames, "the hand-over");
    }
    Rpg::SceneManager::SceneManager& Screens(const std::string& onTop) {
        auto& scenes =
            Engine::GameObject::Create("SceneManager").AddComponent<Rpg::SceneManager::SceneManager>();
        scenes.CurrentSceneView = onTop;
        return scenes;
    }
    // Every fighter of a team, living or not.
    int CountTeam(Game::Define::IdTeam team) {
        int n = 0;
        for (auto& [id, character] : core().GetCurrentCharacters())
            n += character->Model.TeamId == team;
        return n;
    }
    // A boss fight at stage 1001, fought to its hand-over.
    void FightBoss() {
        auto request = core().RequestBossBattleAsync(false);
        RunToHandOver();
        ASSERT_TRUE(request.IsCompleted() && request.Result());
    }

    // Nobody on the field strikes, plays a skill or walks any more.
    void BarEveryone() {
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            character->CharacterComponentStatus().cantAttack = 1;
            character->CharacterComponentStatus().cantMove = 1;
            character->CharacterComponentStatus().cantPlaySkill = 1;
            // Its passives neither fire nor play, even for an event already being handed out.
            character->UnRegisterAllPassiveSkill();
            character->Model.ListPassiveSkill.clear();
        }
    }
    // A subscriber of one kind of event that runs `onEvent` on each.
    std::shared_ptr<EventProbe> On(Game::Define::PassiveSkillType kind,
                                   std::function<void(const EventTriggerPassiveSkill&)> onEvent) {
        auto probe = std::make_shared<EventProbe>();
        probe->kinds = {kind};
        probe->onEvent = std::move(onEvent);
        core().RegisterPassive(probe);
        return probe;
    }

    std::vector<Game::Logic::CoreManager::BattleOutcome> outcomes;
    std::vector<bool> loading;
    int mostSequences = 0;

private:
    FrameWatch* watch = nullptr;
};

}  // namespace Brennic::Testing
