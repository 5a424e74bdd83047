/*
 * Checks the VIP popup and the time-limited offers, both their button and their popup, against the
 * save data, the server's replies and a scripted store. The popups get their input as a shared
 * data object filled before opening, while the button is bound by offer id to an entry the test
 * has put into the save data. Time is moved by running frames or by jumping the clock, and an
 * offer's end is noticed at the next tick of its countdown, not at the jump itself. Purchases are
 * held by the store and released later, so that closing and stacking popups can be tried in
 * between.
 */
#include "tests/ui/store/OffersTest.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/store/PopupSpecialOffer.h"
#include "ui/store/PopupVipInfo.h"
#include "ui/store/TriggerOfferButton.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::Store::Testing {
namespace {

using InGame::PopupSpecialOffer;
using InGame::PopupVipInfo;
using MainMenu::TriggerOfferButton;

// ---- VIP popup --------------------------------------------------------------------------------------

class VipInfoTest : public OffersTest {
protected:
    // Can be called again while the popup is already open, as the first test does to go from level
    // 1 to level 9.
    void ShowLevel(int level) {
        auto data = std::make_shared<PopupVipInfo::PopupVipInfoData>();
        data->vipLevel = level;
        OpenPopup("s_popupVipInfo", data);
    }
    std::string Benefits() { return TextAt("s_popupVipInfo/Canvas/Box/Benefits"); }
    bool Shown(const std::string& part) { return Open("s_popupVipInfo/Canvas/Box/" + part); }
};

TEST_F(VipInfoTest, BenefitsAreComparedWithTheLevelBelowImprovedOnesFirstInBlue) {
    // Level 2 is compared with level 1: blue marks a benefit that grew, white one that did not.
    // The hero slots stay at 55 from level 1 on, so here they are white.
    ShowLevel(2);
    EXPECT_EQ(TextAt("s_popupVipInfo/Canvas/Box/Title"), "VIP 2 reward");
    // The whole text is compared, so the order of the lines and the spaces inside the tags count
    // as well.
    EXPECT_EQ(Benefits(),
              "IDLE_METAL_SHARD <color=#00FFFC>12%</color>\n"   // 12.5 goes to the even 12
              "IDLE_EXP <color=#00FFFC>38%</color>\n"           // 37.5 goes to the even 38
              "MAX_IDLE_TIME <color=#00FFFC>1 days </color>\n"  // a day and a half: whole days
              "POWER_ESSENCE <color=#FFFFFF>20%</color>\n"
              "GODSPEED <color=#FFFFFF>2 </color>\n"
              "ARENA_TICKET <color=#FFFFFF>2 </color>\n"
              "MAX_HERO_INVENTORY <color=#FFFFFF>55 </color>\n"  // the default 50 and the bonus 5
              "TOTAL_BOUNTY_DAILY <color=#FFFFFF>2 </color>\n"
              "DUNGEON_TICKET <color=#FFFFFF> 2 </color>\n");
    EXPECT_TRUE(Shown("Prev"));
    EXPECT_TRUE(Shown("Next"));

    // Level 1: the hero slots are blue because the bonus itself grew; the idle time stays in hours.
    ASSERT_TRUE(TapAt("s_popupVipInfo/Canvas/Box/Prev"));
    // The bonus rises from nothing to 5 at this level, which makes the same 55 blue here and white
    // at level 2. Twelve hours are under a day and are not turned into days.
    EXPECT_NE(Benefits().find("MAX_HERO_INVENTORY <color=#00FFFC>55 </color>"), std::string::npos)
        << Benefits();
    EXPECT_NE(Benefits().find("MAX_IDLE_TIME <color=#FFFFFF>12 hours </color>"), std::string::npos)
        << Benefits();
    EXPECT_FALSE(Shown("Prev")) << "no step below level 1";

    // The top level has no next step; a level beyond the table shows the top level.
    ShowLevel(9);
    EXPECT_EQ(TextAt("s_popupVipInfo/Canvas/Box/Title"), "VIP 3 reward");
    EXPECT_FALSE(Shown("Next"));
    EXPECT_TRUE(log().Contains("there is no VIP level 9"));
}

TEST_F(VipInfoTest, TheLevelsRewardCellsAreTickedUpToTheClaimedVipQuests) {
    // The stored number is the last claimed VIP quest, so the rewards of level 1 are ticked and
    // those of level 2 are not.
    server().SaveData->quest.campaignQuest[Server::Enum::CampaignQuestType::ReachVIPLevel] = 1;
    ShowLevel(1);
    auto cells = [&] {
        std::vector<std::pair<std::string, bool>> out;
        auto& popup = *FindByPath("s_popupVipInfo")->GetComponent<PopupVipInfo>();
        for (const auto& cell : popup.listInventoryItems) {
            // Empty slots and hidden cells are passed over, so cells kept from another level do
            // not count. This is how level 3 can give an empty list.
            if (cell && cell->gameObject().activeSelf())
                out.emplace_back(cell->currentId, cell->Checked());
        }
        return out;
    };
    EXPECT_EQ(cells(), (std::vector<std::pair<std::string, bool>>{{"CUR2", true}}));
    ASSERT_TRUE(TapAt("s_popupVipInfo/Canvas/Box/Next"));
    EXPECT_EQ(cells(), (std::vector<std::pair<std::string, bool>>{{"CUR2", false}, {"CUR12", false}}));
    ASSERT_TRUE(TapAt("s_popupVipInfo/Canvas/Box/Next"));
    EXPECT_TRUE(cells().empty()) << "level 3 has no VIP quest";
}

// ---- Triggered offers -----------------------------------------------------------------------------

class TriggerOfferTest : public OffersTest {
protected:
    // A HUD-like button: an image with a button and its label "Text", on a canvas.
    TriggerOfferButton* Bind(const std::string& id) {
        // The button is built once per test and then reused, as one on a real HUD would be; later
        // calls only bind it to another offer.
        if (!button_) {
            Engine::GameObject& canvas = Engine::GameObject::CreateUI("Hud");
            canvas.AddComponent<Engine::UI::Canvas>();
            Engine::GameObject& made = Engine::GameObject::CreateUI("TriggerOffer", &canvas.transform());
            made.AddComponent<Engine::UI::Image>();
            made.AddComponent<Engine::UI::Button>();
            Engine::GameObject::CreateUI("Text", &made.transform()).AddComponent<Engine::UI::Text>();
            button_ = &made;
        }
        // A failed bind hides the button. Showing it first keeps one refusal from deciding what
        // the next check sees.
        button_->SetActive(true);
        // Returns null for a refused offer, so a test can tell a refusal from a bound button by
        // the result alone.
        if (!TriggerOfferButton::Bind(*button_, id))
            return nullptr;
        return button_->GetComponent<TriggerOfferButton>();
    }
    // Opens the popup without going through the button, so offers the button would refuse can be
    // tried too.
    void OpenOffer(const std::string& id) {
        auto data = std::make_shared<PopupSpecialOffer::PopupData>();
        data->configId = id;
        OpenPopup("s_popupSpecialOffer", data);
    }
    // Needs an earlier Bind, which creates the button and its label.
    std::string Label() {
        return button_->transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>()->text;
    }

