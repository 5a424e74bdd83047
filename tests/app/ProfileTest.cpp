/*
 * Opens the profile from the HUD and checks that the shared character preview is switched on,
 * hangs under the profile's own node and wears the player's equipment. Leaving must switch the
 * preview off again, and this is checked through the pointer taken while the profile was open.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/assets/Character3DModel.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "ui/account/ProfileScene.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/hud/OverlayMenu.h"

namespace Emberlode::Testing {
namespace {

using Brennic::Ui::Account::ProfileScene;
using Brennic::Ui::InGame::Character3DViewUI;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The program's profile, opened from the HUD's avatar, against the local servers.
using ProfileTest = ProgramTest;

TEST_F(ProfileTest, TheProfileShowsTheMainCharacterInItsEquipmentAndLeavingHidesIt) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    // Null when the profile is unregistered, inactive or already closing, so the same lambda
    // serves the wait for opening and the one for leaving.
    auto shown = [] {
        auto* profile = dynamic_cast<ProfileScene*>(Screens::Instance()->RegisteredController("s_profile"));
        return profile && profile->gameObject().activeInHierarchy() && !profile->IsClosePopup ? profile
                                                                                              : nullptr;
    };
    Brennic::Ui::MainMenu::OverlayMenu::Instance()->OnTapAvatar();
    ASSERT_TRUE(RunUntilReal([&] { return shown() != nullptr; }, 10s, "the profile"));
    ProfileScene& profile = *shown();

    Character3DViewUI* preview = Character3DViewUI::Instance();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->gameObject().activeSelf());
    Brennic::Game::View::Character3DModel* model = preview->MainCharacter3DModel();
    ASSERT_NE(model, nullptr);
    // The model belongs to the preview but is placed under the profile's node, so it is active in
    // the hierarchy only while that node is.
    EXPECT_EQ(model->transform().parent(), profile.root3DView.Get());
    EXPECT_TRUE(model->gameObject().activeInHierarchy());
    // Dressed from the player document: the weapon and the armour the new player wears.
    const auto& user = *Brennic::Server::ServerManager::Instance()->SaveData;
    const auto& cards = user.inventory.equipmentCards;
    // Takes two steps: the main character stores inventory ids, which lead to cards, and the
    // card's equipment id is what the model keeps.
    EXPECT_EQ(model->currentWeaponId, cards.at(user.mainCharacter.weaponInventoryId).equipmentId);
    EXPECT_EQ(model->currentBodyId, cards.at(user.mainCharacter.armorInventoryId).equipmentId);

    profile.OnKeyBack();
    ASSERT_TRUE(RunUntilReal([&] { return shown() == nullptr; }, 10s, "leaving the profile"));
    EXPECT_FALSE(preview->gameObject().activeSelf());
}

}  // namespace
}  // namespace Emberlode::Testing
