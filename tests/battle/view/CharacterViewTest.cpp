/*
 * Sends battle actions to the view and checks what the fighters then show: effects and projectiles
 * with their places, sounds, animator states, health bars and the skill panel. An action names its
 * fighter by an id such as "Enemy_TR1_1"; the view finds that fighter and starts what belongs to
 * the action, part of it at once and part after a delay. Tests therefore read results straight
 * after DoAction for the immediate part and after RunFrames for the rest. Frames last 1/30 s, so
 * most checks sit a frame or two on either side of the moment expected.
 */
#include "battle/view/CharacterView.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/Actions.h"
#include "battle/view/StageSeams.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/battle/view/ViewFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Define::IdTeam;
using Engine::Vector3;
using Model::ActionNormal::ActionActiveNormalAttack;
using Model::ActionNormal::ActionNormalAttack;
using Strings = std::vector<std::string>;

// Where the objects stand, in order.
std::vector<Vector3> Places(const std::vector<Engine::GameObject*>& objects) {
    // The order of the input is kept, so comparing the result with a list checks the number of
    // objects and their places in one step; nothing playing equals an empty list.
    std::vector<Vector3> places;
    for (Engine::GameObject* object : objects)
        places.push_back(object->transform().position());
    return places;
}

class CharacterViewTest : public ViewTest {
protected:
    CharacterViewTest() {
        // Ids are built from team, hero and index: these three become "Player_TM1", "Enemy_TR1_1"
        // and "Enemy_TC1_2". The attacker stands at the origin and both enemies at z = 6, so
        // expected directions can be read off the coordinates.
        attacker = &Spawn(Hero("TM1", IdTeam::Player, {0, 0, 0}));
        target = &Spawn(Hero("TR1", IdTeam::Enemy, {0, 0, 6}, 1));
        other = &Spawn(Hero("TC1", IdTeam::Enemy, {3, 0, 6}, 2));
        RunFrames(1);
    }
    CharacterView* attacker = nullptr;
    CharacterView* target = nullptr;
    CharacterView* other = nullptr;
};

TEST_F(CharacterViewTest, ASwingTurnsTheAttackerAndPlaysItsOpeningEffectThenTheHitWhereTheConfigurationSays) {
    ActionNormalAttack swing("Player_TM1");
    swing.TargetCharacterId = "Enemy_TC1_2";
    view().DoAction(swing);
    // Read before any frame runs. The hand's place, half a unit along x and one up, is that of a
    // fighter at the origin still facing along z; the turn towards the target is checked only
    // after the frames below.
    EXPECT_EQ(Places(Playing("FX_TM1_Swing")), std::vector{Vector3(0.5f, 1, 0)}) << "at the right hand";
    RunFrames(3);
    EXPECT_EQ(AnimatorState(*attacker), "attack");
    EXPECT_EQ(attacker->transform().forward(), Vector3(3, 0, 6).normalized());

    struct Case {
        std::string attacker;
        float moveTime;
        int index;
        std::string effect;       // the hit effect that plays
        std::vector<Vector3> at;  // where
        size_t projectiles;       // flying meanwhile
    };
    const Case cases[] = {
        {"Player_TM1", 0, 0, "FX_TM1_Hit", {{0, 1, 6}}, 0},
        {"Player_TM1", 0, 1, "FX_TM1_Hit", {}, 0},                // no such stage
        {"Enemy_TR1_1", 0.5f, 0, "FX_TR1_Hit", {{0, 1, 0}}, 1},   // flies, lands after 0.5 s
        {"Enemy_TC1_2", 0.5f, 0, "FX_TC1_Self", {{3, 0, 6}}, 0},  // the caster's own effect, once
    };
    for (const Case& c : cases) {
        // A second between cases lets the last one's effects end. The second case needs this: it
        // expects no FX_TM1_Hit, which the first case has just played.
        RunFrames(30);
        ActionActiveNormalAttack hit(c.attacker);
        hit.ActiveIndex = c.index;
        hit.MainTargetId = c.attacker == "Player_TM1" ? "Enemy_TR1_1" : "Player_TM1";
        hit.ListTargetIds = {hit.MainTargetId};
        // One target and one flight time, so the entries of the two lists pair up.
        hit.ListProjectileMoveTime = {c.moveTime};
        view().DoAction(hit);
        const std::string projectile = c.attacker == "Enemy_TR1_1" ? "PJ_TR1" : "PJ_TC1";
        EXPECT_EQ(Playing(projectile).size(), c.projectiles) << c.attacker;
        if (c.projectiles > 0)
            RunFrames(16);
        EXPECT_EQ(Places(Playing(c.effect)), c.at) << c.attacker << " stage " << c.index;
    }
}

