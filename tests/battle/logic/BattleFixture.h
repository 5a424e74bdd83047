#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/CoreManager.h"
#include "battle/logic/NullViewManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Testing {

// A view that records what the logic shows: spawned and removed ids and the kinds of commands.
class RecordingView : public Game::View::NullViewManager {
public:
    void DoAction(const Game::Model::ActionBase& action) override;
    void RemoveCharacter(const std::vector<std::string>& ids) override;
    void SpawnCharacter(const std::vector<std::shared_ptr<Game::Model::CharacterModel>>& models) override;

    std::vector<std::string> actions;  // "<kind>:<fighter>"
    std::vector<std::vector<std::string>> removed;
    std::vector<std::vector<std::string>> spawned;
};

// The sample configuration and skill documents, read once per test program.
const Server::ConfigAll& SampleConfig();
const Server::SkillManager& SampleSkills();

// A player who owns the main character (level 12, wearing W0101, A0101 and H0101) and the hero cards
// "card-CB01" (CB01, level 25, star 3), "card-CH02" (CH02, level 5, star 2), "card-EH01" (EH01,
// level 40, star 4), "card-LI01" (LI01, level 30, star 5), "card-CB01-b" (a second CB01) and
// "card-CB02" (CB02, level 10, star 1), with the formation main00, CB01, CH02. Melee: the main
// character (a great sword), CB01, EH01; ranged: CH02, LI01, CB02.
Server::SaveModel::User SamplePlayer();

// A world with the battle configuration holder built from the sample configuration, the logic's
// routine host and a director on a recording view, built from the sample documents and `player`.
class BattleTest : public Engine::Testing::WorldTest {
protected:
    BattleTest();

    Game::Logic::CoreManager& core() { return *core_; }
    RecordingView& view() { return view_; }
    Server::SaveModel::User player = SamplePlayer();

private:
    RecordingView view_;
    Game::Logic::CoreManager* core_ = nullptr;
};

}  // namespace Brennic::Testing
