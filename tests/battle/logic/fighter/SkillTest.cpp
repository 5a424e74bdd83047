#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "tests/battle/logic/SkillFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using Define::PassiveSkillType;
using Define::TargetType;
using State = Character::CharacterState;
using Strings = std::vector<std::string>;
namespace B = Testing::Build;
namespace M = Model;

// The hero stands next to foe 0, the other foes further off; the archer at the back.
class ActiveSkillTest : public Testing::SkillTest {
protected:
    ActiveSkillTest() {
        Place(hero(), 3, 3);
        Place(archer(), 3, 0);
        Place(foe(0), 3, 4);
        Place(foe(1), 1, 6);
        Place(foe(2), 5, 7);
        for (int slot = 0; slot < 3; ++slot)
            Stats(foe(slot), 0, 100, 100000);
        Stats(hero(), 100, 0, 10000);
        Stats(archer(), 100, 0, 10000);
        // Only skills strike here.
        hero().CharacterComponentStatus().cantAttack = 1;
        archer().CharacterComponentStatus().cantAttack = 1;
    }

    static Strings Ids(const std::shared_ptr<Character::TargetList>& list) {
        if (!list)
            return {"none"};
        return Character::ConvertListCharacterToListId(*list);
    }
    // The hero's skill of these groups, played at once.
    void Play(std::vector<M::GroupInstanceAction> groups, float anim = 0) {
        Give(hero(), std::move(groups));
        hero().Model.SkillAnimTime = anim;
        ASSERT_TRUE(hero().RequestPlaySkill());
        hero().UpdateBattle();
    }
    // Frames of the hits on the fighter.
    std::vector<int64_t> Hits(const std::string& id) { return Frames(ActionCharacter::TakeDamage, id); }
};

TEST_F(ActiveSkillTest, TheCooldownRunsDownThenTheSkillIsReportedReady) {
    struct Case {
        const char* what;
        float cooldown;
        std::function<void()> setup;
        int notReady;       // ticks before the first ready one (-1: never ready)
        float lastPercent;  // of the last tick
    };
    const Case cases[] = {
        {"two seconds: 60 ticks to run down, one that stops it", 2, [] {}, 61, 1},
        // Nothing to divide by: ready at once, and full.
        {"no cooldown at all", 0, [] {}, 1, 1},
        {"barred from skills, never ready", 2,
         [this] { hero().CharacterComponentStatus().cantPlaySkill = 1; }, -1, 1},
    };
    for (const Case& c : cases) {
        Give(hero(), {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)})}, c.cooldown);
        hero().ResetCooldownSkill(true);
        hero().CharacterComponentStatus().cantPlaySkill = 0;
        c.setup();
        view().Clear();
        for (int i = 0; i < 70; ++i) {
            RunFrames(1);
            hero().UpdateCooldownSkill();
        }
        int notReady = -1;
        for (size_t i = 0; i < view().cooldowns.size(); ++i)
            if (view().cooldowns[i].ready) {
                notReady = static_cast<int>(i);
                break;
            }
        ASSERT_EQ(view().cooldowns.size(), 70u) << c.what;
        // The last subtraction may leave a little above or below 0.
        EXPECT_NEAR(notReady, c.notReady, c.notReady > 1 ? 1 : 0) << c.what;
        EXPECT_FALSE(std::isnan(view().cooldowns.front().percent)) << c.what;
        EXPECT_NEAR(view().cooldowns.back().percent, c.lastPercent, 0.02f) << c.what;
        if (c.cooldown > 0) {
            EXPECT_NEAR(view().cooldowns.front().percent, 1 / 60.0f, 0.001f) << c.what;
        }
    }
    // In the idle fight nothing runs down and nothing is sent.
    core().StateBattle(Define::BattleState::IdleLoop);
    hero().ResetCooldownSkill(true);
    view().Clear();
    RunFrames(1);
    hero().UpdateCooldownSkill();
    EXPECT_TRUE(view().cooldowns.empty());
    EXPECT_FLOAT_EQ(hero().CurrentCooldownSkill(), 2);
}

