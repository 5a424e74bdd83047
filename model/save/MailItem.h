#pragma once

#include <boost/describe/class.hpp>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/save/SaveEnums.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Server::SaveModel {

// What a mail's texts need of the text lookup: the text of a key (the game's LocalizationManager
// is one).
template <class T>
concept MailTextLookup = requires(const T& texts, std::string_view key) {
    { texts.GetString(key) } -> std::convertible_to<std::string_view>;
};

// One mail of the player's mailbox as the game server sends it, with the tests and texts the
// mailbox screens show. The texts are a key or plain text followed by ";"-separated arguments;
// `rewardsId` is a reward string ("CUR1-100;CUR2-5"), empty when the mail carries none.
//
// Times are ticks (Engine::DateTime); `now` is the server-aligned clock. The creation and expiry
// ticks and the reward totals are computed on first use and kept, so `createdAt`, `expireTime`
// and `rewardsId` must not change afterwards; `status` may.
struct MailItem {
    std::string mailId;
    std::string title;
    std::string content;
    std::string rewardsId;
    std::int64_t createdAt = 0;   // Unix milliseconds
    std::int64_t expireTime = 0;  // lifetime in milliseconds, counted from createdAt
    Enum::MailItemStatus status{};
    std::string senderId;

    // Caches, not part of the JSON form.
    mutable std::int64_t _createdAtTick = -1;
    mutable std::int64_t _expireAtTick = -1;
    mutable std::optional<Engine::SlotMap<std::string, int>> _rewardItems;

    bool HasRewards() const { return !rewardsId.empty(); }
    // Rewards, not yet claimed or deleted, and not expired.
    bool CanClaim(std::int64_t now) const;
    bool IsClaimed() const;
    // A mail expiring exactly now is not yet expired.
    bool IsExpired(std::int64_t now) const;
    // Expired; otherwise read (a mail without rewards) or claimed (one with rewards), or later.
    bool CanDelete(std::int64_t now) const;
    bool IsRead() const;
    bool IsUnread() const { return status == Enum::MailItemStatus::unread; }

    std::int64_t CreatedAtTick() const;
    // createdAt + expireTime as ticks.
    std::int64_t ExpireAtTick() const;
    // The item totals of `rewardsId`: entries split at ";", each an item id and an integer amount
    // joined by "-"; an item named twice gets the sum. Empty entries add nothing; an entry that
    // cannot be read is logged and skipped.
    const Engine::SlotMap<std::string, int>& RewardItems() const;

    // The mail's age as a text, and the seconds after which the text changes and should be
    // computed again (negative: never): days ago, hours ago, minutes ago, or a few seconds ago (a
    // negative age too).
    template <MailTextLookup Texts>
    std::pair<std::int64_t, std::string> CreatedAtText(std::int64_t now, const Texts& texts) const {
        const TimeText text = CreatedAt(now);
        return {text.recomputeAfter, text.Fill(std::string(texts.GetString(text.key)))};
    }
    // The time left as a text, and the seconds after which it changes (negative: never): expired,
    // days, hours, or minutes and seconds (two digits each).
    template <MailTextLookup Texts>
    std::pair<std::int64_t, std::string> ExpireAtText(std::int64_t now, const Texts& texts) const {
        const TimeText text = ExpireAt(now);
        return {text.recomputeAfter, text.Fill(std::string(texts.GetString(text.key)))};
    }

    template <MailTextLookup Texts>
    std::string Title(const Texts& texts) const {
        return ParseStr(title, texts);
    }
    template <MailTextLookup Texts>
    std::string Content(const Texts& texts) const {
        return ParseStr(content, texts);
    }

    // A display text from "<format>;<argument>;...": a format beginning with "MAIL_" is a text key
    // and is replaced by its text; the arguments fill its numbered placeholders ("{0}", "{1}").
    // Never fails: a placeholder without an argument, or a malformed one, stays as written.
    template <MailTextLookup Texts>
    static std::string ParseStr(std::string_view text, const Texts& texts) {
        const std::string_view head = text.substr(0, text.find(';'));
        if (!IsTextKey(head))
            return FillArguments(head, text);
        return FillArguments(std::string(texts.GetString(head)), text);
    }

    // The time texts: a key and what fills it.
    struct TimeText {
        std::string_view key;
        int arguments = 0;  // 0: the text as it is; 1: `count`; 2: `minutes` and `seconds`
        std::int64_t count = 0;
        std::string minutes;
        std::string seconds;
        std::int64_t recomputeAfter = -1;

        std::string Fill(const std::string& format) const;
    };
    TimeText CreatedAt(std::int64_t now) const;
    TimeText ExpireAt(std::int64_t now) const;

private:
    static bool IsTextKey(std::string_view format) { return format.starts_with("MAIL_"); }
    // `format` filled with the parts of `text` after its first ";", if it has any.
    static std::string FillArguments(std::string_view format, std::string_view text);
};

BOOST_DESCRIBE_STRUCT(MailItem, (),
                      (mailId, title, content, rewardsId, createdAt, expireTime, status, senderId))

}  // namespace Brennic::Server::SaveModel
