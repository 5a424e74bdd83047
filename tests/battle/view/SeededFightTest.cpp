#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/logic/ground/NullViewManager.h"
#include "battle/view/CharacterView.h"
#include "model/battle/CharacterInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "server/rules/Utilities.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/battle/view/ViewFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Define::IdTeam;

// What one fighter ended a fight with: hit points, death and its report.
struct Outcome {
    int hp = 0;
    bool dead = false;
    int64_t dealt = 0;
    int64_t healed = 0;
    int64_t taken = 0;
    bool operator==(const Outcome&) const = default;
};

struct FightResult {
    bool isPlayerWin = false;
    int ticks = 0;
    std::map<std::string, Outcome> fighters;
};

// What a player saw during a fight with the real view.
struct Seen {
    int ticks = 0;
    // Ticks at which some fighter's view stood elsewhere than the fighter.
    int misplaced = 0;
    std::set<std::string> states;  // animator states shown
    size_t mostHitEffects = 0;     // hit effects playing at once, at most
    size_t mostArrows = 0;         // arrows in flight at once, at most
};

// Two sample formations fight a boss fight with normal attacks, seeded: once on the null view (the
// logic builds no commands) and once shown by the real view (every command reaches a fighter view).
// The view draws from its own generator only, so both go the same way.
class SeededFightTest : public ViewTest {
protected:
    static Model::CharacterInfo Enemy(const char* id) {
        Model::CharacterInfo info;
        info.CharacterId = id;
        info.Level = 35;
        return info;
    }
    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    FightResult Fight(IViewManager& shown, uint64_t seed, Seen* seen = nullptr) {
        for (const char* card : {"eq-weapon", "eq-armor", "eq-head"})
            player.inventory.equipmentCards[card].equipmentId = "T0101";
        core().Setup(shown, {&Brennic::Testing::SampleConfig(), &Brennic::Testing::SampleSkills(), &player});
        core().RemoveAllCharacter();
        core().SpawnPlayerCharacter({"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"});
        core().SpawnEnemyCharacter(
            {Enemy("CB01"), Enemy("CH02"), Enemy("CH01"), Enemy("CB02"), Enemy("LI01")});
        core().StateBattle(Define::BattleState::BossLoop);
        core().InitDataCharacter();
        core().InitDataView();
        Logic::BattleRandom::Current().InitState(seed);
        Rpg::Utils::Utilities::Rng().InitState(seed + 1);
        // The players walk onto the grid first (the real view draws the walk's drift).
        std::vector<Model::ActionTransitionBattle> walks;
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            Model::ActionTransitionBattle walk(id);
            walk.ToTarget = character->Model.Position;
            walk.FromBase =
                walk.ToTarget - Engine::Vector3(0, 0, character->MyTeam.TeamId == IdTeam::Player ? 15 : 0);
            walks.push_back(walk);
        }
        Engine::Task<void> onto =
            shown.TransitionToNextBattle(walks, world().Get<Logic::CameraTarget>().GetPosition(), true);
        RunUntil([&] { return onto.IsCompleted(); }, 200, "the walk onto the grid");

        auto& driver = Engine::GameObject::Create("TickDriver").AddComponent<Brennic::Testing::TickDriver>();
        driver.core = &core();
        driver.maxTicks = 9000;
        if (seen)
            driver.afterTick = [this, seen] { Look(*seen); };
        RunUntil([&] { return driver.decided; }, 9100, "the end of the fight");

        FightResult result;
        result.isPlayerWin = driver.isPlayerWin;
        result.ticks = driver.ticks;
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            const auto& report = character->CharacterReport();
            result.fighters[id] = {character->CharacterStat().CurrentHp(), character->IsDied(),
                                   report.TotalDamageDeal, report.TotalHeal, report.TotalDamageTaken};
        }
        world().Destroy(driver.gameObject());
        return result;
    }

    // After a tick: every living fighter's view stands where the logic put it.
    void Look(Seen& seen) {
        ++seen.ticks;
        bool misplaced = false;
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            CharacterView& shown = ViewOf(id);
            seen.states.insert(AnimatorState(shown));
            if (!character->IsDied() && !(shown.transform().position() == character->Model.Position))
                misplaced = true;
        }
        seen.misplaced += misplaced ? 1 : 0;
        size_t hits = 0;
        for (const char* hero : {"CB01", "CB02", "CH01", "CH02", "EH01", "LI01"})
            hits += Playing(std::string("FX_") + hero + "_Hit").size();
        seen.mostHitEffects = std::max(seen.mostHitEffects, hits);
        seen.mostArrows = std::max(seen.mostArrows, Playing("PJ_CH02").size());
    }
};

