/*
 * Checks how a mail item answers questions about its state, rewards, texts and age, using one
 * fixed creation instant and hand-picked values of now. Mail builds an item whose lifetime is
 * relative to that instant, At turns Unix milliseconds into the ticks the item's methods take, and
 * Texts stands in for the game's string table. The tests are mostly tables walked in a loop, with
 * a trace naming the row that failed.
 */
#include "model/save/MailItem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

namespace {

using Brennic::Server::Enum::MailItemStatus;
using Brennic::Server::SaveModel::MailItem;
using Engine::DateTime;

// A text lookup that shows which key was asked for and where the arguments go.
struct Texts {
    // The transparent std::less<> lets find take a string_view without building a std::string
    // first.
    std::map<std::string, std::string, std::less<>> table = {
        {"STRING_MAIL_TIME_DAYS_AGO", "{0}d ago"},
        {"STRING_MAIL_TIME_HOURS_AGO", "{0}h ago"},
        {"STRING_MAIL_TIME_MINUTES_AGO", "{0}m ago"},
        {"STRING_MAIL_TIME_FEW_SECONDS_AGO", "just now {{}}"},
        {"STRING_MAIL_TIME_EXPIRED", "expired"},
        {"STRING_MAIL_EXPIRE_IN_DAYS", "{0}d left"},
        {"STRING_MAIL_EXPIRE_IN_HOURS", "{0}h left"},
        {"STRING_MAIL_EXPIRE_IN_MINUTES_SECONDS", "{0}:{1} left"},
        {"MAIL_GIFT", "Hi {0}, {1} gems"},
    };
    // An unknown key comes back in angle brackets, so a test can tell a failed lookup from text
    // that was never looked up.
    std::string GetString(std::string_view key) const {
        const auto found = table.find(key);
        return found == table.end() ? "<" + std::string(key) + ">" : found->second;
    }
};

constexpr int64_t kCreatedMs = 1704067200000;  // 2024-01-01 00:00 UTC
constexpr int64_t kMinuteMs = 60000, kHourMs = 60 * kMinuteMs, kDayMs = 24 * kHourMs;

// The lifetime is a duration counted from kCreatedMs, not an instant: the default puts expiry
// seven days after creation.
MailItem Mail(const char* rewards, MailItemStatus status, int64_t lifetimeMs = 7 * kDayMs) {
    MailItem mail;
    mail.mailId = "M1";
    mail.rewardsId = rewards;
    mail.status = status;
    mail.createdAt = kCreatedMs;
    mail.expireTime = lifetimeMs;
    return mail;
}

int64_t At(int64_t unixMs) {
    return DateTime::FromUnixMilliseconds(unixMs);
}

TEST(MailItemTest, ClaimAndDeleteByStatusAndExpiry) {
    // With the seven-day lifetime, day 1 lies inside it and day 8 is one day past it.
    const int64_t before = At(kCreatedMs + kDayMs), after = At(kCreatedMs + 8 * kDayMs);
    struct Case {
        const char* rewards;
        MailItemStatus status;
        int64_t now;
        bool canClaim, canDelete, isClaimed, isRead;
    };
    // Claiming needs rewards, an unexpired mail and a status other than claimed or deleted.
    // Deleting is allowed once the mail has expired, has been claimed or deleted, or has been read
    // and carries no rewards. So an unread mail without rewards must stay until it expires, and a
    // read one with rewards stays while they can be claimed.
    const Case cases[] = {
        {"CUR1-100", MailItemStatus::read, before, true, false, false, true},
        {"CUR1-100", MailItemStatus::unread, before, true, false, false, false},
        {"CUR1-100", MailItemStatus::claimed, before, false, true, true, true},
        {"CUR1-100", MailItemStatus::deleted, before, false, true, true, true},
        {"", MailItemStatus::unread, before, false, false, false, false},
        {"", MailItemStatus::read, before, false, true, false, true},
        {"CUR1-100", MailItemStatus::unread, after, false, true, false, false},  // expired
        {"", MailItemStatus::none, after, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rewards << " " << static_cast<int>(c.status) << " " << c.now);
        const MailItem mail = Mail(c.rewards, c.status);
        EXPECT_EQ(mail.CanClaim(c.now), c.canClaim);
        EXPECT_EQ(mail.CanDelete(c.now), c.canDelete);
        EXPECT_EQ(mail.IsClaimed(), c.isClaimed);
        EXPECT_EQ(mail.IsRead(), c.isRead);
        EXPECT_EQ(mail.IsUnread(), c.status == MailItemStatus::unread);
    }
    const MailItem mail = Mail("CUR1-1", MailItemStatus::read);
    EXPECT_EQ(mail.CreatedAtTick(), At(kCreatedMs));
    EXPECT_EQ(mail.ExpireAtTick(), At(kCreatedMs + 7 * kDayMs));
    EXPECT_FALSE(mail.IsExpired(mail.ExpireAtTick()));  // expiring exactly now is not yet expired
    EXPECT_TRUE(mail.IsExpired(mail.ExpireAtTick() + 1));
    // Adding this lifetime to createdAt does not fit in int64_t, so a plain sum would overflow.
    // The mail has to count as unexpired even 1000 days on.
    const MailItem forever = Mail("", MailItemStatus::read, std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(forever.IsExpired(At(kCreatedMs + 1000 * kDayMs)));
}

TEST(MailItemTest, RewardTotalsSkipBadEntries) {
    // The capture must exist before RewardItems is first called, because reading the entries is
    // what logs the warnings.
    Engine::Log::Capture log;
    // The two CUR1 entries add up to 150 and CUR4 gives 7. CUR2-x has no number and CUR3 no
    // amount, so neither appears in the totals, nor do the empty pieces after CUR3 and at the end.
    const MailItem mail = Mail("CUR1-100;CUR1-50;CUR2-x;CUR3;;CUR4-7;", MailItemStatus::read);
    const auto& items = mail.RewardItems();
    std::vector<std::pair<std::string, int>> entries(items.begin(), items.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"CUR1", 150}, {"CUR4", 7}}));
    // Two warnings leave no room for one per empty piece on top of the one for CUR2-x.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Mail M1: reward entry \"CUR2-x\" skipped"));
    // The same address and an unchanged warning count show that a second call does not parse the
    // entries again.
    EXPECT_EQ(&mail.RewardItems(), &items);  // kept
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
}