TEST_F(ActiveSkillTest, RequestsAreRefusedWhileTheCooldownRunsAndAutomaticPlayAsksWhenReady) {
    Give(hero(), {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)})}, 5);
    struct Case {
        const char* what;
        std::function<void()> setup;
        bool accepted;
    };
    const Case cases[] = {
        {"ready", [this] { hero().ResetCooldownSkill(false); }, true},
        {"cooling down", [this] { hero().ResetCooldownSkill(true); }, false},
        {"cooling down, but reduced to nothing",
         [this] {
             hero().ResetCooldownSkill(true);
             hero().ReduceCooldownSkill(7);
         },
         true},
        {"barred from skills",
         [this] {
             hero().ResetCooldownSkill(false);
             hero().CharacterComponentStatus().cantPlaySkill = 1;
         },
         false},
    };
    for (const Case& c : cases) {
        hero().ResetTarget(true);
        hero().CharacterComponentStatus().cantPlaySkill = 0;
        c.setup();
        EXPECT_EQ(core().RequestPlaySkill("Player_CB01", Define::IdTeam::Player), c.accepted) << c.what;
        hero().UpdateBattle();  // the request is spent either way
        EXPECT_FALSE(hero().IsRequestPlaySkill()) << c.what;
    }
    // A request that the cooldown overtakes before the tick plays nothing.
    hero().ResetTarget(true);
    hero().CharacterComponentStatus().cantPlaySkill = 0;
    hero().ResetCooldownSkill(false);
    ASSERT_TRUE(hero().RequestPlaySkill());
    hero().ResetCooldownSkill(true);
    view().Clear();
    hero().UpdateBattle();
    EXPECT_TRUE(view().Of(ActionCharacter::PlaySkill).empty());

    // Automatic play: a player's fighter asks the director, an enemy sets its own request.
    hero().ResetCooldownSkill(false);
    hero().IsAutoPlaySkill(true);
    EXPECT_FALSE(hero().SetAutoPlaySkill());
    EXPECT_TRUE(hero().SetAutoPlaySkill());
    hero().UpdateCooldownSkill();
    EXPECT_TRUE(hero().IsRequestPlaySkill());
    Give(foe(1), {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)})});
    foe(1).CharacterComponentStatus().cantPlaySkill = 0;
    foe(1).IsAutoPlaySkill(true);
    foe(1).UpdateCooldownSkill();
    EXPECT_TRUE(foe(1).IsRequestPlaySkill());
}

TEST_F(ActiveSkillTest, TheMainCharactersSkillComesBackInFourSecondsDuringTheTutorial) {
    core().RemoveAllCharacter();
    core().SpawnPlayerCharacter({"main00", "card-CB01"});
    core().InitDataCharacter();
    Engine::GameObject::Create("Tutorial").AddComponent<TutorialManager>().tutorialPart = 6;
    for (auto& [id, character] : core().GetCurrentCharacters())
        character->ResetCooldownSkill(true);
    EXPECT_FLOAT_EQ(At("Player_main00").CurrentCooldownSkill(), 4);
    EXPECT_FLOAT_EQ(At("Player_CB01").CurrentCooldownSkill(), At("Player_CB01").CharacterStat().Cooldown());
    EXPECT_NE(At("Player_CB01").CharacterStat().Cooldown(), 4);
    EXPECT_TRUE(log().Contains("Tutorial reduce skill cooldown: 4"));
}

TEST_F(ActiveSkillTest, PlayingASkillAnnouncesItStartsTheCooldownAndWaitsForTheAnimation) {
    auto probe = std::make_shared<Testing::EventProbe>();
    probe->kinds = {PassiveSkillType::ActiveSkill};
    core().RegisterPassive(probe);
    Play({B::Group(B::Target(TargetType::Enemies), {B::Damage(1)})}, 1.0f);
    const auto played = view().Of(ActionCharacter::PlaySkill, "Player_CB01");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].other, "Enemy_CB01_0");  // the nearest enemy
    EXPECT_TRUE(played[0].crit);                 // the cinematic, for the player team
    EXPECT_EQ(hero().CurrentState(), State::WaitSkillComplete);
    EXPECT_TRUE(hero().IsCooldownRunning());
    EXPECT_EQ(probe->seen, Strings{"ActiveSkill"});
    EXPECT_EQ(Hits("Enemy_CB01_0").size(), 1u);
    // 1.0 s of animation and 0.25 s more, counted from the tick of the start.
    int ticks = 1;
    while (hero().CurrentState() == State::WaitSkillComplete && ticks < 100) {
        RunFrames(1);
        hero().UpdateBattle();
        ++ticks;
    }
    EXPECT_GE(ticks, 38);
    EXPECT_LE(ticks, 40);

    // With no target for its first group, only the state changes.
    for (int slot = 0; slot < 3; ++slot)
        foe(slot).CharacterComponentStatus().cantBeTarget = 1;
    hero().ResetTarget(true);
    hero().ResetCooldownSkill(false);
    view().Clear();
    probe->seen.clear();
    Play({B::Group(B::Target(TargetType::Enemies), {B::Damage(1)})});
    EXPECT_TRUE(view().Of(ActionCharacter::PlaySkill).empty());
    EXPECT_FALSE(hero().IsCooldownRunning());
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_NE(hero().CurrentState(), State::WaitSkillComplete);
}

