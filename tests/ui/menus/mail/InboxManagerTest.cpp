/*
 * Tests the mail cache and the mailbox popup that shows it, with answers fed in directly. Local
 * reads, claims and deletions show at once, gather in pending sets and move nextTime, the moment
 * they are due to go out. An answer replaces the cached mails and notifies listeners; the popup's
 * rows and bulk buttons then follow. Mails are made with an age in seconds and, where expiry
 * matters, a lifetime in days.
 */
#include "ui/menus/mail/InboxManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/text/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/ui/menus/mail/MailTest.h"
#include "ui/menus/mail/MailItemView.h"
#include "ui/menus/mail/PopupMailbox.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::Mail::Testing {
namespace {

// The cache's local behaviour: the tick stays off (inactive), answers are put in by hand.
class InboxManagerTest : public MailTest<ProgressionTest> {};

TEST_F(InboxManagerTest, EachLocalChangeMarksTheMailAtOnceAndTheLatestSetsTheQuietTime) {
    Answer({Mail("a", "CUR1-5", MailItemStatus::unread, 60), Mail("b", "", MailItemStatus::unread, 50),
            Mail("c", "", MailItemStatus::read, 40)});
    // One value serves all three changes, because no frame runs between them and the inbox clock
    // stands still.
    const double now = inbox().Now();
    InboxManager::ReadMail("a");
    EXPECT_DOUBLE_EQ(inbox().nextTime, now + 10);
    EXPECT_EQ(InboxManager::GetMail("a")->status, MailItemStatus::read);
    InboxManager::ClaimMail("a");
    EXPECT_DOUBLE_EQ(inbox().nextTime, now + 1) << "a claim after a read goes out 1 s after the claim";
    InboxManager::ReadMail("b");
    EXPECT_DOUBLE_EQ(inbox().nextTime, now + 10) << "a read after the claim goes out 10 s after the read";

    // Changes that change nothing keep the schedule.
    RunFrames(3);
    // The frames above moved the clock, so a call that wrongly set the schedule again would give a
    // later time than this.
    const double scheduled = inbox().nextTime;
    InboxManager::ReadMail("a");  // already read
    InboxManager::ReadMail("c");  // read on the server
    InboxManager::ReadMail("nope");
    EXPECT_EQ(InboxManager::ClaimMail("a"), std::nullopt) << "claimed already";
    EXPECT_EQ(InboxManager::ClaimMail("b"), std::nullopt) << "no rewards";
    EXPECT_DOUBLE_EQ(inbox().nextTime, scheduled);
    InboxManager::DeteleMail("c");
    const double deleted = inbox().nextTime;
    InboxManager::DeteleMail("c");
    EXPECT_DOUBLE_EQ(inbox().nextTime, deleted);
    // c is absent because the server already had it as read; the set holds what is still to be
    // sent.
    EXPECT_EQ(inbox().mailsRead, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(inbox().mailsClaim, (std::set<std::string>{"a"}));
    EXPECT_EQ(inbox().mailsDelete, (std::set<std::string>{"c"}));
    EXPECT_EQ(Ids(InboxManager::GetMails()), (std::vector<std::string>{"b", "a"}))
        << "a mail deleted locally leaves the list at once";
}

// Expired mails are dropped and the rest sorted before the limit cuts the list. Here gone is past
// its 2 days, and old comes fourth of the four left, beyond a limit of 3.
TEST_F(InboxManagerTest, TheListIsTheNewestLiveMailsUpToTheLimitAndTheDotLooksOnlyAtThem) {
    EXPECT_TRUE(InboxManager::GetMails().empty());
    EXPECT_FALSE(InboxManager::RedDot()) << "before the first answer";
    inbox().limitDisplay = 3;
    // 26 days are 2,246,400,000 ms, more than a signed 32-bit number holds, so the place of mid
    // shows whether ages are compared in a wide enough type.
    Answer({Mail("old", "", MailItemStatus::unread, 40 * 86400.0, 60),
            Mail("new", "", MailItemStatus::read, 10),
            Mail("mid", "", MailItemStatus::read, 26 * 86400.0, 60),
            Mail("gone", "CUR1-1", MailItemStatus::unread, 3 * 86400.0, 2),
            Mail("now", "", MailItemStatus::read, 1)});
    EXPECT_EQ(Ids(InboxManager::GetMails()), (std::vector<std::string>{"now", "new", "mid"}))
        << "newest first across more than 25 days; the expired mail is never listed";
    EXPECT_FALSE(InboxManager::RedDot()) << "the unread mail is beyond the limit";
    EXPECT_EQ(InboxManager::ClaimMail("gone"), std::nullopt) << "an expired mail cannot be claimed";
    inbox().limitDisplay = 4;
    Answer({Mail("old", "", MailItemStatus::unread, 40 * 86400.0, 60),
            Mail("new", "", MailItemStatus::read, 10)});
    EXPECT_TRUE(InboxManager::RedDot());
}

// The ids told as deleted were cached before and are absent now: a and c. A mail with an unknown
// status or no date is skipped whole, while f stays although part of its reward string is bad.
TEST_F(InboxManagerTest, AnAnswerReplacesTheMailsSkipsUnreadableOnesAndTellsWhatLeft) {
    std::vector<InboxChanged> told;
    inbox().OnChanged.Add([&](const InboxChanged& changed) { told.push_back(changed); });
    Answer({Mail("a"), Mail("b"), Mail("c")});
    auto strange = Mail("d");
    strange.status = static_cast<MailItemStatus>(9);
    auto undated = Mail("e");
    undated.createdAt = 0;
    auto broken = Mail("f", "CUR1-x;CUR2-3");
    Answer({Mail("b", "", MailItemStatus::read), strange, undated, broken});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(Ids(told[1].mails), (std::vector<std::string>{"b", "f"}));
    EXPECT_EQ(told[1].mailsDeleted, (std::set<std::string>{"a", "c"}));
    EXPECT_EQ(InboxManager::GetMail("b")->status, MailItemStatus::read)
        << "the server's status replaces ours";
    EXPECT_TRUE(log().Contains("mail \"d\" has the unknown status 9"));
    EXPECT_TRUE(log().Contains("mail \"e\" has no creation time"));
    const auto rewards = InboxManager::ClaimMail("f");
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->Count(), 1u) << "the readable part of the reward string";
}

TEST_F(InboxManagerTest, ClaimingSeveralMailsSumsEqualItemsAndDeactivationForgetsEverything) {
    Answer({Mail("a", "CUR1-5;CUR2-1"), Mail("b", "CUR1-7"), Mail("c", "CUR1-9", MailItemStatus::claimed)});
    // c is claimed already and x is unknown, so neither adds to the sum or enters the pending set:
    // CUR1 is 5 + 7 = 12, not 21.
    const Rpg::Utils::DictReward sum = InboxManager::ClaimMails({"a", "b", "c", "x"});
    EXPECT_EQ(*sum.Find("CUR1"), 12);
    EXPECT_EQ(*sum.Find("CUR2"), 1);
    EXPECT_EQ(inbox().mailsClaim, (std::set<std::string>{"a", "b"}));

    InboxManager::SetActive(true);
    // Mails, pending claims and schedule go together, so a claim made for one account cannot go
    // out for the next.
    InboxManager::SetActive(false);
    EXPECT_FALSE(inbox().allData.has_value()) << "another account's mails do not stay";
    EXPECT_TRUE(inbox().mailsClaim.empty());
    EXPECT_TRUE(InboxManager::GetMails().empty());
    EXPECT_DOUBLE_EQ(inbox().nextTime, -1);
}

// --- The mailbox popup and its rows ---------------------------------------------------------------------

class MailboxPopupTest : public MailTest<ProgressionTest> {
protected:
    PopupMailbox& OpenBox() {
        Engine::Forget(manager().Popup("s_popupMailbox"));
        EXPECT_TRUE(WaitForTop("s_popupMailbox"));
        return *dynamic_cast<PopupMailbox*>(manager().RegisteredController("s_popupMailbox"));
    }
    // The shown rows in sibling order, as their mail ids.
    std::vector<std::string> Rows() {
        // Read from the scene and not from listMailView, since the order on screen is what the
        // tests compare. Rows switched off are passed over.
        std::vector<std::string> rows;
        Engine::Transform& content = FindByPath(std::string(kBox) + "Scroll/Content")->transform();
        for (size_t i = 0; i < content.childCount(); ++i) {
            Engine::GameObject& row = content.GetChild(i)->gameObject();
            if (row.activeSelf())
                rows.push_back(row.GetComponent<MailItemView>()->data().mailId);
        }
        return rows;
    }
    bool Interactable(const char* button) {
        return FindByPath(std::string(kBox) + button)->GetComponent<Engine::UI::Button>()->interactable;
    }
};

// ClaimAll needs an unclaimed reward, DeleteAll a mail that is finished with. At first a is unread
// and b still holds its reward; once b is claimed and c has come in read without one, the two
// buttons swap.
TEST_F(MailboxPopupTest, RowsAreKeptByMailIdTakenOverWhenTheirMailLeavesAndTheBulkButtonsFollowTheMails) {
    PopupMailbox& box = OpenBox();
    EXPECT_TRUE(Rows().empty()) << "before the first answer";
    EXPECT_FALSE(Interactable("ClaimAll"));
    EXPECT_FALSE(Interactable("DeleteAll"));

    Answer({Mail("a", "", MailItemStatus::unread, 30), Mail("b", "CUR1-5", MailItemStatus::read, 20)});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "a"}));
    // The address tells a row updated in place from one built anew with the same content.
    MailItemView* rowOfB = box.listMailView["b"].Get();
    EXPECT_TRUE(Interactable("ClaimAll"));
    EXPECT_FALSE(Interactable("DeleteAll"));

    Answer({Mail("c", "", MailItemStatus::read, 10), Mail("b", "CUR1-5", MailItemStatus::claimed, 20)});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(box.listMailView["b"].Get(), rowOfB) << "the same mail keeps its row";
    EXPECT_EQ(box.listMailView.size(), 2u) << "the row of the mail that left shows the new one";
    EXPECT_FALSE(Interactable("ClaimAll"));
    EXPECT_TRUE(Interactable("DeleteAll"));

    Answer({});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(box.listMailView.empty());
}

