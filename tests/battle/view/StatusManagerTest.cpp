/*
 * Checks the registry that tells the view how a status looks and sounds, and the looping effects
 * it keeps on fighters. Most tests send add, remove or die commands through the view and then read
 * the sounds, the recording bar, the HUD entries and the playing effects. The current registry is
 * reached through StatusManager::Instance(), which a newly instantiated one takes over. The last
 * test loads the registry from the sample bundle and compares it with the sample skill document.
 */
#include "battle/view/StatusManager.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/ground/Actions.h"
#include "battle/view/CharacterView.h"
#include "framework/effects/EffectObject.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/battle/view/ViewFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Define::IdTeam;
using Engine::Vector3;
using StatusEffect::StatusManager;
using Strings = std::vector<std::string>;

class StatusManagerTest : public ViewTest {
protected:
    // Goes through the view's command entry, so bar, HUD, sound and effect all react as they would
    // to a command from the battle. The stack is passed on as given, 0 when a test does not care.
    void Put(const std::string& fighter, const std::string& status, int stack = 0) {
        Model::ActionAddStatus add(fighter);
        add.StatusId = status;
        add.Stack = stack;
        view().DoAction(add);
    }
    void Take(const std::string& fighter, const std::string& status) {
        Model::ActionRemoveStatus remove(fighter);
        remove.StatusId = status;
        view().DoAction(remove);
    }
    static bool Has(const Strings& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
};

TEST_F(StatusManagerTest, AStatusPutOnTwiceLoopsOnceOnTheFighterAndOneRemovalEndsIt) {
    // The last argument is the fighter's index and ends its id, giving Enemy_TM1_1.
    CharacterView& fighter = Spawn(Hero("TM1", IdTeam::Enemy, {1, 0, 4}, 1));
    fighter.transform().localScale = {2, 2, 2};
    Put("Enemy_TM1_1", "Poison");
    EXPECT_TRUE(Has(Sounds(), "TakeDebuff@EnemyTeam"));
    auto* bar = dynamic_cast<RecordingBar*>(fighter.CurrentCharacterBar());
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "a status shows the bar, also in the idle fight";
    EXPECT_EQ(hud().shown.back(), "status:Poisonx0@Enemy_TM1_1");
    Put("Enemy_TM1_1", "Poison", 1);
    // The second command updates the existing entry from x0 to x1; a bar that appended would hold
    // two.
    EXPECT_EQ(bar->statuses, Strings{"Poisonx1"});

    // The list is kept so that the same effect object can be checked again after the fighter has
    // moved.
    const auto loops = Playing("FX_Poison");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->transform().localScale, Vector3(2, 2, 2)) << "the effect grows with the fighter";
    Model::ActionMoveTo step("Enemy_TM1_1");
    step.TargetMove = {1, 0, 3};
    view().DoAction(step);
    RunFrames(1);
    // The move puts the fighter at (1, 0, 3). Its hit point is one unit up at normal size, so the
    // scale of 2 raises it to y = 2.
    EXPECT_EQ(loops[0]->transform().position(), Vector3(1, 2, 3)) << "it follows the hit point";

    // One removal has to be enough although the status was put on twice: the second command raised
    // the stack without adding a loop.
    Take("Enemy_TM1_1", "Poison");
    EXPECT_TRUE(Playing("FX_Poison").empty());
    EXPECT_TRUE(bar->statuses.empty());
    Put("Enemy_TM1_1", "Poison");
    EXPECT_EQ(Playing("FX_Poison").size(), 1u) << "a status put on again loops again";
}

TEST_F(StatusManagerTest, EachFighterHasItsOwnLoopAlsoWhenOneIdBeginsWithTheOther) {
    Spawn(Hero("TM1", IdTeam::Enemy, {0, 0, 4}, 1));
    // Index 10 is chosen because Enemy_TM1_10 begins with Enemy_TM1_1, so a lookup by a bare
    // prefix would mix up the two fighters.
    CharacterView& tenth = Spawn(Hero("TM1", IdTeam::Enemy, {2, 0, 4}, 10));
    Put("Enemy_TM1_1", "Poison");
    Put("Enemy_TM1_10", "Poison");
    ASSERT_EQ(Playing("FX_Poison").size(), 2u);

    // The first fighter's death has to end its own loop and leave the other one playing.
    view().DoAction(Model::ActionDie("Enemy_TM1_1"));
    const auto left = Playing("FX_Poison");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(StatusManager::Instance()->GetEffectObjectList(tenth), left);
    // The dash closes the fighter's id within the key: Enemy_TM1_10-Poison does not begin with
    // Enemy_TM1_1-, although the bare ids share a beginning.
    EXPECT_EQ(StatusManager::GeneralHandleStatusId(tenth, "Poison"), "Enemy_TM1_10-Poison");

    view().ResetAllStatusView();
    EXPECT_TRUE(Playing("FX_Poison").empty());
}

TEST_F(StatusManagerTest, TheRegistryAnswersTheHudForKnownAndUnknownStatuses) {
    struct Case {
        const char* id;
        bool icon;
        bool negative;
        bool showName;
    };
    // One negative status, one positive, and one the registry does not know, which has to answer
    // with no icon and false instead of failing.
    const Case cases[] = {
        {"Poison", true, true, true}, {"Shield", true, false, false}, {"Nothing", false, false, false}};
    const StatusManager& registry = *StatusManager::Instance();
    for (const Case& c : cases) {
        EXPECT_EQ(registry.GetStatusIcon(c.id) != nullptr, c.icon) << c.id;
        EXPECT_EQ(registry.IsNegativeStatus(c.id), c.negative) << c.id;
        EXPECT_EQ(registry.IsStatusShowName(c.id), c.showName) << c.id;
    }
    // The loop above only tells whether there is an icon; this makes sure it is the right one.
    EXPECT_EQ(registry.GetStatusIcon("Poison")->name(), "icon_poison");

    CharacterView& fighter = Spawn(Hero("TM1", IdTeam::Player));
    Put("Player_TM1", "Shield");
    EXPECT_TRUE(Has(Sounds(), "TakeBuff@MyTeam"));
    EXPECT_EQ(dynamic_cast<RecordingBar*>(fighter.CurrentCharacterBar())->statuses, Strings{"Shieldx0"});
    EXPECT_TRUE(StatusManager::Instance()->GetEffectObjectList(fighter).empty()) << "an icon but no effect";
}

