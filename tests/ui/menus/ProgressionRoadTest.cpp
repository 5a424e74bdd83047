/*
 * Takes fast rewards and seven-day login through the local game server, from the tap to the
 * changed balance. The tests compare what the popups show, what the player data holds and how many
 * requests the server counted. To let a purchase through, a test changes client and server alike;
 * to get a refusal, it changes the client alone.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/ui/menus/DevServerTest.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

constexpr const char* kFast = "s_fastRewards/Canvas/Box/";
constexpr const char* kClaimFast = "/user/claim.fast.reward";

class ProgressionRoadTest : public DevServerTest {};

TEST_F(ProgressionRoadTest, AFastRewardIsGrantedAndChargedByTheServerThenTheGainsAndTheLevelUpShow) {
    // Written to the server's record before Login, so that the client receives the new stage with
    // its player data.
    Set("lb.currentAreaStage", "1005");  // fast rewards open at 1002
    Login();
    MakeHud();
    const int gold = player().inventory.items["CUR1"];
    Engine::Forget(manager().Popup("s_fastRewards"));
    ASSERT_TRUE(WaitForTop("s_fastRewards"));
    EXPECT_EQ(TextAt(std::string(kFast) + "Remain"), "2 left today");
    EXPECT_EQ(TextAt(std::string(kFast) + "Use/Cost"), "Free");

    ASSERT_TRUE(Tap(std::string(kFast) + "Use"));
    ASSERT_TRUE(WaitForTopReal("s_popupReward"));
    const std::vector<std::string> shown = RewardsShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "CUR1=" + std::to_string(player().inventory.items["CUR1"] - gold));
    // Searching from position 0 makes rfind a prefix test: a result of 0 means that the entry
    // starts with the id.
    EXPECT_EQ(shown[1].rfind("CUR3=", 0), 0u) << "experience is shown as earned";
    EXPECT_GT(player().progress.currentLevel, 1);
    EXPECT_EQ(player().progress.currentFastReward.getRewardCount, 1);
    // Read while the reward popup still covers it, so the popup must refresh on the reply and not
    // on returning to the top.
    EXPECT_EQ(TextAt(std::string(kFast) + "Remain"), "1 left today");
    EXPECT_EQ(TextAt(std::string(kFast) + "Use/Cost"), "50");

    // The level rose: the level-up popup follows once the reward popup is closed.
    manager().Close();
    ASSERT_TRUE(WaitForTop("s_popupLevelUpAccount"));
    EXPECT_EQ(TextAt("s_popupLevelUpAccount/Canvas/Stats/Old"), "1");
    EXPECT_EQ(TextAt("s_popupLevelUpAccount/Canvas/Stats/New"),
              std::to_string(player().progress.currentLevel));
    PressBack();
    ASSERT_TRUE(WaitForTop("s_fastRewards"));

    // The second costs 50 CUR2, which a new player lacks: the store is offered, nothing is sent.
    ASSERT_TRUE(Tap(std::string(kFast) + "Use"));
    ASSERT_TRUE(WaitForTop("s_popupMessage"));
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/No"));
    RunFrames(3);
    // The count is cumulative: the 1 is the free claim from before, and the declined purchase
    // added none.
    EXPECT_EQ(Requests("GET", kClaimFast), 1u);

    // With exactly the price it goes through and the price paid is written, not shown.
    Set("inventory.items.CUR2", "50");
    // Both sides need the 50, as the client checks its own copy before it sends and the server
    // charges its record.
    player().inventory.items["CUR2"] = 50;
    ASSERT_TRUE(Tap(std::string(kFast) + "Use"));
    ASSERT_TRUE(WaitForTopReal("s_popupReward"));
    EXPECT_EQ(player().inventory.items["CUR2"], 0);
    for (const std::string& entry : RewardsShown())
        EXPECT_NE(entry.rfind("CUR2=", 0), 0u);
    EXPECT_EQ(TextAt(std::string(kFast) + "Use/Cost"), "Cooldown");
    EXPECT_FALSE(FindByPath(std::string(kFast) + "Use")->GetComponent<Engine::UI::Button>()->interactable);
}

TEST_F(ProgressionRoadTest, ASevenDayRewardIsClaimedFromTheHudAndARefusalLeavesTheCardReady) {
    MakeHud();
    const int gold = player().inventory.items["CUR1"];
    ASSERT_TRUE(Tap("s_overlay_menu/Canvas/Left/Hidden/List/SevenDays"));
    ASSERT_TRUE(WaitForTop("s_sevenDaysLogin"));
    EXPECT_EQ(TextAt("s_sevenDaysLogin/Canvas/Days/Day1/Claim/Text"), "Collect");
    ASSERT_TRUE(Tap("s_sevenDaysLogin/Canvas/Days/Day1/Claim"));
    ASSERT_TRUE(WaitForTopReal("s_popupReward"));
    EXPECT_EQ(RewardsShown(), (std::vector<std::string>{"CUR1=5000"})) << "the gain, not the new total";
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 5000);
    EXPECT_EQ(player().eventData.sevenDaysLogin.dayClaimed, 1);
    EXPECT_EQ(TextAt("s_sevenDaysLogin/Canvas/Days/Day1/Claim/Text"), "Claimed");
    manager().Close();
    ASSERT_TRUE(WaitForTop("s_sevenDaysLogin"));

    // The client believes day 2 is reached; the server does not and refuses.
    player().eventData.sevenDaysLogin.totalLoginDay = 2;
    // Closed and opened again so that the cards are built from the changed login count.
    manager().Close();
    RunFrames(5);
    ASSERT_TRUE(Tap("s_overlay_menu/Canvas/Left/Hidden/List/SevenDays"));
    ASSERT_TRUE(WaitForTop("s_sevenDaysLogin"));
    ASSERT_TRUE(Tap("s_sevenDaysLogin/Canvas/Days/Day2/Claim"));
    // The first request was the day 1 claim; a second proves that the refusal came from the server
    // and not from a check in the client. The frames after it give the answer time to be handled.
    ASSERT_TRUE(
        RunUntilReal([&] { return Requests("GET", "/user/claim.event.seven.day") == 2; }, "the claim"));
    RunFrames(10);
    EXPECT_EQ(player().eventData.sevenDaysLogin.dayClaimed, 1);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 5000);
    EXPECT_EQ(TextAt("s_sevenDaysLogin/Canvas/Days/Day2/Claim/Text"), "Collect");
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
