/*
 * Sends hero level-ups, equipment edits, bag enlargements and a few profile requests to a running
 * game server and checks what it grants and what it refuses. Each test builds a request model,
 * passes the server manager's call to Send, which waits for the answer, and reads errorMessage:
 * empty means accepted. The tests then log in again, so that the last expectations read the save
 * as the server kept it and not values the client changed for itself.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/manager/ServerManager.h"
#include "tests/server/manager/DevServerLoginTest.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using namespace std::chrono_literals;
using Server::Enum::EquipType;

// The local game server's hero and equipment operations, through the client's own operations: a
// new player logged in to the devserver of the test (the sample configuration: CUR1-1000 to start,
// level-ups from CUR1-42;CUR6-10, equipment level-ups from CUR1-100, hero bag steps CUR2-100-5).
class HeroServerTest : public Server::Testing::DevServerLoginTest {
protected:
    // Await drives the pending call for at most 20 seconds and hands back its answer, so a test
    // can read the result in the same expression.
    template <class Call>
    auto Send(Call call) {
        return Await(call, 20s);
    }
    // Looks SaveData up at each call, so an expression written after a new Login() reads the save
    // that is current then. A reference kept from before the login has no such promise.
    Server::SaveModel::User& player() { return *server->SaveData; }
};

TEST_F(HeroServerTest, LevelUpsArePaidPerLevelAndStopAtTheServersLimits) {
    // The id is copied out of the map, since it is still needed as a key after the login at the
    // end.
    const std::string hero = player().inventory.characterCards.begin()->first;
    // Changes the save on the server's side. The reply names the path that was set but not the
    // value, hence the shorter expected string.
    ASSERT_EQ(servers->Control("player-set " + player().userId + " inventory.items.CUR6 1000"),
              "OK player-set " + player().userId + " inventory.items.CUR6");
    Server::RequestModel::LevelUpRequest main;
    main.characterCardId = "main00";
    main.levelAmount = 2;
    const auto raised = Send(server->LevelUp(main));
    ASSERT_EQ(raised.errorMessage, "");
    EXPECT_EQ(raised.newLevel, 3);
    // The two levels are priced one by one and added up: 88 + 138 = 226, which leaves 774 of the
    // 1000.
    EXPECT_EQ(raised.itemsRemain.at("CUR1"), 1000 - 88 - 138);

    // A hero stops at the main character's level; a refusal changes nothing.
    Server::RequestModel::LevelUpRequest follower;
    // The main character is now at 3 and this hero at 1, so three levels would end at 4, one too
    // high.
    follower.characterCardId = hero;
    follower.levelAmount = 3;
    EXPECT_EQ(Send(server->LevelUp(follower)).errorMessage, "STRING_CANNOT_PASS_MAIN_CHAR_LV");
    for (auto [id, amount] :
         std::vector<std::pair<std::string, int>>{{"HC_none", 1}, {hero, 0}, {hero, -2}}) {
        Server::RequestModel::LevelUpRequest bad;
        bad.characterCardId = id;
        bad.levelAmount = amount;
        EXPECT_NE(Send(server->LevelUp(bad)).errorMessage, "") << id << " " << amount;
    }
    // Two levels end at exactly 3, which the limit still admits. Reaching 3 also shows that none
    // of the refused requests above moved the hero.
    follower.levelAmount = 2;
    EXPECT_EQ(Send(server->LevelUp(follower)).newLevel, 3);
    Login();
    EXPECT_EQ(player().mainCharacter.level, 3);
    EXPECT_EQ(player().inventory.characterCards.at(hero).level, 3);
}

TEST_F(HeroServerTest, AnEquipmentEditWearsTheCardAndPaysEachLevelOrChangesNothing) {
    // Copied before the edit, because the edit replaces this field with the id of the newly worn
    // card.
    const std::string weapon = player().mainCharacter.weaponInventoryId;
    std::string other;
    // Finds a second weapon that is not worn; with several the last one in map order wins. front()
    // needs a non-empty equipmentId.
    for (const auto& [genId, card] : player().inventory.equipmentCards)
        if (genId != weapon && card.equipmentId.front() == 'W')
            other = genId;
    ASSERT_FALSE(other.empty());
    // A weapon card offered for the armour place must be turned down, whatever the card itself is.
    Server::RequestModel::EditEquipmentRequest wrongType;
    wrongType.changeId = other;
    wrongType.type = EquipType::Armor;
    EXPECT_NE(Send(server->EditEquipment(wrongType)).errorMessage, "");
    Server::RequestModel::EditEquipmentRequest tooDear;
    tooDear.changeId = other;
    tooDear.type = EquipType::Weapon;
    tooDear.lvlUpDetail = std::map<std::string, int>{{weapon, 8}};  // more gold than the player holds
    EXPECT_NE(Send(server->EditEquipment(tooDear)).errorMessage, "");

    // Keeps the card and type of the refused request and lowers the level-ups from 8 to 2, so the
    // price is what separates refusal from success. The card being levelled is the one coming off,
    // not the one put on.
    Server::RequestModel::EditEquipmentRequest edit = tooDear;
    edit.lvlUpDetail = std::map<std::string, int>{{weapon, 2}};
    const auto done = Send(server->EditEquipment(edit));
    ASSERT_EQ(done.errorMessage, "");
    // 1 + 2 = 3: the refused eight levels left nothing behind.
    EXPECT_EQ(done.equipmentLv.at(weapon), 3);
    Login();
    EXPECT_EQ(player().mainCharacter.weaponInventoryId, other);
    EXPECT_EQ(player().inventory.equipmentCards.at(weapon).level, 3);
    EXPECT_EQ(player().inventory.items.at("CUR1"), done.itemRemains.at("CUR1"));
}

TEST_F(HeroServerTest, BagSlotsTheHeadgearAndTheLibraryRewardFollowTheServersRules) {
    Server::RequestModel::ExpandInventorySlotRequest expand;
    expand.inventoryType = "Character";
    expand.slotExpand = 5;
    EXPECT_NE(Send(server->ExpandInventorySlot(expand)).errorMessage, "");  // no CUR2 yet
    expand.slotExpand = 7;                                                  // not whole steps
    EXPECT_NE(Send(server->ExpandInventorySlot(expand)).errorMessage, "");
    expand.inventoryType = "Pockets";
    EXPECT_NE(Send(server->ExpandInventorySlot(expand)).errorMessage, "");

    Server::RequestModel::ChangeShowHeadgearRequest head;
    head.isShow = false;
    EXPECT_EQ(Send(server->ChangeShowHeadgear(head)).errorMessage, "");
    Server::RequestModel::LibraryClaimRewardRequest claim;
    claim.characterId = "LH01";  // not in the library
    EXPECT_NE(Send(server->LibraryClaimReward(claim)).errorMessage, "");
    Login();
    // The hidden headgear was sent before the login, so reading it here proves that it was stored.
    EXPECT_FALSE(player().mainCharacter.isShowHeadGear);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
