/*
 * Checks what the CoreManager answers and passes on while a small skirmish is set up. Probes
 * registered for passive events append to a list when they are called, which shows who was reached
 * and in what order, also when a subscriber changes the registry or throws during a dispatch.
 * Further tests ask for team lists, random targets, skill requests and the stage being fought.
 * They share the fixture's core, fighters and log, and refused requests are recognised by their
 * return value or a logged line.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "framework/profile/GameServices.h"
#include "model/battle/AreaManager.h"
#include "platform/core/Guard.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::IdTeam;
using Define::PassiveSkillType;
using Strings = std::vector<std::string>;

// The skirmish has Player_CB01 as hero(), Player_CH02 as archer() and three enemies, Enemy_CB01_0
// to Enemy_CB01_2, reached through foe(slot).
class QueriesTest : public Testing::SkirmishTest {
protected:
    // The registry's own behaviour, without the passive triggers the readied heroes registered.
    QueriesTest() { core().ClearEventTriggerPassive(); }

    // Keeps the order of the list, so comparing the ids also checks the order in which the core
    // returned the fighters.
    static Strings Ids(const std::vector<Character*>& list) {
        Strings ids;
        for (const Character* c : list)
            ids.push_back(c->Model.IdInGame);
        return ids;
    }
    // Fills in the kinds before registering, because the registration is where they are read: an
    // unknown kind is logged there without any event being raised. The callback may be set
    // afterwards.
    std::shared_ptr<Testing::EventProbe> Probe(std::vector<PassiveSkillType> kinds) {
        auto probe = std::make_shared<Testing::EventProbe>();
        probe->kinds = std::move(kinds);
        core().RegisterPassive(probe);
        return probe;
    }
    // Knows two kinds only: BeHit raises a hit, and any other value raises an attack.
    void Raise(PassiveSkillType kind) {
        if (kind == PassiveSkillType::BeHit) {
            EventBeHit e;
            e.IdCharacterBeHit = "x";
            core().ActiveTriggerPassive(e);
        } else {
            EventAttack e;
            e.IdCharacterAttack = "x";
            core().ActiveTriggerPassive(e);
        }
    }
};

TEST_F(QueriesTest, TheRegistryHandsAnEventToItsKindsSubscribersInRegistrationOrder) {
    auto both = Probe({PassiveSkillType::Attack, PassiveSkillType::BeHit});
    auto attack = Probe({PassiveSkillType::Attack});
    // The probe now holds two places among the attack subscribers, one before and one after the
    // other probe, and is called once for each.
    core().RegisterPassive(both);  // a second registration, no check
    Strings order;
    both->onEvent = [&](const EventTriggerPassiveSkill&) { order.push_back("both"); };
    attack->onEvent = [&](const EventTriggerPassiveSkill&) { order.push_back("attack"); };
    Raise(PassiveSkillType::Attack);
    EXPECT_EQ(order, (Strings{"both", "attack", "both"}));
    EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::Attack), 3u);

    // One unregistration removes one registration of each kind.
    order.clear();
    // The earlier registration is the one that goes: the attack event then reaches "attack" before
    // "both", and the hit event reaches the one registration of "both" that is left.
    core().UnRegisterPassive(*both);
    Raise(PassiveSkillType::Attack);
    Raise(PassiveSkillType::BeHit);
    EXPECT_EQ(order, (Strings{"attack", "both", "both"}));
    // A kind nobody waits for, and everything after the registry is cleared, reaches nobody.
    order.clear();
    core().UnRegisterPassive(*both);
    Raise(PassiveSkillType::BeHit);
    // The second unregistration used up the last place of "both", but "attack" is still subscribed
    // until this call.
    core().ClearEventTriggerPassive();
    Raise(PassiveSkillType::Attack);
    EXPECT_TRUE(order.empty());
}

TEST_F(QueriesTest, SubscribersMayChangeTheRegistryAndRaiseEventsDuringADispatch) {
    auto first = Probe({PassiveSkillType::Attack});
    auto second = Probe({PassiveSkillType::Attack, PassiveSkillType::BeHit});
    Strings order;
    // Limits the registry changes to the first event; on the second one the handler only records
    // that it was called.
    bool once = true;
    first->onEvent = [&](const EventTriggerPassiveSkill& e) {
        order.push_back(e.PassiveType == PassiveSkillType::Attack ? "first" : "first:beHit");
        if (!once)
            return;
        once = false;
        // Unregistered and let go by its only other holder: it still gets this event, safely.
        core().UnRegisterPassive(*second);
        // The test's own pointer goes as well, so only the dispatch under way can still keep the
        // probe alive until its turn.
        second.reset();
        // A late subscriber waits for the next event; a nested one is dispatched at once.
        auto late = std::make_shared<Testing::EventProbe>();
        late->kinds = {PassiveSkillType::Attack};
        late->onEvent = [&](const EventTriggerPassiveSkill&) { order.push_back("late"); };
        core().RegisterPassive(late);
        // `second` was the only subscriber to hits and has just been unregistered, so the nested
        // event adds nothing to the list. "second:beHit" would appear there if it were still
        // reached.
        Raise(PassiveSkillType::BeHit);
    };
    second->onEvent = [&](const EventTriggerPassiveSkill& e) {
        order.push_back(e.PassiveType == PassiveSkillType::Attack ? "second" : "second:beHit");
    };
    Raise(PassiveSkillType::Attack);
    EXPECT_EQ(order, (Strings{"first", "second"}));
    order.clear();
    Raise(PassiveSkillType::Attack);
    EXPECT_EQ(order, (Strings{"first", "late"}));
}

TEST_F(QueriesTest, ASubscriberThatEmptiesTheRegistryLetsTheDispatchUnderWayFinish) {
    auto first = Probe({PassiveSkillType::Attack});
    auto second = Probe({PassiveSkillType::Attack});
    // Watches the probe without owning it, so the test can tell when the last owner has let go.
    std::weak_ptr<Testing::EventProbe> secondHeld = second;
    Strings order;
    first->onEvent = [&](const EventTriggerPassiveSkill&) {
        order.push_back("first");
        // The registry is the last holder of `second` once it is emptied.
        second.reset();
        core().ClearEventTriggerPassive();
    };
    second->onEvent = [&](const EventTriggerPassiveSkill&) { order.push_back("second"); };
    Raise(PassiveSkillType::Attack);
    EXPECT_EQ(order, (Strings{"first", "second"}));
    // The dispatch may hold the probe while it runs, but not after it has returned.
    EXPECT_TRUE(secondHeld.expired());
    Raise(PassiveSkillType::Attack);
    EXPECT_EQ(order, (Strings{"first", "second"}));
}

TEST_F(QueriesTest, ASubscriberThatThrowsLeavesTheRegistryUsable) {
    auto thrower = Probe({PassiveSkillType::Attack});
    thrower->onEvent = [](const EventTriggerPassiveSkill&) { throw std::runtime_error("boom"); };
    // Guarded returns false because the exception leaves the dispatch; the steps below then show
    // that registering, unregistering and raising still work.
    EXPECT_FALSE(Engine::Guarded("dispatch", [&] { Raise(PassiveSkillType::Attack); }));
    core().UnRegisterPassive(*thrower);
    auto probe = Probe({PassiveSkillType::Attack});
    Raise(PassiveSkillType::Attack);
    EXPECT_EQ(probe->seen.size(), 1u);
    // A kind outside the kinds of event is logged and left out.
    Probe({static_cast<PassiveSkillType>(42)});
    EXPECT_TRUE(log().Contains("unknown kind of event 42"));
}

TEST_F(QueriesTest, TheTeamsAsTheFightersSeeThem) {
    EXPECT_EQ(Ids(core().GetListCharacterByTeamId(IdTeam::Enemy)),
              (Strings{"Enemy_CB01_0", "Enemy_CB01_1", "Enemy_CB01_2"}));
    // The damage far exceeds the fighter's hp, so it dies. It leaves the living list but counts
    // among the team's dead, and the other two keep their order.
    foe(1).OnLostHp("Player_CB01", 100000000, false, true);
    EXPECT_EQ(Ids(core().GetListCharacterByTeamId(IdTeam::Enemy)), (Strings{"Enemy_CB01_0", "Enemy_CB01_2"}));
    EXPECT_EQ(core().GetTotalCharacterByTeamId(IdTeam::Enemy), 2);
    EXPECT_EQ(core().GetTotalAllianceDeadByTeamId(IdTeam::Enemy), 1);
    EXPECT_EQ(core().GetTotalAllianceDeadByTeamId(IdTeam::Player), 0);
    EXPECT_TRUE(core().GetListBoss().empty());
    EXPECT_THROW(core().GetListTeamBuffIdByTeamId(static_cast<IdTeam>(7)), std::out_of_range);
    // Compares addresses: the core has to hand out the manager's own list, not a copy.
    EXPECT_EQ(&core().GetListTeamBuffIdByTeamId(IdTeam::Player), &core().PlayerTeamBuffManager.ListBuffId());
}

TEST_F(QueriesTest, RandomTargetsPreferThoseAnyoneMayTarget) {
    const auto Random = [this](IdTeam team, int amount, const std::string& exclude) {
        // Starts with a fighter that does not belong in the result, so the test fails if the core
        // appends instead of emptying the list.
        std::vector<Character*> drawn{&hero()};  // emptied first
        core().CollectRandomCharacterByTeamId(team, amount, exclude, drawn);
        return drawn;
    };
    Model::CharacterInfo fourth;
    fourth.CharacterId = "CB01";
    fourth.Level = 10;
    // The three empty places put the newcomer on slot 3, next to the fixture's three enemies.
    core().SpawnEnemyCharacter({std::nullopt, std::nullopt, std::nullopt, fourth});
    auto hidden = std::make_shared<Model::NonTargetableStatus>();
    hidden->IdStatus = "hidden";
    // Slots 2 and 3 become non-targetable, which leaves foes 0 and 1 as the preferred targets.
    for (int slot : {2, 3})
        foe(slot).CharacterStatus().dictCurrentStatus.Add(
            "hidden", std::make_shared<Model::LogicBaseStatus>(hidden, &foe(slot)));
    // The rules have to hold whatever the draw; the seed may decide only which of the two hidden
    // foes comes third.
    for (uint64_t seed : {4, 5, 6}) {
        Seed(seed);
        // Too few targetable ones: both of them, in table order, then one non-targetable one.
        const auto three = Random(IdTeam::Enemy, 3, "nobody");
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(three[0], &foe(0));
        EXPECT_EQ(three[1], &foe(1));
        EXPECT_TRUE(three[2] == &foe(2) || three[2] == &foe(3));
        // Enough of them: no non-targetable one.
        for (Character* pick : Random(IdTeam::Enemy, 1, "Enemy_CB01_1"))
            EXPECT_EQ(pick, &foe(0));
    }
    // A team with only the excluded fighter alive gives nobody.
    EXPECT_EQ(Ids(Random(IdTeam::Player, 2, "Player_CB01")), (Strings{"Player_CH02"}));
    archer().OnLostHp("Enemy_CB01_0", 100000000, false, true);
    EXPECT_TRUE(Random(IdTeam::Player, 2, "Player_CB01").empty());
}

TEST_F(QueriesTest, SkillRequestsAndTheAutoSwitch) {
    // Without a finished cooldown the requests below could be refused for that reason instead of
    // the one under test.
    for (Character* ready : {&hero(), &archer()})
        ready->ResetCooldownSkill(false);
    EXPECT_TRUE(core().RequestPlaySkill("Player_CB01", IdTeam::Player));
    EXPECT_TRUE(hero().IsRequestPlaySkill());
    // A value above zero blocks skills, so the request is refused and leaves no pending flag on
    // the fighter.
    archer().CharacterComponentStatus().cantPlaySkill = 1;
    EXPECT_FALSE(core().RequestPlaySkill("Player_CH02", IdTeam::Player));
    EXPECT_FALSE(archer().IsRequestPlaySkill());
    foe(0).OnLostHp("Player_CB01", 100000000, false, true);
    EXPECT_FALSE(core().RequestPlaySkill("Enemy_CB01_0", IdTeam::Enemy));
    // An unknown fighter is logged, not a failure inside the tick.
    EXPECT_FALSE(core().RequestPlaySkill("Player_XX99", IdTeam::Player));
    EXPECT_TRUE(log().Contains("no fighter \"Player_XX99\""));
    // The tick clears the request whether the skill started or not.
    hero().UpdateBattle();
    EXPECT_FALSE(hero().IsRequestPlaySkill());

    GameServices::Init();
    const bool before = hero().IsAutoPlaySkill();
    // The saved switch belongs to the formation slot, not to the hero, so the profile list is
    // indexed by slot.
    const size_t slot = static_cast<size_t>(hero().Model.SlotIndex);
    // The call returns the switch's new position, hence the opposite of what it was.
    EXPECT_EQ(core().RequestAutoPlaySkill("Player_CB01"), !before);
    EXPECT_EQ(GameServices::ProfileData()->ListSlotAutoSkill[slot], !before);
    // Reloads the profile, so the check after it passes only if the toggle was saved and not just
    // changed in memory.
    GameServices::LoadData();  // what was saved
    EXPECT_EQ(GameServices::ProfileData()->ListSlotAutoSkill[slot], !before);
    EXPECT_EQ(core().RequestAutoPlaySkill("Player_CB01"), before);
    EXPECT_EQ(hero().IsAutoPlaySkill(), before);
    EXPECT_EQ(GameServices::ProfileData()->ListSlotAutoSkill[slot], before);
    EXPECT_FALSE(core().RequestAutoPlaySkill("Player_XX99"));
}

TEST_F(QueriesTest, TheStageBeingFought) {
    // Idle and boss fights take their stage from the area manager, a tower fight takes the floors
    // recorded for its type, and a dungeon has no stage and gives 0.
    AreaManager::Instance().SetNextAreaStage(3004);
    // Progress is keyed by the tower's lower-case name. The beast tower gets no entry, which gives
    // 0 and a logged line.
    player.tower.towerInfos["human"].floors = 17;
    struct Case {
        Define::BattleState state;
        Define::TowerType tower;
        int stage;
    };
    for (const Case& c : {Case{Define::BattleState::IdleLoop, Define::TowerType::All, 3004},
                          Case{Define::BattleState::BossLoop, Define::TowerType::All, 3004},
                          Case{Define::BattleState::Tower, Define::TowerType::Human, 17},
                          Case{Define::BattleState::Tower, Define::TowerType::Beast, 0},
                          Case{Define::BattleState::Dungeon, Define::TowerType::All, 0}}) {
        core().StateBattle(c.state);
        core().TowerType(c.tower);
        EXPECT_EQ(core().GetCurrentStageBattle(), c.stage) << static_cast<int>(c.state);
    }
    EXPECT_TRUE(log().Contains("no progress in the tower \"beast\""));
}

TEST_F(QueriesTest, AnUnknownDungeonBossIsLoggedAndIgnored) {
    // The dungeon is the state in which bosses level up, so the unknown id is the only reason left
    // for the call to do nothing.
    core().StateBattle(Define::BattleState::Dungeon);
    core().LevelUpBossDungeon("Enemy_XX99");
    EXPECT_TRUE(log().Contains("no fighter \"Enemy_XX99\""));
}

}  // namespace
}  // namespace Brennic::Game::Logic
