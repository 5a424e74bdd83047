/*
 * Runs the mailbox against the local game server, from the first load to the credited rewards.
 * Activating the inbox loads the mails with a GET; later changes and reloads go out as POSTs, so
 * the request counts show which of the two happened. Claims are sent with a delay, and the tests
 * check the state both before and after the server has answered.
 */
#include <gtest/gtest.h>

#include "tests/ui/menus/mail/MailTest.h"
#include "ui/menus/mail/MailItemView.h"
#include "ui/menus/mail/PopupMailbox.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::Mail::Testing {
namespace {

// The mailbox against the local game server: a new player's welcome mail, the batched changes and
// their answers.
class MailRoadTest : public MailTest<DevServerTest> {
protected:
    // Returns void because ASSERT_TRUE needs it. allData is filled by the first answer, so the
    // mails can be read afterwards.
    void Activate() {
        InboxManager::SetActive(true);
        ASSERT_TRUE(RunUntilReal([&] { return inbox().allData.has_value(); }, "the mailbox"));
    }
    std::string Row() { return std::string(kBox) + "Scroll/Content/MailItemView/"; }
    // Call it with a loaded, non-empty list, since front() on an empty one is undefined.
    std::string WelcomeId() { return InboxManager::GetMails().front().mailId; }
};

TEST_F(MailRoadTest, TheWelcomeMailIsReadAndClaimedInOneBatchAndItsRewardsShowAfterTheServerCreditedThem) {
    Activate();
    EXPECT_EQ(Requests("GET", "/user/mailbox"), 1u);
    ASSERT_EQ(InboxManager::GetMails().size(), 1u);
    const std::string id = WelcomeId();
    const int ore = player().inventory.items["CUR2"];
    const int gold = player().inventory.items["CUR1"];

    Engine::Forget(manager().Popup("s_popupMailbox"));
    ASSERT_TRUE(WaitForTop("s_popupMailbox"));
    EXPECT_EQ(TextAt(Row() + "Title"), MailText("Welcome to Emberlode"));
    // Row() ends in a slash for its children; without it the path names the row itself.
    ASSERT_TRUE(Tap(Row().substr(0, Row().size() - 1)));
    EXPECT_EQ(FindByPath(Row() + "Status")->GetComponent<Engine::UI::Image>()->sprite, "mail_read")
        << "the row turns read on the tap";
    ASSERT_TRUE(WaitForTop("s_popupMailItem"));
    EXPECT_EQ(TextAt(std::string(kMail) + "Sender"), "From " + MailText("Emberlode"));
    EXPECT_EQ(FindByPath(std::string(kMail) + "Items")->transform().childCount(), 2u);

    ASSERT_TRUE(Tap(std::string(kMail) + "Claim"));
    ASSERT_TRUE(WaitForTop("s_popupMailbox")) << "the single-mail popup closes before the claim";
    EXPECT_EQ(player().inventory.items["CUR2"], ore) << "nothing is credited before the server agreed";
    // The claim is held back for a second, which leaves time to see that nothing has been sent or
    // credited yet.
    EXPECT_EQ(Requests("POST", "/user/mailbox"), 0u);

    ASSERT_TRUE(WaitForTopReal("s_popupReward"));
    // The read alone would have waited 10 s; the claim brought the sending forward and took the
    // read along.
    EXPECT_EQ(Requests("POST", "/user/mailbox"), 1u) << "the read and the claim went out together";
    EXPECT_EQ(RewardsShown(), (std::vector<std::string>{"CUR1=1000", "CUR2=100"}));
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Title"), MailText("Welcome to Emberlode"));
    EXPECT_EQ(player().inventory.items["CUR2"], ore + 100);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 1000);
    EXPECT_EQ(InboxManager::GetMail(id)->status, MailItemStatus::claimed);
    EXPECT_TRUE(inbox().mailsClaim.empty());
}

TEST_F(MailRoadTest, ARefusedBatchKeepsItsIdsAndGoesOutAgainAndAnAccountSwitchLoadsAfresh) {
    Activate();
    const std::string id = WelcomeId();
    const int ore = player().inventory.items["CUR2"];
    // Prepares a single refusal. The status is 200, so it is the errorMessage that makes the
    // client treat it as refused; the batch sent again gets the normal reply.
    ASSERT_EQ(servers->Control("reply POST /user/mailbox 200 {\"errorMessage\":\"busy\"}").rfind("OK", 0),
              0u);
    ASSERT_TRUE(InboxManager::ClaimMail(id));
    ASSERT_TRUE(RunUntilReal([&] { return log().Contains("the mailbox changes were refused (busy)"); },
                             "the refusal"));
    EXPECT_EQ(inbox().mailsClaim, (std::set<std::string>{id})) << "the refused claim is pending again";
    EXPECT_EQ(player().inventory.items["CUR2"], ore);

    // No new tap is needed, as the refused id is pending again and goes out by itself.
    ASSERT_TRUE(RunUntilReal([&] { return Requests("POST", "/user/mailbox") == 2; }, "the batch sent again",
                             std::chrono::seconds(20)));
    ASSERT_TRUE(RunUntilReal([&] { return player().inventory.items["CUR2"] == ore + 100; }, "the credit"));
    EXPECT_TRUE(inbox().mailsClaim.empty());

    // A forced reload with mails cached is a POST; after an account switch it is a GET again.
    InboxManager::ForceLoad();
    ASSERT_TRUE(RunUntilReal([&] { return Requests("POST", "/user/mailbox") == 3; }, "the forced reload"));
    InboxManager::SetActive(false);
    EXPECT_FALSE(inbox().allData.has_value());
    Activate();
    // One GET for each activation; the forced reload in between counted as a POST.
    EXPECT_EQ(Requests("GET", "/user/mailbox"), 2u);
}

TEST_F(MailRoadTest, AMailAddedOnTheServerArrivesWithTheNextNoticeAndClaimAllSumsItsRewards) {
    Activate();
    // Goes straight into the server's record, so the client's cache does not hold the mail until
    // it reloads.
    ASSERT_EQ(servers->Control("mail-add u-1 {\"title\":\"Extra\",\"rewardsId\":\"CUR1-7;CUR2-3\"}")
                  .rfind("OK mail-add u-1", 0),
              0u);
    InboxManager::ForceLoad();  // what a reply's mailbox notice does
    ASSERT_TRUE(RunUntilReal([&] { return InboxManager::GetMails().size() == 2; }, "the new mail"));
    const int ore = player().inventory.items["CUR2"];
    Engine::Forget(manager().Popup("s_popupMailbox"));
    ASSERT_TRUE(WaitForTop("s_popupMailbox"));
    ASSERT_TRUE(Tap(std::string(kBox) + "ClaimAll"));
    ASSERT_TRUE(WaitForTopReal("s_popupReward"));
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Title"), "Every mail");
    // The welcome mail and the new one are added up item by item: 1000 + 7 and 100 + 3.
    EXPECT_EQ(RewardsShown(), (std::vector<std::string>{"CUR1=1007", "CUR2=103"}));
    EXPECT_EQ(player().inventory.items["CUR2"], ore + 103);
}

}  // namespace
}  // namespace Brennic::Ui::Mail::Testing