TEST_F(ActiveSkillTest, TargetRules) {
    auto lowestHp = std::make_shared<M::LowestStatCondition>();
    lowestHp->StatType = Define::StatType::HpPercent;
    Stats(foe(0), 100, 0, 100000);  // the attacker
    archer().OnTakeDamage(foe(0), true, 1, 1, false);
    for (const auto& [slot, hp] : {std::pair{0, 80000}, std::pair{1, 30000}, std::pair{2, 55000}})
        foe(slot).CharacterStat().CurrentHp(hp);
    struct Case {
        const char* what;
        Character* caster;
        M::TargetSkill target;
        Strings ids;
    };
    const Case cases[] = {
        {"the nearest enemy", &hero(), B::Target(TargetType::Enemies), {"Enemy_CB01_0"}},
        {"itself", &hero(), B::Target(TargetType::Self), {"Player_CB01"}},
        {"itself first among its allies",
         &hero(),
         B::Target(TargetType::Alliance, 2),
         {"Player_CB01", "Player_CH02"}},
        {"the attacker", &archer(), B::Target(TargetType::Attacker), {"Enemy_CB01_0"}},
        {"no attacker yet", &hero(), B::Target(TargetType::Attacker), {"none"}},
        {"no first group's targets yet", &hero(), B::Target(TargetType::SameTarget), {"none"}},
        {"the weakest two, weakest first",
         &hero(),
         B::Target(TargetType::Enemies, 2, lowestHp),
         {"Enemy_CB01_1", "Enemy_CB01_2"}},
        {"all there are",
         &hero(),
         B::Target(TargetType::Enemies, 5, lowestHp),
         {"Enemy_CB01_1", "Enemy_CB01_2", "Enemy_CB01_0"}},
        {"none asked for", &hero(), B::Target(TargetType::Enemies, 0, lowestHp), {}},
    };
    for (const Case& c : cases) {
        hero().ResetTarget(true);
        EXPECT_EQ(Ids(c.caster->GetListTargetSkill(B::Group(c.target, {}))), c.ids) << c.what;
    }
    // A non-targetable fighter goes last.
    auto veil = B::Status<M::NonTargetableStatus>("veil", 5);
    Put(foe(1), foe(1), veil);
    EXPECT_EQ(Ids(hero().GetListTargetSkill(B::Group(B::Target(TargetType::Enemies, 2, lowestHp), {}))),
              (Strings{"Enemy_CB01_2", "Enemy_CB01_0"}));
    // More than one without a condition: the first target, then others at random.
    for (uint64_t seed : {1, 2, 3}) {
        Seed(seed);
        const auto three = hero().GetListTargetSkill(B::Group(B::Target(TargetType::Enemies, 3), {}));
        ASSERT_EQ(three->size(), 3u);
        EXPECT_EQ(three->front(), &foe(0));
    }
}

TEST_F(ActiveSkillTest, GroupsStrikeAfterTheirDelaysOnTheTargetsTheyShare) {
    // Group 0 strikes the nearest enemy at once; the second group (index 0 as well) reuses those
    // targets after 0.5 s; the third (index 2) chooses its own, the weakest, after 1 s.
    auto lowestHp = std::make_shared<M::LowestStatCondition>();
    lowestHp->StatType = Define::StatType::HpPercent;
    foe(2).CharacterStat().CurrentHp(50000);
    Drive(1000);
    Play({B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}),
          B::Group(B::Target(TargetType::Enemies, 1, lowestHp), {B::Damage(1)}, 0.5f, 0, 0),
          B::Group(B::Target(TargetType::Enemies, 1, lowestHp), {B::Damage(1)}, 1.0f, 0, 2)});
    const int64_t start = world().time().frameCount;
    RunFrames(40);
    const auto first = Hits("Enemy_CB01_0");
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], start);  // inside the start of the skill
    EXPECT_NEAR(static_cast<double>(first[1] - start), 15, 1);
    const auto third = Hits("Enemy_CB01_2");
    ASSERT_EQ(third.size(), 1u);
    EXPECT_NEAR(static_cast<double>(third[0] - start), 30, 1);
}