TEST_F(SeededFightTest, TheSameSeededFightGoesTheSameWayHeadlessAndShownAndThePlayerSeesIt) {
    Game::View::NullViewManager headless;
    const FightResult unseen = Fight(headless, 2);
    Seen seen;
    const FightResult shown = Fight(view(), 2, &seen);

    EXPECT_EQ(shown.isPlayerWin, unseen.isPlayerWin);
    EXPECT_EQ(shown.ticks, unseen.ticks);
    EXPECT_EQ(shown.fighters, unseen.fighters);
    EXPECT_GT(shown.ticks, 100);

    // What the player saw: the views walked with their fighters, ran, struck and fell; hits and
    // arrows played; bars stood at each fighter's hit points and the damage numbers floated up.
    EXPECT_EQ(seen.ticks, shown.ticks);
    EXPECT_EQ(seen.misplaced, 0);
    for (const char* state : {"run", "attack", "dead"})
        EXPECT_TRUE(seen.states.count(state)) << state;
    EXPECT_GT(seen.mostHitEffects, 0u);
    EXPECT_GT(seen.mostArrows, 0u);
    RunFrames(40);  // the last death clip ends
    for (auto& [id, character] : core().GetCurrentCharacters()) {
        CharacterView& fighter = ViewOf(id);
        EXPECT_EQ(fighter.gameObject().activeSelf(), !character->IsDied()) << id;
        const auto* bar = dynamic_cast<RecordingBar*>(fighter.CurrentCharacterBar());
        ASSERT_NE(bar, nullptr) << id;
        const float hp = static_cast<float>(character->CharacterStat().CurrentHp()) /
                         static_cast<float>(character->CharacterStat().MaxHp());
        if (character->CharacterReport().TotalDamageTaken > 0) {
            // A fallen fighter's bar is hidden (below), whatever it last showed: one that falls inside
            // its own last stand is not shown its final hit.
            if (!character->IsDied()) {
                EXPECT_NEAR(bar->percent, hp, 1e-4f) << id;
            }
            EXPECT_TRUE(std::any_of(hud().shown.begin(), hud().shown.end(), [&](const std::string& s) {
                return s.starts_with("damage:") && Contains(s, "@" + id);
            })) << id;
        }
        EXPECT_EQ(bar->gameObject().activeSelf(),
                  !character->IsDied() && character->CharacterReport().TotalDamageTaken > 0)
            << id;
    }
}

TEST_F(SeededFightTest, ShowingAFightDrawsNothingFromTheBattlesStreams) {
    Fight(view(), 4);
    const Engine::Random battle = Logic::BattleRandom::Current().Stream();
    const Engine::Random rules = Rpg::Utils::Utilities::Rng();
    // The walk onto the next grid draws its drift; the battle's streams stay where the fight left them.
    std::vector<Model::ActionTransitionBattle> walks;
    for (auto& [id, character] : core().GetCurrentCharacters()) {
        Model::ActionTransitionBattle walk(id);
        walk.FromBase = character->Model.Position;
        walk.ToTarget = character->Model.Position + Engine::Vector3(0, 0, 60);
        walks.push_back(walk);
    }
    Engine::Task<void> next = view().TransitionToNextBattle(walks, {0, 0, 60}, false);
    ASSERT_TRUE(RunUntil([&] { return next.IsCompleted(); }, 400, "the walk to the next fight"));
    Engine::Random battleAfter = Logic::BattleRandom::Current().Stream();
    Engine::Random rulesAfter = Rpg::Utils::Utilities::Rng();
    Engine::Random battleBefore = battle;
    Engine::Random rulesBefore = rules;
    EXPECT_EQ(battleAfter.NextUInt(), battleBefore.NextUInt());
    EXPECT_EQ(rulesAfter.NextUInt(), rulesBefore.NextUInt());
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
