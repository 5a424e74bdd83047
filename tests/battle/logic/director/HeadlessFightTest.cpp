/*
 * Plays whole seeded fights without a display and checks how they end, how long they last and what
 * they report. The fixture turns a mode and a formation into a setup and runs it on a
 * HeadlessFight built from the sample documents; the tests compare the result with expected
 * values. Two digest functions fold a result, or the commands shown to a recording view, into one
 * number, so that a table can pin down a whole fight. The remaining tests cover repeatability by
 * seed, fights on several threads, the effect of time scale on the tick count, and setups that are
 * refused with an exception.
 */
#include "battle/logic/director/HeadlessFight.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/profile/GameServices.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Define::TowerType;
using Strings = std::vector<std::string>;

// "main00" is the main character; the other entries are ids of cards in the sample player's
// inventory, not hero ids.
const Strings kThree = {"main00", "card-CB01", "card-CH02"};
const Strings kTrio = {"card-CB01", "card-CH02", "card-CB02"};

class HeadlessFightTest : public Engine::Testing::WorldTest {
protected:
    // Fields not set here keep the defaults of HeadlessFight::Setup, so a test spells out only
    // what it depends on.
    static HeadlessFight::Setup Setup(BattleState mode, Strings formation) {
        HeadlessFight::Setup setup;
        setup.mode = mode;
        setup.formation = std::move(formation);
        return setup;
    }
    // A new harness is built for each call, so two results can be compared without one fight's
    // harness having served the other.
    HeadlessFight::Result Run(const HeadlessFight::Setup& setup) {
        HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer());
        // The boss and dungeon reports carry this id back, which the first test checks.
        fight.Player().other.battleId = "battle-7";
        return fight.Run(setup);
    }
};