TEST_F(ActiveSkillTest, ASkillWhoseTargetsAllFallDuringTheDelayOrThatIsBarredIsBrokenOff) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"every target falls", [this] { Kill(foe(0)); }},
        {"the caster is silenced", [this] { hero().CharacterComponentStatus().cantPlaySkill = 1; }},
        {"the caster is charmed", [this] { Put(foe(2), hero(), B::Negative<M::CharmedStatus>("charm", 5)); }},
    };
    for (const Case& c : cases) {
        Play(
            {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}),
             B::Group(B::Target(TargetType::SameTarget), {B::Instance<M::ForceDeadInstance>()}, 0.5f, 0, 1)});
        ASSERT_EQ(hero().CurrentState(), State::WaitSkillComplete) << c.what;
        view().Clear();
        c.meanwhile();
        for (int i = 0; i < 20; ++i) {
            RunFrames(1);
            hero().UpdateBattle();
        }
        EXPECT_EQ(view().Of(ActionCharacter::StopPlaySkill, "Player_CB01").size(), 1u) << c.what;
        EXPECT_NE(hero().CurrentState(), State::WaitSkillComplete) << c.what;
        // The delayed group never struck.
        EXPECT_TRUE(view().Of(ActionCharacter::ActiveSkillAoe, "Player_CB01").empty()) << c.what;
        hero().CharacterComponentStatus().cantPlaySkill = 0;
        hero().RemoveAllStatus();
        hero().ResetTarget(true);
        Place(foe(1), 3, 4);
    }
}

TEST_F(ActiveSkillTest, OneBlowOrEachTargetSeparatelyAsTheViewIsTold) {
    Drive(1000);
    // From the archer at (3, 0): foe 0 at (3, 4) is 8.8 away, 2 s at 4.4 a second.
    Give(archer(), {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}, 0, 4.4f),
                    B::Group(B::Target(TargetType::Enemies, 2), {B::Damage(1)}, 0, 0, 1)});
    archer().ListPowerUp().push_back(
        std::make_shared<const M::GroupInstanceAction>(B::Group(B::Target(TargetType::Self), {}, 0, 0, 7)));
    Place(foe(1), 5, 4);
    ASSERT_TRUE(archer().RequestPlaySkill());
    const int64_t start = world().time().frameCount + 1;
    RunFrames(70);
    const auto blows = view().Of(ActionCharacter::ActiveSkillAoe, "Player_CH02");
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_EQ(blows[0].hp, 0);
    EXPECT_EQ(blows[0].other, "Enemy_CB01_0");
    EXPECT_EQ(blows[0].ids, Strings{"Enemy_CB01_0"});
    EXPECT_NEAR(blows[0].amount, 2.0f, 1e-4f);
    EXPECT_EQ(blows[1].hp, 7);  // a power-up group reports its own index
    EXPECT_EQ(blows[1].ids, Strings{"Player_CH02"});
    const auto each = view().Of(ActionCharacter::ActiveSkillMultiTarget, "Player_CH02");
    ASSERT_EQ(each.size(), 1u);
    EXPECT_EQ(each[0].hp, 1);
    ASSERT_EQ(each[0].ids.size(), 2u);
    EXPECT_EQ(each[0].ids[0], "Enemy_CB01_0");
    EXPECT_EQ(each[0].times, (std::vector<float>{0, 0}));
    // The projectile's blow landed after its flight; the other group's at once.
    const auto hits = Hits("Enemy_CB01_0");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0] - start, 0);
    EXPECT_NEAR(static_cast<double>(hits[1] - start), 60, 1);

    // A passive group tells the view nothing of its blow.
    view().Clear();
    archer().PlayGroupOnSelf(std::make_shared<const M::GroupInstanceAction>(
        B::Group(B::Target(TargetType::Self), {B::Damage(1)})));
    EXPECT_TRUE(view().Of(ActionCharacter::ActiveSkillAoe).empty());
    EXPECT_FALSE(view().Of(ActionCharacter::TakeDamage, "Player_CH02").empty());

    // Each target separately, with a projectile: every blow lands after its own flight, and the view
    // is told each flight time. Foe 1 at (5, 4) is 9.36 away, 2.13 s.
    Kill(foe(2));
    Give(archer(), {B::Group(B::Target(TargetType::Enemies, 2), {B::Damage(1)}, 0, 4.4f, 1)});
    view().Clear();
    ASSERT_TRUE(archer().RequestPlaySkill());
    const int64_t again = world().time().frameCount + 1;
    RunFrames(80);
    const auto flights = view().Of(ActionCharacter::ActiveSkillMultiTarget, "Player_CH02");
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].ids, (Strings{"Enemy_CB01_0", "Enemy_CB01_1"}));
    ASSERT_EQ(flights[0].times.size(), 2u);
    EXPECT_NEAR(flights[0].times[0], 2.0f, 1e-4f);
    EXPECT_NEAR(flights[0].times[1], 2.128f, 1e-3f);
    for (const auto& [id, frames] : {std::pair{"Enemy_CB01_0", 60}, std::pair{"Enemy_CB01_1", 64}}) {
        const auto landed = Hits(id);
        ASSERT_EQ(landed.size(), 1u) << id;
        EXPECT_NEAR(static_cast<double>(landed[0] - again), frames, 1) << id;
    }
}