    // Set by the first Bind and never deleted by the fixture.
    Engine::GameObject* button_ = nullptr;
};

TEST_F(TriggerOfferTest, TheButtonCountsDownInTotalHoursAndDropsTheOfferAtItsEnd) {
    struct Case {
        std::int64_t left;
        const char* label;
    };
    // Hours are not split into days: 30 hours read "30h" and not one day and six hours.
    for (const Case& c : {Case{2 * 3600'000 + 3 * 60'000 + 4'000, "Reset in 02h:03m:04s"},
                          Case{30 * 3600'000LL, "Reset in 30h:00m:00s"}}) {
        // Both rounds use the same id, so the first entry is removed to keep the second from being
        // a duplicate.
        server().SaveData->iap.listTriggerOffer.clear();
        GiveOffer("offer_a", NowMs() + c.left + 500);
        ASSERT_NE(Bind("offer_a"), nullptr);
        EXPECT_EQ(Label(), c.label);
    }
    // The end passes while the button is shown: at the next tick the entry goes.
    Pass(30 * 3600 - 0.5);
    EXPECT_TRUE(HasOffer("offer_a"));
    // The offer ends 108000.5 s after it was given and 107999.5 s have been skipped, so this
    // second brings the clock to the end. The frames that follow let the countdown notice it.
    Pass(1.0);
    RunFrames(40);  // the next tick, a second of game time on
    EXPECT_FALSE(HasOffer("offer_a"));
    EXPECT_EQ(Label(), "Reset in 00h:00m:00s") << "never below zero";
}

TEST_F(TriggerOfferTest, AnOfferWithoutAnEndReadsAsAnOfferAndAnOfferWithoutItsRowsGetsNoButton) {
    // An end time of 0 means no end. Taken as a real time it would lie far in the past and the
    // offer would be dropped at once.
    GiveOffer("offer_a", 0);
    ASSERT_NE(Bind("offer_a"), nullptr);
    EXPECT_EQ(Label(), "Offer");
    Pass(7200);
    RunFrames(3);
    EXPECT_TRUE(HasOffer("offer_a")) << "an offer without an end never expires on the client";

    GiveOffer("offer_ghost", NowMs() + 60'000);
    EXPECT_EQ(Bind("offer_ghost"), nullptr);
    EXPECT_FALSE(button_->activeSelf());
    // The two ids fail at different lookups, which the log tells apart: the first lacks its IAP
    // row, the second already its triggered-offer row.
    EXPECT_TRUE(log().Contains("no IAP row for the offer \"offer_ghost\""));
    EXPECT_EQ(Bind("offer_missing"), nullptr);
    EXPECT_TRUE(log().Contains("no triggered-offer row for the offer \"offer_missing\""));
}

TEST_F(TriggerOfferTest, TheButtonOpensThePopupWithGoodsPriceAndCountdown) {
    StartBilling();
    // 2 h, 3 min and 4 s, with half a second to spare for the frames until the popup is read.
    GiveOffer("offer_a", NowMs() + (2 * 3600 + 3 * 60 + 4) * 1000LL + 500);
    ASSERT_NE(Bind("offer_a"), nullptr);
    ASSERT_TRUE(Engine::UI::Tap(*button_));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupSpecialOffer"; }, 60, "the offer popup"));
    const std::string box = "s_popupSpecialOffer/Canvas/Box/";
    EXPECT_EQ(TextAt(box + "TimeLimit"), "Ends in 02h:03m:04s");
    EXPECT_EQ(TextAt(box + "Price"), "1.99USD") << "the store's price and currency";
    EXPECT_EQ(TextAt(box + "Title"), "<STRING_TRIGGER_OFFER_TITLE_offer_a>");
    EXPECT_TRUE(Open(box + "Anim"));
    auto& popup = *FindByPath("s_popupSpecialOffer")->GetComponent<PopupSpecialOffer>();
    // Stops the test on a wrong size, since the next lines index the list directly.
    ASSERT_EQ(popup.listInventoryItem.size(), 2u);
    EXPECT_EQ(popup.listInventoryItem[0]->currentId, "CUR2");
    EXPECT_EQ(popup.listInventoryItem[1]->currentId, "CUR12");
}

TEST_F(TriggerOfferTest, AnOfferWithADurationButNoEndTimeStaysOpenAsUnlimited) {
    GiveOffer("offer_a", 0);  // the configuration gives it an hour, the player's entry no end
    OpenOffer("offer_a");
    // 40 frames are about 1.3 s, longer than one tick of the countdown, so a popup that took the
    // missing end for an expired one would have closed by now.
    RunFrames(40);
    EXPECT_EQ(Top(), "s_popupSpecialOffer");
    EXPECT_EQ(TextAt("s_popupSpecialOffer/Canvas/Box/TimeLimit"), "No time limit");
    EXPECT_TRUE(HasOffer("offer_a"));
}

TEST_F(TriggerOfferTest, AtItsEndThePopupDropsTheOfferAndClosesItselfOnly) {
    GiveOffer("offer_a", NowMs() + 1500);
    OpenOffer("offer_a");
    // Another popup goes over it before the end.
    auto info = std::make_shared<PopupVipInfo::PopupVipInfoData>();
    info->vipLevel = 1;
    OpenPopup("s_popupVipInfo", info);
    // 90 frames are 3 s, twice the offer's remaining time. The offer popup has to close by its own
    // identity; closing whatever is on top would take the VIP popup instead.
    RunFrames(90);
    EXPECT_FALSE(HasOffer("offer_a"));
    EXPECT_FALSE(Open("s_popupSpecialOffer"));
    EXPECT_EQ(Top(), "s_popupVipInfo") << "the popup on top stays";
}

TEST_F(TriggerOfferTest, AnUnknownOfferOpensNothing) {
    OpenOffer("offer_ghost");
    RunFrames(3);
    // With no rows there is nothing to show, so the popup must not stay open empty; the log names
    // the offer.
    EXPECT_FALSE(Open("s_popupSpecialOffer"));
    EXPECT_TRUE(log().Contains("no triggered-offer and IAP row for \"offer_ghost\""));
}

TEST_F(TriggerOfferTest, ClosingThePopupWhileTheStoreHoldsThePurchaseLeavesTheOfferToTheServersRecord) {
    StartBilling();
    GiveOffer("offer_a", NowMs() + 3600'000, 1);  // one of its two purchases made
    OpenOffer("offer_a");
    store->QueueOutcome(ScriptedStore::Outcome::Hold);
    ASSERT_TRUE(TapAt("s_popupSpecialOffer/Canvas/Box/Buy"));
    RunFrames(2);
    ASSERT_TRUE(TapAt("s_popupSpecialOffer/Canvas/Box/Close"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 30, "the slow-purchase notice"));
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "<STRING_CONTENT_GOOGLE_PURCHASE_SLOW>");
    ASSERT_TRUE(HasOffer("offer_a")) << "not dropped on the client's count";
    // One of two purchases was made before and one is pending. The client must not count the
    // pending one, or it would reach two and drop an offer the store may still refuse.
    EXPECT_EQ(server().SaveData->iap.listTriggerOffer[0].timePurchased, 1);

    // The store lets it go: the goods go to the mail and the server's record replaces the offers.
    server().hostUrl =
        Reply(R"({"reward":{},"iapData":{"listTriggerOffer":[]},"maxSlotChar":50,"currentLevelVip":0})");
    // Releasing the purchase leads to the request to the server, so the reply has to be in place
    // before this line.
    store->ReleaseHeld();
    ASSERT_TRUE(RunUntilReal([&] { return !HasOffer("offer_a"); }, "the server's record"));
    const boost::json::object body = boost::json::parse(Sent().at(0).body).as_object();
    // The popup that started the purchase is gone, so the goods are asked for by mail, and the
    // mailbox is reloaded once to show them. A purchase finished in an open popup sends false.
    EXPECT_TRUE(body.at("isSendToMail").as_bool());
    EXPECT_EQ(mailboxReloads, 1);
}

TEST_F(TriggerOfferTest, AfterThePurchaseOnlyTheOfferPopupCloses) {
    StartBilling();
    GiveOffer("offer_a", NowMs() + 3600'000);
    OpenOffer("offer_a");
    store->QueueOutcome(ScriptedStore::Outcome::Hold);
    ASSERT_TRUE(TapAt("s_popupSpecialOffer/Canvas/Box/Buy"));
    RunFrames(2);
    auto info = std::make_shared<PopupVipInfo::PopupVipInfoData>();
    info->vipLevel = 1;
    // Puts another popup over the offer while its purchase is pending, so the offer popup is not
    // the top one when it has to close.
    OpenPopup("s_popupVipInfo", info);
    server().hostUrl =
        Reply(R"({"reward":{},"iapData":{"listTriggerOffer":[]},"maxSlotChar":50,"currentLevelVip":0})");
    store->ReleaseHeld();
    ASSERT_TRUE(RunUntilReal([&] { return !Open("s_popupSpecialOffer"); }, "the offer popup to close"));
    // A few more frames give a mistaken second close the time to show itself before the VIP popup
    // is checked.
    RunFrames(3);
    EXPECT_EQ(Top(), "s_popupVipInfo");
    EXPECT_TRUE(Open("s_popupVipInfo"));
}

}  // namespace
}  // namespace Brennic::Ui::Store::Testing