TEST_F(StatusManagerTest, AStatusTheSkillDocumentLacksIsLoggedAndSoundsAsABuff) {
    CharacterView& fighter = Spawn(Hero("TM1", IdTeam::Enemy, {}, 1));
    // A status without data is still shown: it is logged, takes the buff sound, and appears on the
    // bar and the HUD with its stack of 2.
    Put("Enemy_TM1_1", "NotInTheDocument", 2);
    EXPECT_TRUE(log().Contains("\"NotInTheDocument\" is not in the skill document"));
    EXPECT_TRUE(Has(Sounds(), "TakeBuff@EnemyTeam"));
    EXPECT_EQ(dynamic_cast<RecordingBar*>(fighter.CurrentCharacterBar())->statuses,
              Strings{"NotInTheDocumentx2"});
    EXPECT_EQ(hud().shown.back(), "status:NotInTheDocumentx2@Enemy_TM1_1");
    // No check follows; the removal of a status without data just has to run through.
    Take("Enemy_TM1_1", "NotInTheDocument");
}

TEST_F(StatusManagerTest, ANewRegistryTakesOverAndAHealWithoutItsEntryPlaysNoEffect) {
    Spawn(Hero("TM1", IdTeam::Player));
    // The template carries two entries for Poison and two for Die, and none for a heal. The Poison
    // entries differ in IsNegative, so the answer below shows which of them was kept.
    auto bare = Engine::MakeTemplate("StatusManager", [](Engine::GameObject& root) {
        auto& registry = root.AddComponent<StatusManager>();
        StatusEffect::StatusEffectData poison;
        poison.Id = "Poison";
        StatusEffect::StatusEffectData twice = poison;
        twice.IsNegative = true;
        registry.CurrentStatus = {poison, twice};
        StatusEffect::ActionEffectData die;
        die.Id = Define::ActionCharacter::Die;
        registry.CurrentActions = {die, die};
    });
    // The fixture's world already has a registry, so this one has to replace it as the instance
    // the view asks.
    StatusManager& fresh = *Engine::Instantiate(bare).GetComponent<StatusManager>();
    EXPECT_EQ(StatusManager::Instance(), &fresh);
    EXPECT_TRUE(log().Contains("a second entry for the status \"Poison\" is ignored"));
    EXPECT_TRUE(log().Contains("a second entry for the action 5 is ignored"));
    EXPECT_FALSE(fresh.IsNegativeStatus("Poison")) << "the first entry stays";

    Model::ActionHealHP heal("Player_TM1");
    heal.HealPercent = 1;
    view().DoAction(heal);
    // The registry now in charge has no entry for a heal, so the command has to pass without an
    // effect.
    EXPECT_TRUE(Playing("FX_Heal").empty());
}

TEST_F(StatusManagerTest, TheSampleRegistryShowsEveryStatusOfTheSampleSkillDocument) {
    // Opens the committed bundle file straight from the source folder, so the test checks the
    // shipped data and not a template built in code.
    const Engine::AssetBundlePtr bundle =
        Engine::AssetBundle::Open(std::filesystem::path(EMBERLODE_SOURCE_DIR) / "data/bundles/statusmanager");
    ASSERT_NE(bundle, nullptr);
    const auto* prototype = Engine::TemplateComponent<StatusManager>(bundle->LoadTemplate("StatusManager"));
    ASSERT_NE(prototype, nullptr);
    StatusManager& registry = *Engine::Instantiate(*prototype);
    EXPECT_EQ(StatusManager::Instance(), &registry);
    const auto& statuses = Brennic::Testing::SampleSkills().DictStatus;
    // Without this check an empty document would skip the loop and the test would prove nothing
    // about the statuses.
    ASSERT_FALSE(statuses.empty());
    for (const auto& [id, status] : statuses) {
        SCOPED_TRACE(id);
        EXPECT_NE(registry.GetStatusIcon(id), nullptr);
        // Any behavior other than Positive counts as negative, so the registry's flag has to agree
        // with the document on that split.
        EXPECT_EQ(registry.IsNegativeStatus(id),
                  status.StatusBehavior != Define::StatusBehaviorType::Positive);
        const auto entry = std::find_if(registry.CurrentStatus.begin(), registry.CurrentStatus.end(),
                                        [&](const StatusEffect::StatusEffectData& e) { return e.Id == id; });
        // Fatal, because the entry is dereferenced on the next line.
        ASSERT_NE(entry, registry.CurrentStatus.end());
        EXPECT_NE(Engine::TemplateComponent<External::Effect::EffectObject>(entry->LoopPrefab), nullptr);
    }
    // Each documented status was found above, so equal sizes also rule out duplicates and entries
    // the document does not have.
    EXPECT_EQ(registry.CurrentStatus.size(), statuses.size());
    EXPECT_EQ(registry.CurrentActions.size(), 2u);
    // Another pass over the same entries has to leave the log free of errors; the count covers the
    // whole test so far, including the instantiation.
    registry.CachedData();
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