TEST_F(CharacterViewTest, ANormalAttackProjectileFliesFromTheTopPointAndSwitchesOffAfterItsTrail) {
    ActionActiveNormalAttack hit("Enemy_TR1_1");
    hit.MainTargetId = "Player_TM1";
    hit.ListTargetIds = {"Player_TM1"};
    hit.ListProjectileMoveTime = {0.5f};
    view().DoAction(hit);
    const auto arrows = Playing("PJ_TR1");
    ASSERT_EQ(arrows.size(), 1u);
    // The reference stays usable to the end of the test because a spent projectile is switched off
    // for reuse, not destroyed.
    Engine::GameObject& arrow = *arrows[0];
    // The start is two units above the shooter at (0, 0, 6) and the aim is one unit above the
    // target at the origin, which gives the direction (0, -1, -6).
    EXPECT_EQ(arrow.transform().position(), Vector3(0, 2, 6));
    EXPECT_EQ(arrow.transform().forward(), Vector3(0, -1, -6).normalized());
    RunFrames(16);
    EXPECT_EQ(arrow.transform().position(), Vector3(0, 1, 0));
    EXPECT_FALSE(arrow.transform().Find("Model")->gameObject().activeSelf());
    EXPECT_TRUE(arrow.activeSelf()) << "the trail lingers 0.2 s";
    // 23 frames in all, 0.77 s, just past the 0.5 s flight plus the 0.2 s the trail lingers.
    RunFrames(7);
    EXPECT_FALSE(arrow.activeSelf()) << "free for its pool again";
    EXPECT_EQ(Sounds(), Strings{"atk_Slash@MyTeam"}) << "the hit sounds on the side of the fighter hit";
}

TEST_F(CharacterViewTest, ASkillPlaysItsSoundAndTriggerAndOpensOnItsTargetAfterTheGroupsDelay) {
    Model::ActionPlaySkill skill("Player_TM1");
    skill.TargetCharacterId = "Enemy_TR1_1";
    view().DoAction(skill);
    EXPECT_EQ(Sounds(), Strings{"skill_TM1@MyTeam"});
    EXPECT_TRUE(Playing("FX_TM1_Cast").empty());
    // The opening has to appear between frame 14 (0.47 s) and frame 16 (0.53 s). The pair of
    // checks would catch a delay that is ignored as well as one that is too long.
    RunFrames(14);
    EXPECT_TRUE(Playing("FX_TM1_Cast").empty());
    RunFrames(2);
    EXPECT_EQ(Places(Playing("FX_TM1_Cast")), std::vector{Vector3(0, 2, 6)}) << "on the target's top point";
    EXPECT_EQ(AnimatorState(*attacker), "skill");

    EXPECT_EQ(Sounds(), (Strings{"skill_TM1@MyTeam", "atk_Magic@EnemyTeam"})) << "the opening's hit sound";

    // Broken off: the stop trigger, the skill's sound ends, the opening effect is switched off.
    view().DoAction(Model::ActionNormal::ActionStopSkill("Player_TM1"));
    EXPECT_TRUE(Playing("FX_TM1_Cast").empty());
    // Only the skill's own sound ends; the hit sound that the opening had already started is left
    // to play.
    EXPECT_EQ(Sounds(), Strings{"atk_Magic@EnemyTeam"});
    RunFrames(2);
    EXPECT_EQ(AnimatorState(*attacker), "idle");
}

TEST_F(CharacterViewTest, ASkillOnTheCasterItselfDoesNotTurnIt) {
    attacker->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // The facing is taken after a frame with the new rotation, so that it is the settled direction
    // the skill must not change.
    RunFrames(1);
    const Vector3 facing = attacker->transform().forward();
    Model::ActionPlaySkill skill("Player_TM1");
    skill.TargetCharacterId = "Player_TM1";
    view().DoAction(skill);
    RunFrames(5);
    EXPECT_EQ(attacker->transform().forward(), facing);
    // Frame 15 is 0.5 s after the command, when the opening appears, here on the caster's own top
    // point.
    RunFrames(10);
    EXPECT_EQ(Places(Playing("FX_TM1_Cast")), std::vector{Vector3(0, 2, 0)});
}