TEST(MailItemTest, TitlesFromKeysAndArguments) {
    const Texts texts;
    struct Case {
        const char* text;
        const char* shown;
    };
    // Semicolons split the text into a first part and its arguments. "Plain {0}" comes out without
    // angle brackets, so it was used as the pattern itself, while MAIL_NONE was looked up and
    // missed.
    const Case cases[] = {
        {"MAIL_GIFT;Alice;5", "Hi Alice, 5 gems"},
        {"Welcome {0}", "Welcome {0}"},  // one part: as sent
        {"Plain {0};x", "Plain x"},      // not a key, but arguments
        {"MAIL_GIFT", "Hi {0}, {1} gems"},
        {"MAIL_GIFT;Alice", "Hi Alice, {1} gems"},  // a missing argument stays as written
        {"MAIL_NONE;a", "<MAIL_NONE>"},
        {"Bad {0:Q} {x} {1};a", "Bad a {x} {1}"},  // texts ignore a format; a malformed item stays
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MailItem::ParseStr(c.text, texts), c.shown);
    }
    MailItem mail = Mail("", MailItemStatus::read);
    mail.title = "MAIL_GIFT;Bob;3";
    // This pattern has no placeholder, so the extra argument simply disappears.
    mail.content = "Thanks;ignored";
    EXPECT_EQ(mail.Title(texts), "Hi Bob, 3 gems");
    EXPECT_EQ(mail.Content(texts), "Thanks");
}

TEST(MailItemTest, TimeTextsAreComputedAgainWhenTheyChange) {
    const Texts texts;
    using Text = std::pair<int64_t, std::string>;
    struct Case {
        int64_t ageMs;
        // The number is how many seconds the text stays valid, so a caller knows when to ask
        // again.
        Text created;
    };
    // An age is rounded down to its largest unit, and the wait runs to the next whole one: 5m30s
    // shows 5m for 30 more seconds, and 90 minutes shows 1h for another 1800. A creation time in
    // the future reads as just now. That text is returned unformatted, which is why its doubled
    // braces survive.
    const Case ages[] = {
        {20000, {1, "just now {{}}"}},
        {-kHourMs, {1, "just now {{}}"}},
        {5 * kMinuteMs + 30000, {30, "5m ago"}},
        {90 * kMinuteMs, {1800, "1h ago"}},
        {3 * kDayMs + kHourMs, {23 * 3600, "3d ago"}},
    };
    const MailItem mail = Mail("", MailItemStatus::read, 10 * kDayMs);
    for (const Case& c : ages) {
        SCOPED_TRACE(c.ageMs);
        EXPECT_EQ(mail.CreatedAtText(At(kCreatedMs + c.ageMs), texts), c.created);
    }
    struct Left {
        int64_t leftMs;
        Text expire;
    };
    // Remaining time is rounded down too, but a text still holds at the exact boundary, hence the
    // extra second: 90 minutes reaches 60 after 1800 seconds and drops below it at 1801. Zero left
    // is not yet expired; one millisecond later the text is final and the wait is -1.
    const Left lefts[] = {
        {90 * kMinuteMs, {1801, "1h left"}},  // hours until below one hour, then minutes
        {59 * kMinuteMs + 5000, {1, "59:05 left"}},
        {0, {1, "00:00 left"}},
        {2 * kDayMs + 5 * kHourMs, {5 * 3600 + 1, "2d left"}},
        {-1, {-1, "expired"}},
    };
    const int64_t expiry = kCreatedMs + 10 * kDayMs;
    for (const Left& c : lefts) {
        SCOPED_TRACE(c.leftMs);
        EXPECT_EQ(mail.ExpireAtText(At(expiry - c.leftMs), texts), c.expire);
    }
}

}  // namespace