// Seeded fights of every mode replayed headless through the director, each to its hand-over.
TEST_F(HeadlessFightTest, SeededFightsOfEveryModeEndAsTheirSeedsDecide) {
    // The three optionals also say whether a report is expected at all: an empty one means the
    // result must hold no report of that kind.
    struct Case {
        const char* name;
        HeadlessFight::Setup setup;
        std::vector<int> ticks;  // of each fight
        bool isPlayerWin;
        bool outOfTime;
        std::optional<int> bossStage;          // the won boss fight's report
        std::optional<int64_t> dungeonDamage;  // the dungeon fight's report
        std::optional<int> towerFloor;         // the won tower fight's report
    };
    auto boss = [](int stage, Strings formation) {
        auto setup = Setup(BattleState::BossLoop, std::move(formation));
        setup.areaStage = stage;
        return setup;
    };
    auto tower = [](TowerType type, int floor, Strings formation) {
        auto setup = Setup(BattleState::Tower, std::move(formation));
        setup.towerType = type;
        setup.floor = floor;
        return setup;
    };
    auto idle = Setup(BattleState::IdleLoop, kThree);
    // Each wave is a fight of its own in the result, which is why this case lists three tick
    // counts.
    idle.waves = 3;
    auto dungeon = Setup(BattleState::Dungeon, kThree);
    dungeon.dungeonBossId = "DB01";
    auto stillDungeon = dungeon;
    // With this flag nobody deals damage and the fight runs into its time limit: 2700 ticks, or 90
    // seconds at 30 ticks a second.
    stillDungeon.stillFighters = true;
    // The lost boss and tower fights expect no report, while the dungeon rows expect one without a
    // win, even when the damage is 0.
    const Case cases[] = {
        {"three idle waves", idle, {218, 218, 218}, true, false, {}, {}, {}},
        {"a boss fight won", boss(1001, kThree), {212}, true, false, 1001, {}, {}},
        {"a boss fight lost", boss(2010, {"card-CB02"}), {37}, false, false, {}, {}, {}},
        {"a dungeon fight lost", dungeon, {442}, false, false, {}, 5290, {}},
        {"a dungeon fight out of time", stillDungeon, {2700}, false, true, {}, 0, {}},
        {"a tower floor won", tower(TowerType::All, 1, kThree), {515}, true, false, {}, {}, 1},
        {"a tower floor lost", tower(TowerType::All, 5, {"card-CB01-b"}), {35}, false, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFight::Result result = Run(c.setup);
        ASSERT_TRUE(result.finished);
        // Stops the test on a mismatch, because the loop below indexes result.fights by the
        // expected count.
        ASSERT_EQ(result.fights.size(), c.ticks.size());
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            const auto& outcome = result.fights[i].outcome;
            EXPECT_EQ(outcome.stateBattle, c.setup.mode);
            EXPECT_TRUE(outcome.decided);
            EXPECT_EQ(outcome.ticks, c.ticks[i]) << "fight " << i;
            EXPECT_EQ(outcome.isPlayerWin, c.isPlayerWin);
            EXPECT_EQ(outcome.outOfTime, c.outOfTime);
        }
        // What one team dealt, the other took (no reflection or healing in these fights).
        int64_t dealt[2] = {}, taken[2] = {};
        for (const auto& fighter : result.fights.back().fighters) {
            // The team's enum value is the array index, so it has to be 0 or 1.
            dealt[static_cast<int>(fighter.team)] += fighter.report.TotalDamageDeal;
            taken[static_cast<int>(fighter.team)] += fighter.report.TotalDamageTaken;
        }
        if (c.setup.mode != BattleState::IdleLoop) {
            EXPECT_EQ(dealt[0], taken[1]);
            EXPECT_EQ(dealt[1], taken[0]);
        }
        EXPECT_EQ(result.endBossBattle.has_value(), c.bossStage.has_value());
        // A failed EXPECT does not stop the test, so both optionals are tested again before they
        // are dereferenced.
        if (result.endBossBattle && c.bossStage) {
            EXPECT_EQ(result.endBossBattle->battleAreaStage, *c.bossStage);
            EXPECT_EQ(result.endBossBattle->battleId, "battle-7");
        }
        EXPECT_EQ(result.endDungeonBattle.has_value(), c.dungeonDamage.has_value());
        if (result.endDungeonBattle && c.dungeonDamage) {
            EXPECT_EQ(result.endDungeonBattle->damageDeal, *c.dungeonDamage);
            EXPECT_EQ(result.endDungeonBattle->bossId, "DB01");
            EXPECT_EQ(result.endDungeonBattle->battleId, "battle-7");
        }
        EXPECT_EQ(result.endTowerBattle.has_value(), c.towerFloor.has_value());
        if (result.endTowerBattle && c.towerFloor) {
            EXPECT_TRUE(result.endTowerBattle->isWin);
            EXPECT_EQ(result.endTowerBattle->towerType, "all");
            EXPECT_EQ(result.endTowerBattle->floor, *c.towerFloor);
        }
        // A headless run is nobody's campaign: it sends no analytics event, has no server to report
        // to, and writes no line for either.
        EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << log().Lines().front();
        EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u) << log().Lines().front();
        // Emptied so that the next case counts only its own lines.
        log().Clear();
    }
}

// The sample's equipment bonuses are fractions, as the growth rule reads them: an idle wave of the
// first stage with the main character in its starting equipment lasts several seconds of fighting
// (five at least, 30 ticks a second), not a blow or two.
TEST_F(HeadlessFightTest, ASampleIdleWaveLastsSeveralSecondsOfFighting) {
    const HeadlessFight::Result result = Run(Setup(BattleState::IdleLoop, kThree));
    ASSERT_TRUE(result.finished);
    // The setup leaves the number of waves at its default, which has to give a single fight.
    ASSERT_EQ(result.fights.size(), 1u);
    EXPECT_TRUE(result.fights[0].outcome.isPlayerWin);
    // That is 150 ticks; the idle waves of the table above, with the same formation, take 218
    // each, a little over seven seconds.
    EXPECT_GE(result.fights[0].outcome.ticks, 5 * 30);
}