TEST_F(CharacterViewTest, AMultiTargetSkillLaunchesOneProjectileGroupPerTargetWithItsOwnFlightTime) {
    // A third enemy gives the skill three targets. It shares the caster's hero but has its own
    // team and index, so the ids stay distinct.
    Spawn(Hero("TM1", IdTeam::Enemy, {-3, 0, 6}, 3));
    Model::ActionActiveSkillMultiTarget blow("Player_TM1");
    blow.ActiveIndex = 0;
    // The flight times are 0.2 s apart, so each check below, at frames 7, 13 and 19, falls just
    // after one more landing. Earlier impacts are still playing by then, which is why the counts
    // add up to 1, 2 and 3.
    const std::pair<const char*, float> targets[] = {
        {"Enemy_TR1_1", 0.2f}, {"Enemy_TC1_2", 0.4f}, {"Enemy_TM1_3", 0.6f}};
    for (auto [id, time] : targets) {
        Model::Projectile flight;
        flight.CurrentTargetCharId = id;
        flight.MoveTime = time;
        blow.ListTargetInfos.push_back(flight);
    }
    view().DoAction(blow);
    const auto arrows = Playing("PJ_TM1");
    ASSERT_EQ(arrows.size(), 3u);
    for (Engine::GameObject* arrow : arrows)
        EXPECT_EQ(arrow->transform().position(), Vector3(0.5f, 1.5f, 0.5f))
            << "from the caster's right weapon";
    RunFrames(7);  // 0.23 s
    EXPECT_EQ(Places(Playing("FX_TM1_Impact")), std::vector{Vector3(0, 1, 6)});
    RunFrames(6);  // 0.43 s
    EXPECT_EQ(Playing("FX_TM1_Impact").size(), 2u);
    RunFrames(6);  // 0.63 s
    EXPECT_EQ(Playing("FX_TM1_Impact").size(), 3u);
    EXPECT_TRUE(Playing("FX_TM1_Blast").empty()) << "a flying stage plays impacts, not its own effect";
}

TEST_F(CharacterViewTest, AnAreaSkillHitsEveryTargetOrNothingForAStageItDoesNotHave) {
    struct Case {
        int index;
        float moveTime;
        size_t blasts;
        size_t projectiles;
    };
    // Stages 0 and 1 exist, so -1 and 2 fall outside on either side and play nothing. Without a
    // flight time there is one blast for each of the two targets. With 0.3 s a single projectile
    // flies for the whole area and no blast plays yet, unlike the multi-target skill, which
    // launches one per target.
    const Case cases[] = {{-1, 0, 0, 0}, {2, 0, 0, 0}, {1, 0, 2, 0}, {0, 0, 2, 0}, {0, 0.3f, 0, 1}};
    for (const Case& c : cases) {
        // 40 frames are 1.3 s, enough for the blasts of the case before to end; otherwise they
        // would add to this case's count.
        RunFrames(40);
        Model::ActionActiveSkillAoe blow("Player_TM1");
        blow.ActiveIndex = c.index;
        blow.MainTargetId = "Enemy_TR1_1";
        blow.TargetIds = {"Enemy_TR1_1", "Enemy_TC1_2"};
        blow.ProjectileMoveTime = c.moveTime;
        view().DoAction(blow);
        EXPECT_EQ(Playing("FX_TM1_Blast").size(), c.blasts) << "stage " << c.index;
        EXPECT_EQ(Playing("PJ_TM1").size(), c.projectiles) << "stage " << c.index;
    }
}

TEST_F(CharacterViewTest, TheTextLocatorPlaysFourUnitsAboveTheCameraTargetUnscaledAndWeaponTwoAtTheBase) {
    Engine::GameObject& cameraTarget = Engine::GameObject::Create("CameraTarget");
    cameraTarget.transform().SetPosition({0, 0, 50});
    StageSeams::Current().cameraTargetTransform = [&cameraTarget] { return &cameraTarget.transform(); };
    // A scale other than 1 is needed to tell the two locators apart: the text must ignore it, the
    // weapon effect must take it over.
    other->transform().localScale = {2, 2, 2};

    Model::ActionActiveSkillAoe blow("Enemy_TC1_2");
    blow.ActiveIndex = 0;
    blow.TargetIds = {"Player_TM1"};
    view().DoAction(blow);
    const auto texts = Playing("FX_TC1_Text");
    ASSERT_EQ(texts.size(), 1u);
    // Four units above the camera target at (0, 0, 50), although the caster stands at (3, 0, 6).
    EXPECT_EQ(texts[0]->transform().position(), Vector3(0, 4, 50));
    EXPECT_EQ(texts[0]->transform().localScale, Vector3::one);

    ActionNormalAttack swing("Enemy_TC1_2");
    swing.TargetCharacterId = "Player_TM1";
    view().DoAction(swing);
    const auto opening = Playing("FX_TC1_W2");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0]->transform().position(), Vector3(3, 0, 6));
    EXPECT_EQ(opening[0]->transform().localScale, Vector3(2, 2, 2));
}

