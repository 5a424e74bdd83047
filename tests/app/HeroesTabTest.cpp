#include <gtest/gtest.h>

#include <string>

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
    template <class T>
    T* Shown(std::string_view key) {
        auto* screen = dynamic_cast<T*>(Screens::Instance()->RegisteredController(key));
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup ? screen : nullptr;
    }
};

TEST_F(HeroesTabTest, TheTabOpensLevelsTheMainCharacterAndSendsTheHeadgearOnLeaving) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    ASSERT_EQ(servers->Control("player-set u-1 inventory.items.CUR6 100"),
              "OK player-set u-1 inventory.items.CUR6");
    Brennic::Server::ServerManager::Instance()->SaveData->inventory.items["CUR6"] = 100;
    auto opened = OverlayMenu::Instance()->ChangeToggle(3);
    ASSERT_TRUE(RunUntilReal([&] { return opened.IsCompleted() && Shown<FormationScene>("s_formation"); },
                             10s, "the formation tab"));
    FormationScene& tab = *Shown<FormationScene>("s_formation");
    EXPECT_EQ(tab.TabIndex, 1);

    tab.OnMainCharacterClicked();
    ASSERT_TRUE(RunUntilReal([&] { return Shown<LevelUpCharacterScene>("s_levelup") != nullptr; }, 10s,
                             "the level-up screen"));
    LevelUpCharacterScene& levelUp = *Shown<LevelUpCharacterScene>("s_levelup");
    ASSERT_TRUE(levelUp.levelUpButton->interactable)
        << levelUp.errorText->text << " / " << levelUp.costText->text;
    levelUp.OnLevelUpClicked();
    levelUp.OnKeyBack();
    ASSERT_TRUE(RunUntilReal([&] { return Shown<LevelUpCharacterScene>("s_levelup") == nullptr; }, 10s,
                             "the level-up's answer"));
    EXPECT_EQ(servers->Count("REQ game POST /user/level.up"), 1u);
    EXPECT_EQ(Brennic::Server::ServerManager::Instance()->SaveData->mainCharacter.level, 2);

    tab.listToggle[0]->SetIsOn(true);
    auto* squad = dynamic_cast<PanelSquadFormation*>(tab.panelSquadFormation.Get());
    ASSERT_TRUE(squad);
    squad->toggleShowHead->SetIsOn(!squad->toggleShowHead->isOn());
    auto left = OverlayMenu::Instance()->ChangeToggle(2);
    ASSERT_TRUE(RunUntilReal([&] { return left.IsCompleted() && !FormationLeaveGate::Current().IsLeaving(); },
                             10s, "leaving the tab"));
    EXPECT_EQ(servers->Count("REQ game POST /user/change.show.headgear"), 1u);
}

}  // namespace
}  // namespace Emberlode::Testing
