// The battle view's share of a battle tick: the commands every living fighter sends each frame (a
// step of its walk and its skill cooldown) dispatched to ten fighter views.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/Actions.h"
#include "battle/view/ViewManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace {
using namespace Engine;
using Brennic::Game::Model::ActionMoveTo;
using Brennic::Game::Model::CharacterModel;
using Brennic::Game::Model::ActionNormal::ActionUpdateCooldownSkill;
using Brennic::Game::View::ViewManager;

void BM_OneTickOfCommandsForTenFighters(benchmark::State& state) {
    WorldOptions options;
    options.clock = std::make_unique<ManualClock>();
    options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-view";
    World world(std::move(options));
    ViewManager& view = GameObject::Create("ViewManager").AddComponent<ViewManager>();
    // The task is let go instead of awaited; two frames run after it before the fighters are
    // spawned.
    Forget(view.InitData());
    world.RunFrame();
    world.RunFrame();
    // Kept outside the block because the timed loop addresses the fighters by id; the block's end
    // drops the local model pointers and the log capture before timing starts.
    std::vector<std::string> ids;
    {
        Log::Capture quiet;  // the fighters have no models here
        std::vector<std::shared_ptr<CharacterModel>> models;
        for (int i = 0; i < 10; ++i) {
            auto model = std::make_shared<CharacterModel>();
            model->IdInGame = "Enemy_X_" + std::to_string(i);
            model->IdInConfig = "X";
            model->ScaleCharacter = 1;
            ids.push_back(model->IdInGame);
            models.push_back(model);
        }
        view.SpawnCharacter(models);
    }
    float z = 0;
    for (auto _ : state) {
        // z carries over between ticks, so the target keeps moving: the third tick sends the
        // fighters to about z = 0.03, where a constant would repeat the same target.
        z += 0.01f;
        for (const std::string& id : ids) {
            ActionMoveTo move(id);
            move.TargetMove = {0, 0, z};
            view.DoAction(move);
            ActionUpdateCooldownSkill cooldown(id);
            cooldown.PercentCooldown = 0.5f;
            view.DoAction(cooldown);
        }
    }
    // Items are commands: ten fighters times two commands makes 20 a tick, so this factor must
    // follow a change to the fighter count or to the commands sent in the loop.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_OneTickOfCommandsForTenFighters)->Unit(benchmark::kMicrosecond);

}  // namespace