TEST_F(CharacterViewTest, APooledViewKeepsItsModelForTheSameHeroOrTheMainCharacterAndReplacesItOtherwise) {
    // Held by reference because the counts are read again after the hero is replaced and must show
    // the change from 1 to 0.
    const auto& counts = Utils::InternalResourceManager::FollowerUsing();
    CharacterView& pooled = *attacker;
    Character3DModel* first = pooled.CurrentCharacter3DModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*counts.Find("TM1"), 1);

    Spawn(Hero("TM1", IdTeam::Player, {1, 0, 0}));
    EXPECT_EQ(pooled.CurrentCharacter3DModel(), first) << "the same hero again";

    view().RemoveCharacter({"Player_TM1"});
    CharacterView& reused = Spawn(Hero("TR1", IdTeam::Player));
    // Addresses are compared: the removed fighter's view itself has to come back from the pool, or
    // the model checks that follow would say nothing about replacement.
    ASSERT_EQ(&reused, &pooled);
    EXPECT_NE(reused.CurrentCharacter3DModel(), first);
    EXPECT_EQ(reused.CurrentConfigId(), "TR1");
    EXPECT_EQ(*counts.Find("TM1"), 0) << "the replaced hero's use is given back";

    view().RemoveCharacter({"Player_TR1"});
    CharacterView& main = Spawn(Main());
    ASSERT_EQ(&main, &pooled);
    Character3DModel* base = main.CurrentCharacter3DModel();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->IsMainChar());
    EXPECT_EQ(main.CurrentConfigId(), "Main");
    Spawn(Main({2, 0, 2}));
    EXPECT_EQ(main.CurrentCharacter3DModel(), base) << "a respawned main character keeps its model";
    // A frame passes before the children are counted, so that models dropped during the
    // replacements have left the hierarchy.
    RunFrames(1);
    EXPECT_EQ(pooled.transform().childCount(), 1u) << "replaced models are gone";
}

TEST_F(CharacterViewTest, AHeroWhoseModelCannotBeLoadedIsShownWithoutOneAndItsCommandsPlayNothing) {
    CharacterView& ghost = Spawn(Hero("NOPE", IdTeam::Enemy, {0, 0, 9}, 4));
    EXPECT_EQ(ghost.CurrentCharacter3DModel(), nullptr);
    EXPECT_TRUE(log().Contains("\"Enemy_NOPE_4\""));
    ActionNormalAttack swing("Enemy_NOPE_4");
    swing.TargetCharacterId = "Player_TM1";
    view().DoAction(swing);
    Model::ActionPlaySkill skill("Enemy_NOPE_4");
    view().DoAction(skill);
    Model::ActionTakeDamage hit("Enemy_NOPE_4");
    // The bar does not depend on the model, so damage still has to reach it: HealPercent 0.5 must
    // show up as 0.5.
    hit.HealPercent = 0.5f;
    view().DoAction(hit);
    EXPECT_FLOAT_EQ(dynamic_cast<RecordingBar*>(ghost.CurrentCharacterBar())->percent, 0.5f);
}

TEST_F(CharacterViewTest, ADeadFighterFallsHidesAfterItsClipAndAFighterRespawnedBeforeThatStaysVisible) {
    Model::ActionAddStatus poison("Enemy_TR1_1");
    poison.StatusId = "Poison";
    view().DoAction(poison);
    ASSERT_EQ(Playing("FX_Poison").size(), 1u);

    view().DoAction(Model::ActionDie("Enemy_TR1_1"));
    const Strings sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "death_Human_Male@EnemyTeam"), sounds.end());
    EXPECT_TRUE(Playing("FX_Poison").empty()) << "a death removes the fighter's statuses";
    EXPECT_FALSE(target->CurrentCharacterBar()->gameObject().activeSelf());
    RunFrames(3);
    EXPECT_EQ(AnimatorState(*target), "dead");
    // 33 frames since the death are 1.1 s, so the fighter must still be visible; the clip's 1.2 s
    // end at frame 36, within the wait that follows.
    RunFrames(30);
    EXPECT_TRUE(target->gameObject().activeSelf()) << "the death clip lasts 1.2 s";
    ASSERT_TRUE(RunUntil([&] { return !target->gameObject().activeSelf(); }, 6, "the end of the death clip"));
    EXPECT_EQ(Places(Playing("FX_Die")), std::vector{Vector3(0, 0, 6)});

    view().DoAction(Model::ActionDie("Enemy_TC1_2"));
    // The same id comes back 0.67 s into its death. The 40 frames after that reach 2 s, so a hide
    // still pending from the death would have switched the new fighter off by the check.
    RunFrames(20);
    Spawn(Hero("TC1", IdTeam::Enemy, {3, 0, 6}, 2));
    RunFrames(40);
    EXPECT_TRUE(other->gameObject().activeSelf());
    EXPECT_EQ(AnimatorState(*other), "idle");
}