TEST_F(MailboxPopupTest, ARowShowsServerTextAsWrittenAtMostFourRewardsAndItsAgeFollowsTime) {
    // The age is counted on the real clock; the row's refresh comes from its own schedule.
    auto mail = Mail("a", "CUR1-1;CUR2-2;CUR3-3;CUR6-4;ITEM1-5", MailItemStatus::unread, 58.5);
    // The first part is a text key, the others its arguments. A {0} passed as an argument must
    // come out as typed, not be filled in again, and the tags must not become formatting.
    mail.title = "MAIL_GIFT;<b>gold</b>;{0}";
    Answer({mail});
    OpenBox();
    const std::string row = std::string(kBox) + "Scroll/Content/MailItemView/";
    EXPECT_EQ(TextAt(row + "Title"), ::Engine::Text::NoParse("A gift of <b>gold</b> from {0}"));
    EXPECT_EQ(FindByPath(row + "Items")->transform().childCount(), 4u);
    EXPECT_EQ(TextAt(row + "CreatedAt"), "just now");
    EXPECT_EQ(FindByPath(row + "Status")->GetComponent<Engine::UI::Image>()->sprite, "mail_unread");
    // At 58.5 s of age the label is due to change about 1.5 s from now. The deadline ends the loop
    // if it does not, and the last check then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (TextAt(row + "CreatedAt") == "just now" && std::chrono::steady_clock::now() < deadline) {
        // Both are needed: frames let the row's schedule run, and the sleep lets the real clock
        // move.
        RunFrames(3);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(TextAt(row + "CreatedAt"), "1 minutes ago") << "the age label refreshes by itself";
}

}  // namespace
}  // namespace Brennic::Ui::Mail::Testing