TEST_F(ActiveSkillTest, APowerUpsProjectileLandsAfterThePowerUpIsTakenAway) {
    Drive(1000);
    Give(archer(), {B::Group(B::Target(TargetType::Self), {})});
    // From the archer at (3, 0): foe 0 at (3, 4) is 8.8 away, 2 s at 4.4 a second.
    archer().ListPowerUp().push_back(std::make_shared<const M::GroupInstanceAction>(
        B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}, 0, 4.4f, 7)));
    ASSERT_TRUE(archer().RequestPlaySkill());
    RunFrames(2);
    ASSERT_EQ(view().Of(ActionCharacter::ActiveSkillAoe, "Player_CH02").size(), 2u);
    // The flight holds the only copy of the group now.
    archer().ListPowerUp().clear();
    EXPECT_TRUE(Hits("Enemy_CB01_0").empty());
    RunFrames(70);
    EXPECT_EQ(Hits("Enemy_CB01_0").size(), 1u);
}

TEST_F(ActiveSkillTest, RoutinesOfFightersThatLeaveTheFieldDoNothingMore) {
    // Foe 1 waits to strike, bounces a blow between the heroes and poisons the hero; the archer's
    // projectiles fly at the enemies, its delayed group waits on foe 0 and its bounce hops between
    // them. Then the enemies leave.
    auto bounce = B::Instance<M::BounceInstance>();
    bounce->PercentDamage = 1;
    bounce->TotalBounce = 5;
    bounce->ProjectileSpeed = 10;
    Give(foe(1), {B::Group(B::Target(TargetType::Enemies), {bounce}),
                  B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}, 1.0f, 0, 1)});
    foe(1).CharacterComponentStatus().cantPlaySkill = 0;
    ASSERT_TRUE(foe(1).RequestPlaySkill());
    foe(1).UpdateBattle();
    auto poison = B::Negative<M::DpsStatus>("poison", 5);
    poison->PercentDamage = 1;
    poison->PerTime = 0.5f;
    Put(foe(1), hero(), poison);
    Give(archer(), {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}, 0, 10.0f),
                    B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}, 1.0f, 0, 1),
                    B::Group(B::Target(TargetType::Enemies, 2), {B::Damage(1)}, 0, 10.0f, 2),
                    B::Group(B::Target(TargetType::Enemies), {bounce}, 0, 0, 3)});
    ASSERT_TRUE(archer().RequestPlaySkill());
    archer().UpdateBattle();
    ASSERT_FALSE(view().Of(ActionCharacter::ActiveSkillAoe, "Player_CH02").empty());
    const int hp = Hp(hero());
    core().RemoveAllEnemyFromCurrentCharacter();
    view().Clear();
    for (int i = 0; i < 200; ++i) {
        RunFrames(1);
        TickAll();
    }
    EXPECT_TRUE(view().Of(ActionCharacter::TakeDamage).empty());
    EXPECT_TRUE(view().Of(ActionCharacter::MoveBounce).empty());
    EXPECT_TRUE(view().Of(ActionCharacter::ActiveSkillAoe).empty());
    EXPECT_EQ(Hp(hero()), hp);
    // The poison let its caster go; it ends unheard of.
    EXPECT_FALSE(Holds(hero(), "poison"));
}

}  // namespace
}  // namespace Brennic::Game::Logic
