/*
 * Drives the heroes tab of the running program and checks the results in the client's save
 * document and in the requests the local servers received. Each test boots, reaches the game,
 * writes the same starting values to server and client, then switches tabs through the HUD and
 * waits for the formation screen. Both tests share one helper that buys a single level and leaves.
 * A wait has to come before each use of a screen, because the pointer is dereferenced right after
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "ui/battle/PanelSquadFormation.h"
#include "ui/heroes/FormationScene.h"
#include "ui/heroes/LevelUpCharacterScene.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/hud/FormationLeaveGate.h"
#include "ui/hud/OverlayMenu.h"

namespace Emberlode::Testing {
namespace {

using Brennic::Ui::InGame::FormationLeaveGate;
using Brennic::Ui::InGame::FormationScene;
using Brennic::Ui::InGame::LevelUpCharacterScene;
using Brennic::Ui::InGame::PanelSquadFormation;
using Brennic::Ui::MainMenu::OverlayMenu;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The program's heroes tab against the local servers: opened from the HUD, a level-up sent on
// back, the headgear choice sent on leaving.
class HeroesTabTest : public ProgramTest {
protected:
    // Null stands for four cases: nothing registered under the key, a controller of another type,
    // an inactive object, or a screen already closing. One call therefore serves both waits,
    // non-null for opened and null for gone.
    template <class T>
    T* Shown(std::string_view key) {
        auto* screen = dynamic_cast<T*>(Screens::Instance()->RegisteredController(key));
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup ? screen : nullptr;
    }
    // On the level-up screen that is opening: one level, then back, which sends it; returns once the
    // screen has gone with the answer.
    void LevelUpOnceAndLeave() {
        // A failed ASSERT returns from this helper only, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(RunUntilReal([&] { return Shown<LevelUpCharacterScene>("s_levelup") != nullptr; }, 10s,
                                 "the level-up screen"));
        LevelUpCharacterScene& levelUp = *Shown<LevelUpCharacterScene>("s_levelup");
        ASSERT_TRUE(levelUp.levelUpButton->interactable)
            << levelUp.errorText->text << " / " << levelUp.costText->text;
        // Click and back follow each other with no frame run between them, so the level is still
        // unsent when the screen is told to leave.
        levelUp.OnLevelUpClicked();
        levelUp.OnKeyBack();
        ASSERT_TRUE(RunUntilReal([&] { return Shown<LevelUpCharacterScene>("s_levelup") == nullptr; }, 10s,
                                 "the level-up's answer"));
    }
};

TEST_F(HeroesTabTest, TheTabOpensLevelsTheMainCharacterAndSendsTheHeadgearOnLeaving) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    // This changes the server's copy only; the client loaded its own at login, so the next
    // statement sets the same amount there.
    ASSERT_EQ(servers->Control("player-set u-1 inventory.items.CUR6 100"),
              "OK player-set u-1 inventory.items.CUR6");
    Brennic::Server::ServerManager::Instance()->SaveData->inventory.items["CUR6"] = 100;
    auto opened = OverlayMenu::Instance()->ChangeToggle(3);
    ASSERT_TRUE(RunUntilReal([&] { return opened.IsCompleted() && Shown<FormationScene>("s_formation"); },
                             10s, "the formation tab"));
    FormationScene& tab = *Shown<FormationScene>("s_formation");
    EXPECT_EQ(tab.TabIndex, 1);

    tab.OnMainCharacterClicked();
    ASSERT_NO_FATAL_FAILURE(LevelUpOnceAndLeave());
    EXPECT_EQ(servers->Count("REQ game POST /user/level.up"), 1u);
    EXPECT_EQ(Brennic::Server::ServerManager::Instance()->SaveData->mainCharacter.level, 2);

    tab.listToggle[0]->SetIsOn(true);
    auto* squad = dynamic_cast<PanelSquadFormation*>(tab.panelSquadFormation.Get());
    ASSERT_TRUE(squad);
    // Flipped from whatever it shows, so the choice differs from the starting one without the test
    // knowing that value.
    squad->toggleShowHead->SetIsOn(!squad->toggleShowHead->isOn());
    auto left = OverlayMenu::Instance()->ChangeToggle(2);
    // The tab change alone is not enough: the gate must have finished leaving too, or the request
    // count below could be read before the headgear request went out.
    ASSERT_TRUE(RunUntilReal([&] { return left.IsCompleted() && !FormationLeaveGate::Current().IsLeaving(); },
                             10s, "leaving the tab"));
    EXPECT_EQ(servers->Count("REQ game POST /user/change.show.headgear"), 1u);
}

// A hero in a totem slot follows the totem's level hero up to its own highest level: the common
// hero reaches five stars, level 60, while the legendary level hero rises from 65 to 66.
TEST_F(HeroesTabTest, ALevelUpOfTheTotemsLevelHeroRaisesTheSlotHeroOnlyToItsHighestLevel) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    Brennic::Server::SaveModel::User& user = *Brennic::Server::ServerManager::Instance()->SaveData;
    const std::string totem =
        R"({"mainHeroList":["HC_M"],"totemSlotList":[{"originalLevel":10,"characterCardId":"HC_S","cooldown":0}]})";
    // Each entry is a path, a space and a value, the value being JSON for whole objects. The reply
    // repeats the path, so only its "OK" prefix is compared.
    for (const std::string& field :
         {std::string("mainCharacter.level 100"), std::string("inventory.items.CUR1 100000"),
          std::string("inventory.items.CUR6 10000"),
          std::string(
              R"(inventory.characterCards.HC_M {"genId":"HC_M","characterId":"LH01","star":8,"level":65})"),
          std::string(
              R"(inventory.characterCards.HC_S {"genId":"HC_S","characterId":"CB01","star":1,"level":60})"),
          "totem " + totem})
        ASSERT_EQ(servers->Control("player-set u-1 " + field).rfind("OK", 0), 0u) << field;
    // The same values again for the client's document, field by field: card id, character id,
    // star, level, and for the slot original level, card id, cooldown.
    user.mainCharacter.level = 100;
    user.inventory.items["CUR1"] = 100000;
    user.inventory.items["CUR6"] = 10000;
    user.inventory.characterCards["HC_M"] = {"HC_M", "LH01", 8, 65};
    user.inventory.characterCards["HC_S"] = {"HC_S", "CB01", 1, 60};
    user.totem.mainHeroList = std::vector<std::string>{"HC_M"};
    user.totem.totemSlotList = std::vector<Brennic::Server::SaveModel::TotemSlot>{{10, "HC_S", 0}};

    auto opened = OverlayMenu::Instance()->ChangeToggle(3);
    ASSERT_TRUE(RunUntilReal([&] { return opened.IsCompleted() && Shown<FormationScene>("s_formation"); },
                             10s, "the formation tab"));
    Shown<FormationScene>("s_formation")->OnCharacterCardClicked(user.inventory.characterCards.at("HC_M"));
    ASSERT_NO_FATAL_FAILURE(LevelUpOnceAndLeave());
    EXPECT_EQ(servers->Count("REQ game POST /user/level.up"), 1u);
    EXPECT_EQ(user.inventory.characterCards.at("HC_M").level, 66);
    // The lower of 66 and the slot hero's own limit of 60 wins, so it stays at 60 although the
    // level hero rose.
    EXPECT_EQ(user.inventory.characterCards.at("HC_S").level, 60);

    // The game server holds the same levels: the next login brings them.
    ASSERT_TRUE(RestartByLogOut());
    // Looked up again after the new login instead of through the earlier reference, so the levels
    // come from the document now in use.
    const auto& cards = Brennic::Server::ServerManager::Instance()->SaveData->inventory.characterCards;
    EXPECT_EQ(cards.at("HC_M").level, 66);
    EXPECT_EQ(cards.at("HC_S").level, 60);
}

}  // namespace
}  // namespace Emberlode::Testing