TEST_F(CharacterViewTest, AHealSoundsShowsItsNumberMovesTheBarsAndPlaysTheHealEffect) {
    Model::ActionHealHP heal("Player_TM1");
    heal.HealPercent = 0.9f;
    heal.HealIncrease = 120;
    view().DoAction(heal);
    EXPECT_EQ(Sounds(), Strings{"ActionHeal@MyTeam"});
    // The number shown comes from HealIncrease, whereas the bar and the panel take HealPercent;
    // the two values are set independently.
    EXPECT_EQ(hud().shown.back(), "heal:120@Player_TM1");
    EXPECT_FLOAT_EQ(dynamic_cast<RecordingBar*>(attacker->CurrentCharacterBar())->percent, 0.9f);
    EXPECT_FLOAT_EQ(dynamic_cast<RecordingPanel*>(attacker->PlayerViewInfo())->percent, 0.9f);
    EXPECT_EQ(Places(Playing("FX_Heal")), std::vector{Vector3(0, 2, 0)});
}

TEST_F(CharacterViewTest, StepsRunTheFighterAndAStopOnArrivalTurnsItToItsTarget) {
    Model::ActionMoveTo step("Player_TM1");
    step.TargetMove = {0, 0, 1};
    view().DoAction(step);
    EXPECT_EQ(attacker->transform().position(), Vector3(0, 0, 1));
    RunFrames(2);
    EXPECT_EQ(AnimatorState(*attacker), "run");

    Model::ActionStopMove stop("Player_TM1");
    stop.TargetCharacterId = "Enemy_TC1_2";
    view().DoAction(stop);
    RunFrames(3);
    EXPECT_EQ(AnimatorState(*attacker), "idle");
    // The step has moved the fighter to (0, 0, 1), so the direction to the target at (3, 0, 6) is
    // (3, 0, 5), not the (3, 0, 6) it would be from the origin.
    EXPECT_EQ(attacker->transform().forward(), Vector3(3, 0, 5).normalized());
}

TEST_F(CharacterViewTest, TheSkillPanelFollowsTheCooldownTheHitsAndTheDeathOfItsFighter) {
    auto* panel = dynamic_cast<RecordingPanel*>(attacker->PlayerViewInfo());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(target->PlayerViewInfo(), nullptr) << "enemies get no panel";
    Model::ActionNormal::ActionUpdateCooldownSkill cooldown("Player_TM1");
    cooldown.PercentCooldown = 0.5f;
    view().DoAction(cooldown);
    cooldown.PercentCooldown = 1;
    cooldown.IsSkillReady = true;
    view().DoAction(cooldown);
    Model::ActionTakeDamage hit("Player_TM1");
    hit.HealPercent = 0.4f;
    view().DoAction(hit);
    view().DoAction(Model::ActionDie("Player_TM1"));
    // The whole list is compared, so an extra call fails too. "InitData" comes from the spawn,
    // before any action here; the damage adds no call and shows only in the percent.
    EXPECT_EQ(panel->calls, (Strings{"InitData", "Cooldown:0.5", "Cooldown:1:ready", "Disable"}));
    EXPECT_FLOAT_EQ(panel->percent, 0.4f);

    // Set by hand so that the false read next can only come from the coroutine, whose first step
    // runs as soon as it is played.
    panel->clickable = true;
    view().PlayCoroutine(attacker->InteractSkillButton(0.5f));
    EXPECT_FALSE(panel->clickable);
    // The button must still be blocked at frame 14 (0.47 s) and free at frame 16 (0.53 s), on
    // either side of the 0.5 s asked for.
    RunFrames(14);
    EXPECT_FALSE(panel->clickable);
    RunFrames(2);
    EXPECT_TRUE(panel->clickable);
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