TEST_F(HeadlessFightTest, TheSameSeedsReplayTheSameFight) {
    auto setup = Setup(BattleState::BossLoop, {"card-CB02", "card-CH02"});
    setup.areaStage = 1010;
    const auto first = Run(setup);
    const auto again = Run(setup);
    ASSERT_TRUE(first.finished && again.finished);
    EXPECT_EQ(first.Ticks(), again.Ticks());
    EXPECT_EQ(first.fights.back().fighters, again.fights.back().fighters);
    // Only this seed changes and the rules seed stays as it was, so the battle seed alone has to
    // alter what the fighters dealt or took.
    setup.battleSeed = 99;
    const auto other = Run(setup);
    EXPECT_NE(first.fights.back().fighters, other.fights.back().fighters);
}

// FNV-1a over the fields of what a fight came to, so that a table can hold a whole fight in one number.
class Digest {
public:
    // The closing zero byte marks where a text ends; without it "ab" followed by "c" would digest
    // the same as "a" followed by "bc".
    void Add(std::string_view text) {
        for (const char c : text)
            Byte(static_cast<uint8_t>(c));
        Byte(0);
    }
    // Takes the eight bytes by shifting, lowest first, so the digest does not depend on the byte
    // order of the machine.
    void Add(uint64_t n) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<uint8_t>(n >> (8 * i)));
    }
    // Digests the exact bit pattern, so the smallest rounding difference in a time counts as a
    // change. The cast to 64 bits selects the integer overload.
    void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
    // The running hash, starting from the 64-bit FNV offset basis. Two digests agree only if the
    // same values were added in the same order.
    uint64_t value = 14695981039346656037ull;

private:
    // XOR first and multiply second is what makes this the 1a variant. The product wraps modulo
    // 2^64, which is well defined for unsigned numbers.
    void Byte(uint8_t b) { value = (value ^ b) * 1099511628211ull; }
};

// Adding, dropping or reordering a field here changes the recorded numbers even though the fights
// stay the same, so the table would have to be recorded anew.
uint64_t DigestOfFights(const HeadlessFight::Result& result) {
    Digest digest;
    digest.Add(static_cast<uint64_t>(result.frames));
    for (const auto& fight : result.fights) {
        const auto& outcome = fight.outcome;
        // The shift leaves the three low bits for the flags: 218 ticks, decided, won and in time
        // give 218 * 8 + 4 + 2 = 1750.
        digest.Add(static_cast<uint64_t>(outcome.ticks) << 3 | outcome.decided << 2 |
                   outcome.isPlayerWin << 1 | outcome.outOfTime);
        for (const auto& fighter : fight.fighters) {
            digest.Add(fighter.id);
            digest.Add(static_cast<uint64_t>(fighter.team));
            digest.Add(static_cast<uint64_t>(fighter.report.TotalDamageDeal));
            digest.Add(static_cast<uint64_t>(fighter.report.TotalHeal));
            digest.Add(static_cast<uint64_t>(fighter.report.TotalDamageTaken));
        }
    }
    return digest.value;
}

// Digests the commands in the order the view received them and then the cooldowns. The two lists
// are separate, so only the frame numbers tie a cooldown to the commands around it.
uint64_t DigestOfCommands(const Testing::RecordingView& view) {
    Digest digest;
    for (const auto& command : view.commands) {
        digest.Add(static_cast<uint64_t>(command.kind));
        digest.Add(command.id);
        digest.Add(static_cast<uint64_t>(command.frame));
        digest.Add(command.other);
        digest.Add(command.amount);
        // One bit is freed for the critical flag: 100 hp with a critical hit becomes 201.
        digest.Add(static_cast<uint64_t>(command.hp) << 1 | command.crit);
        for (const auto& id : command.ids)
            digest.Add(id);
        for (const float time : command.times)
            digest.Add(time);
    }
    for (const auto& cooldown : view.cooldowns) {
        digest.Add(cooldown.id);
        digest.Add(static_cast<uint64_t>(cooldown.frame) << 1 | cooldown.ready);
        digest.Add(cooldown.percent);
    }
    return digest.value;
}

