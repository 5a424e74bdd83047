/*
 * Runs the headless fight once in each of the idle, boss, dungeon and tower modes, with the same
 * five-fighter formation, and prints what came back. The figures go to standard output to be read
 * and are not compared with expected values.
 */
#include "battle/logic/HeadlessFight.h"

#include <string>
#include <vector>

#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;

class HeadlessFightTest : public Engine::Testing::WorldTest {
protected:
    HeadlessFight::Result Run(const HeadlessFight::Setup& setup) {
        // Each run builds its own fight and sample player, so nothing one mode changes in the
        // player carries over to the next.
        HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer());
        return fight.Run(setup);
    }
};

TEST_F(HeadlessFightTest, Smoke) {
    for (BattleState mode :
         {BattleState::IdleLoop, BattleState::BossLoop, BattleState::Dungeon, BattleState::Tower}) {
        HeadlessFight::Setup setup;
        setup.mode = mode;
        setup.formation = {"main00", "card-CB01", "card-CH02", "card-EH01", "card-LI01"};
        setup.dungeonBossId = "DB01";
        setup.waves = 3;
        const auto result = Run(setup);
        std::cout << "mode " << int(mode) << " finished " << result.finished << " frames " << result.frames
                  << " fights " << result.fights.size() << " ticks " << result.Ticks();
        for (auto& f : result.fights)
            std::cout << " [win " << f.outcome.isPlayerWin << " t " << f.outcome.ticks << " oot "
                      << f.outcome.outOfTime << "]";
        // A damage of -1 means the run returned no dungeon result, which keeps it apart from a
        // dungeon fight that dealt 0.
        std::cout << " boss " << result.endBossBattle.has_value() << " dungeon "
                  << (result.endDungeonBattle ? result.endDungeonBattle->damageDeal : -1) << " tower "
                  << result.endTowerBattle.has_value() << "\n";
    }
}

}  // namespace
}  // namespace Brennic::Game::Logic
