#include "tests/ui/summon/SummonRoad.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/summon/GachaCinamatic.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Gacha::Testing {
namespace {

constexpr const char* kSummon = "s_gacha/Canvas/Summon/";

// The summon screen against the local game server (tools/devserver), logged in as the new player
// "u-1"; the server rolls the summons and keeps the counts.
class SummonRoadTest : public SummonRoad<SummonTest> {
protected:
    void Open() {
        OpenSummonScreen();
        ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type0"));  // the friend summon
        RunSeconds(0.3f);
    }
};

TEST_F(SummonRoadTest, ASummonIsRolledAndChargedByTheServerAndRevealedWithItsGains) {
    Set("inventory.items.CUR10", "250");
    Set("gacha.autoRetire", "true");
    Login();
    const size_t owned = player().inventory.characterCards.size();
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::GachaCinematic; }));
    EXPECT_EQ(player().inventory.items["CUR10"], 50);
    EXPECT_EQ(player().gacha.gachaTimeCount, 10);
    auto* reveal =
        dynamic_cast<GachaCinamatic*>(screens().RegisteredController(Global::SceneName::GachaCinematic));
    ASSERT_EQ(reveal->summonData->ListCharacter.size(), 10u);
    // Under auto-retire the Common heroes were retired at once for their reward.
    const size_t kept = player().inventory.characterCards.size() - owned;
    EXPECT_LT(kept, 10u);
    EXPECT_EQ(*reveal->summonData->ItemGets.Find("CUR8"), static_cast<int>(10 * (10 - kept)));

    RunSeconds(3.6f);
    ASSERT_TRUE(Tap("s_gacha_cinematic/Canvas/CardPhase/OpenAll"));
    ASSERT_TRUE(
        RunUntil([&] { return ShownAt("s_gacha_cinematic/Canvas/CardPhase/Confirm"); }, 600, "all cards"));
    ASSERT_TRUE(Tap("s_gacha_cinematic/Canvas/CardPhase/Confirm"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
    screens().Close();
    RunFrames(3);

    // Ten summons fill the first chest.
    ASSERT_EQ(Top(), Global::SceneName::Gacha);
    const int gems = player().inventory.items["CUR2"];
    ASSERT_TRUE(Tap(std::string(kSummon) + "Chest"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    EXPECT_EQ(player().inventory.items["CUR2"], gems + 100);
    EXPECT_EQ(player().gacha.noneLoopRewardIndex, 1);
    EXPECT_EQ(player().gacha.gachaTimeCount, 0);
}

TEST_F(SummonRoadTest, TheServerRefusesASummonItsOwnCountsDoNotCover) {
    Open();  // the friend summon's price (CUR10) is short but not gems: the client asks anyway
    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon1"));
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    EXPECT_EQ(player().gacha.gachaTimeCount, 0);
    ASSERT_TRUE(PressErrorBox());
    RunFrames(3);
    Login();
    EXPECT_EQ(player().gacha.gachaTimeCount, 0);
    EXPECT_EQ(player().inventory.characterCards.size(), 1u);
}

TEST_F(SummonRoadTest, TheServerKeepsAWishListOfOfferedHeroesOnly) {
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishListButton"));
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishList/Rows/Beast"));
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishList/HeroList/Scroll/Grid/LB01"));
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishList/Close"));
    ASSERT_TRUE(RunUntilReal([&] { return !player().gacha.wishListConfig.empty(); }));
    Login();
    EXPECT_EQ(player().gacha.wishListConfig[Server::Enum::RaceCharacterType::Beast],
              (std::vector<std::string>{"LB01", "", ""}));

    // A Common hero is not on offer: the server refuses, the document keeps the saved list.
    player().gacha.wishListConfig[Server::Enum::RaceCharacterType::Human] = {"CH01", "", ""};
    Server::RequestModel::UpdateGachaWishListRequest request;
    request.wishListConfig = player().gacha.wishListConfig;
    Engine::Task<Server::ResponseModel::UpdateGachaWishListResponse> save =
        server().UpdateGachaWishList(request);
    ASSERT_TRUE(RunUntilReal([&] { return save.IsCompleted(); }));
    EXPECT_FALSE(save.Result().errorMessage.empty());
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::Testing
