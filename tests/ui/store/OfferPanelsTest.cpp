/*
 * Drives the purchase screen and its popups the way a player does and checks what reaches the save
 * data, the server and the labels. A test first puts the player's state into the save data, then
 * opens a view, and queues ad or store outcomes and sets the server's reply before the tap that
 * uses them. Taps and reads go through object paths, so the scene has to be open first. Waits for
 * a server reply use RunUntilReal, while waits on frames or game state use RunUntil with a frame
 * limit. The ads, battle-pass and special-offer fixtures add readers for their own part of the
 * screen on top of the shared one.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/store/OffersTest.h"
#include "ui/store/AdManager.h"
#include "ui/store/BattlePassItem.h"
#include "ui/store/MonthlyCardItems.h"
#include "ui/store/PanelBattlePass.h"
#include "ui/store/PanelSpecialOffer.h"
#include "ui/store/SceneIAP.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::Store::Testing {
namespace {

using Engine::Ads::ScriptedAds;
using Game::Advertisement::AdManager;

// ---- Rewarded ads -----------------------------------------------------------------------------------

class RewardedAdsTest : public OffersTest {
protected:
    // Init runs unawaited, so the helper polls for up to 30 frames until the service reports
    // ready. Load outcomes have to be queued before this call, because the first ad is loaded
    // ahead as part of the start.
    void StartAds() {
        Engine::Forget(AdManager::Init());
        ASSERT_TRUE(RunUntil([] { return AdManager::IsInitialized(); }, 30, "the ads service"));
    }
    // Waits until the popup is on top, since taps and label reads by path need it in the scene.
    void OpenWatchAds() {
        Engine::Forget(Rpg::SceneManager::SceneManager::Instance()->Popup("s_popupwatchads"));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupwatchads"; }, 60, "the watch-ads popup"));
    }
    std::string Count() { return TextAt("s_popupwatchads/Canvas/Box/Count"); }
    // Counts attempts, not successes: an ad closed early and one that failed to show both leave a
    // "show" entry, which is why two such taps give 2.
    int Shows() { return static_cast<int>(std::count(ads->trace().begin(), ads->trace().end(), "show")); }
    // Counts load requests in the same trace. After one ad has been used the expected value is 2:
    // the one loaded at the start and its replacement.
    int Loads() { return static_cast<int>(std::count(ads->trace().begin(), ads->trace().end(), "load")); }
};

TEST_F(RewardedAdsTest, AWatchedAdIsPaidByTheServerAndThePopupShowsWhatTheServerPaid) {
    // One ad of the daily five is already used, so the popup has to read 5 - 1 = 4 before the tap
    // and 3 after it.
    server().SaveData->other.rewardedAdWatched = 1;
    StartAds();
    RunFrames(3);
    EXPECT_TRUE(AdManager::IsRewardedAdLoaded()) << "one ad is loaded ahead";
    OpenWatchAds();
    EXPECT_EQ(Count(), "4 left today");
    // The server pays 30 (its own reward), not the configured 20.
    server().hostUrl = Reply(R"({"itemsRemain":{"CUR2":530}})");
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    // The reply carries the new total, not the gain. The player held 500, so 530 has to appear as
    // 30; the configured amount would read 20.
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Scroll/Grid/RewardItems/Value"), "30");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].method, "GET");
    EXPECT_EQ(Sent()[0].path, "/user/claim.rewarded.ad");
    EXPECT_EQ(Held("CUR2"), 530);
    EXPECT_EQ(AdManager::AvailableRewardCount(), 3);
    EXPECT_EQ(server().SaveData->other.rewardedAdWatched, 2);
    RunFrames(2);
    EXPECT_EQ(Count(), "3 left today") << "lowered as soon as the reward popup is up";
    EXPECT_EQ(Loads(), 2) << "the next ad loads ahead";
}

TEST_F(RewardedAdsTest, AnAdClosedEarlyOrRefusedPaysNothing) {
    StartAds();
    OpenWatchAds();
    // The outcome applies to the next show, so it is queued before the tap. A show with nothing
    // queued plays to its end, as the last tap of this test relies on.
    ads->QueueShow(ScriptedAds::Show::ClosedEarly);
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Show rewarded ad failed: ClosedBeforeDone"); }, 60));
    RunFrames(3);
    // The claim goes out only for an ad watched to its end, so after an early close there must be
    // no request and still five ads left.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(AdManager::AvailableRewardCount(), 5);
    EXPECT_EQ(Loads(), 2) << "the next ad starts loading";
    ads->QueueShow(ScriptedAds::Show::FailedToShow);
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    // Waiting for the second show alone is not enough: the touch block must be lifted too, because
    // the next step taps the same button again.
    ASSERT_TRUE(RunUntil([&] { return Shows() == 2 && !server().IsBlockTouch(); }, 60, "the failed show"));
    RunFrames(3);
    EXPECT_TRUE(Sent().empty()) << "an ad that failed to show pays nothing";

    // The server refuses the claim: its error, no reward, the count stays.
    server().hostUrl = Reply(R"({"errorMessage":"STRING_ERR_ADS_LIMIT","errorCode":5})", 400);
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    // Here the ad itself was watched and the refusal comes from the server, so the count of
    // watched ads must not be raised ahead of its answer.
    EXPECT_EQ(AdManager::AvailableRewardCount(), 5);
    EXPECT_EQ(server().SaveData->other.rewardedAdWatched, 0);
    EXPECT_NE(Top(), "s_popupReward");
}

TEST_F(RewardedAdsTest, AnAdThatNeverLoadsEndsItsWaitAfterThreeSecondsEvenWithTheGamePaused) {
    // Queued before StartAds so that it hits the ad loaded ahead; the popup then opens with no ad
    // ready and the tap has to wait.
    ads->QueueLoad(ScriptedAds::Load::Never);
    StartAds();
    OpenWatchAds();
    // Stops game time only after the popup is up. The wait must run on unscaled time, or with a
    // scale of 0 it would never end.
    world().time().timeScale = 0;
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    RunFrames(80);  // 2.7 s
    EXPECT_FALSE(log().Contains("Show ad done"));
    // Together with the 80 frames above this brackets the timeout: not done after 2.7 s, done by
    // frame 110, about 3.7 s at 30 frames a second.
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Show ad done, result: AdNotLoaded"); }, 30));
    EXPECT_TRUE(log().Contains("Loading ad response before timeout: False"));
    EXPECT_EQ(Shows(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RewardedAdsTest, ALoadSlowerThanItsTimeoutServesTheNextTap) {
    ads->QueueLoad(ScriptedAds::Load::Loaded, 120);  // four seconds
    StartAds();
    OpenWatchAds();
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    // The tap's own wait of three seconds, about 90 frames, ends before the load's 120. The limit
    // of 110 frames makes sure it is the timeout that ends it and not the ad arriving.
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Show ad done, result: AdNotLoaded"); }, 110));
    EXPECT_EQ(Shows(), 0);
    // The load is not abandoned with the tap that gave up on it. The ad becomes ready later and is
    // kept, so the second tap shows it at once and the total stays at one show.
    ASSERT_TRUE(RunUntil([] { return AdManager::IsRewardedAdLoaded(); }, 60, "the late ad"));
    server().hostUrl = Reply(R"({"itemsRemain":{"CUR2":520}})");
    ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    EXPECT_EQ(Shows(), 1);
}

TEST_F(RewardedAdsTest, WithNoAdsLeftTodayNothingIsShown) {
    // Covers the exact limit and a count beyond it. The label is the plain difference, so 7
    // watched reads "-2 left today", and in both cases the tap may neither show an ad nor send a
    // claim.
    for (int watched : {5, 7}) {
        server().SaveData->other.rewardedAdWatched = watched;
        StartAds();
        OpenWatchAds();
        EXPECT_EQ(Count(), std::to_string(5 - watched) + " left today");
        ASSERT_TRUE(TapAt("s_popupwatchads/Canvas/Box/Watch"));
        RunFrames(10);
        EXPECT_EQ(Shows(), 0);
        EXPECT_TRUE(Sent().empty());
        // Closes the popup so that the next round opens it afresh and reads the new count.
        PressBack();
        RunFrames(3);
    }
}

// ---- Battle pass ------------------------------------------------------------------------------------

class BattlePassTest : public OffersTest {
protected:
    // Valid only once "s_iap" is open, since the lookup is dereferenced unchecked. Within this
    // fixture the name hides the Pass(seconds) that moves the clock in the triggered-offer tests.
    PanelBattlePass& Pass() {
        return *FindByPath("s_iap/Canvas/PanelBattlePass")->GetComponent<PanelBattlePass>();
    }
    // "C" cover, "L" lock, "T" tick for each cell of a row's track, joined by "|".
    std::string Marks(int row, bool premium) {
        BattlePassItem& item = *Pass().listBattlePassItems.at(static_cast<std::size_t>(row));
        std::string out;
        for (const auto& cell : premium ? item.listPremiumItem : item.listNormalItem) {
            if (!out.empty())
                out += "|";
            for (const char* mark : {"Cover", "Lock", "Tick"}) {
                // A marker may be missing from a cell altogether, so null and hidden both count as
                // not shown. The letters come in the fixed order cover, lock, tick: a claimed cell
                // reads "CT", never "TC".
                Engine::GameObject* shown = BattlePassItem::Marker(*cell, mark);
                if (shown && shown->activeSelf())
                    out += mark[0];
            }
        }
        return out;
    }
    // Looks at the normal track only and counts the cells that have the effect as a child.
    int Effects(int row) {
        int count = 0;
        for (const auto& cell : Pass().listBattlePassItems.at(static_cast<std::size_t>(row))->listNormalItem)
            count += cell->transform().Find("BattlePassFx") ? 1 : 0;
        return count;
    }
    // Reads whether the button reacts to a tap, not whether it is visible.
    bool ClaimAllEnabled() {
        return FindByPath("s_iap/Canvas/PanelBattlePass/ClaimAll")
            ->GetComponent<Engine::UI::Button>()
            ->interactable;
    }
};

TEST_F(BattlePassTest, RowsShowWhatIsReachedClaimedAndLockedAndClaimAllPaysTheServersTotals) {
    auto& iap = server().SaveData->iap;
    iap.pointBattlePass = 150;  // levels 0 and 1 reached
    // The claimed fields hold the index of the last claimed level: 0 means that level 0 is taken,
    // -1 that nothing is. With levels 0 and 1 reached, level 1 of the normal track is left to
    // claim.
    iap.normalBattlePassClaimed = 0;
    iap.premiumBattlePassClaimed = -1;
    // The extra 500 ms absorb the frames spent on opening the view. Without them the label, which
    // drops fractions of a second, would already read 02d:03h:59m:59s.
    iap.timeResetBattlePass = NowMs() + (2 * 86400 + 4 * 3600) * 1000LL + 500;
    // Works out the red dot from the save data, so it has to come after the fields above are set
    // and before the dot is checked.
    SceneIAP::CheckBattlePassNotification();
    // The first number picks the main tab and the second the tab inside it: "0-0" is the battle
    // pass, "1-0" the monthly cards and "2-1" the daily deals of the special offers.
    OpenView("s_iap", "0-0");
    EXPECT_TRUE(Open("s_iap/Canvas/Tabs/Tab0/RedDot"));
    RunFrames(2);
    EXPECT_EQ(Marks(0, false), "CT") << "claimed";
    EXPECT_EQ(Marks(1, false), "") << "reached, not claimed";
    EXPECT_EQ(Marks(2, false), "C") << "not reached";
    EXPECT_EQ(Marks(1, true), "CL") << "the pass is not bought";
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelBattlePass/Reset"), "Reset in 02d:04h:00m:00s");
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelBattlePass/Points"), "150");
    EXPECT_TRUE(ClaimAllEnabled());
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelBattlePass/PurchasePopup/Buy/Text"), "$9.99")
        << "billing is not ready";
    // Levels 0 and 4 are milestones and carry an effect; level 1 stands for the ordinary rows.
    EXPECT_EQ(Effects(0), 1);
    EXPECT_EQ(Effects(4), 1);
    EXPECT_EQ(Effects(1), 0);
    EXPECT_TRUE(Open("s_iap/Canvas/PanelBattlePass/Notes/NoteBattlePass/Active"));

    // CUR1 is again a new total: the player holds 100, so 400 shows as a gain of 300. The claimed
    // index moves to 1 while the premium track stays at -1.
    server().hostUrl = Reply(R"({"reward":{"CUR1":400},"normalClaimed":1,"premiumClaimed":-1})");
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/ClaimAll"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Scroll/Grid/RewardItems/Value"), "300") << "the gain";
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].method, "GET");
    EXPECT_EQ(Sent()[0].path, "/user/claim.battle.pass");
    EXPECT_EQ(iap.normalBattlePassClaimed, 1);
    // Gives the panel time to rebuild its rows while the reward popup covers it; the checks below
    // read the rebuilt cells.
    RunFrames(2);
    EXPECT_EQ(Top(), "s_popupReward");
    EXPECT_EQ(Marks(1, false), "CT") << "rebuilt behind the reward popup";
    EXPECT_FALSE(ClaimAllEnabled());
    EXPECT_FALSE(Open("s_iap/Canvas/Tabs/Tab0/RedDot")) << "nothing left to claim";
    EXPECT_EQ(Effects(0), 1) << "milestone effects are placed once";
}

TEST_F(BattlePassTest, ARefusedClaimChangesNothing) {
    auto& iap = server().SaveData->iap;
    iap.pointBattlePass = 500;
    // Nothing is claimed yet and the points reach level 0, so Claim All has something to send and
    // the refusal really comes from the server.
    iap.normalBattlePassClaimed = -1;
    OpenView("s_iap", "0-0");
    server().hostUrl = Reply(R"({"errorMessage":"STRING_ERR_NOTHING","errorCode":9})", 400);
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/ClaimAll"));
    ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    EXPECT_EQ(iap.normalBattlePassClaimed, -1);
    EXPECT_EQ(Held("CUR1"), 100);
    // No cover and no tick: the row still reads as reached and unclaimed, so the player can try
    // again.
    EXPECT_EQ(Marks(0, false), "");
}

TEST_F(BattlePassTest, TheListScrollsToTheNextLevelAndNotAtAllWhenEveryRowFits) {
    auto& iap = server().SaveData->iap;
    iap.pointBattlePass = 9999;  // every level reached: the last row is the target
    OpenView("s_iap", "0-0");
    RunFrames(2);
    // The content is 6 * 120 = 720 high and the view 600, which leaves a range of 120 to scroll.
    // Centring the last row would go past the end, so the position has to stop at 0.
    auto& scroll = *FindByPath("s_iap/Canvas/PanelBattlePass/Scroll")->GetComponent<Engine::UI::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f)
        << "six rows of 120 in a view of 600: the bottom";

    // Rows that all fit the view: nothing moves (no division by an empty range).
    scroll.content->sizeDelta.y = 600;
    const Engine::Vector2 before = scroll.content->anchoredPosition;
    // The content itself serves as the target. With 600 in a view of 600 the range is 0, and the
    // position must stay exactly as it was.
    PanelBattlePass::ScrollToCenter(scroll, *scroll.content);
    EXPECT_EQ(scroll.content->anchoredPosition, before);
}

TEST_F(BattlePassTest, TheSeasonCountdownRunsOnRealTimeAndStopsAtZero) {
    server().SaveData->iap.timeResetBattlePass = NowMs() + 2500;
    OpenView("s_iap", "0-0");
    world().time().timeScale = 0;
    // 100 frames are about 3.3 s, well past the end at 2.5 s, so the label has to hold at zero for
    // several more updates instead of going negative.
    RunFrames(100);
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelBattlePass/Reset"), "Reset in 00d:00h:00m:00s");
}

TEST_F(BattlePassTest, ThePremiumPopupListsTheSeasonAndTheImmediateGoodsAndBuysThePass) {
    // Billing is started before the view opens so that the buttons carry the store's own price,
    // "9.99USD", in place of the configured "$9.99".
    StartBilling();
    OpenView("s_iap", "0-0");
    auto cellsOf = [&](const std::string& part) {
        return Cells(FindByPath("s_iap/Canvas/PanelBattlePass/PurchasePopup/" + part)->transform());
    };
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/Purchase"));
    EXPECT_EQ(cellsOf("Total"), (std::vector<std::string>{"CUR2:260", "CUR12:1"}))
        << "six levels and the bonus";
    // The immediate goods are a part of the season's total: of 260 CUR2 the player gets 210 at
    // once, while the other 50 and the one CUR12 are not in this list.
    EXPECT_EQ(cellsOf("Now"), (std::vector<std::string>{"CUR2:210"}));
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelBattlePass/PurchasePopup/Buy/Text"), "9.99USD")
        << "the store's price";

    // The reply switches the pass on and leaves both claimed indexes at -1, so that after the
    // purchase the premium cells must lose their lock without gaining a tick.
    server().hostUrl =
        Reply(R"({"reward":{"CUR2":700},"iapData":{"isPremiumBattlePass":true,"normalBattlePassClaimed":-1,)"
              R"("premiumBattlePassClaimed":-1},"maxSlotChar":50,"currentLevelVip":0})");
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/PurchasePopup/Buy"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    const boost::json::object body = boost::json::parse(Sent().at(0).body).as_object();
    EXPECT_EQ(body.at("configId").as_string(), "pass");
    EXPECT_FALSE(body.at("isSendToMail").as_bool()) << "bought from the open popup";
    PressBack();
    // The reward popup lies over the purchase popup. Once it is dismissed the purchase popup
    // closes by itself, which takes some frames, and the rows are read after that.
    ASSERT_TRUE(RunUntil([&] { return !Open("s_iap/Canvas/PanelBattlePass/PurchasePopup"); }, 60));
    EXPECT_EQ(Marks(0, true), "") << "reached, premium, unclaimed";
    EXPECT_FALSE(Open("s_iap/Canvas/PanelBattlePass/Purchase"));
}

TEST_F(BattlePassTest, ClosingThePremiumPopupWhileTheStoreHoldsThePurchaseShowsTheSlowNotice) {
    StartBilling();
    OpenView("s_iap", "0-0");
    // Makes the store keep the purchase pending, so the popup can be closed while the outcome is
    // still open. It must be queued before Buy is tapped.
    store->QueueOutcome(ScriptedStore::Outcome::Hold);
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/Purchase"));
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/PurchasePopup/Buy"));
    // Lets the purchase reach the store first; a tap on the background with no purchase under way
    // would test a plain close.
    RunFrames(2);
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/PurchasePopup/Background"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 60, "the notice"));
    RunFrames(2);
    EXPECT_FALSE(Open("s_iap/Canvas/PanelBattlePass/PurchasePopup"));
    EXPECT_FALSE(server().SaveData->iap.isPremiumBattlePass) << "only the server grants the pass";
}

// ---- Monthly card and subscription ----------------------------------------------------------------------

TEST_F(OffersTest, MonthlyCardsShowTheirMonthsTotalAndSubscriptionsTheirPeriod) {
    // Billing is not started in this test, so prices are the configured ones and the tap on Buy
    // further down sends nothing to the server.
    OpenView("s_iap", "1-0");
    const std::string panel = "s_iap/Canvas/PanelMonthlyCard/";
    EXPECT_EQ(TextAt(panel + "MonthlyCard/Card0/Total/Value"), "3300") << "30 days of 100 and the bonus 300";
    EXPECT_EQ(TextAt(panel + "MonthlyCard/Card0/Price"), "$4.99");
    EXPECT_EQ(TextAt(panel + "MonthlyCard/Card1/Total/Value"), "300") << "the bonus alone";
    ASSERT_TRUE(TapAt(panel + "Tabs/Tab1"));
    EXPECT_TRUE(Open(panel + "Subscription"));
    EXPECT_EQ(TextAt(panel + "Subscription/Button0/Duration"), "week");
    EXPECT_EQ(TextAt(panel + "Subscription/Button1/Duration"), "month");
    EXPECT_EQ(TextAt(panel + "Subscription/Button1/SaleTag"), "30%");
    ASSERT_TRUE(TapAt(panel + "Subscription/Button0/Buy"));
    RunFrames(3);
    EXPECT_TRUE(Sent().empty());

    struct Line {
        const char* bonus;
        const char* text;
    };
    // A bonus is written as a name, a dash and an amount. The fraction 0.25 is shown as 25%, the 2
    // as it is, and a name the item does not know must leave the label alone.
    for (const Line& line : {Line{"bounty-2", "2 more bounties"},
                             Line{"afkReward-0.25", "25% more idle loot"}, Line{"gold-5", "as it was"}}) {
        Engine::GameObject& object = Engine::GameObject::CreateUI("Line");
        auto& item = object.AddComponent<BonusSubscriptionItem>();
        item.txtContent = &object.AddComponent<Engine::UI::Text>();
        // A known starting text tells "left alone" apart from "cleared" for the unknown bonus.
        item.txtContent->text = "as it was";
        item.Init(0, line.bonus);
        EXPECT_EQ(item.txtContent->text, line.text) << line.bonus;
    }
}

// ---- Special-offer panel ----------------------------------------------------------------------------

class SpecialOfferPanelTest : public OffersTest {
protected:
    std::string Vip(const char* part) {
        return TextAt(std::string("s_iap/Canvas/PanelSpecialOffer/Vip/") + part + "/Text");
    }
    // Reads the countdown of one deal view by its index, where 1 is the daily and 2 the weekly
    // one.
    std::string Refresh(int tab) {
        return TextAt("s_iap/Canvas/PanelSpecialOffer/Views/View" + std::to_string(tab) + "/Refresh");
    }
};

TEST_F(SpecialOfferPanelTest, DealTabsListTheirRowsWithTheirCountdownsAndTheVipProgress) {
    auto& iap = server().SaveData->iap;
    iap.timeResetDaily = NowMs() + (3 * 3600 + 5 * 60 + 9) * 1000LL + 500;
    iap.timeResetWeekly = NowMs() + (2 * 86400 + 4 * 3600) * 1000LL + 500;
    server().SaveData->progress.currentLevelVip = 1;
    // CUR11 is what the VIP bar counts: 150 held against the 300 needed for level 2 gives
    // "150/300".
    server().UpdateInventoryItem("CUR11", 150);
    OpenView("s_iap", "2-1");
    auto& panel = *FindByPath("s_iap/Canvas/PanelSpecialOffer")->GetComponent<PanelSpecialOffer>();
    EXPECT_EQ(panel.views[1].ListBundleItems.size(), 2u) << "the two daily rows";
    EXPECT_EQ(Refresh(1), "Reset in 03h:05m:09s");
    EXPECT_EQ(Vip("Current"), "1");
    EXPECT_EQ(Vip("Next"), "2");
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelSpecialOffer/Vip/Bar/Text"), "150/300");
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelSpecialOffer/Tabs/Tab2"));
    EXPECT_EQ(Refresh(2), "Reset in 02d:04h:00m:00s");

    // The countdown goes on after the purchase screen showed another tab meanwhile, and stops at 0.
    ASSERT_TRUE(TapAt("s_iap/Canvas/Tabs/Tab0"));
    // Leaving the tab hides the panel and its running countdown. Coming back has to start it
    // again, or the label would keep its old value.
    ASSERT_TRUE(TapAt("s_iap/Canvas/Tabs/Tab2"));
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelSpecialOffer/Tabs/Tab2"));
    // The reference points into the live save data, so the running countdown picks up the new end.
    // 80 frames are about 2.7 s, enough to pass it.
    iap.timeResetWeekly = NowMs() + 1000;
    RunFrames(80);
    EXPECT_EQ(Refresh(2), "Reset in 00d:00h:00m:00s");
}

TEST_F(SpecialOfferPanelTest, APurchaseFromATileRecomputesTheDealDots) {
    // The dots come from stored flags, so they are computed once here; after that the purchase
    // itself has to bring them up to date.
    SceneIAP::CheckOfferNotification();
    ASSERT_TRUE(SceneIAP::HasDailyDealNotification()) << "the free daily deal is not taken";
    OpenView("s_iap", "2-1");
    const std::string view = "s_iap/Canvas/PanelSpecialOffer/Views/View1/";
    EXPECT_TRUE(Open(view + "RedDot"));
    // The reply lists "daily_free" as bought. That entry, not the tap, is what lets the recomputed
    // flag go off.
    server().hostUrl = Reply(R"({"reward":{"CUR1":5100},"iapData":{"listBundleDailyDeal":["daily_free"]},)"
                             R"("currentLevelVip":0})");
    auto& panel = *FindByPath("s_iap/Canvas/PanelSpecialOffer")->GetComponent<PanelSpecialOffer>();
    ASSERT_TRUE(Engine::UI::Tap(panel.views[1].ListBundleItems.at(0)->gameObject()));  // the free row
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the bundle popup"));
    ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Buy"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    PressBack();
    // Back closes the reward popup, and the bundle popup must go as well before the purchase
    // screen is on top again.
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_iap"; }, 60, "the purchase screen"));
    RunFrames(3);
    EXPECT_FALSE(SceneIAP::HasDailyDealNotification());
    EXPECT_FALSE(Open(view + "RedDot"));
    EXPECT_FALSE(Open("s_iap/Canvas/Tabs/Tab2/RedDot")) << "the offers tab's dot";
}

TEST_F(SpecialOfferPanelTest, TheVipButtonsOpenThePopupExceptAtLevelZeroAndATooHighLevelShowsTheTop) {
    OpenView("s_iap", "2-0");
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelSpecialOffer/Vip/Current"));
    // That nothing opens cannot be waited for, so a few frames pass before the top scene is
    // checked.
    RunFrames(5);
    EXPECT_EQ(Top(), "s_iap") << "level 0 has no popup";
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelSpecialOffer/Vip/Next"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupVipInfo"; }, 60));
    EXPECT_EQ(TextAt("s_popupVipInfo/Canvas/Box/Title"), "VIP 1 reward");
    PressBack();
    RunFrames(3);

    // With an argument the call sets the flag, without one it reads it. It is raised here so that
    // the last check proves it was cleared.
    SceneIAP::HasVIPNotification(true);
    server().SaveData->progress.currentLevelVip = 7;
    // Switching the tab makes the panel read the new level. The table ends at 3, so level 7 shows
    // 3 as both the current and the next level.
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelSpecialOffer/Tabs/Tab1"));
    EXPECT_EQ(Vip("Current"), "3");
    EXPECT_EQ(Vip("Next"), "3");
    EXPECT_TRUE(log().Contains("the VIP table has no level 7"));
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelSpecialOffer/Vip/Current"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupVipInfo"; }, 60));
    EXPECT_EQ(TextAt("s_popupVipInfo/Canvas/Box/Title"), "VIP 3 reward");
    EXPECT_FALSE(SceneIAP::HasVIPNotification()) << "opening the current level clears the VIP dot";
}

}  // namespace
}  // namespace Brennic::Ui::Store::Testing