// Seeded fights with skills, statuses and passives in play, against what the same seeds gave when
// the table was recorded: every fighter's totals on the null view, and every command and cooldown
// a view is shown, frame by frame. A change meant to leave the fights alone must leave this table
// alone.
TEST_F(HeadlessFightTest, SeededFightsReplayTheRecordedFights) {
    struct Case {
        const char* name;
        HeadlessFight::Setup setup;
        uint64_t fights;    // the totals on the null view
        uint64_t commands;  // what a listening view is shown
    };
    const Strings five = {"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"};
    // Derives both seeds from one number, so seed 40 gives a rules seed of 281. The setup is taken
    // by value, which leaves the shared base setups untouched.
    auto seeded = [](HeadlessFight::Setup setup, uint64_t seed) {
        setup.battleSeed = seed;
        setup.rulesSeed = seed * 7 + 1;
        return setup;
    };
    auto boss = [&five](int stage) {
        auto setup = Setup(BattleState::BossLoop, five);
        setup.areaStage = stage;
        return setup;
    };
    auto idle = Setup(BattleState::IdleLoop, {"main00", "card-EH01", "card-LI01"});
    idle.areaStage = 1005;
    idle.waves = 4;
    auto dungeon = Setup(BattleState::Dungeon, five);
    dungeon.dungeonBossId = "DB01";
    auto tower = Setup(BattleState::Tower, five);
    tower.floor = 5;
    // The hexadecimal numbers are outputs of the two digest functions, so they hold only for the
    // sample documents and digest layout they were recorded with.
    const Case cases[] = {
        {"boss 1005, seed 1", seeded(boss(1005), 1), 0xbed2cd4bf0398c34, 0xd295055a31e977f6},
        {"boss 1005, seed 2", seeded(boss(1005), 2), 0xabb25962b7e8c41d, 0xa0d3e8ae4faf1f1b},
        {"boss 1005, seed 3", seeded(boss(1005), 3), 0x5c7ed17909afbe3f, 0x918d7893cfd4674a},
        {"boss 1010, seed 40", seeded(boss(1010), 40), 0x6cfbf062ef32c055, 0x6673f7319ad0155c},
        {"idle waves, seed 5", seeded(idle, 5), 0x9d72e183a83dbc1b, 0x5f6dfc121b92497c},
        {"dungeon, seed 6", seeded(dungeon, 6), 0xa36e367b5ec13ca4, 0xabd6a456e8b152f6},
        {"tower, seed 7", seeded(tower, 7), 0xecf91d7a06348160, 0xb612bebed0d5c77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFight::Result plain = Run(c.setup);
        ASSERT_TRUE(plain.finished);
        // A new view for each case keeps the commands of earlier cases out of the digest. It is
        // declared before the harness that gets its address, so it also outlives it.
        Testing::RecordingView view;
        HeadlessFight listened(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer(),
                               &view);
        listened.Player().other.battleId = "battle-7";
        const HeadlessFight::Result shown = listened.Run(c.setup);
        ASSERT_TRUE(shown.finished);
        const uint64_t fights = DigestOfFights(plain);
        const uint64_t commands = DigestOfCommands(view);
        // The mismatch is printed in the table's own hexadecimal form; std::dec switches back
        // before the counts, since std::hex stays in force on a stream.
        EXPECT_EQ(fights, c.fights) << std::hex << "0x" << fights << std::dec << " (" << plain.fightCount
                                    << " fights, " << plain.Ticks() << " ticks)";
        EXPECT_EQ(commands, c.commands) << std::hex << "0x" << commands;
        // The view changes nothing of the fight.
        EXPECT_EQ(DigestOfFights(shown), fights);
    }
}

// Fights on threads of their own, each thread with its own world and harness, come out as the same
// seeds do one by one on this thread.
TEST_F(HeadlessFightTest, FightsOnManyThreadsAtOnceEndAsTheirSeedsDecide) {
    auto boss =
        Setup(BattleState::BossLoop, {"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"});
    boss.areaStage = 1005;
    constexpr int kThreads = 3;
    constexpr int kFightsEach = 2;
    auto seeded = [&boss](int seed) {
        auto setup = boss;
        setup.battleSeed = static_cast<uint64_t>(seed);
        setup.rulesSeed = static_cast<uint64_t>(seed) * 7 + 1;
        return setup;
    };
    // The result of seed n sits at index n - 1, here and in the vector the threads fill.
    std::vector<uint64_t> oneByOne;
    for (int seed = 1; seed <= kThreads * kFightsEach; ++seed)
        oneByOne.push_back(DigestOfFights(Run(seeded(seed))));
    // Sized before the threads start, so each thread writes only its own elements and no
    // reallocation can move them.
    std::vector<uint64_t> together(oneByOne.size(), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Engine::WorldOptions options;
            options.clock = std::make_unique<Engine::ManualClock>();
            options.dataPath = dataPath();
            Engine::World world(std::move(options));
            // Built after the thread's world and therefore destroyed before it. One harness plays
            // both fights here, so a used harness has to give the same result as a new one.
            HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer());
            fight.Player().other.battleId = "battle-7";
            for (int i = 0; i < kFightsEach; ++i) {
                // Deals the seeds out without overlap: thread 0 takes 1 and 4, thread 1 takes 2
                // and 5, thread 2 takes 3 and 6.
                const int seed = 1 + t + kThreads * i;
                together[static_cast<size_t>(seed - 1)] = DigestOfFights(fight.Run(seeded(seed)));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(together, oneByOne);
}

TEST_F(HeadlessFightTest, TheTimeScaleStretchesTheFightOverMoreTicks) {
    GameServices::Init();
    auto dungeon = Setup(BattleState::Dungeon, kThree);
    dungeon.dungeonBossId = "DB01";
    // Fighters that stand still push the fight to its time limit, so the tick count depends on the
    // pace alone.
    dungeon.stillFighters = true;
    dungeon.doubleSpeed = true;
    const auto fast = Run(dungeon);
    ASSERT_TRUE(fast.finished);
    // Twice the speed halves the 2700 ticks of the unscaled fight to 1350, give or take one tick
    // of rounding.
    EXPECT_NEAR(fast.Ticks(), 1350, 1);
    // Half speed from the second second on: the 90 s take 30 ticks at full speed, the rest twice
    // as many.
    dungeon.doubleSpeed = false;
    dungeon.timeScaleSchedule = {{45, 0.5f}};
    const auto slow = Run(dungeon);
    ASSERT_TRUE(slow.finished);
    // 30 ticks at full speed plus twice the remaining 2670 make 5370.
    EXPECT_NEAR(slow.Ticks(), 2 * 2700 - 30, 2);
}

TEST_F(HeadlessFightTest, ASetupTheDocumentsCannotServeIsRefused) {
    // Both setups go to the same harness, so a refused run must not keep it from examining the
    // next setup. The refusal reaches the caller as an exception, not as an unfinished result.
    HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer());
    auto stage = Setup(BattleState::BossLoop, kThree);
    stage.areaStage = 9999;
    EXPECT_THROW(fight.Run(stage), std::invalid_argument);
    auto floor = Setup(BattleState::Tower, kThree);
    floor.floor = 99;
    EXPECT_THROW(fight.Run(floor), std::invalid_argument);
}

}  // namespace
}  // namespace Brennic::Game::Logic
